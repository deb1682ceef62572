#include "game/scenes/SceneCatalog.h"

namespace SceneCatalog {

void registerScenes()
{
}

}  // namespace SceneCatalog

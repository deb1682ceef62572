#include "game/services/SceneObjectDisabledOnUnderAge.h"

#include "engine/core/SceneObject.h"
#include "game/services/UIPrivacyController.h"

void SceneObjectDisabledOnUnderAge::DisabledOnUnderAge()
{
    const UIPrivacyController* privacy = UIPrivacyController::Instance;
    const bool underAge = privacy && privacy->AgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen;
    sceneObject().setActive(!underAge);
}

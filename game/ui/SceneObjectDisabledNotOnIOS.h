#pragma once

#include "engine/core/Component.h"

// Keeps its object away on every platform but iOS, for controls that only make sense there (the
// restore of purchases): it deactivates the object when created and whenever something activates
// it. On iOS the object stays as the scene has it.
class SceneObjectDisabledNotOnIOS : public Component {
public:
    void onCreate() override { DisableNotOnIOS(); }
    void onActivate() override { DisableNotOnIOS(); }

private:
    void DisableNotOnIOS();
};

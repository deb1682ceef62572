#pragma once

#include "game/services/UIPrivacyController.h"

class SceneObject;
class UIScreenBuilder;

// The age gate's form in its two layouts, on the UI canvas over every screen: the product name, a
// card asking for the date of birth (the month dropdown, January first; the day and year fields,
// digits only; SUBMIT) and, at the bottom, why it asks and the privacy-policy link. The portrait
// layout holds at every portrait shape; the landscape one puts the three controls in a row, for
// the 3:4 view a landscape window shows. The age gate runs the form: add UIPrivacyController to
// the root with these layouts.
class UIPrivacyForm {
public:
    static constexpr const char* RootName = "UIPrivacy";

    struct Layouts {
        SceneObject* rootObject = nullptr;
        UIPrivacyController::Layout portrait;
        UIPrivacyController::Layout landscape;
    };

    // Builds under the builder's canvas, last, so the form draws over what is there.
    static Layouts Build(const UIScreenBuilder& builder);
};

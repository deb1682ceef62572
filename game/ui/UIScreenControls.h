#pragma once

#include "engine/math/Rect.h"

#include <string>
#include <vector>

class RectTransform;
class SceneObject;
class UIScreen;

// The controls of a screen (its buttons, toggles, sliders and fields) where the player meets them,
// for the state dump and the layout tests: the ones a tap reaches now, and every one as it lies
// once its screen is up. Rectangles are in the window's units, origin top-left, as scripts point.
class UIScreenControls {
public:
    struct Control {
        std::string name;
        Rect rect;
    };

    // The interactable controls of the screen that a tap reaches right now: some part of each is on
    // the screen and not under another widget. `leftOut` (the shared background) is not listed.
    static std::vector<Control> Reachable(const UIScreen& screen, const SceneObject* leftOut);
    // The same for the controls under any rect (the age form, which is no screen).
    static std::vector<Control> Reachable(const RectTransform& content, const SceneObject* leftOut);
    // Every active control of the screen where it lies when the screen is up, however it stands
    // now: its content in place at full size, each control clipped by the masks above it.
    static std::vector<Control> AtRest(const UIScreen& screen);
};

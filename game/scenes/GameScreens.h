#pragma once

#include "game/ui/UIScreenRegistry.h"

#include <span>

class AgeGatedServices;
class Scene;
class UIController;
class UIPrivacyController;

// Puts the game's screens under one UI canvas in the game's look: the UI controller that switches
// them, the shared pop-up background, then every screen of a registry (the game's own unless told
// otherwise), each handed to the controller under its type.
class GameScreens {
public:
    // Builds the UI under a new root object "UI Controller"; call inside the scene's build.
    static UIController& build(Scene& scene, std::span<const UIScreenRegistry::Build> screens);
    // The age gate on its form, over every screen of the canvas, starting the ad and purchase
    // services it is given (none without). Build it after the world: the first screen it asks for
    // may start a run.
    static UIPrivacyController& buildAgeGate(UIController& ui, AgeGatedServices* services = nullptr);
};

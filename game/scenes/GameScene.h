#pragma once

#include "engine/core/Template.h"
#include "game/ui/UIScreenRegistry.h"

#include <span>

class Scene;

// Builds the scene "Game": the camera, the shaft walls, the player, the pools and their Templates,
// the containers, the world controller and the HUD it writes, the debug tools and the on-screen
// joystick. Every scene setting lives here.
class GameScene {
public:
    static constexpr const char* Name = "Game";

    // What the command line adds in any build; debug and QA builds show both anyway.
    struct Switches {
        bool joystick = false;
        bool debugOverlays = false;
    };
    static void setSwitches(const Switches& switches) { _switches = switches; }

    static void build(Scene& scene);
    // The same with another set of screens than the game's own (tests of the screen registry).
    static void buildWithScreens(Scene& scene, std::span<const UIScreenRegistry::Build> screens);

    // The pooled objects' recipes.
    static Template platformTemplate();
    static Template gameCoinTemplate();
    static Template enemyTemplate();
    static Template particleBurstTemplate();
    static Template floatingTextTemplate();
    static Template uiCoinTemplate();

private:
    static Switches _switches;
};

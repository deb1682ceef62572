#pragma once

#include "engine/core/Template.h"

class Scene;

// Builds the scene "Game": the camera, the shaft walls, the player, the pools and their Templates,
// the containers, the world controller and the HUD it writes. Every scene setting lives here.
class GameScene {
public:
    static constexpr const char* Name = "Game";

    static void build(Scene& scene);

    // The pooled objects' recipes.
    static Template platformTemplate();
    static Template gameCoinTemplate();
    static Template enemyTemplate();
    static Template particleBurstTemplate();
    static Template floatingTextTemplate();
    static Template uiCoinTemplate();
};

#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

#include <memory>

// The real game scene played by the autoplay, headless on the software renderer, with the host's
// modules in the host's order and a fresh data folder: what the game benchmarks measure. Frames
// run at a fixed 60 Hz, so every run plays the same game.
class AutoplaySession {
public:
    static constexpr float FrameTime = 1.0f / 60.0f;

    // Null when there is no software renderer or no text rendering.
    static std::unique_ptr<AutoplaySession> start(int width, int height);
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;
    ~AutoplaySession();

    // Input, physics, the hooks, routines and tweens of the next frame: everything but drawing.
    void runLogic();
    // Draws the frame the logic left.
    void render() { _rendering.render(); }

    int frame() const { return _frame; }
    Engine& engine() { return _engine; }
    RenderSystem& rendering() { return _rendering; }
    SDL_Renderer* renderer() const { return _target->renderer(); }

private:
    explicit AutoplaySession(std::unique_ptr<OffscreenTarget> target);

    std::unique_ptr<OffscreenTarget> _target;
    Engine _engine;
    PhysicsWorld _physics;
    TweenManager _tweens;
    EventSystem _events;
    RenderSystem _rendering;
    int _frame = 0;
};

#pragma once

#include <string>

// A scene load in the background: progress climbs to 0.9 and holds there until
// allowSceneActivation is true; the switch then happens at the end of a frame.
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

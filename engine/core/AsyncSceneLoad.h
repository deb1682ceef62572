#pragma once

#include <string>

// A scene load in the background: the scene's preparation runs a slice a frame and takes progress
// to 0.9, where it holds until allowSceneActivation is true; the scene is then built and switched
// to at the end of a frame.
struct AsyncSceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

#pragma once

class Scene;
class SceneObject;

// Builds the scene's debug tools on one object "Debug": the file log, the debug overlays on their
// own canvas above everything (the frame-rate readout and the on-screen log share the bottom-left
// corner) and the exception capture that feeds both logs.
class DebugTools {
public:
    static constexpr const char* ObjectName = "Debug";
    // Above every other canvas, a dropdown's open list included.
    static constexpr int CanvasSortOrder = 32000;

    // overlaysShown: on screen from the start (F3 switches them either way).
    static SceneObject& build(Scene& scene, bool overlaysShown);
};

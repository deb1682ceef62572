#pragma once

// What the game scene needs before it is built, loaded a slice at a time so the loading scene
// keeps its frame rate: the audio catalogue's clips (decoded, then handed to the sound output) and
// the pictures the scene shows, the shop and mission catalogues. A direct start runs every slice at once.
class GameAssets {
public:
    // Sample frames decoded per slice: a few milliseconds of work on this machine.
    static constexpr int FramesPerSlice = 65536;

    // One slice; how much is done, 0..1.
    static float prepare();
};

#pragma once

// SDL_ttf and SDL_image are started once per process, by whichever part of rendering needs them
// first, and stay up until exit (fonts and textures may outlive any one renderer).
class RenderLibraries {
public:
    // False when a library could not start; callers then fall back quietly.
    static bool ensureText();
    static bool ensureImages();
};

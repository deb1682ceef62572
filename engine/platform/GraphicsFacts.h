#pragma once

#include "engine/platform/Application.h"

#include <string_view>

struct SDL_Renderer;

// What the renderer tells about the graphics device: with an OpenGL renderer, the GPU's own
// renderer name, the API version and shading-language level and, where the driver reports it, the
// video memory; otherwise SDL's renderer name and version.
class GraphicsFacts {
public:
    static Application::Graphics of(SDL_Renderer* renderer);

    // A shading-language version text ("4.60 NVIDIA", "OpenGL ES GLSL ES 3.20") as a shader
    // level: 46, 32; 0 when it holds no version.
    static int shaderLevelOf(std::string_view version);
};

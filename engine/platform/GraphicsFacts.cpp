/*
 * Describes the graphics device behind an SDL renderer. When SDL's name for the renderer starts
 * with "opengl" and a context is current, the facts come from the driver's own strings, read
 * through functions looked up at run time. Otherwise SDL's renderer name, its acceleration flag
 * and the SDL version stand in. The OpenGL path writes nothing until it has a non-empty renderer
 * string, so after a failed attempt the fallback still starts from default facts.
 */
#include "engine/platform/GraphicsFacts.h"

#include <SDL.h>

#include <cctype>
#include <string>

namespace {

// From the OpenGL headers, which the engine does not otherwise need.
using GLenum = unsigned int;
using GLint = int;
constexpr GLenum GL_RENDERER = 0x1F01;
constexpr GLenum GL_VERSION = 0x1F02;
constexpr GLenum GL_SHADING_LANGUAGE_VERSION = 0x8B8C;
constexpr GLenum GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX = 0x9047;  // kilobytes

using GetString = const unsigned char* (*)(GLenum);
using GetIntegerv = void (*)(GLenum, GLint*);

std::string glString(GetString getString, GLenum name)
{
    const unsigned char* text = getString(name);
    // Building a std::string from a null pointer is undefined, so a null answer becomes empty
    // text.
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The facts of the OpenGL context the renderer made current; false when there is none to ask.
bool readOpenGL(Application::Graphics& facts)
{
    if (!SDL_GL_GetCurrentContext())
        return false;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString)
        return false;
    const std::string renderer = glString(getString, GL_RENDERER);
    if (renderer.empty())
        return false;
    facts.deviceName = renderer;
    facts.deviceVersion = glString(getString, GL_VERSION);
    facts.deviceType = facts.deviceVersion.starts_with("OpenGL ES") ? "OpenGL ES" : "OpenGL";
    facts.shaderLevel = GraphicsFacts::shaderLevelOf(glString(getString, GL_SHADING_LANGUAGE_VERSION));
    const auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    // Without the extension this query is an OpenGL error, so support is checked first. The answer
    // is in kilobytes: 8388608 becomes 8192 megabytes.
    if (getIntegerv && SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
        GLint kilobytes = 0;
        getIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes);
        facts.memoryMegabytes = kilobytes / 1024;
    }
    return true;
}

}  // namespace

int GraphicsFacts::shaderLevelOf(std::string_view version)
{
    size_t i = 0;
    while (i < version.size() && !std::isdigit(static_cast<unsigned char>(version[i])))
        ++i;
    int major = 0;
    for (; i < version.size() && std::isdigit(static_cast<unsigned char>(version[i])); ++i)
        major = major * 10 + (version[i] - '0');
    // Only a one-digit major version, a dot and another digit count. "4.60 NVIDIA" stops at the
    // dot with major 4, then takes the 6 and gives 46; the last digit is ignored. "460" reads as
    // major 460 and gives 0.
    if (major == 0 || major > 9 || i + 1 >= version.size() || version[i] != '.' ||
        !std::isdigit(static_cast<unsigned char>(version[i + 1])))
        return 0;
    return major * 10 + (version[i + 1] - '0');
}

Application::Graphics GraphicsFacts::of(SDL_Renderer* renderer)
{
    Application::Graphics facts;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0)
        return facts;
    const std::string name = info.name;
    if (name.starts_with("opengl") && readOpenGL(facts))
        return facts;
    facts.deviceName = name;
    facts.deviceType = (info.flags & SDL_RENDERER_ACCELERATED) ? "accelerated" : "software";
    SDL_version v;
    SDL_GetVersion(&v);
    facts.deviceVersion =
        "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
    return facts;
}

// One portrait frame of 200 shapes and 50 text labels on the software renderer, drawn through the
// engine (scene objects, camera, RenderSystem, TextCache) and drawn the fastest plain SDL2 way
// from the same scene description (see BareFrame). Prints ms per frame for both, the ratio
// (target: at most 1.0x), how many pixels differ between the two pictures, and heap allocations
// per frame once warm (operator new and malloc, target 0).
#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AssetPath.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderLibraries.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {
constexpr int Width = 450;
constexpr int Height = 800;
constexpr int ShapeCount = 200;
constexpr int LabelCount = 50;
constexpr float OrthographicSize = 2.5f * Height / Width;

struct ShapeSpec {
    SpriteRenderer::Shape shape;
    Vector2 position;  // world
    Vector2 size;      // world
    Color color;
};

struct LabelSpec {
    std::string text;
    Vector2 topLeft;  // device pixels
    Color color;
};

// A fixed pseudo-random layout, the same for both paths.
std::vector<ShapeSpec> makeShapes()
{
    std::vector<ShapeSpec> shapes;
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < ShapeCount; ++i) {
        const auto shape = static_cast<SpriteRenderer::Shape>(i % 3);
        const Vector2 position{(next() - 0.5f) * 4.6f, (next() - 0.5f) * 8.4f};
        const float w = 0.2f + next() * 0.8f;
        const Vector2 size = shape == SpriteRenderer::Shape::Circle ? Vector2{w, w} : Vector2{w, 0.15f + next() * 0.4f};
        shapes.push_back({shape, position, size, Color(next(), next(), next(), 0.6f + 0.4f * next())});
    }
    return shapes;
}

std::vector<LabelSpec> makeLabels()
{
    std::vector<LabelSpec> labels;
    for (int i = 0; i < LabelCount; ++i)
        labels.push_back({"Label " + std::to_string(i) + ": " + std::to_string(1000 + i * 37),
                          {10.0f + static_cast<float>(i % 2) * 220.0f, 10.0f + static_cast<float>(i / 2) * 31.0f},
                          Color(1.0f, 1.0f, 0.8f, 1.0f)});
    return labels;
}

// The engine path: labels through the TextCache, as a UI canvas would draw them.
class LabelLayer : public RenderLayer {
public:
    explicit LabelLayer(const std::vector<LabelSpec>& labels) : _labels(labels) {}
    void draw(RenderDevice& device) override
    {
        TextCache& cache = RenderSystem::current()->text();
        for (const LabelSpec& label : _labels)
            cache.draw(device, TextStyle{TextStyle::RegularFont, 22, false, label.color}, label.text, label.topLeft);
    }

private:
    const std::vector<LabelSpec>& _labels;
};

// The bare path: the fastest plain SDL2 frame a hand-written game would draw from the same scene
// description, written without the engine: opaque colours without blending, circles and rounded
// rectangles filled as one span per pixel row (computed each frame, as moving shapes need), text
// from textures rendered once.
class BareFrame {
public:
    BareFrame(SDL_Renderer* renderer, const std::vector<ShapeSpec>& shapes, const std::vector<LabelSpec>& labels,
              const CameraView& view)
        : _renderer(renderer)
    {
        const float ppu = view.pixelsPerUnit();
        for (const ShapeSpec& s : shapes) {
            const Vector2 c = view.toDevice(s.position);
            _shapes.push_back({s.shape, c.x, c.y, s.size.x * ppu, s.size.y * ppu, 0.1f * ppu,
                               SDL_Color{Color::toByte(s.color.r), Color::toByte(s.color.g), Color::toByte(s.color.b),
                                         Color::toByte(s.color.a)}});
        }
        _spans.reserve(1024);
        TTF_Font* font = TTF_OpenFont(AssetPath::resolve(TextStyle::RegularFont).c_str(), 22);
        for (const LabelSpec& l : labels) {
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, l.text.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            _texts.push_back({texture, {l.topLeft.x, l.topLeft.y, static_cast<float>(surface->w), static_cast<float>(surface->h)},
                              SDL_Color{Color::toByte(l.color.r), Color::toByte(l.color.g), Color::toByte(l.color.b), 255}});
            SDL_FreeSurface(surface);
        }
        TTF_CloseFont(font);
    }
    ~BareFrame()
    {
        for (const Text& t : _texts)
            SDL_DestroyTexture(t.texture);
    }

    void draw()
    {
        SDL_SetRenderDrawColor(_renderer, 25, 30, 42, 255);
        SDL_RenderClear(_renderer);
        // In the order the engine draws them (creation order, one sorting order).
        for (const Shape& s : _shapes) {
            SDL_SetRenderDrawBlendMode(_renderer, s.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, s.color.r, s.color.g, s.color.b, s.color.a);
            if (s.kind == SpriteRenderer::Shape::Rectangle) {
                const SDL_FRect r{s.x - s.w / 2, s.y - s.h / 2, s.w, s.h};
                SDL_RenderFillRectF(_renderer, &r);
                continue;
            }
            const float radius = s.kind == SpriteRenderer::Shape::Circle ? s.w / 2 : std::min(s.radius, std::min(s.w, s.h) / 2);
            spans(s.x - s.w / 2, s.y - s.h / 2, s.x + s.w / 2, s.y + s.h / 2, radius);
        }
        for (const Text& t : _texts) {
            SDL_SetTextureColorMod(t.texture, t.color.r, t.color.g, t.color.b);
            SDL_SetTextureAlphaMod(t.texture, t.color.a);
            SDL_RenderCopyF(_renderer, t.texture, nullptr, &t.dst);
        }
    }

private:
    struct Shape {
        SpriteRenderer::Shape kind;
        float x, y, w, h, radius;  // centre and size in pixels
        SDL_Color color;
    };
    struct Text {
        SDL_Texture* texture;
        SDL_FRect dst;
        SDL_Color color;
    };
    // SDL copies more than seven rectangles of one call into a heap buffer.
    static constexpr std::size_t SpansPerCall = 7;

    // A rectangle with quarter-circle corners of radius r (a circle when r is half of both sides),
    // one span per row of pixels whose centres lie inside, clipped to the target.
    void spans(float x0, float y0, float x1, float y1, float r)
    {
        _spans.clear();
        const int top = std::max(0, static_cast<int>(std::ceil(y0 - 0.5f)));
        const int bottom = std::min(Height, static_cast<int>(std::ceil(y1 - 0.5f)));
        for (int row = top; row < bottom; ++row) {
            const float y = static_cast<float>(row) + 0.5f;
            const float d = std::max({y0 + r - y, y - (y1 - r), 0.0f});  // depth into a corner band
            const float inset = d > 0.0f ? r - std::sqrt(std::max(r * r - d * d, 0.0f)) : 0.0f;
            const int left = std::max(0, static_cast<int>(std::ceil(x0 + inset - 0.5f)));
            const int right = std::min(Width, static_cast<int>(std::ceil(x1 - inset - 0.5f)));
            if (right > left)
                _spans.push_back({static_cast<float>(left), static_cast<float>(row), static_cast<float>(right - left), 1.0f});
        }
        for (std::size_t i = 0; i < _spans.size(); i += SpansPerCall)
            SDL_RenderFillRectsF(_renderer, _spans.data() + i, static_cast<int>(std::min(SpansPerCall, _spans.size() - i)));
    }

    SDL_Renderer* _renderer;
    std::vector<Shape> _shapes;
    std::vector<Text> _texts;
    std::vector<SDL_FRect> _spans;
};

std::vector<std::uint32_t> snapshot(SDL_Renderer* renderer)
{
    std::vector<std::uint32_t> pixels(static_cast<size_t>(Width) * Height);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), Width * 4);
    return pixels;
}

template <class F> double millisecondsPerFrame(SDL_Renderer* renderer, int frames, F&& frame)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        SDL_RenderFlush(renderer);  // the software renderer rasterises queued commands here
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}
}  // namespace

int main()
{
    auto target = OffscreenTarget::create(Width, Height);
    if (!target || !RenderLibraries::ensureText()) {
        std::fprintf(stderr, "no software renderer or no text rendering\n");
        return 1;
    }
    SDL_Renderer* renderer = target->renderer();
    const std::vector<ShapeSpec> shapes = makeShapes();
    const std::vector<LabelSpec> labels = makeLabels();

    RenderSystem system(renderer);
    Engine engine;
    SceneObject& cameraObject = engine.scene().createObject("Main Camera");
    cameraObject.transform().setPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.setOrthographicSize(OrthographicSize);
    for (const ShapeSpec& s : shapes) {
        SceneObject& object = engine.scene().createObject("Shape");
        object.transform().setPosition(s.position);
        SpriteRenderer& r = object.addComponent<SpriteRenderer>();
        r.setShape(s.shape);
        r.setSize(s.size);
        r.setColor(s.color);
    }
    LabelLayer layer(labels);
    system.addLayer(layer);
    BareFrame bare(renderer, shapes, labels, camera.view());

    auto engineFrame = [&] { system.render(); };
    auto bareFrame = [&] { bare.draw(); };
    millisecondsPerFrame(renderer, 30, engineFrame);  // warm-up: caches filled, buffers grown
    millisecondsPerFrame(renderer, 30, bareFrame);

    constexpr int Rounds = 5;
    constexpr int FramesPerRound = 60;
    double engineMs = 0.0;
    double bareMs = 0.0;
    long long engineAllocations = 0;
    for (int round = 0; round < Rounds; ++round) {
        const long long before = static_cast<long long>(AllocationCounter::allocations());
        engineMs += millisecondsPerFrame(renderer, FramesPerRound, engineFrame);
        engineAllocations += static_cast<long long>(AllocationCounter::allocations()) - before;
        bareMs += millisecondsPerFrame(renderer, FramesPerRound, bareFrame);
    }
    engineMs /= Rounds;
    bareMs /= Rounds;

    // For reference: what one label that changes every frame (a running countdown) costs.
    std::string countdown;
    countdown.reserve(32);
    int tick = 0;
    const long long beforeChanging = static_cast<long long>(AllocationCounter::allocations());
    const double changingMs = millisecondsPerFrame(renderer, FramesPerRound, [&] {
        countdown = "Time " + std::to_string(10000 + tick++);
        system.render();
        system.text().draw(system.device(), TextStyle{}, countdown, {100.0f, 700.0f});
    });
    const long long changingAllocations = static_cast<long long>(AllocationCounter::allocations()) - beforeChanging;

    // Both paths must have drawn the same picture for the comparison to mean anything.
    engineFrame();
    const std::vector<std::uint32_t> enginePixels = snapshot(renderer);
    const int drawn = system.renderersDrawnLastFrame();
    bareFrame();
    const std::vector<std::uint32_t> barePixels = snapshot(renderer);
    size_t differing = 0;
    for (size_t i = 0; i < enginePixels.size(); ++i)
        differing += enginePixels[i] != barePixels[i] ? 1 : 0;

    std::printf("bench_render: %dx%d software renderer, %d shapes + %d text labels per frame\n", Width, Height, ShapeCount,
                LabelCount);
    std::printf("  renderers drawn  %8d; pixels differing between the paths: %.3f%%\n", drawn,
                100.0 * static_cast<double>(differing) / static_cast<double>(enginePixels.size()));
    std::printf("  engine layer     %8.3f ms/frame\n", engineMs);
    std::printf("  bare SDL         %8.3f ms/frame\n", bareMs);
    std::printf("  ratio            %8.2fx (target <= 1.0x)\n", engineMs / bareMs);
    std::printf("  heap allocations %8.2f per frame after warm-up (%s; target 0)\n",
                static_cast<double>(engineAllocations) / (Rounds * FramesPerRound), AllocationCounter::counted());
    std::printf("  one label changing every frame: %.3f ms/frame, %.1f allocations per change\n", changingMs,
                static_cast<double>(changingAllocations) / FramesPerRound);
    return 0;
}

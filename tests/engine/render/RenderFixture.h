#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An 8-bit colour as read back from the target.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Pixel&) const = default;
    // Each channel within tolerance.
    bool near(const Pixel& o, int tolerance = 2) const
    {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    static Pixel of(Color c) { return {Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a)}; }
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// A fresh engine drawing headless into a small software target, with warnings collected.
// The default camera views world x -2.5..2.5, y -5..5 at 20 pixels per unit on a 100x200 target,
// so world (0, 0) is device pixel (50, 100).
class RenderTest : public ::testing::Test {
protected:
    static constexpr int Width = 100;
    static constexpr int Height = 200;
    static constexpr Color Background = Color(0.0f, 0.0f, 0.0f, 1.0f);

    explicit RenderTest(int width = Width, int height = Height)
        : target(OffscreenTarget::create(width, height)), system(std::make_unique<RenderSystem>(target->renderer()))
    {
        Time::reset();
        Log::reset();
        _listener = Log::addListener([this](Log::LogType type, const std::string& message, const std::string&) {
            if (type != Log::LogType::Log)
                warnings.push_back(message);
        });
        engine.addModule(*system);
    }
    ~RenderTest() override { Log::removeListener(_listener); }

    Camera& addCamera(float orthographicSize = 5.0f, Vector3 position = {0.0f, 0.0f, -10.0f})
    {
        SceneObject& object = engine.scene().createObject("Main Camera");
        object.transform().setPosition(position);
        Camera& camera = object.addComponent<Camera>();
        camera.setOrthographicSize(orthographicSize);
        camera.setBackgroundColor(Background);
        return camera;
    }

    void frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i) {
            _realtime += dt;
            engine.runFrame(dt, _realtime);
        }
    }

    Pixel pixel(int x, int y) const
    {
        std::uint32_t argb = 0;
        const SDL_Rect one{x, y, 1, 1};
        SDL_RenderReadPixels(target->renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
        return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF),
                static_cast<int>(argb >> 24)};
    }
    // World point to the device pixel it covers, with the default camera.
    Pixel worldPixel(float x, float y) const
    {
        return pixel(static_cast<int>(50.0f + x * 20.0f), static_cast<int>(100.0f - y * 20.0f));
    }

    std::vector<std::string> warnings;  // first, so it outlives everything that may log
    std::unique_ptr<OffscreenTarget> target;
    std::unique_ptr<RenderSystem> system;
    Engine engine;

private:
    int _listener = 0;
    double _realtime = 0.0;
};

#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

// A one-shot burst of round particles in world space: emitted together from the object's world
// position, flying outwards, pulled by gravity and fading from the start colour to transparent
// over their lifetime. It plays when its object is activated (unless playOnActivate is off) and
// runs on scaled time, so a paused game freezes it. The particle array is sized once at creation.
class ParticleSystem : public Renderer {
public:
    struct Settings {
        int count = 12;
        float minSpeed = 1.0f;  // world units per second
        float maxSpeed = 3.0f;
        float lifetime = 0.5f;  // seconds
        float startSize = 0.12f;  // diameter, world units
        float endSize = 0.04f;
        Color startColor = Color::white();
        Vector2 gravity{0.0f, -9.81f};
        float directionDegrees = 90.0f;  // centre of the spread, counter-clockwise from +x
        float spreadDegrees = 360.0f;
        bool playOnActivate = true;
    };

    explicit ParticleSystem(int capacity = 32);

    Settings& settings() { return _settings; }
    const Settings& settings() const { return _settings; }
    int capacity() const { return static_cast<int>(_particles.size()); }

    // The burst leaves from wherever the object stands when the frame's logic is done, so a pooled
    // burst activated and then moved in the same frame starts at its new place.
    void play();
    void stop();  // removes every particle at once
    bool isPlaying() const { return _emitPending || _alive > 0; }
    int aliveCount() const { return _alive; }

    void onActivate() override;
    void onDeactivate() override;
    void lateTick() override;

protected:
    void draw(RenderDevice& device, const CameraView& view) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float life = 0.0f;
        bool alive = false;
    };
    void emit();
    void advance(float dt);
    float random01();

    Settings _settings;
    std::vector<Particle> _particles;
    int _alive = 0;
    bool _emitPending = false;
    std::uint32_t _randomState;
};

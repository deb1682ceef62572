#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class ParticleSystem;

// A short-lived pooled effect played where the player hits a wall; it returns itself to its pool
// once its life (scaled time) is over. The particle system starts when the object is activated.
class ParticleBurst : public Component {
public:
    void Setup(Vector3 startPosition);

    bool running() const { return _startAnimationTimer; }

    void onCreate() override;
    void tick() override;

private:
    ParticleSystem* _particleSystem = nullptr;
    Transform* _transform = nullptr;
    bool _startAnimationTimer = false;
    float _animationTimer = 0.0f;
    float _maxAnimationTimer = 0.5f;
};

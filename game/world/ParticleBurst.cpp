/*
 * Times a pooled effect: Setup places it and arms a half-second countdown, which tick runs down
 * before returning the object to the pool.
 */
#include "game/world/ParticleBurst.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/PoolController.h"

void ParticleBurst::onCreate()
{
    _particleSystem = getComponentInChildren<ParticleSystem>(true);
    _transform = &transform();
}

void ParticleBurst::Setup(Vector3 startPosition)
{
    _transform->setPosition(startPosition);
    _animationTimer = _maxAnimationTimer;
    _startAnimationTimer = true;
}

void ParticleBurst::tick()
{
    if (!_startAnimationTimer)
        return;
    _animationTimer -= Time::deltaTime();
    if (_animationTimer > 0.0f)
        return;
    // Disarmed before the return, so a later tick cannot return the object again until Setup arms
    // it anew.
    _startAnimationTimer = false;
    _animationTimer = _maxAnimationTimer;
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::ParticleBurst, sceneObject());
}

/*
 * Runs bursts from a fixed pool of particles. play() only raises a flag; lateTick() first moves
 * the living particles and then emits the pending burst, so new ones begin at age zero. _alive
 * must match the number of alive flags, since isPlaying() and draw() rely on it instead of
 * searching the pool.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

namespace {
// Each system gets its own stream, so effects never shift the game's shared random sequence.
std::uint32_t nextStreamSeed()
{
    static std::uint32_t streams = 0;
    // The lowest bit is forced on because xorshift never leaves a state of zero.
    return 0x9E3779B9u * ++streams | 1u;
}
}  // namespace

ParticleSystem::ParticleSystem(int capacity)
    : _particles(static_cast<size_t>(std::max(capacity, 1))), _randomState(nextStreamSeed())
{
}

float ParticleSystem::random01()
{
    // xorshift32: small, fast and plenty for scattering sparks.
    _randomState ^= _randomState << 13;
    _randomState ^= _randomState >> 17;
    _randomState ^= _randomState << 5;
    // The upper 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(_randomState >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::play()
{
    _emitPending = true;
}

void ParticleSystem::stop()
{
    _emitPending = false;
    for (Particle& p : _particles)
        p.alive = false;
    _alive = 0;
}

void ParticleSystem::onActivate()
{
    Renderer::onActivate();
    if (_settings.playOnActivate)
        play();
}

void ParticleSystem::onDeactivate()
{
    Renderer::onDeactivate();
    stop();
}

void ParticleSystem::lateTick()
{
    if (!isPlaying())
        return;
    advance(Time::deltaTime());
    if (_emitPending)
        emit();
}

void ParticleSystem::emit()
{
    _emitPending = false;
    const Vector2 origin = Vector2(transform().position());
    const int count = std::clamp(_settings.count, 0, capacity());
    const float life = std::max(_settings.lifetime, 0.0f);
    int emitted = 0;
    for (Particle& p : _particles) {
        if (emitted == count)
            break;
        // Particles of an earlier burst keep their slots, so a new burst may get fewer than count.
        if (p.alive)
            continue;
        // The spread lies half to each side: direction 90 with spread 60 gives 60 to 120 degrees.
        const float angle = (_settings.directionDegrees + (random01() - 0.5f) * _settings.spreadDegrees) * MathUtil::Deg2Rad;
        const float speed = MathUtil::lerp(_settings.minSpeed, _settings.maxSpeed, random01());
        // A lifetime of zero leaves the slot dead, so draw() never divides by it.
        p = Particle{origin, Vector2(std::cos(angle), std::sin(angle)) * speed, 0.0f, life, life > 0.0f};
        if (p.alive) {
            ++_alive;
            ++emitted;
        }
    }
}

void ParticleSystem::advance(float dt)
{
    if (dt <= 0.0f)
        return;
    for (Particle& p : _particles) {
        if (!p.alive)
            continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            --_alive;
            continue;
        }
        p.velocity += _settings.gravity * dt;
        p.position += p.velocity * dt;
    }
}

void ParticleSystem::draw(RenderDevice& device, const CameraView& view)
{
    if (_alive == 0)
        return;
    const float ppu = view.pixelsPerUnit();
    for (const Particle& p : _particles) {
        if (!p.alive)
            continue;
        // Stays below 1, as advance() removes a particle once its age reaches its life.
        const float t = p.age / p.life;
        const float radius = 0.5f * MathUtil::lerp(_settings.startSize, _settings.endSize, t) * ppu;
        const Color color = _settings.startColor.withAlpha(_settings.startColor.a * (1.0f - t));
        device.fillCircle(view.toDevice(p.position), radius, color);
    }
}

/*
 * Runs one platform piece through its cycle: SetLocationAndSize lays it out and may place a coin
 * or an enemy, Break turns it into a falling, fading effect, and HidePlatform takes it away until
 * the next lay-out. The parent box collider doubles as the state, enabled meaning unbroken. The
 * object's name decides the side, and with it the direction in which items are placed. onCreate
 * must run first, because the other methods use the pointers and colour it stores.
 */
#include "game/world/BreakablePlatform.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/util/RandomExtension.h"
#include "game/audio/AudioController.h"
#include "game/state/GameController.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr float MinimumScale = 0.125f;
// With a default scale of 0.5, level 10 gives 0.25, and from level 15 on the piece stays at 0.125.
constexpr float ScalePerLevel = 0.025f;
constexpr float BrokenDrop = 0.75f;
// Shared by the drop and the fade, so both end together.
constexpr float BrokenTime = 0.25f;
}  // namespace

BreakablePlatform::BreakablePlatform(const Parts& parts)
    : _parentBoxCollider(parts.parentBoxCollider),
      _brokenEffectTransform(parts.brokenEffectTransform),
      _defaultScale(parts.defaultScale),
      _currentScale(parts.defaultScale),
      _particleBurst(parts.particleBurst)
{
}

void BreakablePlatform::onCreate()
{
    _transform = &transform();
    _spriteMask = getComponent<SpriteMask>();
    _brokenEffectSpriteRenderer = _brokenEffectTransform->sceneObject().getComponentInChildren<SpriteRenderer>(true);
    // Kept because Break fades the renderer's alpha to 0; the next lay-out restores this colour.
    _defaultPlatformColor = _brokenEffectSpriteRenderer->color();
    _currentScale = _defaultScale;
}

// The sign that leads from the piece's anchor along its length: a left piece extends to the right,
// a right piece to the left. With any other name the result is 0, and callers then skip scaling,
// placing items and the timer text.
float BreakablePlatform::sideFactor() const
{
    const std::string& name = sceneObject().name();
    if (name == LeftName)
        return 1.0f;
    if (name == RightName)
        return -1.0f;
    return 0.0f;
}

// The active check keeps a hidden piece from counting as broken, whatever its collider says.
bool BreakablePlatform::isBroken() const
{
    return sceneObject().activeSelf() && !_parentBoxCollider->enabled();
}

float BreakablePlatform::topHeight() const
{
    return _parentBoxCollider->bounds().yMax();
}

void BreakablePlatform::SetLocationAndSize(float offset, bool randomCoin)
{
    sceneObject().setActive(true);
    _parentBoxCollider->setEnabled(true);
    if (_spriteMask)
        _spriteMask->setEnabled(false);
    // Must come before the resets below: a fade still running from the last break would go on
    // changing the restored colour.
    Tween::killTweensOf(_brokenEffectTransform->sceneObject());
    _brokenEffectTransform->setLocalPosition(Vector3::zero());
    _brokenEffectSpriteRenderer->setColor(_defaultPlatformColor);
    const float side = sideFactor();
    if (side != 0.0f) {
        // Recomputed at every lay-out, so a piece that once reached the minimum grows back after a
        // progress reset and always matches the level factor the patterns are laid out with.
        _currentScale = std::max(_defaultScale - ScalePerLevel * static_cast<float>(SavedRecord::level()), MinimumScale);
        _transform->setLocalScale({_currentScale, 1.0f, 1.0f});
        _transform->setLocalPosition({offset, 0.0f, 0.0f});
    }
    // With randomCoin the piece gets a coin about half the time and no enemy. Otherwise a left
    // piece gets a coin and a right piece an idle enemy.
    if (randomCoin) {
        if (RandomExtension::WeightedBool(0.5f))
            SpawnCoin();
        return;
    }
    if (side > 0.0f)
        SpawnCoin();
    else if (side < 0.0f && WorldController::Instance) {
        const Vector3 p = _transform->position();
        WorldController::Instance->SpawnEnemy(Enemy::EnemyType::Idle, {p.x + _currentScale * -2.5f, p.y + ItemHeight});
    }
}

void BreakablePlatform::SpawnCoin()
{
    const float side = sideFactor();
    if (side == 0.0f || !WorldController::Instance)
        return;
    // Read after the lay-out has set position and scale. A left piece at x = -3 with scale 0.4
    // puts its coin at -3 + 0.4 * 2.5 = -2.
    const Vector3 p = _transform->position();
    WorldController::Instance->SpawnCoin(GameCoin::CoinType::Default, {p.x + _currentScale * 2.5f * side, p.y + ItemHeight});
}

void BreakablePlatform::SetupCoin()
{
    if (RandomExtension::WeightedBool(0.5f))
        SpawnCoin();
}

// Leaves the collider and the effect as they are; SetLocationAndSize resets both when the piece is
// used again.
void BreakablePlatform::HidePlatform()
{
    if (_spriteMask)
        _spriteMask->setEnabled(false);
    sceneObject().setActive(false);
}

void BreakablePlatform::Break()
{
    // The side triggers and the body can each report the same square landing; it breaks once.
    if (!_parentBoxCollider->enabled())
        return;
    // Marks the piece as broken before anything else happens, so a second report stops at the
    // check above and scores nothing.
    _parentBoxCollider->setEnabled(false);
    AudioController::Play(AudioController::SoundEffectType::Break);
    if (_spriteMask)
        _spriteMask->setEnabled(true);
    const Vector3 p = _transform->position();
    if (WorldController::Instance) {
        WorldController::Instance->BreakPlatform({p.x, p.y});
        const float side = sideFactor();
        if (side != 0.0f)
            WorldController::Instance->SpawnUIText(UIText::TextType::Timer, {p.x + _currentScale * 2.5f * side, p.y, p.z}, "+ 2.5");
    }
    if (GameController::Instance)
        GameController::Instance->AddScore(1, 0.2f);
    // The lay-out puts the effect at the local origin, so it falls from 0 to -0.75.
    const Vector3 rest = _brokenEffectTransform->localPosition();
    Tween::moveLocal(*_brokenEffectTransform, {rest.x, rest.y - BrokenDrop, rest.z}, BrokenTime);
    SpriteRenderer* look = _brokenEffectSpriteRenderer;
    // Only alpha changes. Setting the target ties the fade to the effect's object, which is how
    // killTweensOf finds it at the next lay-out.
    Tween::to([look] { return look->color().a; }, [look](float a) { look->setColor(look->color().withAlpha(a)); }, 0.0f, BrokenTime)
        .setTarget(_brokenEffectTransform->sceneObject());
    PlayParticleBurstEffect();
}

void BreakablePlatform::PlayParticleBurstEffect()
{
    if (!_particleBurst)
        return;
    const float side = sideFactor();
    if (side != 0.0f) {
        const Vector3 local = _transform->localPosition();
        // The burst is shifted along the piece in step with its scale: at scale 0.4 by 0.2, to the
        // right for a left piece. Without a side it plays where it already is.
        _particleBurst->transform().setLocalPosition({local.x + _currentScale * 0.5f * side, local.y, local.z});
    }
    _particleBurst->play();
}

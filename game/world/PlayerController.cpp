/*
 * Runs the player as a state machine fed from two sides: tick handles timers, walking and input,
 * while physics steps and contact events decide landing, bouncing and breaking. _isGrounded
 * outranks the state, since PlayerMovement turns the state back to Moving whenever it finds the
 * flag set. A jump clears the flag, a tap in the air starts a hover that tick later releases as a
 * slam, and Land ends the fall and records the height HoldWalkHeight then keeps. Whether a slam
 * breaks a piece or merely lands on it depends on both side triggers. onCreate has to cache the
 * body before the rest can run.
 */
#include "game/world/PlayerController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AudioController.h"
#include "game/debug/Debug.h"
#include "game/world/BreakablePlatform.h"
#include "game/world/Enemy.h"
#include "game/world/PlayerLook.h"
#include "game/world/PoolController.h"
#include "game/world/RunScreens.h"
#include "game/world/SavedRecord.h"
#include "game/world/WorldController.h"

#include <array>

namespace {
// A shop item's index is its position here, so reordering the rows would change the colour of
// items already equipped. Valid indices are 0 to 10.
constexpr std::array<Color, 11> SkinColors{
    Color::fromBytes(93, 143, 181), Color::fromBytes(255, 0, 0),     Color::fromBytes(0, 255, 0),
    Color::fromBytes(255, 235, 4),  Color(0.5f, 0.5f, 0.5f, 1.0f),  Color::fromBytes(148, 0, 211),
    Color::fromBytes(255, 105, 180), Color::fromBytes(255, 140, 0), Color::fromBytes(139, 69, 19),
    Color::fromBytes(0, 100, 0),    Color::fromBytes(255, 255, 255),
};
}  // namespace

// On an index outside the table the output colour is left untouched, so callers have to test the
// result before using it.
bool PlayerController::skinColor(int index, Color& color)
{
    if (index < 0 || index >= static_cast<int>(SkinColors.size()))
        return false;
    color = SkinColors[static_cast<size_t>(index)];
    return true;
}

const char* PlayerController::stateName(PlayerStateType state)
{
    switch (state) {
    case PlayerStateType::Moving: return "Moving";
    case PlayerStateType::Jumping: return "Jumping";
    case PlayerStateType::Slamming: return "Slamming";
    case PlayerStateType::Animating: return "Animating";
    }
    return "Unknown";
}

void PlayerController::onCreate()
{
    _rigidbody = getComponent<Rigidbody2D>();
    _transform = &transform();
    _slamEffectAnimator = getComponent<Animator>();
    _spriteRenderer = getComponentInChildren<SpriteRenderer>(true);
    // The eyes are looked up by name under the body sprite. A missing sprite or eye leaves its
    // slot null, which ApplyColor skips.
    for (size_t i = 0; _spriteRenderer && i < _eyeRenderers.size(); ++i)
        if (Transform* eye = _spriteRenderer->transform().find(PlayerLook::EyeNames[i]))
            _eyeRenderers[i] = eye->sceneObject().getComponent<SpriteRenderer>();
    _bodyCollider = getComponent<Collider2D>();
    // Read before the first physics step, because HoldWalkHeight sets the body's scale to 0 while
    // walking and needs this value to restore it afterwards.
    _gravityScale = _rigidbody->gravityScale();
    int side = 0;
    for (const char* name : {LeftTriggerName, RightTriggerName})
        if (Transform* trigger = _transform->find(name))
            _sideTriggers[side++] = trigger->sceneObject().getComponent<Collider2D>();
    publishState();
}

void PlayerController::onBegin()
{
    SetShopItem();
}

// --- skins -----------------------------------------------------------------------------------

void PlayerController::ApplyColor(int index)
{
    // An unknown index or a missing sprite keeps the current look, and _skin with it, so skin()
    // reports only a colour that was really applied.
    Color color;
    if (!_spriteRenderer || !skinColor(index, color))
        return;
    _spriteRenderer->setColor(color);
    // The width is written for bare eyes too: changing from white, which gets a 0.02 rim, to a
    // dark skin has to set it back to 0.
    const float eyeRim = PlayerLook::EyesNeedRim(color) ? PlayerLook::EyeRimWidth : 0.0f;
    for (SpriteRenderer* eye : _eyeRenderers)
        if (eye)
            eye->setOutline(PlayerLook::RimColor, eyeRim);
    _skin = index;
}

void PlayerController::SetShopItem()
{
    ApplyColor(SavedRecord::data().CurrentEquippedShopItem);
}

void PlayerController::TempChangeItem(int index)
{
    ApplyColor(index);
}

// --- body ------------------------------------------------------------------------------------

void PlayerController::ApplyImpulse(Vector2 impulse)
{
    _rigidbody->addImpulse(impulse);
}

void PlayerController::SetKinematic(bool kinematic)
{
    _rigidbody->setKinematic(kinematic);
}

void PlayerController::StopPlayer()
{
    _rigidbody->setVelocity(Vector2::zero());
    _rigidbody->setAngularVelocity(0.0f);
}

void PlayerController::RemoveKinematic()
{
    SetKinematic(false);
}

void PlayerController::ResetPlayer()
{
    SetShopItem();
    _playerStateType = PlayerStateType::Jumping;
    StopPlayer();
    _isGrounded = false;
}

void PlayerController::ResumeMovement()
{
    // Only a body at complete rest is set walking; one that still moves keeps its state and goes
    // on under physics.
    if (_rigidbody->velocity() != Vector2::zero())
        return;
    _playerStateType = PlayerStateType::Moving;
    _isGrounded = true;
    // The current height becomes the walking height. With the feet at 1.03 the ground is taken as
    // 1.00, so HoldWalkHeight finds a rise of 0 and the player doesn't shift.
    _groundHeight = FootHeight() - WalkClearance;
}

// Freezes the body and grows it from nothing to GrownScale while tick counts the same time. When
// the time is up tick restores the saved state but not the body: it stays kinematic until
// RemoveKinematic is called.
void PlayerController::AnimatePlayer(float animationTime)
{
    SetKinematic(true);
    StopPlayer();
    _maxAnimationTime = animationTime;
    _startAnimationTimer = true;
    _previousStateType = _playerStateType;
    _playerStateType = PlayerStateType::Animating;
    _transform->setLocalScale({0.0f, 0.0f, 1.0f});
    Tween::scale(*_transform, {GrownScale, GrownScale, 1.0f}, animationTime);
}

void PlayerController::TriggerHasTouchedPlatform(const std::string& triggerName, bool hasTouched)
{
    // The name has to equal one of the two constants exactly; other names are ignored.
    if (triggerName == LeftTriggerName)
        _leftSideTouched = hasTouched;
    else if (triggerName == RightTriggerName)
        _rightSideTouched = hasTouched;
}

// The clamp comes second so that it also limits a downward correction HoldWalkHeight has just set.
void PlayerController::physicsStep()
{
    HoldWalkHeight();
    ClampVelocity();
}

void PlayerController::Land(float groundTop)
{
    _playerStateType = PlayerStateType::Moving;
    _isGrounded = true;
    _groundHeight = groundTop;
}

// The lower edge of the body collider, or the object's own position when it has no collider.
float PlayerController::FootHeight() const
{
    return _bodyCollider ? _bodyCollider->bounds().yMin() : _transform->position().y;
}

// Walking keeps the vertical velocity at 0, so gravity must not act between the frames either: the
// player would sink over a gap and get pinned against the side of the next piece.
void PlayerController::HoldWalkHeight()
{
    // A kinematic body feels no gravity and no contact anyway.
    const bool walking = _playerStateType == PlayerStateType::Moving && !_rigidbody->isKinematic();
    const float gravityScale = walking ? 0.0f : _gravityScale;
    if (_rigidbody->gravityScale() != gravityScale)
        _rigidbody->setGravityScale(gravityScale);
    if (!walking)
        return;
    // Whatever lifted or lowered it since (a landing, a push off a wall) is undone within this step.
    const Vector2 velocity = _rigidbody->velocity();
    // The error is turned into the speed that removes it in one step: 0.01 too low with a step of
    // 0.02 seconds gives 0.5 units per second upwards. The horizontal speed is kept.
    const float rise = _groundHeight + WalkClearance - FootHeight();
    _rigidbody->setVelocity({velocity.x, rise / Time::fixedDeltaTime()});
}

// Only falling is limited, but the whole vector is shortened, so the direction stays the same: (2,
// -15) becomes about (1.3, -9.9). Rising faster than the limit is left alone.
void PlayerController::ClampVelocity()
{
    const Vector2 velocity = _rigidbody->velocity();
    if (velocity.y < -_maxVelocity)
        _rigidbody->setVelocity(velocity.clampedLength(_maxVelocity));
}

// --- per frame -------------------------------------------------------------------------------

void PlayerController::tick()
{
    // While the grow animation or, below it, the slam hover is counting, tick returns early, so
    // neither walking nor input is handled. The animation is tested first and holds up the hover's
    // timer as well.
    if (_startAnimationTimer) {
        _animationTimer += Time::deltaTime();
        if (_animationTimer >= _maxAnimationTime) {
            _startAnimationTimer = false;
            _animationTimer = 0.0f;
            _playerStateType = _previousStateType;
        }
        return;
    }
    if (_startSlamAnimationTimer) {
        _slamAnimationTimer += Time::deltaTime();
        if (_slamAnimationTimer >= _maxSlamAnimationTime)
            ReleaseSlam();
        return;
    }
    // Walking comes before input because it sets the vertical speed to 0: a jump in this frame
    // then starts from there and not from the last height correction.
    PlayerMovement();
    // Taps play only on the in-game screen, and not when they land on a control (asked only in a
    // frame with a tap or a key: the question walks every canvas).
    EventSystem* events = EventSystem::current();
    if (_runScreens && _runScreens->GameScreenActive() && ActionAsked() && (!events || !events->isPointerOverUI()))
        PlayerActions();
}

// Ground contact forces Moving even after WallBounce set Jumping, which is how a walking player
// turns at a wall and simply walks on the other way. In the air the method leaves the velocity
// alone, so jumps and slams keep their arc.
void PlayerController::PlayerMovement()
{
    if (_isGrounded)
        _playerStateType = PlayerStateType::Moving;
    else if (_playerStateType != PlayerStateType::Moving)
        return;
    _rigidbody->setVelocity({_movingRight ? WalkSpeed : -WalkSpeed, 0.0f});
}

bool PlayerController::ActionAsked()
{
    // A tap, or a key: Left Control as on the phone build's keyboard; desktop players try Space and Up too.
    using Key = Input::KeyCode;
    return Input::getPointerDown() || Input::getKeyDown(Key::LeftControl) || Input::getKeyDown(Key::Space) ||
           Input::getKeyDown(Key::Up);
}

void PlayerController::PlayerActions()
{
    // A tap wins over a key pressed in the same frame. During a slam neither branch matches, so
    // further input has no effect until the player lands or bounces.
    if (Input::getPointerDown()) {
        if (_playerStateType == PlayerStateType::Jumping)
            StartSlam();
        else if (_playerStateType == PlayerStateType::Moving)
            Jump();
        return;
    }
    // Otherwise one of the keys (see ActionAsked).
    if (_playerStateType == PlayerStateType::Jumping) {
        // The key slam skips the hover: it drops at once with the weaker impulse, without the
        // charge sound, the animation or the pause of the countdown.
        _playerStateType = PlayerStateType::Slamming;
        StopPlayer();
        ApplyImpulse(KeyboardSlamImpulse);
    } else if (_playerStateType == PlayerStateType::Moving) {
        _isGrounded = false;
        _playerStateType = PlayerStateType::Jumping;
        ApplyImpulse(JumpImpulse);
    }
}

void PlayerController::Jump()
{
    // The flag has to go together with the state, or the next PlayerMovement would set Moving
    // again and cancel the upward speed.
    _isGrounded = false;
    _playerStateType = PlayerStateType::Jumping;
    ApplyImpulse(JumpImpulse);
    AudioController::Play(AudioController::SoundEffectType::Jump);
}

// Begins the hover: the body is stopped and made kinematic so that it hangs in place, and the
// countdown is paused. ReleaseSlam undoes both once tick has counted SlamChargeTime.
void PlayerController::StartSlam()
{
    _playerStateType = PlayerStateType::Slamming;
    AudioController::Play(AudioController::SoundEffectType::SlamCharge);
    if (WorldController::Instance)
        WorldController::Instance->EnableCountdownTimer(false);
    StopPlayer();
    SetKinematic(true);
    _maxSlamAnimationTime = SlamChargeTime;
    _startSlamAnimationTimer = true;
    if (_slamEffectAnimator)
        _slamEffectAnimator->setTrigger("Slam");
}

void PlayerController::ReleaseSlam()
{
    // The body has to be back under physics before the impulse that drives it down.
    RemoveKinematic();
    _startSlamAnimationTimer = false;
    _slamAnimationTimer = 0.0f;
    _playerStateType = PlayerStateType::Slamming;
    ApplyImpulse(SlamImpulse);
    if (WorldController::Instance)
        WorldController::Instance->EnableCountdownTimer(true);
}

// --- physics events --------------------------------------------------------------------------

void PlayerController::onOverlapBegin(Collider2D& collider)
{
    SceneObject& other = collider.sceneObject();
    if (other.compareTag("Breakable")) {
        auto* piece = other.getComponent<BreakablePlatform>();
        // Outside a slam, touching a piece is a landing on its top. In a slam the piece breaks
        // only if both side flags are already set; otherwise the solid contact in onContactBegin
        // decides.
        if (_playerStateType != PlayerStateType::Slamming)
            Land(piece ? piece->topHeight() : collider.bounds().yMax());
        else if (_leftSideTouched && _rightSideTouched && piece)
            piece->Break();
    }
    if (!other.compareTag("Enemy"))
        return;
    if (WorldController::Instance)
        WorldController::Instance->RemoveEnemyFromList(other);
    // The enemy goes back to its pool whether it was slammed or did the hitting. Pooled objects
    // are deactivated and not destroyed, so its Enemy component can still be used below.
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Enemy, other);
    AudioController::Play(AudioController::SoundEffectType::EnemyDeath);
    const Vector3 position = _transform->position();
    if (_playerStateType == PlayerStateType::Slamming) {
        if (auto* enemy = other.getComponent<Enemy>())
            enemy->Killed(position);
        return;
    }
    Debug::Log("Hit by enemy.");
    if (WorldController::Instance) {
        WorldController::Instance->SpawnUIText(UIText::TextType::Timer, position, "- 1");
        WorldController::Instance->DecreaseTimer();
    }
}

// Stops the body first so that the incoming speed doesn't weaken the push. Moving right, the
// player leaves with (-3, 3) and faces left. _isGrounded is not touched, so only a bounce in the
// air stays a jump.
void PlayerController::WallBounce()
{
    const bool wasMovingRight = _movingRight;
    _playerStateType = PlayerStateType::Jumping;
    StopPlayer();
    _movingRight = !_movingRight;
    ApplyImpulse({wasMovingRight ? -WallBounceImpulse : WallBounceImpulse, WallBounceImpulse});
}

void PlayerController::onContactBegin(const Collision2D& collision)
{
    if (collision.compareTag("Wall")) {
        if (WorldController::Instance && collision.contactCount > 0)
            WorldController::Instance->SpawnParticleBurst(collision.contacts[0].point);
        AudioController::Play(AudioController::SoundEffectType::Bounce);
        WallBounce();
    }
    // A contact reported for a piece that broke earlier in the same dispatch is stale.
    if (!collision.compareTag("Platform") || !collision.collider->enabled() || collision.contactCount == 0 ||
        collision.normal().y <= 0.0f || _rigidbody->velocity().y > 0.0f)
        return;
    // A fast solid impact is resolved within the physics step, a step before the side triggers'
    // overlaps arrive; a slam's square landing is then judged from where the triggers stand.
    if (_playerStateType == PlayerStateType::Slamming && SquarelyOver(*collision.collider))
        if (auto* piece = collision.collider->getComponentInParent<BreakablePlatform>()) {
            // The state stays Slamming, so the same slam can break a piece in the next row too. An
            // off-centre slam falls through to Land and ends as an ordinary landing.
            piece->Break();
            return;
        }
    AudioController::Play(AudioController::SoundEffectType::Collision);
    Land(collision.collider->bounds().yMax());
}

// Compares horizontal extents only; height plays no part. Over ground from 0 to 2, a trigger from
// 2.0 to 2.1 still counts because the edges touch, while one from 2.1 to 2.2 doesn't. A missing
// trigger means no.
bool PlayerController::SquarelyOver(const Collider2D& ground) const
{
    const Rect under = ground.bounds();
    for (const Collider2D* trigger : _sideTriggers) {
        if (!trigger)
            return false;
        const Rect side = trigger->bounds();
        if (side.xMax() < under.xMin() || side.xMin() > under.xMax())
            return false;
    }
    return true;
}

void PlayerController::onContactStay(const Collision2D& collision)
{
    if (!collision.compareTag("Wall"))
        return;
    // WallBounce has already turned the player, so a push in the walking direction leads away from
    // the wall. A slam still in contact is ended by a new bounce, and a jump is left to its own
    // motion.
    if (_playerStateType == PlayerStateType::Moving)
        ApplyImpulse({_movingRight ? WallBounceImpulse : -WallBounceImpulse, WallBounceImpulse});
    else if (_playerStateType == PlayerStateType::Slamming)
        WallBounce();
}

// The callbacks read the members when they are called, so they report the current state and not
// the one at creation.
void PlayerController::publishState()
{
    StateRegistry& state = Engine::instance()->state();
    state.publish("player.state", this, [this] { return stateName(_playerStateType); });
    state.publish("player.position", this, [this] {
        const Vector3 p = _transform->position();
        return nlohmann::ordered_json::array({p.x, p.y});
    });
    state.publish("player.grounded", this, [this] { return _isGrounded; });
}

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <array>
#include <string>

class Animator;
class Rigidbody2D;
class RunScreens;
class SpriteRenderer;

// The player character: walks sideways on a platform row, turns at walls, jumps on a tap, and on a
// second tap in the air hovers for half a second and slams down. A slam that lands with both side
// triggers over a breakable piece breaks it; a slam that meets an enemy kills it.
class PlayerController : public Component {
public:
    enum class PlayerStateType { Moving, Jumping, Slamming, Animating };

    static constexpr float WalkSpeed = 2.0f;
    static constexpr Vector2 JumpImpulse{0.0f, 5.0f};
    static constexpr float SlamChargeTime = 0.5f;
    static constexpr Vector2 SlamImpulse{0.0f, -10.0f};
    static constexpr Vector2 KeyboardSlamImpulse{0.0f, -5.0f};
    static constexpr float WallBounceImpulse = 3.0f;
    static constexpr float GrownScale = 0.75f;
    // A walking player glides this far above the top of its row, just clear of the contact skin of
    // the pieces, so that walking over a gap onto the next piece can never catch on its edge.
    static constexpr float WalkClearance = 0.03f;
    static constexpr const char* LeftTriggerName = "Left Trigger";
    static constexpr const char* RightTriggerName = "Right Trigger";

    // The skin colour of a shop item; false for an index without one.
    static bool skinColor(int index, Color& color);
    static const char* stateName(PlayerStateType state);

    void SetShopItem();
    void TempChangeItem(int index);
    void ResetPlayer();
    void ResumeMovement();
    void AnimatePlayer(float animationTime);
    void RemoveKinematic();
    void StopPlayer();
    void TriggerHasTouchedPlatform(const std::string& triggerName, bool hasTouched);
    void ClampVelocity();
    void PlayerMovement();
    // A tap or a jump key this frame: what PlayerActions answers.
    static bool ActionAsked();
    void PlayerActions();

    PlayerStateType state() const { return _playerStateType; }
    bool isGrounded() const { return _isGrounded; }
    bool movingRight() const { return _movingRight; }
    bool leftSideTouched() const { return _leftSideTouched; }
    bool rightSideTouched() const { return _rightSideTouched; }
    bool hovering() const { return _startSlamAnimationTimer; }
    // The skin whose colour the player wears, or -1 before it wore one.
    int skin() const { return _skin; }
    Rigidbody2D& body() const { return *_rigidbody; }
    // Scene wiring: taps are read only while these screens show the game.
    void setRunScreens(const RunScreens* screens) { _runScreens = screens; }

    void onCreate() override;
    void onBegin() override;
    void physicsStep() override;
    void tick() override;
    void onOverlapBegin(Collider2D& collider) override;
    void onContactBegin(const Collision2D& collision) override;
    void onContactStay(const Collision2D& collision) override;

private:
    void StartSlam();
    void ReleaseSlam();
    void Jump();
    void WallBounce();
    void ApplyImpulse(Vector2 impulse);
    void SetKinematic(bool kinematic);
    void ApplyColor(int index);
    void Land(float groundTop);
    void HoldWalkHeight();
    float FootHeight() const;
    bool SquarelyOver(const Collider2D& ground) const;
    void publishState();

    PlayerStateType _playerStateType = PlayerStateType::Jumping;
    PlayerStateType _previousStateType = PlayerStateType::Moving;
    Rigidbody2D* _rigidbody = nullptr;
    Transform* _transform = nullptr;
    SpriteRenderer* _spriteRenderer = nullptr;
    // The eye whites, which take a rim on the lightest skins.
    std::array<SpriteRenderer*, 2> _eyeRenderers{};
    int _skin = -1;
    bool _movingRight = false;
    bool _isGrounded = false;
    bool _leftSideTouched = false;
    bool _rightSideTouched = false;
    float _maxVelocity = 10.0f;
    bool _startAnimationTimer = false;
    float _animationTimer = 0.0f;
    float _maxAnimationTime = 0.0f;
    bool _startSlamAnimationTimer = false;
    float _slamAnimationTimer = 0.0f;
    float _maxSlamAnimationTime = 0.0f;
    Animator* _slamEffectAnimator = nullptr;
    Collider2D* _sideTriggers[2] = {nullptr, nullptr};
    Collider2D* _bodyCollider = nullptr;
    float _gravityScale = 1.0f;  // the body's own, off while walking
    float _groundHeight = 0.0f;  // the top of the row it walks (or stood over when set walking)
    const RunScreens* _runScreens = nullptr;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Camera;
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;

// Patrols sideways at the height a piece placed it and turns at walls. A slam kills it; touching it
// otherwise costs a second of countdown (the player decides which).
class Enemy : public Component {
public:
    enum class EnemyType { Idle, Jumping, Moving };

    static constexpr float Speed = 0.5f;

    void Setup(EnemyType enemyType, Vector2 startPosition);
    void Killed(Vector3 playerPosition);

    EnemyType enemyType() const { return _enemyType; }
    bool movingRight() const { return _movingRight; }
    bool hasBeenKilled() const { return _hasBeenKilled; }

    void onCreate() override;
    void tick() override;
    void onOverlapBegin(Collider2D& collider) override;

private:
    EnemyType _enemyType = EnemyType::Idle;
    Transform* _transform = nullptr;
    SpriteRenderer* _spriteRenderer = nullptr;
    CircleCollider2D* _circleCollider = nullptr;
    Rigidbody2D* _rigidbody = nullptr;
    Camera* _mainCamera = nullptr;
    bool _movingRight = false;
    bool _hasBeenKilled = false;
};

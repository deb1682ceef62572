/*
 * Runs a pooled enemy from its placement to its return to the pool. Setup places it, picks a
 * starting side at random and switches its collider on; after that tick drives it sideways while
 * wall overlaps flip the direction flag. It leaves play in one of two ways: tick returns it once
 * it is far above the camera, or Killed returns it after granting time and score.
 */
#include "game/world/Enemy.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/debug/Debug.h"
#include "game/util/RandomExtension.h"
#include "game/world/Platform.h"
#include "game/world/PoolController.h"
#include "game/state/GameController.h"
#include "game/world/WorldController.h"

void Enemy::onCreate()
{
    _transform = &transform();
    _circleCollider = getComponent<CircleCollider2D>();
    _spriteRenderer = getComponentInChildren<SpriteRenderer>(true);
    _rigidbody = getComponent<Rigidbody2D>();
    _mainCamera = Camera::main();
    // A pooled enemy is harmless until it is set up.
    if (_circleCollider)
        _circleCollider->setEnabled(false);
}

void Enemy::Setup(EnemyType enemyType, Vector2 startPosition)
{
    _enemyType = enemyType;
    if (enemyType == EnemyType::Moving)
        Debug::Log("Moving");
    else if (enemyType == EnemyType::Jumping)
        Debug::Log("Jumping");
    _movingRight = RandomExtension::WeightedBool(0.5f);
    _transform->setPosition({startPosition.x, startPosition.y, 0.0f});
    if (_circleCollider)
        _circleCollider->setEnabled(true);
    // Cleared on each reuse, since a flag left from the previous life would make Killed ignore the
    // enemy.
    _hasBeenKilled = false;
}

void Enemy::tick()
{
    // Camera height minus enemy height is negative for an enemy above the camera, so this holds
    // from OffViewDistance above it upwards.
    if (_mainCamera && _mainCamera->transform().position().y - _transform->position().y <= -Platform::OffViewDistance) {
        if (_rigidbody) {
            _rigidbody->setVelocity(Vector2::zero());
            _rigidbody->setAngularVelocity(0.0f);
        }
        if (WorldController::Instance)
            WorldController::Instance->RemoveEnemyFromList(sceneObject());
        PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Enemy, sceneObject());
        return;
    }
    if (_rigidbody)
        _rigidbody->setVelocity({_movingRight ? Speed : -Speed, 0.0f});
}

void Enemy::onOverlapBegin(Collider2D& collider)
{
    // Only the flag changes here; the next tick turns it into a velocity, for example from 0.5 to
    // -0.5.
    if (collider.sceneObject().compareTag("Wall"))
        _movingRight = !_movingRight;
}

void Enemy::Killed(Vector3 playerPosition)
{
    // A second call in the same life would grant time and score again and return the object twice.
    if (_hasBeenKilled)
        return;
    Debug::Log("Killed enemy.");
    _hasBeenKilled = true;
    if (WorldController::Instance) {
        WorldController::Instance->SpawnUIText(UIText::TextType::Timer, playerPosition, "+ 2.5");
        WorldController::Instance->IncreaseTimer();
    }
    if (GameController::Instance)
        GameController::Instance->AddScore(1, 0.2f);
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Enemy, sceneObject());
}

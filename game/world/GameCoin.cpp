/*
 * Handles a pooled coin that waits above a piece until it is collected or left behind. Setup
 * places it and enables the collider that onCreate switched off, so it cannot be touched before it
 * has a place. Both endings take it off the world's list and return it to the pool, but only the
 * player's touch pays out.
 */
#include "game/world/GameCoin.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioController.h"
#include "game/world/Platform.h"
#include "game/world/PoolController.h"
#include "game/state/GameController.h"
#include "game/world/WorldController.h"

void GameCoin::onCreate()
{
    _mainCamera = Camera::main();
    _transform = &transform();
    _circleCollider = getComponent<CircleCollider2D>();
    if (_circleCollider)
        _circleCollider->setEnabled(false);
}

void GameCoin::Setup(CoinType coinType, Vector2 startPosition)
{
    _coinType = coinType;
    _transform->setPosition({startPosition.x, startPosition.y, 0.0f});
    if (_circleCollider)
        _circleCollider->setEnabled(true);
}

void GameCoin::tick()
{
    // Stays in play while it is less than OffViewDistance above the camera, or when there is no
    // camera to measure against.
    if (!_mainCamera || _mainCamera->transform().position().y - _transform->position().y > -Platform::OffViewDistance)
        return;
    if (WorldController::Instance)
        WorldController::Instance->RemoveCoinFromList(sceneObject());
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::GameCoin, sceneObject());
}

void GameCoin::onOverlapBegin(Collider2D& collider)
{
    if (!collider.sceneObject().compareTag("Player"))
        return;
    if (WorldController::Instance)
        WorldController::Instance->RemoveCoinFromList(sceneObject());
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::GameCoin, sceneObject());
    // The position is read after the coin went back to the pool, so this relies on the return
    // leaving the transform in place.
    if (WorldController::Instance)
        WorldController::Instance->SpawnUIText(UIText::TextType::Coin, _transform->position(), std::string());
    AudioController::Play(AudioController::SoundEffectType::CoinCollect);
    if (GameController::Instance)
        GameController::Instance->AddCoin(Value, 0.0f);
}

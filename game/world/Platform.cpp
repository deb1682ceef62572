/*
 * Arranges a pooled platform from two breakable pieces and two middle walls, and retires it once
 * the camera has left it behind. Setup moves the whole platform, then lets the type decide which
 * parts are placed and which are hidden. From then on tick only compares heights with the main
 * camera and, when the platform is far enough above, returns it to the pool and takes it off the
 * world's list.
 */
#include "game/world/Platform.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/world/BreakablePlatform.h"
#include "game/world/PlatformWall.h"
#include "game/world/PoolController.h"
#include "game/world/WorldController.h"

Platform::Platform(const Parts& parts)
    : _breakablePlatformLeft(parts.breakablePlatformLeft),
      _breakablePlatformRight(parts.breakablePlatformRight),
      _middleWallLeft(parts.middleWallLeft),
      _middleWallRight(parts.middleWallRight)
{
}

void Platform::onCreate()
{
    _transform = &transform();
    _mainCamera = Camera::main();
}

// Each case gives an order to all four parts, because a reused platform still has the layout of
// its previous use; a part left out of a new case would keep its old state. Offsets for hidden
// parts are ignored, so rightOffset has no effect on a layout with only the left piece.
void Platform::Setup(PlatformType platformType, Vector2 startPosition, float leftOffset, float rightOffset,
                     float wallOffset, bool randomCoin)
{
    _transform->setPosition({startPosition.x, startPosition.y, 0.0f});
    _platformType = platformType;
    // Pieces first (left before right), then the left middle wall, then the right one.
    switch (platformType) {
    case PlatformType::SingleBreakableLeft:
        _breakablePlatformLeft->SetLocationAndSize(leftOffset, randomCoin);
        _breakablePlatformRight->HidePlatform();
        _middleWallLeft->HideWall();
        _middleWallRight->HideWall();
        break;
    case PlatformType::SingleBreakableRight:
        _breakablePlatformRight->SetLocationAndSize(rightOffset, randomCoin);
        _breakablePlatformLeft->HidePlatform();
        _middleWallLeft->HideWall();
        _middleWallRight->HideWall();
        break;
    case PlatformType::SingleBreakableLeftSingleWall:
        _breakablePlatformLeft->SetLocationAndSize(leftOffset, randomCoin);
        _breakablePlatformRight->HidePlatform();
        _middleWallLeft->ResizeAndMove(wallOffset);
        _middleWallRight->HideWall();
        break;
    case PlatformType::SingleBreakableRightSingleWall:
        _breakablePlatformRight->SetLocationAndSize(rightOffset, randomCoin);
        _breakablePlatformLeft->HidePlatform();
        // A single wall is the left one in each layout that has one, even beside the right piece;
        // wallOffset alone places it.
        _middleWallLeft->ResizeAndMove(wallOffset);
        _middleWallRight->HideWall();
        break;
    case PlatformType::DoubleBreakable:
        _breakablePlatformLeft->SetLocationAndSize(leftOffset, randomCoin);
        // Both pieces receive the same randomCoin flag, so a double layout passes the request on
        // twice.
        _breakablePlatformRight->SetLocationAndSize(rightOffset, randomCoin);
        _middleWallLeft->HideWall();
        _middleWallRight->HideWall();
        break;
    case PlatformType::DoubleBreakableSingleWall:
        _breakablePlatformLeft->SetLocationAndSize(leftOffset, randomCoin);
        _breakablePlatformRight->SetLocationAndSize(rightOffset, randomCoin);
        _middleWallLeft->ResizeAndMove(wallOffset);
        _middleWallRight->HideWall();
        break;
    case PlatformType::DoubleBreakableDoubleWall:
        _breakablePlatformLeft->SetLocationAndSize(leftOffset, randomCoin);
        _breakablePlatformRight->SetLocationAndSize(rightOffset, randomCoin);
        _middleWallLeft->ResizeAndMove(wallOffset);
        // Mirrors the left wall: a wallOffset of 0.3 passes 0.3 to the left wall and -0.3 to the
        // right one.
        _middleWallRight->ResizeAndMove(-wallOffset);
        break;
    }
}

void Platform::tick()
{
    if (!_mainCamera)
        return;
    // Keeps the platform until it is at least OffViewDistance above the camera. CameraFollow only
    // ever lowers the camera, so it does not bring a platform left that far above back into view.
    if (_mainCamera->transform().position().y - _transform->position().y > -OffViewDistance)
        return;
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Platform, sceneObject());
    if (WorldController::Instance)
        WorldController::Instance->RemovePlatformFromList(sceneObject());
}

#include "game/world/Autoplay.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/world/BreakablePlatform.h"
#include "game/world/Platform.h"
#include "game/world/PlayerController.h"
#include "game/world/WorldController.h"

#include <cmath>

namespace {
// Half the player's width at its grown scale.
constexpr float PlayerHalfWidth = 0.225f;
// Room to spare between a side trigger and the end of the piece: the player walks 0.033 a frame.
constexpr float Margin = 0.03f;
// The player walks on the row it is at most this far above, or this far below once it has sunk
// while walking across a gap.
constexpr float RowReach = 0.8f;
constexpr float RowBelow = -0.6f;
constexpr float FrameSeconds = 1.0f / 60.0f;
}  // namespace

void Autoplay::onCreate()
{
    Engine::instance()->state().publish("autoplay.taps", this, [this] { return _taps; });
}

void Autoplay::tap()
{
    // Low in the middle of the screen, away from every HUD widget.
    Camera* camera = Camera::main();
    const Vector2 point = camera ? Vector2{camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.2f} : Vector2{225.0f, 160.0f};
    Input::pressPointer(point);
    _pressed = true;
    ++_taps;
}

std::optional<Autoplay::Span> Autoplay::pieceUnder(const PlayerController& player, float left, float right) const
{
    const float y = player.transform().position().y;
    for (SceneObject* object : WorldController::Instance->platformObjects()) {
        const float rowY = object->transform().position().y;
        if (y - rowY < RowBelow || y - rowY > RowReach)
            continue;
        const Platform* platform = object->getComponent<Platform>();
        for (const BreakablePlatform* piece : {&platform->leftPiece(), &platform->rightPiece()}) {
            if (!piece->sceneObject().activeSelf() || piece->isBroken())
                continue;
            const float anchor = piece->transform().position().x;
            const float length = piece->currentScale() * Platform::ShaftWidth;
            const bool isLeft = piece->sceneObject().name() == BreakablePlatform::LeftName;
            const float x0 = isLeft ? anchor : anchor - length;
            const float x1 = isLeft ? anchor + length : anchor;
            if (right >= x0 && left <= x1)
                return Span{x0, x1};
        }
    }
    return std::nullopt;
}

bool Autoplay::squarelyOver(const PlayerController& player, float x, const Span& piece)
{
    // The triggers' inner edges, where they are now relative to the player: both must be over the piece.
    const SceneObject& body = player.sceneObject();
    const SceneObject* leftTrigger = body.findChild(PlayerController::LeftTriggerName);
    const SceneObject* rightTrigger = body.findChild(PlayerController::RightTriggerName);
    const Collider2D* left = leftTrigger ? leftTrigger->getComponent<Collider2D>() : nullptr;
    const Collider2D* right = rightTrigger ? rightTrigger->getComponent<Collider2D>() : nullptr;
    if (!left || !right)
        return false;
    const float playerX = player.transform().position().x;
    const float leftInner = left->bounds().xMax() - playerX;
    const float rightInner = right->bounds().xMin() - playerX;
    return x + leftInner > piece.left + Margin && x + rightInner < piece.right - Margin;
}

void Autoplay::tick()
{
    if (_pressed) {
        Input::releasePointer(Input::pointerPosition());
        _pressed = false;
    }
    PlayerController* player = WorldController::Instance ? WorldController::Instance->playerController() : nullptr;
    if (!player || !WorldController::Instance->GamePlaying())
        return;
    const float drift =
        (player->movingRight() ? 1.0f : -1.0f) * PlayerController::WalkSpeed * SlamDelayFrames * FrameSeconds;
    switch (_phase) {
    case Phase::Walking: {
        if (player->state() != PlayerController::PlayerStateType::Moving || !player->isGrounded())
            break;
        const float x = player->transform().position().x;
        // Where the slam will come down: the player drifts on at its walking speed until the hover.
        const float landing = x + drift;
        const std::optional<Span> piece = pieceUnder(*player, landing, landing);
        // Squarely over a piece: break it. Over nothing: go down a row. Partly over one: walk on.
        if ((piece && squarelyOver(*player, landing, *piece)) ||
            !pieceUnder(*player, x - PlayerHalfWidth, x + PlayerHalfWidth)) {
            tap();
            _phase = Phase::Jumped;
            _framesSinceJump = 0;
        }
        break;
    }
    case Phase::Jumped:
        if (player->state() != PlayerController::PlayerStateType::Jumping) {
            _phase = Phase::Walking;
        } else if (++_framesSinceJump >= SlamDelayFrames) {
            tap();
            _phase = Phase::Walking;
        }
        break;
    }
}

#include "game/world/Autoplay.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/world/BreakablePlatform.h"
#include "game/world/Platform.h"
#include "game/world/PlayerController.h"
#include "game/world/WorldController.h"

#include <cmath>

namespace {
// Half the player's width at its grown scale, and a little room to spare at the piece's ends.
constexpr float PlayerHalfWidth = 0.225f;
constexpr float Margin = 0.04f;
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

bool Autoplay::pieceUnder(const PlayerController& player, float left, float right, bool wholly) const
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
            if (wholly ? (left >= x0 && right <= x1) : (right >= x0 && left <= x1))
                return true;
        }
    }
    return false;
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
    const float drift = (player->movingRight() ? 1.0f : -1.0f) * PlayerController::WalkSpeed * SlamDelayFrames * FrameSeconds;
    switch (_phase) {
    case Phase::Walking: {
        if (player->state() != PlayerController::PlayerStateType::Moving || !player->isGrounded())
            break;
        const float x = player->transform().position().x;
        const float left = std::fmin(x, x + drift) - PlayerHalfWidth - Margin;
        const float right = std::fmax(x, x + drift) + PlayerHalfWidth + Margin;
        // Squarely over a piece: break it. Over nothing: go down a row. Partly over one: walk on.
        if (pieceUnder(*player, left, right, true) || !pieceUnder(*player, x - PlayerHalfWidth, x + PlayerHalfWidth, false)) {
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

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class BreakablePlatform;
class Camera;
class PlatformWall;

// One row of the shaft. Its Template always holds a left and a right breakable piece and two middle
// walls; Setup shows, places and sizes the ones the requested type needs and hides the rest. The
// platform's own horizontal coordinate runs from -0.5 (left side of the shaft) to +0.5 (right side).
class Platform : public Component {
public:
    enum class PlatformType {
        SingleBreakableLeft,
        SingleBreakableRight,
        SingleBreakableLeftSingleWall,
        SingleBreakableRightSingleWall,
        DoubleBreakable,
        DoubleBreakableSingleWall,
        DoubleBreakableDoubleWall,
    };

    // Template references.
    struct Parts {
        BreakablePlatform* breakablePlatformLeft = nullptr;
        BreakablePlatform* breakablePlatformRight = nullptr;
        PlatformWall* middleWallLeft = nullptr;
        PlatformWall* middleWallRight = nullptr;
    };

    // World units across the shaft: one unit of the platform's own horizontal coordinate.
    static constexpr float ShaftWidth = 5.0f;
    // Objects this far or farther above the camera have left the view for good.
    static constexpr float OffViewDistance = 6.5f;

    explicit Platform(const Parts& parts);

    void Setup(PlatformType platformType, Vector2 startPosition, float leftOffset, float rightOffset, float wallOffset,
               bool randomCoin);
    PlatformType platformType() const { return _platformType; }
    BreakablePlatform& leftPiece() const { return *_breakablePlatformLeft; }
    BreakablePlatform& rightPiece() const { return *_breakablePlatformRight; }
    PlatformWall& middleWallLeft() const { return *_middleWallLeft; }
    PlatformWall& middleWallRight() const { return *_middleWallRight; }

    void onCreate() override;
    void tick() override;

private:
    PlatformType _platformType = PlatformType::SingleBreakableLeft;
    BreakablePlatform* _breakablePlatformLeft;
    BreakablePlatform* _breakablePlatformRight;
    PlatformWall* _middleWallLeft;
    PlatformWall* _middleWallRight;
    Transform* _transform = nullptr;
    Camera* _mainCamera = nullptr;
};

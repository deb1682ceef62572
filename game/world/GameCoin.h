#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

class Camera;
class CircleCollider2D;

// A coin floating above a piece; the player collects it by touch for one coin in the purse.
class GameCoin : public Component {
public:
    enum class CoinType { Default };

    static constexpr int Value = 1;

    void Setup(CoinType coinType, Vector2 startPosition);

    void onCreate() override;
    void tick() override;
    void onOverlapBegin(Collider2D& collider) override;

private:
    CoinType _coinType = CoinType::Default;
    Camera* _mainCamera = nullptr;
    Transform* _transform = nullptr;
    CircleCollider2D* _circleCollider = nullptr;
};

#pragma once

#include "engine/core/Component.h"

class PlayerController;

// One of the player's two side triggers ("Left Trigger", "Right Trigger"): reports whether its side
// is over a breakable piece, which is what a square landing means.
class PlayerTrigger : public Component {
public:
    void onBegin() override;
    void onOverlapBegin(Collider2D& collider) override;
    void onOverlapEnd(Collider2D& collider) override;

private:
    void Report(Collider2D& collider, bool hasTouched);

    PlayerController* _playerController = nullptr;
};

#pragma once

#include "engine/math/Vector2.h"

#include <array>

class Collider2D;
class Rigidbody2D;
class SceneObject;

// One point where two solid colliders touch.
struct ContactPoint2D {
    Vector2 point;             // world space
    Vector2 normal;            // unit, from the other collider towards the receiving one
    float separation = 0.0f;   // negative while the shapes overlap
};

// A solid contact as one side sees it, passed to onContactBegin and onContactStay.
struct Collision2D {
    Collider2D* collider = nullptr;     // the other side's collider
    Collider2D* ownCollider = nullptr;  // the receiving side's collider
    Rigidbody2D* rigidbody = nullptr;   // the other side's body; null for a static collider
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    // The other side's object (name, tag).
    SceneObject& sceneObject() const;
    bool compareTag(const char* tag) const;
    // From the other collider towards the receiving one: a box resting on a floor sees y > 0.
    Vector2 normal() const { return contacts[0].normal; }
};

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <cstdint>

class PhysicsWorld;
class Rigidbody2D;
class b2Body;
class b2Fixture;

// A 2D collision shape on a scene object, solid (contacts) or a trigger (overlaps). It belongs to the
// nearest Rigidbody2D on its object or a parent; without one it is static, and the static colliders
// of one object tree share one static body on the tree's root, as Box2D advises. It follows its object's
// transform, scale included (a box's world size is its size times the object's scale), and leaves
// the simulation while it is disabled or its object is inactive. Its tag is its object's tag.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return _isTrigger; }
    void setTrigger(bool trigger);
    Vector2 offset() const { return _offset; }
    void setOffset(Vector2 offset);
    float friction() const { return _friction; }
    void setFriction(float friction);
    float bounciness() const { return _bounciness; }
    void setBounciness(float bounciness);

    Rigidbody2D* attachedRigidbody() const { return _body; }
    bool compareTag(const char* tag) const;
    // Taking part in the simulation: enabled, on an active object, with a physics world, and on a
    // body that is enabled.
    bool isSimulated() const;
    // As of the last physics step.
    bool isTouching(const Collider2D& other) const;
    bool overlapPoint(Vector2 worldPoint) const;
    // The world-space box around the shape, from the transforms as they stand now.
    Rect bounds() const;

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

    // The collider's object seen from the frame of the body that carries it: where the offset lands
    // and the object's x and y axes with their scale.
    struct Frame {
        Vector2 center;
        Vector2 axisX;
        Vector2 axisY;
    };
    // A shape in that frame.
    struct Shape {
        enum class Kind : std::uint8_t { Box, Circle };
        Kind kind = Kind::Box;
        Vector2 center;
        Vector2 halfExtents;  // box
        float angle = 0.0f;   // box, radians
        float radius = 0.0f;  // circle
        bool operator==(const Shape&) const = default;
    };

protected:
    virtual Shape shapeIn(const Frame& frame) const = 0;
    // A size or a radius changed: reshape the live fixture.
    void geometryChanged();
    // Below this half size a shape would degenerate; a collider scaled to nothing keeps this size.
    static constexpr float MinimumExtent = 0.0025f;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class ContactTracker;

    std::uint32_t serial() const { return _serial; }
    b2Fixture* fixture() const { return _fixture; }
    bool needsSync() const;
    void sync();
    void enterSimulation();
    void leaveSimulation();
    void rebuild();
    void reattach(const Rigidbody2D* leaving);
    void forgetWorld();
    Rigidbody2D* findBody(const Rigidbody2D* leaving) const;
    const Transform& hostTransform() const;
    const Transform& treeRoot() const;
    Frame worldFrame() const;
    Frame frameIn(const Transform& host) const;
    void createFixture();
    void destroyFixture();
    void markSynced();

    PhysicsWorld* _world = nullptr;
    Rigidbody2D* _body = nullptr;
    b2Body* _staticBody = nullptr;  // its tree's shared static body while it has no Rigidbody2D
    const Transform* _staticRoot = nullptr;  // the root that body stands on
    b2Fixture* _fixture = nullptr;
    std::uint32_t _serial = 0;
    std::uint64_t _syncedStamp = 0;
    std::uint32_t _bodyShapeEpoch = 0;
    Shape _shape;
    Vector2 _offset;
    float _friction = 0.0f;
    float _bounciness = 0.0f;
    bool _isTrigger = false;
};

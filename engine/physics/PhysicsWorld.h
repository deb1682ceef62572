#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ContactTracker.h"

#include <cstdint>
#include <memory>
#include <vector>

class Collider2D;
class Rigidbody2D;
class Transform;
class b2Body;
class b2World;

// The 2D physics world, a Box2D world behind the engine's components. Each fixed step it takes over
// the transforms that code changed (moved, scaled, re-parented objects), steps Box2D, writes the
// bodies' poses back into their transforms and then calls the overlap and contact hooks.
// Register it with engine.addModule(world); components find it through current().
class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current() { return _current; }

    Vector2 gravity() const;
    void setGravity(Vector2 gravity);
    // Fixed steps per second (the engine's fixed delta time is its inverse).
    float fixedStepRate() const;
    void setFixedStepRate(float stepsPerSecond);
    void setSolverIterations(int velocityIterations, int positionIterations);
    // Off by default: a resting body then notices at once when a platform under it is moved away.
    bool allowSleeping() const;
    void setAllowSleeping(bool allow);

    void fixedStep(float step) override;
    void onObjectDestroyed(SceneObject& object) override;

    // Takes over the transforms changed from code; every step and every query does this first.
    void syncTransforms();
    // The simulated collider with the lowest serial that contains the point, or null.
    Collider2D* overlapPoint(Vector2 point);
    // Every simulated collider containing the point, in creation order, into out (cleared first).
    void overlapPoint(Vector2 point, std::vector<Collider2D*>& out);
    bool isTouching(const Collider2D& a, const Collider2D& b) const;
    // What the simulation holds: bodies (a Rigidbody2D each, and one per object tree with static
    // colliders) and fixtures (one per simulated collider).
    int bodyCount() const;
    int fixtureCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class ContactTracker;

    b2World& simulation() { return *_simulation; }
    ContactTracker& contacts() { return _contacts; }
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    Collider2D* colliderBySerial(std::uint32_t serial) const;
    // The static body shared by the static colliders of the tree under root, made with the first.
    b2Body& acquireStaticBody(const Transform& root);
    void releaseStaticBody(b2Body& body);
    // Puts the static body where its root stands; false when it already stood there.
    static bool placeStaticBody(b2Body& body, const Transform& root);
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    // The nearest body of these colliders may have changed (a body arrived or is leaving).
    void reattachColliders(const Rigidbody2D* leaving);
    void writeBack();

    static inline PhysicsWorld* _current = nullptr;
    std::unique_ptr<b2World> _simulation;
    ContactTracker _contacts;
    std::vector<Collider2D*> _colliders;  // sorted by serial
    std::vector<Rigidbody2D*> _bodies;
    struct StaticHost {
        const Transform* root;
        b2Body* body;
        int fixtures;
    };
    std::vector<StaticHost> _staticHosts;
    std::vector<Collider2D*> _queryResults;
    std::uint32_t _lastSerial = 0;
    std::uint64_t _quietStamp = 0;  // the transform change stamp when everything was last in sync
    int _velocityIterations = 8;
    int _positionIterations = 3;
};

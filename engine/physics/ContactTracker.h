#pragma once

#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <vector>

class Collider2D;
class PhysicsWorld;
class Rigidbody2D;
class SceneObject;
struct Collision2D;
class b2Contact;
class b2Fixture;
class b2World;

// Which collider pairs touch from one physics step to the next, and the hooks that follow from the
// changes: overlap begin/end for pairs with a trigger, contact begin/stay for solid pairs. Hooks run
// after the step from a copied event list, and every call first looks its colliders up by serial,
// so a hook may disable, deactivate or destroy anything. Once a collider has left the simulation,
// the begin and stay events of the dispatch that name it go to no one who has not heard them yet,
// and the end of an overlap goes only to those who heard its begin: one touch of an enemy that a
// hook takes away is one touch, however many of the toucher's colliders met it in that step.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world);

    // After a step: the pairs touching now, compared with the last step's, become events.
    void collect(b2World& simulation, const std::vector<Rigidbody2D*>& bodies);
    // Delivers the queued events, and the ones their hooks cause, in order.
    void dispatch();
    // The collider left the simulation: its pairs end now, their events still on the way are
    // dropped, and when announced, their overlap ends go out with the next round of the dispatch.
    void dropCollider(const Collider2D& collider, bool announce);
    // The collider is about to be freed: pending overlap ends that would name it are delivered now.
    void deliverEndsNaming(const Collider2D& collider);
    // The object is about to be freed: no hook goes to it any more.
    void forgetObject(const SceneObject& object);
    bool touching(std::uint32_t serialA, std::uint32_t serialB) const;

private:
    class KinematicQuery;

    // Colliders in a pair are alive: a collider leaving the simulation drops its pairs.
    struct Pair {
        Collider2D* a = nullptr;  // the one with the lower serial
        Collider2D* b = nullptr;
        std::uint32_t serialA = 0;
        std::uint32_t serialB = 0;
        bool solid = false;
        bool aIsFixtureA = true;
        b2Contact* contact = nullptr;  // solid pairs only, valid until the next step
        std::uint64_t key() const { return (std::uint64_t{serialA} << 32) | serialB; }
    };
    struct Event {
        enum class Kind : std::uint8_t { OverlapBegin, OverlapEnd, ContactBegin, ContactStay };
        Kind kind = Kind::OverlapBegin;
        std::array<std::uint32_t, 2> serials{};
        // Per side: the collider's object, then its body's object when that is another one.
        std::array<std::array<SceneObject*, 2>, 2> targets{};
        std::array<bool, 2> delivered{};  // or never to be: a side that did not hear the begin
        int pointCount = 0;
        std::array<Vector2, 2> points{};
        std::array<float, 2> separations{};
        Vector2 normal;  // towards side 0
    };

    static bool makePair(b2Fixture& first, b2Fixture& second, b2Contact* contact, Pair& out);
    void gatherContacts(b2World& simulation);
    void gatherKinematicOverlaps(b2World& simulation, const std::vector<Rigidbody2D*>& bodies);
    void compare();
    void began(const Pair& pair);
    void ended(const Pair& pair);
    Event& queue(Event::Kind kind, const Pair& pair);
    // Drops the pair's begin and stay events still on their way; returns which sides heard the begin.
    std::array<bool, 2> dropPending(const Pair& pair);
    static std::array<SceneObject*, 2> targetsOf(const Collider2D& collider);
    void deliver(Event& event, int side);
    bool deliverTo(const Event& event, int side, SceneObject& target);
    static Collision2D collisionFor(const Event& event, int side, Collider2D& own, Collider2D& other);

    PhysicsWorld& _world;
    std::vector<Pair> _touching;  // as of the last step, sorted by key
    std::vector<Pair> _now;
    std::vector<Event> _queued;
    std::vector<Event> _dispatching;
};

/*
 * Turns the touching pairs of a Box2D world into begin, stay and end hooks on components. collect
 * gathers the pairs, sorts them by collider serials and compares them with the previous list,
 * queueing events without running a hook. dispatch then calls the hooks, which may destroy
 * colliders or queue further events, so events name colliders by serial and look them up again
 * before each call. dropCollider, deliverEndsNaming and forgetObject adjust the pairs and queues
 * when something leaves, even in the middle of a dispatch.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Guarded.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>

namespace {

constexpr size_t ExpectedPairs = 256;

Collider2D* colliderOf(b2Fixture& fixture)
{
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

}  // namespace

// Box2D pairs fixtures only when one body is dynamic, yet a kinematic body's triggers (a hovering
// player's side sensors) must go on seeing static pieces, and a kinematic body must go on seeing
// static triggers. This finds those overlaps; solid pairs without a dynamic body make no contact.
class ContactTracker::KinematicQuery : public b2QueryCallback {
public:
    explicit KinematicQuery(std::vector<Pair>& out) : _out(out) {}

    void run(b2World& simulation, b2Fixture& probe)
    {
        _probe = &probe;
        // GetAABB(0) reads a broad-phase proxy, which Box2D keeps only while the body is enabled.
        simulation.QueryAABB(this, probe.GetAABB(0));
    }

    // Returning true tells Box2D to go on with the query; false would end it at the first rejected
    // fixture.
    bool ReportFixture(b2Fixture* other) override
    {
        const b2Body* mine = _probe->GetBody();
        const b2Body* theirs = other->GetBody();
        // Pairs with a dynamic body are already in Box2D's contact list; taking them here would
        // list them twice.
        if (theirs == mine || theirs->GetType() == b2_dynamicBody)
            return true;
        if (!_probe->IsSensor() && !other->IsSensor())
            return true;
        // Two kinematic bodies find each other twice; keep one of the two.
        if (theirs->GetType() == b2_kinematicBody && std::less<>()(theirs, mine))
            return true;
        // The query works on bounding boxes that Box2D enlarges, so the real shapes are tested
        // before a pair counts.
        if (!b2TestOverlap(_probe->GetShape(), 0, other->GetShape(), 0, mine->GetTransform(), theirs->GetTransform()))
            return true;
        Pair pair;
        if (makePair(*_probe, *other, nullptr, pair))
            _out.push_back(pair);
        return true;
    }

private:
    std::vector<Pair>& _out;
    b2Fixture* _probe = nullptr;
};

ContactTracker::ContactTracker(PhysicsWorld& world) : _world(world)
{
    _touching.reserve(ExpectedPairs);
    _now.reserve(ExpectedPairs);
    _queued.reserve(ExpectedPairs);
    _dispatching.reserve(ExpectedPairs);
}

void ContactTracker::collect(b2World& simulation, const std::vector<Rigidbody2D*>& bodies)
{
    _now.clear();
    gatherContacts(simulation);
    gatherKinematicOverlaps(simulation, bodies);
    // The merge in compare and the binary search in touching both need the list ordered by key.
    std::sort(_now.begin(), _now.end(), [](const Pair& x, const Pair& y) { return x.key() < y.key(); });
    compare();
    _touching.swap(_now);
}

void ContactTracker::gatherContacts(b2World& simulation)
{
    for (b2Contact* contact = simulation.GetContactList(); contact; contact = contact->GetNext()) {
        Pair pair;
        // A contact in the list may mean only that the bounding boxes overlap, hence the
        // IsTouching test.
        if (contact->IsTouching() && makePair(*contact->GetFixtureA(), *contact->GetFixtureB(), contact, pair))
            _now.push_back(pair);
    }
}

void ContactTracker::gatherKinematicOverlaps(b2World& simulation, const std::vector<Rigidbody2D*>& bodies)
{
    KinematicQuery query(_now);
    for (Rigidbody2D* body : bodies) {
        if (!body->isKinematic() || !body->isSimulated())
            continue;
        for (b2Fixture* fixture = body->simulationBody()->GetFixtureList(); fixture; fixture = fixture->GetNext())
            query.run(simulation, *fixture);
    }
}

bool ContactTracker::makePair(b2Fixture& first, b2Fixture& second, b2Contact* contact, Pair& out)
{
    Collider2D* x = colliderOf(first);
    Collider2D* y = colliderOf(second);
    if (!x || !y)
        return false;
    // The lower serial goes first, so a pair has the same key whichever fixture Box2D names first;
    // aIsFixtureA remembers Box2D's order for the normal. Serials 7 and 3 give a = 3, b = 7 and
    // aIsFixtureA false.
    out.aIsFixtureA = x->serial() < y->serial();
    out.a = out.aIsFixtureA ? x : y;
    out.b = out.aIsFixtureA ? y : x;
    out.serialA = out.a->serial();
    out.serialB = out.b->serial();
    out.solid = !first.IsSensor() && !second.IsSensor();
    out.contact = out.solid ? contact : nullptr;
    return true;
}

void ContactTracker::compare()
{
    // Both lists are sorted by key: one merge pass finds what began, what stayed and what ended.
    size_t was = 0;
    size_t now = 0;
    // With pairs 1-2 and 1-3 in the old list and 1-3 and 1-4 in the new one, 1-2 ends, 1-3 stays
    // and 1-4 begins.
    while (was < _touching.size() || now < _now.size()) {
        if (now == _now.size() || (was < _touching.size() && _touching[was].key() < _now[now].key())) {
            ended(_touching[was++]);
            continue;
        }
        if (was == _touching.size() || _now[now].key() < _touching[was].key()) {
            began(_now[now++]);
            continue;
        }
        const Pair& before = _touching[was++];
        const Pair& after = _now[now++];
        // A trigger flag was switched while the two stayed in touch: the old kind of pair ends and
        // the new one begins.
        if (before.solid != after.solid) {
            ended(before);
            began(after);
        } else if (after.solid) {
            queue(Event::Kind::ContactStay, after);
        }
    }
}

void ContactTracker::began(const Pair& pair)
{
    queue(pair.solid ? Event::Kind::ContactBegin : Event::Kind::OverlapBegin, pair);
}

void ContactTracker::ended(const Pair& pair)
{
    // Solid contacts have no end hook.
    if (!pair.solid)
        queue(Event::Kind::OverlapEnd, pair);
}

ContactTracker::Event& ContactTracker::queue(Event::Kind kind, const Pair& pair)
{
    Event event;
    event.kind = kind;
    event.serials = {pair.serialA, pair.serialB};
    event.targets = {targetsOf(*pair.a), targetsOf(*pair.b)};
    // The points are copied now because Box2D may free the contact before the event is delivered.
    // Overlaps carry no contact and keep a point count of their default.
    if (pair.contact && kind != Event::Kind::OverlapEnd) {
        b2WorldManifold manifold;
        pair.contact->GetWorldManifold(&manifold);
        event.pointCount = pair.contact->GetManifold()->pointCount;
        for (int i = 0; i < event.pointCount; ++i) {
            event.points[i] = PhysicsConvert::toVector2(manifold.points[i]);
            event.separations[i] = manifold.separations[i];
        }
        // Box2D's normal points from fixture A to fixture B.
        const Vector2 normal = PhysicsConvert::toVector2(manifold.normal);
        // Stored as side 0 sees it, from b towards a; collisionFor negates it for side 1.
        event.normal = pair.aIsFixtureA ? -normal : normal;
    }
    _queued.push_back(event);
    return _queued.back();
}

// Hooks go to the collider's own object and to its body's object. When both are the same the
// second entry is null, so its components are not called twice.
std::array<SceneObject*, 2> ContactTracker::targetsOf(const Collider2D& collider)
{
    SceneObject* own = &collider.sceneObject();
    const Rigidbody2D* body = collider.attachedRigidbody();
    SceneObject* carrier = body ? &body->sceneObject() : nullptr;
    return {own, carrier == own ? nullptr : carrier};
}

void ContactTracker::dispatch()
{
    // Hooks may queue more (a collider they switch off): those go out in the next round.
    while (!_queued.empty()) {
        // queue appends to _queued alone, so hooks cannot grow the list being walked here.
        _dispatching.swap(_queued);
        for (Event& event : _dispatching) {
            deliver(event, 0);
            deliver(event, 1);
        }
        _dispatching.clear();
    }
}

void ContactTracker::dropCollider(const Collider2D& collider, bool announce)
{
    const Collider2D* gone = &collider;
    for (const Pair& pair : _touching) {
        if (pair.a != gone && pair.b != gone)
            continue;
        // A side is told of the end only if it heard the begin. If side 0 has heard it and side 1
        // is still waiting, heard is {true, false} and the end is queued with delivered {false,
        // true}, so it reaches side 0 alone.
        const std::array<bool, 2> heard = dropPending(pair);
        if (announce && !pair.solid)
            queue(Event::Kind::OverlapEnd, pair).delivered = {!heard[0], !heard[1]};
    }
    // Erasing keeps the order, so the list stays sorted for touching and the next compare.
    std::erase_if(_touching, [gone](const Pair& pair) { return pair.a == gone || pair.b == gone; });
}

std::array<bool, 2> ContactTracker::dropPending(const Pair& pair)
{
    // A pair that began in an earlier step was heard by both sides.
    std::array<bool, 2> heard{true, true};
    const std::array<std::uint32_t, 2> serials{pair.serialA, pair.serialB};
    for (std::vector<Event>* events : {&_dispatching, &_queued})
        for (Event& event : *events) {
            if (event.kind == Event::Kind::OverlapEnd || event.serials != serials)
                continue;
            if (event.kind != Event::Kind::ContactStay)
                heard = event.delivered;
            // A side already being told hears it out; the others never do.
            event.delivered = {true, true};
        }
    return heard;
}

// Serves only the other side of each overlap, which learns at once that this collider has left.
// The collider must still be findable by its serial, or deliverTo gives up without calling a hook.
void ContactTracker::deliverEndsNaming(const Collider2D& collider)
{
    const std::uint32_t serial = collider.serial();
    for (std::vector<Event>* events : {&_dispatching, &_queued}) {
        for (size_t i = 0; i < events->size(); ++i) {
            for (int side = 0; side < 2; ++side) {
                Event& event = (*events)[i];
                if (event.kind != Event::Kind::OverlapEnd || event.delivered[side] || event.serials[1 - side] != serial)
                    continue;
                // A hook may queue more and move the list: deliver from a copy.
                Event copy = event;
                event.delivered[side] = true;
                deliver(copy, side);
            }
        }
    }
}

// Events keep raw object pointers, so an object must be cleared from them before it is freed.
void ContactTracker::forgetObject(const SceneObject& object)
{
    for (std::vector<Event>* events : {&_dispatching, &_queued})
        for (Event& event : *events)
            for (auto& side : event.targets)
                for (SceneObject*& target : side)
                    if (target == &object)
                        target = nullptr;
}

bool ContactTracker::touching(std::uint32_t serialA, std::uint32_t serialB) const
{
    // The smaller serial fills the upper 32 bits, so the arguments may come in either order. Pairs
    // removed by dropCollider since the last collect no longer count.
    const std::uint64_t key = (std::uint64_t{std::min(serialA, serialB)} << 32) | std::max(serialA, serialB);
    auto it = std::lower_bound(_touching.begin(), _touching.end(), key,
                               [](const Pair& pair, std::uint64_t k) { return pair.key() < k; });
    return it != _touching.end() && it->key() == key;
}

void ContactTracker::deliver(Event& event, int side)
{
    if (event.delivered[side])
        return;
    // Set before the hooks run, so a nested delivery does not repeat this side.
    event.delivered[side] = true;
    for (SceneObject* target : event.targets[side])
        if (target && !deliverTo(event, side, *target))
            return;
}

// Returns false once a collider the event needs is gone, which makes deliver stop for this side.
// The lookup is repeated for each component because the hook before it may have destroyed one.
bool ContactTracker::deliverTo(const Event& event, int side, SceneObject& target)
{
    // Index loop: a hook may add or remove components of this object.
    const auto& components = target.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component || !component->isActiveAndEnabled())
            continue;
        Collider2D* other = _world.colliderBySerial(event.serials[1 - side]);
        if (!other)
            return false;
        switch (event.kind) {
        case Event::Kind::OverlapBegin:
            guarded([&] { component->onOverlapBegin(*other); });
            break;
        case Event::Kind::OverlapEnd:
            guarded([&] { component->onOverlapEnd(*other); });
            break;
        case Event::Kind::ContactBegin:
        case Event::Kind::ContactStay: {
            Collider2D* own = _world.colliderBySerial(event.serials[side]);
            if (!own)
                return false;
            const Collision2D collision = collisionFor(event, side, *own, *other);
            if (event.kind == Event::Kind::ContactBegin)
                guarded([&] { component->onContactBegin(collision); });
            else
                guarded([&] { component->onContactStay(collision); });
            break;
        }
        }
    }
    return true;
}

Collision2D ContactTracker::collisionFor(const Event& event, int side, Collider2D& own, Collider2D& other)
{
    Collision2D collision;
    collision.collider = &other;
    collision.ownCollider = &own;
    collision.rigidbody = other.attachedRigidbody();
    collision.contactCount = event.pointCount;
    const Vector2 normal = side == 0 ? event.normal : -event.normal;
    // Entries from contactCount on keep their default values.
    for (int i = 0; i < event.pointCount; ++i)
        collision.contacts[i] = {event.points[i], normal, event.separations[i]};
    return collision;
}

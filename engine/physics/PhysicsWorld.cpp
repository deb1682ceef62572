/*
 * Couples the engine's transforms and components to a Box2D simulation. A fixed step pulls changed
 * transforms in, lets Box2D move the bodies, writes their poses back and only then lets the
 * contact tracker call hooks; a point query pulls transforms in as well before it searches. A
 * change stamp shared by the pull and the write-back lets both skip work when nothing has moved.
 * Colliders are kept in serial order, which the lookup by serial depends on, and static bodies are
 * shared per tree root and counted by use.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace {

constexpr float DefaultGravity = -9.81f;
// Half the side of the search box around a query point. It only widens the choice of candidates:
// the fixtures found are still tested against the exact point.
constexpr float PointQueryMargin = 0.001f;
constexpr size_t ExpectedColliders = 256;

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::vector<Collider2D*>& out) : _point(point), _out(out) {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        // Box2D reports fixtures by their enlarged bounding boxes, so a candidate may lie near the
        // point without containing it.
        if (fixture->TestPoint(_point))
            _out.push_back(reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer));
        // Returning false would end the query at this fixture and lose the others under the point.
        return true;
    }

private:
    b2Vec2 _point;
    std::vector<Collider2D*>& _out;
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _simulation(std::make_unique<b2World>(b2Vec2(0.0f, DefaultGravity))), _contacts(*this)
{
    _simulation->SetAllowSleeping(false);
    _colliders.reserve(ExpectedColliders);
    _bodies.reserve(ExpectedColliders);
    _staticHosts.reserve(ExpectedColliders);
    _queryResults.reserve(16);
    _current = this;
}

PhysicsWorld::~PhysicsWorld()
{
    // Components can outlive the world (the engine tears its scene down later): cut them loose first.
    for (Collider2D* collider : _colliders)
        collider->forgetWorld();
    // With its world forgotten, a body's later release() returns at once instead of reaching into
    // a freed simulation.
    for (Rigidbody2D* body : _bodies)
        body->forgetWorld();
    if (Engine* engine = Engine::instance())
        engine->removeModule(*this);
    // A world made after this one has already taken over as current and must stay so.
    if (_current == this)
        _current = nullptr;
}

Vector2 PhysicsWorld::gravity() const
{
    return PhysicsConvert::toVector2(_simulation->GetGravity());
}

void PhysicsWorld::setGravity(Vector2 gravity)
{
    _simulation->SetGravity(PhysicsConvert::toB2(gravity));
}

float PhysicsWorld::fixedStepRate() const
{
    return 1.0f / Time::fixedDeltaTime();
}

void PhysicsWorld::setFixedStepRate(float stepsPerSecond)
{
    // 50 steps per second become a delta of 0.02 s. Zero or a negative rate is ignored and the old
    // one stays.
    if (stepsPerSecond > 0.0f)
        Time::setFixedDeltaTime(1.0f / stepsPerSecond);
}

void PhysicsWorld::setSolverIterations(int velocityIterations, int positionIterations)
{
    _velocityIterations = std::max(1, velocityIterations);
    _positionIterations = std::max(1, positionIterations);
}

bool PhysicsWorld::allowSleeping() const
{
    return _simulation->GetAllowSleeping();
}

void PhysicsWorld::setAllowSleeping(bool allow)
{
    _simulation->SetAllowSleeping(allow);
}

void PhysicsWorld::fixedStep(float step)
{
    // The order matters: a move made by code must be in Box2D before the solve, and the hooks come
    // last, when transforms hold the new poses and Box2D accepts changes to its bodies again.
    syncTransforms();
    _simulation->Step(step, _velocityIterations, _positionIterations);
    writeBack();
    _contacts.collect(*_simulation, _bodies);
    _contacts.dispatch();
}

void PhysicsWorld::onObjectDestroyed(SceneObject& object)
{
    _contacts.forgetObject(object);
}

void PhysicsWorld::syncTransforms()
{
    // No transform changed anywhere since the last look (a catch-up step, a second query): done.
    if (Transform::latestChangeStamp() == _quietStamp)
        return;
    // Bodies go before colliders because a pull can raise a body's _shapeEpoch. Disabled bodies
    // are passed over; onActivate pulls their transform when they return.
    for (Rigidbody2D* body : _bodies)
        if (body->isSimulated() && body->needsSync())
            body->pullFromTransform();
    for (Collider2D* collider : _colliders)
        // Also under a disabled body: nothing would bring a stale shape up to date when it comes back.
        if (collider->fixture() && collider->needsSync())
            collider->sync();
    _quietStamp = Transform::latestChangeStamp();
}

void PhysicsWorld::writeBack()
{
    for (Rigidbody2D* body : _bodies)
        if (body->isSimulated())
            body->pushToTransform();
    // Only after every write: a body under another moved body keeps its own simulated pose.
    for (Rigidbody2D* body : _bodies)
        if (body->isSimulated())
            body->markSynced();
    // Counts the stamps raised by these writes as seen, or the next sync would walk every body and
    // collider for moves the simulation made itself.
    _quietStamp = Transform::latestChangeStamp();
}

Collider2D* PhysicsWorld::overlapPoint(Vector2 point)
{
    overlapPoint(point, _queryResults);
    return _queryResults.empty() ? nullptr : _queryResults.front();
}

void PhysicsWorld::overlapPoint(Vector2 point, std::vector<Collider2D*>& out)
{
    out.clear();
    syncTransforms();
    const b2Vec2 p = PhysicsConvert::toB2(point);
    PointQuery query(p, out);
    b2AABB box;
    box.lowerBound = p - b2Vec2(PointQueryMargin, PointQueryMargin);
    box.upperBound = p + b2Vec2(PointQueryMargin, PointQueryMargin);
    _simulation->QueryAABB(&query, box);
    // Box2D reports hits in the order of its internal tree; sorting by serial makes the result
    // repeatable and puts the oldest collider first.
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
}

bool PhysicsWorld::isTouching(const Collider2D& a, const Collider2D& b) const
{
    return _contacts.touching(a.serial(), b.serial());
}

void PhysicsWorld::addCollider(Collider2D& collider)
{
    // Serials only grow, so appending keeps the list sorted.
    collider._serial = ++_lastSerial;
    _colliders.push_back(&collider);
}

void PhysicsWorld::removeCollider(Collider2D& collider)
{
    // Erasing keeps the order of the rest, as colliderBySerial's binary search requires.
    std::erase(_colliders, &collider);
}

Collider2D* PhysicsWorld::colliderBySerial(std::uint32_t serial) const
{
    // With serials 3, 5 and 9, a search for 6 stops at 9, and the comparison below turns that into
    // null. A removed collider is thus reported as gone without its old pointer being touched.
    auto it = std::lower_bound(_colliders.begin(), _colliders.end(), serial,
                               [](const Collider2D* c, std::uint32_t s) { return c->serial() < s; });
    return it != _colliders.end() && (*it)->serial() == serial ? *it : nullptr;
}

int PhysicsWorld::bodyCount() const
{
    return _simulation->GetBodyCount();
}

int PhysicsWorld::fixtureCount() const
{
    int count = 0;
    for (const b2Body* body = _simulation->GetBodyList(); body; body = body->GetNext())
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            ++count;
    return count;
}

b2Body& PhysicsWorld::acquireStaticBody(const Transform& root)
{
    // Each call counts as one use and needs one releaseStaticBody. A body found here is placed
    // again, since its root may have moved since the last use.
    for (StaticHost& host : _staticHosts)
        if (host.root == &root) {
            ++host.fixtures;
            placeStaticBody(*host.body, root);
            return *host.body;
        }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = PhysicsConvert::toB2({root.position().x, root.position().y});
    def.angle = PhysicsConvert::toRadians(root.rotation());
    b2Body* body = _simulation->CreateBody(&def);
    _staticHosts.push_back({&root, body, 1});
    return *body;
}

void PhysicsWorld::releaseStaticBody(b2Body& body)
{
    const auto host = std::find_if(_staticHosts.begin(), _staticHosts.end(), [&](const StaticHost& h) { return h.body == &body; });
    // A body that is not in the list is ignored. With three users the count goes 3, 2, 1, and only
    // the third release destroys the body.
    if (host == _staticHosts.end() || --host->fixtures > 0)
        return;
    _simulation->DestroyBody(&body);
    _staticHosts.erase(host);
}

bool PhysicsWorld::placeStaticBody(b2Body& body, const Transform& root)
{
    const Vector3 p = root.position();
    const b2Vec2 position = PhysicsConvert::toB2({p.x, p.y});
    const float angle = PhysicsConvert::toRadians(root.rotation());
    // SetTransform makes Box2D update the body's fixtures in its broad phase, so a body already in
    // place is left alone.
    if (body.GetPosition() == position && body.GetAngle() == angle)
        return false;
    body.SetTransform(position, angle);
    return true;
}

void PhysicsWorld::addBody(Rigidbody2D& body)
{
    _bodies.push_back(&body);
    // The body is in the list before the colliders look for their nearest one; nullptr means that
    // none is leaving.
    reattachColliders(nullptr);
}

void PhysicsWorld::removeBody(Rigidbody2D& body)
{
    std::erase(_bodies, &body);
    reattachColliders(&body);
}

void PhysicsWorld::reattachColliders(const Rigidbody2D* leaving)
{
    // This walks _colliders itself, so reattach must not add colliders to the list or remove them.
    for (Collider2D* collider : _colliders)
        collider->reattach(leaving);
}

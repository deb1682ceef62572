/*
 * Turns a collider's size, offset and transform into one Box2D fixture and keeps it matching as
 * the object tree moves. findBody picks the host, and createFixture builds the shape in that
 * host's frame, on the body found or on the tree's shared static body. Later changes of geometry
 * or transforms go through sync, changes of material or trigger state through rebuild, and a
 * change of body through reattach. A null _fixture means the collider is out of the simulation.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TransformStamp.h"

#include <box2d/box2d.h>

#include <cmath>

using PhysicsConvert::rotate;
using PhysicsConvert::toB2;

namespace {

// The casts are unchecked, so target must really be of the type that shape.kind names. sync
// rewrites live fixtures this way, so a collider must keep one kind.
void applyShape(const Collider2D::Shape& shape, b2Shape& target)
{
    if (shape.kind == Collider2D::Shape::Kind::Box) {
        static_cast<b2PolygonShape&>(target).SetAsBox(shape.halfExtents.x, shape.halfExtents.y, toB2(shape.center),
                                                      shape.angle);
        return;
    }
    auto& circle = static_cast<b2CircleShape&>(target);
    circle.m_p = toB2(shape.center);
    circle.m_radius = shape.radius;
}

Vector2 planar(Vector3 v)
{
    return {v.x, v.y};
}

}  // namespace

Collider2D::~Collider2D()
{
    if (!_world)
        return;
    // Normally onDeactivate already took it out; this covers a collider freed while still live.
    _world->contacts().dropCollider(*this, false);
    destroyFixture();
    _world->removeCollider(*this);
}

void Collider2D::setTrigger(bool trigger)
{
    if (_isTrigger == trigger)
        return;
    _isTrigger = trigger;
    rebuild();
}

void Collider2D::setOffset(Vector2 offset)
{
    _offset = offset;
    geometryChanged();
}

void Collider2D::setFriction(float friction)
{
    _friction = friction;
    rebuild();  // Box2D mixes friction when a contact starts, so the fixture starts over
}

void Collider2D::setBounciness(float bounciness)
{
    _bounciness = bounciness;
    rebuild();
}

bool Collider2D::compareTag(const char* tag) const
{
    return sceneObject().compareTag(tag);
}

bool Collider2D::isSimulated() const
{
    return _fixture && _fixture->GetBody()->IsEnabled();
}

bool Collider2D::isTouching(const Collider2D& other) const
{
    return _world && _world->isTouching(*this, other);
}

bool Collider2D::overlapPoint(Vector2 worldPoint) const
{
    if (!_fixture)
        return false;
    _world->syncTransforms();
    // syncTransforms can replace this fixture, so the pointer is tested again.
    return _fixture && _fixture->TestPoint(toB2(worldPoint));
}

Rect Collider2D::bounds() const
{
    const Shape shape = shapeIn(worldFrame());
    Vector2 half{shape.radius, shape.radius};
    if (shape.kind == Shape::Kind::Box) {
        const float c = std::fabs(std::cos(shape.angle));
        const float s = std::fabs(std::sin(shape.angle));
        // Projects the turned half sides onto the world axes: half extents 2 by 1 at 90 degrees
        // give c = 0, s = 1 and a half size of 1 by 2.
        half = {c * shape.halfExtents.x + s * shape.halfExtents.y, s * shape.halfExtents.x + c * shape.halfExtents.y};
    }
    return {shape.center.x - half.x, shape.center.y - half.y, 2.0f * half.x, 2.0f * half.y};
}

void Collider2D::onCreate()
{
    _world = PhysicsWorld::current();
    if (_world)
        _world->addCollider(*this);
}

void Collider2D::onActivate()
{
    enterSimulation();
}

void Collider2D::onDeactivate()
{
    leaveSimulation();
}

// Hands out the overlap ends still queued about this collider while the other side can still be
// given a live reference.
void Collider2D::onDestroy()
{
    if (_world)
        _world->contacts().deliverEndsNaming(*this);
}

void Collider2D::geometryChanged()
{
    if (_fixture)
        sync();
}

bool Collider2D::needsSync() const
{
    // Attached colliders only care about the objects between them and their body (the body carries
    // them), and about the body's scale.
    const Transform* stop = _body ? &_body->transform() : nullptr;
    return newestChangeStamp(transform(), stop) > _syncedStamp || (_body && _body->shapeEpoch() != _bodyShapeEpoch);
}

void Collider2D::sync()
{
    Rigidbody2D* body = findBody(nullptr);
    // A static collider moved into another tree still has no body, so the root is compared as
    // well.
    if (body != _body || (!body && &treeRoot() != _staticRoot)) {
        // The old fixture goes before _body changes, because destroyFixture reaches its host
        // through _body.
        destroyFixture();
        _body = body;
        createFixture();
        return;
    }
    const Shape shape = shapeIn(frameIn(hostTransform()));
    const bool reshaped = !(shape == _shape);
    _shape = shape;
    if (reshaped)
        applyShape(_shape, *_fixture->GetShape());
    if (_staticBody) {
        // Moving the body also refreshes the broad-phase boxes of a reshaped fixture; the first
        // collider of a moved tree moves the shared body, the others find it in place.
        if (!_world->placeStaticBody(*_staticBody, *_staticRoot) && reshaped)
            _staticBody->SetTransform(_staticBody->GetPosition(), _staticBody->GetAngle());
    } else if (reshaped) {
        // Setting the body to its own place makes Box2D recompute the fixture's broad-phase box;
        // the new area can also change the mass.
        b2Body* host = _body->simulationBody();
        host->SetTransform(host->GetPosition(), host->GetAngle());
        _body->refreshMass();
    }
    markSynced();
}

void Collider2D::enterSimulation()
{
    if (!_world || _fixture)
        return;
    _body = findBody(nullptr);
    createFixture();
}

void Collider2D::leaveSimulation()
{
    if (!_fixture)
        return;
    _world->contacts().dropCollider(*this, true);
    destroyFixture();
}

// Swaps the fixture on the same host without telling the contact tracker, so a pair still touching
// at the next collect carries on instead of beginning again, unless its solid flag changed.
void Collider2D::rebuild()
{
    if (!_fixture)
        return;
    destroyFixture();
    createFixture();
}

// The search skips leaving, which may still be found on its object. Without a fixture only the
// pointer to that body is dropped; enterSimulation looks for a new one.
void Collider2D::reattach(const Rigidbody2D* leaving)
{
    if (!_fixture) {
        if (leaving && _body == leaving)
            _body = nullptr;
        return;
    }
    Rigidbody2D* body = findBody(leaving);
    if (body == _body)
        return;
    destroyFixture();
    _body = body;
    createFixture();
}

// Only clears pointers and calls nothing in Box2D; afterwards the destructor and leaveSimulation
// return at their first test.
void Collider2D::forgetWorld()
{
    _world = nullptr;
    _body = nullptr;
    _staticBody = nullptr;
    _staticRoot = nullptr;
    _fixture = nullptr;
}

// The nearest body wins, but one without a simulation body is passed over and the search climbs
// on.
Rigidbody2D* Collider2D::findBody(const Rigidbody2D* leaving) const
{
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody2D* body = t->sceneObject().getComponent<Rigidbody2D>();
        if (body && body != leaving && body->simulationBody())
            return body;
    }
    return nullptr;
}

const Transform& Collider2D::hostTransform() const
{
    return _body ? _body->transform() : treeRoot();
}

const Transform& Collider2D::treeRoot() const
{
    const Transform* t = &transform();
    while (t->parent())
        t = t->parent();
    return *t;
}

Collider2D::Frame Collider2D::worldFrame() const
{
    const Affine2D world = transform().worldMatrix();
    return {world.apply(_offset), world.applyVector({1.0f, 0.0f}), world.applyVector({0.0f, 1.0f})};
}

// Undoes the host's position and rotation but not its scale, which stays in the axes. For a host
// at (5, 0) turned 90 degrees, a centre at (5, 2) becomes (0, 2), then (2, 0) when turned back.
Collider2D::Frame Collider2D::frameIn(const Transform& host) const
{
    const Frame w = worldFrame();
    const Vector2 origin = planar(host.position());
    const float back = -PhysicsConvert::toRadians(host.rotation());
    return {rotate(w.center - origin, back), rotate(w.axisX, back), rotate(w.axisY, back)};
}

void Collider2D::createFixture()
{
    b2Body* host = _body ? _body->simulationBody() : nullptr;
    if (!host) {
        _staticRoot = &treeRoot();
        _staticBody = &_world->acquireStaticBody(*_staticRoot);
        host = _staticBody;
    }
    _shape = shapeIn(frameIn(hostTransform()));
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2Shape& shape = _shape.kind == Shape::Kind::Box ? static_cast<b2Shape&>(polygon) : static_cast<b2Shape&>(circle);
    applyShape(_shape, shape);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = _isTrigger;
    def.friction = _friction;
    def.restitution = _bounciness;
    def.density = _isTrigger ? 0.0f : 1.0f;  // triggers must not shift the centre of mass
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // CreateFixture clones the shape, so the local polygon or circle may go out of scope.
    _fixture = host->CreateFixture(&def);
    markSynced();
    if (_body)
        _body->refreshMass();
}

void Collider2D::destroyFixture()
{
    if (!_fixture)
        return;
    if (_staticBody) {
        _staticBody->DestroyFixture(_fixture);
        _world->releaseStaticBody(*_staticBody);
        _staticBody = nullptr;
        _staticRoot = nullptr;
    } else {
        _body->simulationBody()->DestroyFixture(_fixture);
        _body->refreshMass();
    }
    _fixture = nullptr;
}

void Collider2D::markSynced()
{
    // Takes the latest stamp of all transforms, so only changes made after this point count as
    // newer.
    _syncedStamp = Transform::latestChangeStamp();
    _bodyShapeEpoch = _body ? _body->shapeEpoch() : 0;
}

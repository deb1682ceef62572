/*
 * Keeps one Box2D body in step with its object's transform. Before that body exists, setters store
 * their values in members, and onCreate builds the body from them; afterwards velocity and spin
 * live in Box2D. pullFromTransform carries changes made by code into the body, pushToTransform
 * carries simulated motion back, and both record the pose last exchanged so that an unmoved body
 * writes nothing. Whatever resets Box2D's mass data must be followed by refreshMass, which puts
 * the chosen mass back.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TransformStamp.h"

#include <box2d/box2d.h>

#include <algorithm>

using PhysicsConvert::toB2;
using PhysicsConvert::toVector2;

namespace {

// Keeps the mass above zero, as addImpulse divides by it.
constexpr float MinimumMass = 1e-4f;

b2BodyType simulationType(Rigidbody2D::BodyType type)
{
    return type == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D()
{
    release();
}

void Rigidbody2D::setBodyType(BodyType type)
{
    if (_bodyType == type)
        return;
    _bodyType = type;
    if (!_b2Body)
        return;
    _b2Body->SetType(simulationType(type));
    // Box2D drops the body's contacts here and, left alone, finds them again only after the next
    // step's solve; moving it in place has them found at the start of that step, so pairs carry on.
    _b2Body->SetTransform(_b2Body->GetPosition(), _b2Body->GetAngle());
    // SetType recomputes the mass from the fixtures, so the chosen mass has to be set again.
    refreshMass();
}

Vector2 Rigidbody2D::velocity() const
{
    // _velocity is the starting value for onCreate; it does not follow the live body.
    return _b2Body ? toVector2(_b2Body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::setVelocity(Vector2 velocity)
{
    if (_b2Body)
        _b2Body->SetLinearVelocity(toB2(velocity));
    else
        _velocity = velocity;
}

float Rigidbody2D::angularVelocity() const
{
    return _b2Body ? PhysicsConvert::toDegrees(_b2Body->GetAngularVelocity()) : _angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond)
{
    // Box2D would still turn a body with fixed rotation by a spin set from outside.
    if (_freezeRotation)
        degreesPerSecond = 0.0f;
    if (_b2Body)
        _b2Body->SetAngularVelocity(PhysicsConvert::toRadians(degreesPerSecond));
    else
        _angularVelocity = degreesPerSecond;
}

void Rigidbody2D::addImpulse(Vector2 impulse)
{
    if (_bodyType != BodyType::Dynamic)
        return;
    // Without a body the impulse is turned into starting velocity at the present mass: an impulse
    // of 6 on mass 2 adds 3. A later setMass does not rescale it.
    if (_b2Body)
        _b2Body->ApplyLinearImpulseToCenter(toB2(impulse), true);
    else
        _velocity += impulse / _mass;
}

void Rigidbody2D::setGravityScale(float scale)
{
    _gravityScale = scale;
    if (_b2Body) {
        _b2Body->SetGravityScale(scale);
        // A sleeping body is left out of the solve and would not respond to the new gravity.
        _b2Body->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float mass)
{
    _mass = std::max(mass, MinimumMass);
    refreshMass();
}

void Rigidbody2D::setFreezeRotation(bool freeze)
{
    _freezeRotation = freeze;
    if (freeze)
        _angularVelocity = 0.0f;
    if (!_b2Body)
        return;
    _b2Body->SetFixedRotation(freeze);  // stops the spin and resets the mass data from the fixtures
    refreshMass();
}

Vector2 Rigidbody2D::position() const
{
    // The body's pose counts unless code has changed the transform since. Under a parent that is a
    // body too, the parent's write-back may have carried this transform along while the body kept
    // its simulated pose.
    if (_b2Body && !needsSync())
        return toVector2(_b2Body->GetPosition());
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vector2 position)
{
    Transform& t = transform();
    t.setPosition({position.x, position.y, t.position().z});
    // Pulling now, not at the next step, lets Box2D and the getters agree with the new position at
    // once.
    if (_b2Body)
        pullFromTransform();
}

float Rigidbody2D::rotation() const
{
    if (_b2Body && !needsSync())
        return PhysicsConvert::toDegrees(_b2Body->GetAngle());
    return transform().rotation();
}

void Rigidbody2D::setRotation(float degrees)
{
    transform().setRotation(degrees);
    if (_b2Body)
        pullFromTransform();
}

void Rigidbody2D::onCreate()
{
    _world = PhysicsWorld::current();
    if (!_world)
        return;
    const Transform& t = transform();
    b2BodyDef def;
    def.type = simulationType(_bodyType);
    def.position = toB2({t.position().x, t.position().y});
    def.angle = PhysicsConvert::toRadians(t.rotation());
    def.linearVelocity = toB2(_velocity);
    def.angularVelocity = PhysicsConvert::toRadians(_angularVelocity);
    def.gravityScale = _gravityScale;
    def.fixedRotation = _freezeRotation;
    def.enabled = false;  // onActivate switches it on
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _b2Body = _world->simulation().CreateBody(&def);
    // The starting pose counts as already exchanged, so pushToTransform stays idle until the body
    // moves.
    _writtenPosition = toVector2(def.position);
    _writtenAngle = def.angle;
    // Called to store the first scale axes; the result is unused because no collider hangs on this
    // body yet.
    scaleChanged();
    markSynced();
    refreshMass();
    // Comes last because addBody has the colliders look for their body right away, and they must
    // find it complete.
    _world->addBody(*this);
}

void Rigidbody2D::onActivate()
{
    if (!_b2Body)
        return;
    _b2Body->SetEnabled(true);
    // syncTransforms skips disabled bodies, so the object may have moved unnoticed in the
    // meantime.
    pullFromTransform();
}

void Rigidbody2D::onDeactivate()
{
    if (_b2Body)
        _b2Body->SetEnabled(false);
}

void Rigidbody2D::onDestroy()
{
    release();
}

bool Rigidbody2D::isSimulated() const
{
    return _b2Body && _b2Body->IsEnabled();
}

bool Rigidbody2D::needsSync() const
{
    return newestChangeStamp(transform()) > _syncedStamp;
}

void Rigidbody2D::pullFromTransform()
{
    const Transform& t = transform();
    const Vector3 p = t.position();
    // Needs a live _b2Body; callers check for it. Recording the pose here keeps the next
    // write-back from returning it to the transform unchanged.
    _writtenPosition = {p.x, p.y};
    _writtenAngle = PhysicsConvert::toRadians(t.rotation());
    _b2Body->SetTransform(toB2(_writtenPosition), _writtenAngle);
    _b2Body->SetAwake(true);
    if (scaleChanged())
        ++_shapeEpoch;
    markSynced();
}

void Rigidbody2D::pushToTransform()
{
    const Vector2 p = toVector2(_b2Body->GetPosition());
    const float angle = _b2Body->GetAngle();
    // Writing an unchanged pose would raise the transform's change stamp for nothing.
    if (p == _writtenPosition && angle == _writtenAngle)
        return;
    Transform& t = transform();
    // Without a parent, local and world position are the same, so no conversion is needed.
    if (!t.parent())
        t.setLocalPosition({p.x, p.y, t.localPosition().z});
    else
        t.setPosition({p.x, p.y, t.position().z});
    // A body that only slid keeps its exact degrees, free of rounding on the way through radians.
    if (angle != _writtenAngle)
        t.setRotation(PhysicsConvert::toDegrees(angle));
    _writtenPosition = p;
    _writtenAngle = angle;
}

void Rigidbody2D::markSynced()
{
    // Takes the global stamp, so every change made up to now counts as seen. That is why writeBack
    // calls this after its last write.
    _syncedStamp = Transform::latestChangeStamp();
}

bool Rigidbody2D::scaleChanged()
{
    // The scaled axes with the body's own rotation taken out: what shapes the attached colliders.
    const Transform& t = transform();
    // An object scaled by (2, 1) and turned 90 degrees has its x axis at (0, 2); turned back it is
    // (2, 0), the same as before the turn apart from rounding.
    const float back = -PhysicsConvert::toRadians(t.rotation());
    const Vector2 axisX = PhysicsConvert::rotate(t.transformDirection({1.0f, 0.0f}), back);
    const Vector2 axisY = PhysicsConvert::rotate(t.transformDirection({0.0f, 1.0f}), back);
    if (axisX == _scaleAxisX && axisY == _scaleAxisY)
        return false;
    _scaleAxisX = axisX;
    _scaleAxisY = axisY;
    return true;
}

void Rigidbody2D::refreshMass()
{
    if (!_b2Body || _bodyType != BodyType::Dynamic)
        return;
    // Box2D derives centre and inertia from the fixtures at density 1; keep those, scaled to our mass.
    _b2Body->ResetMassData();
    b2MassData data;
    _b2Body->GetMassData(&data);
    const float centerSquared = b2Dot(data.center, data.center);
    // Box2D gives inertia about the body's origin, but only the part about the centre of mass
    // scales with the mass ratio. With mass 2, a centre 1 away and inertia 5, that part is 3; for
    // a mass of 4 the result is 3 * 2 + 4 * 1 = 10.
    const float inertiaAtCenter = data.I - data.mass * centerSquared;
    data.I = inertiaAtCenter * (_mass / data.mass) + _mass * centerSquared;
    data.mass = _mass;
    _b2Body->SetMassData(&data);
}

void Rigidbody2D::release()
{
    // Both onDestroy and the destructor come here; forgetWorld clears _world, so the second call
    // does nothing.
    if (!_world)
        return;
    PhysicsWorld* world = _world;
    world->removeBody(*this);  // its colliders move to another body first
    world->simulation().DestroyBody(_b2Body);
    forgetWorld();
}

// Only drops the pointers. When the world itself goes away, its b2World frees the body.
void Rigidbody2D::forgetWorld()
{
    _world = nullptr;
    _b2Body = nullptr;
}

#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

#include <cstdint>

class PhysicsWorld;
class b2Body;

// A body moved by the physics world: dynamic (gravity, impulses, pushed by contacts) or kinematic
// (moves only by its velocity or by code; ignores gravity and contacts). The colliders on its object
// and its children belong to it. After each physics step the world writes its pose into the transform;
// a pose set on the transform from code is taken over before the next step.
class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic };

    ~Rigidbody2D() override;

    BodyType bodyType() const { return _bodyType; }
    void setBodyType(BodyType type);
    bool isKinematic() const { return _bodyType == BodyType::Kinematic; }
    void setKinematic(bool kinematic) { setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Changes the velocity by impulse / mass at once; a kinematic body ignores it.
    void addImpulse(Vector2 impulse);

    float gravityScale() const { return _gravityScale; }
    void setGravityScale(float scale);
    float mass() const { return _mass; }
    void setMass(float mass);
    bool freezeRotation() const { return _freezeRotation; }
    void setFreezeRotation(bool freeze);

    // World pose; setting it moves the body and its transform at once.
    Vector2 position() const;
    void setPosition(Vector2 position);
    float rotation() const;
    void setRotation(float degrees);

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class ContactTracker;

    b2Body* simulationBody() const { return _b2Body; }
    bool isSimulated() const;
    // Its colliders' shapes depend on its scale; this changes whenever that scale does.
    std::uint32_t shapeEpoch() const { return _shapeEpoch; }
    bool needsSync() const;
    void pullFromTransform();
    void pushToTransform();
    void markSynced();
    void refreshMass();
    void release();
    void forgetWorld();
    bool scaleChanged();

    PhysicsWorld* _world = nullptr;
    b2Body* _b2Body = nullptr;
    BodyType _bodyType = BodyType::Dynamic;
    Vector2 _velocity;  // held here only while there is no simulation body
    float _angularVelocity = 0.0f;
    float _gravityScale = 1.0f;
    float _mass = 1.0f;
    bool _freezeRotation = false;
    std::uint64_t _syncedStamp = 0;
    std::uint32_t _shapeEpoch = 0;
    Vector2 _scaleAxisX{1.0f, 0.0f};  // the transform's scaled axes in its own rotated frame
    Vector2 _scaleAxisY{0.0f, 1.0f};
    Vector2 _writtenPosition;
    float _writtenAngle = 0.0f;
};

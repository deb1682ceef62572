/*
 * Gives physics tests an engine with a physics world and shorthand for building objects and
 * colliders in the scene. A test builds its objects, calls steps() to run frames one fixed step
 * long, then reads transforms, bodies or a HookLog. The log turns each overlap or contact callback
 * into an Entry of copied strings and vectors, so results can still be checked when the colliders
 * are gone.
 */
#pragma once

#include "tests/engine/core/EngineFixture.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Writes down every physics hook its object receives; a test can also act from inside a hook.
class HookLog : public Component {
public:
    // The overlap hooks fill in hook and other alone; own stays empty and points stays 0 for them.
    struct Entry {
        std::string hook;  // overlapBegin, overlapEnd, contactBegin, contactStay
        std::string other; // the other collider's object
        std::string own;   // contacts: the receiving collider's object
        Vector2 normal;
        Vector2 point;
        int points = 0;
    };

    void onOverlapBegin(Collider2D& other) override { add(overlap("overlapBegin", other)); }
    void onOverlapEnd(Collider2D& other) override { add(overlap("overlapEnd", other)); }
    void onContactBegin(const Collision2D& c) override { add(contact("contactBegin", c)); }
    void onContactStay(const Collision2D& c) override { add(contact("contactStay", c)); }

    int count(std::string_view hook) const
    {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.hook == hook; }));
    }
    int count(std::string_view hook, std::string_view other) const
    {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const Entry& e) { return e.hook == hook && e.other == other; }));
    }
    // The pointer goes into entries, so a later hook can grow the vector and leave it dangling.
    // Null means the hook was not recorded.
    const Entry* first(std::string_view hook) const
    {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.hook == hook; });
        return it == entries.end() ? nullptr : &*it;
    }

    std::vector<Entry> entries;
    std::function<void(const Entry&)> onEntry;

private:
    static Entry overlap(const char* hook, Collider2D& other)
    {
        Entry entry;
        entry.hook = hook;
        entry.other = other.sceneObject().name();
        return entry;
    }
    static Entry contact(const char* hook, const Collision2D& c)
    {
        // The values are positional and must follow the field order of Entry. Only the first
        // contact point is kept; contactCount tells how many there were.
        return {hook,
                c.sceneObject().name(),
                c.ownCollider->sceneObject().name(),
                c.normal(),
                c.contacts[0].point,
                c.contactCount};
    }
    void add(Entry entry)
    {
        // Stored before the callback runs, so count() and first() called from inside onEntry
        // already see this entry.
        entries.push_back(entry);
        if (onEntry)
            onEntry(entries.back());
    }
};

// A fresh engine with a physics world, stepped one fixed step per frame.
class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { engine.addModule(world); }

    void steps(int count) { frames(count, Time::fixedDeltaTime()); }

    SceneObject& object(const std::string& name, Vector2 position, Transform* parent = nullptr)
    {
        SceneObject& o = engine.scene().createObject(name, parent);
        // The position is local: with a parent it is an offset from that parent.
        o.transform().setLocalPosition({position.x, position.y, 0.0f});
        return o;
    }
    BoxCollider2D& box(SceneObject& o, Vector2 size, bool trigger = false)
    {
        auto& collider = o.addComponent<BoxCollider2D>();
        collider.setSize(size);
        collider.setTrigger(trigger);
        return collider;
    }
    CircleCollider2D& circle(SceneObject& o, float radius, bool trigger = false)
    {
        auto& collider = o.addComponent<CircleCollider2D>();
        collider.setRadius(radius);
        collider.setTrigger(trigger);
        return collider;
    }
    // A static floor whose top is at y = 0.
    SceneObject& floor(float width = 20.0f)
    {
        // The box is 1 unit high, so a centre at -0.5 makes it span y = -1 to 0. It gets no
        // Rigidbody2D.
        SceneObject& o = object("Floor", {0.0f, -0.5f});
        box(o, {width, 1.0f});
        return o;
    }

    // Destroyed before the EngineTest base, since derived members go first.
    PhysicsWorld world;
};

// Cost of the physics layer over bare Box2D: a game shaft (a walking player with two side triggers,
// a dozen platforms of two breakable pieces (trigger + solid) and a wall, coins and patrolling enemies
// as triggers, two tall side walls), stepped 10,000 times through Engine + PhysicsWorld + components
// and in a bare b2World with the same bodies and fixtures (each platform one static body, as the
// layer makes it), in one run. Prints both worlds' body and fixture counts, ns per step for both,
// the ratio (target: within 1.3x), and heap allocations per step after warm-up (target 0):
// operator new calls and, outside sanitizer builds, malloc/calloc/realloc calls.

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int Platforms = 12;
constexpr int Coins = 6;
constexpr int Enemies = 5;
constexpr float PlatformSpacing = 3.08f;
constexpr float Step = 0.02f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
constexpr int WarmupSteps = 2000;
constexpr int MeasuredSteps = 10000;
constexpr int Rounds = 3;
constexpr float WalkSpeed = 2.0f;
constexpr float EnemySpeed = 0.5f;

// Where everything stands; both worlds are built from these.
struct BoxSpec {
    Vector2 position;
    Vector2 size;
};
float platformY(int i) { return -PlatformSpacing * static_cast<float>(i); }
// Even platforms have their wall on the right, odd ones on the left. On platform 0 the player is
// therefore shut in between the left side wall and the wall at x = 1.2.
float wallX(int i) { return i % 2 == 0 ? 1.2f : -1.2f; }
// The two pieces span x = -2.5 to 0 and 0 to 2.5, so they meet in the middle and reach the inner
// faces of the side walls without a gap.
BoxSpec pieceSpec(int platform, int side) { return {{side == 0 ? -1.25f : 1.25f, platformY(platform)}, {2.5f, 0.25f}}; }
// Same centre as the trigger piece but 0.05 thinner, so the trigger sticks out 0.025 above and
// below. A body standing on the solid therefore also overlaps the trigger.
BoxSpec solidSpec(int platform, int side) { return {pieceSpec(platform, side).position, {2.5f, 0.2f}}; }
// The wall's lower end is at 0.6 - 0.5 = 0.1 above the platform's centre, exactly the top of the
// solid.
BoxSpec wallSpec(int platform) { return {{wallX(platform), platformY(platform) + 0.6f}, {0.03f, 1.0f}}; }
// One tall box per side reaching from y = 3 down to -37, past the lowest platform at -33.88.
BoxSpec sideWallSpec(int side) { return {{side == 0 ? -2.6f : 2.6f, -17.0f}, {0.2f, 40.0f}}; }
// Coins take platforms 1 to 6 and enemies 7 to 11, so none share a platform. Changing either count
// or Platforms can make the two ranges overlap.
Vector2 coinPosition(int i) { return {-1.5f, platformY(1 + i) + 0.45f}; }
// With radius 0.2 the enemy's lowest point is 0.15 above the platform's centre, clear of the
// trigger piece's top at 0.125, yet its circle is level with the wall and meets it.
Vector2 enemyPosition(int i) { return {-0.5f, platformY(Platforms - Enemies + i) + 0.35f}; }
constexpr Vector2 PlayerStart{0.0f, 0.6f};
constexpr Vector2 PlayerSize{0.5f, 0.5f};
constexpr Vector2 SideTriggerSize{0.1f, 0.1f};
// Centred on the player's bottom edge and flush with its left and right sides, so the triggers
// reach 0.05 below the body and into the ground it stands on.
constexpr std::array<Vector2, 2> SideTriggerOffsets{Vector2{-0.2f, -0.25f}, Vector2{0.2f, -0.25f}};
constexpr float CoinRadius = 0.2f;
constexpr float EnemyRadius = 0.2f;

// --- Through the engine -------------------------------------------------------------------------

// The player: walks every physics step and turns at walls.
class Walker : public Component {
public:
    // The pointer is used unchecked in every physicsStep, so the object must have its Rigidbody2D
    // by the time this runs; buildEngineScene adds it before the Walker.
    void onCreate() override { _body = getComponent<Rigidbody2D>(); }
    // The vertical velocity is passed back unchanged so that falling and landing stay with the
    // solver; writing 0 here would cancel gravity's effect at each step.
    void physicsStep() override { _body->setVelocity({WalkSpeed * _direction, _body->velocity().y}); }
    void onContactBegin(const Collision2D& collision) override
    {
        // Both the platform walls and the side walls carry this tag. Solids are tagged "Platform",
        // so landing does not turn the player round.
        if (collision.compareTag("Wall"))
            _direction = -_direction;
    }
    void onOverlapBegin(Collider2D&) override { ++overlaps; }

    int overlaps = 0;

private:
    Rigidbody2D* _body = nullptr;
    float _direction = 1.0f;
};

// An enemy: patrols at its height and turns when its trigger meets a wall.
class Patrol : public Component {
public:
    void onCreate() override { _body = getComponent<Rigidbody2D>(); }
    // Unlike the player, the enemy has its vertical speed forced to 0, which with the zero gravity
    // scale holds it at its starting height.
    void physicsStep() override { _body->setVelocity({EnemySpeed * _direction, 0.0f}); }
    // The enemy's collider is a trigger, so meeting a solid wall arrives as an overlap and not as
    // a contact; nothing pushes it back, and the turn comes from the sign flip alone.
    void onOverlapBegin(Collider2D& other) override
    {
        if (other.compareTag("Wall"))
            _direction = -_direction;
    }

private:
    Rigidbody2D* _body = nullptr;
    float _direction = 1.0f;
};

// The position is in scene coordinates even for a child: pieceSpec and wallSpec already include
// platformY. It is set after the parent is given.
SceneObject& make(Scene& scene, const char* name, const char* tag, Vector2 position, Transform* parent = nullptr)
{
    SceneObject& o = scene.createObject(name, parent);
    o.setTag(tag);
    o.transform().setPosition({position.x, position.y, 0.0f});
    return o;
}

void addBox(SceneObject& o, Vector2 size, bool trigger)
{
    auto& box = o.addComponent<BoxCollider2D>();
    box.setSize(size);
    box.setTrigger(trigger);
}

// Builds the same layout as BareWorld's constructor, and the two must change together or the ratio
// compares different work. The returned Walker lets main read its overlap count at the end.
Walker& buildEngineScene(Scene& scene)
{
    for (int i = 0; i < Platforms; ++i) {
        SceneObject& platform = make(scene, "Platform", "Untagged", {0.0f, platformY(i)});
        for (int side = 0; side < 2; ++side) {
            const BoxSpec piece = pieceSpec(i, side);
            SceneObject& breakable =
                make(scene, side == 0 ? "LeftBreakable" : "RightBreakable", "Breakable", piece.position, &platform.transform());
            // The solid hangs below its breakable, which hangs below the platform. None of them
            // gets a Rigidbody2D, so they are the static part of the scene.
            addBox(breakable, piece.size, true);
            const BoxSpec solid = solidSpec(i, side);
            addBox(make(scene, "Solid", "Platform", solid.position, &breakable.transform()), solid.size, false);
        }
        const BoxSpec wall = wallSpec(i);
        addBox(make(scene, "Wall", "Wall", wall.position, &platform.transform()), wall.size, false);
    }
    for (int side = 0; side < 2; ++side) {
        const BoxSpec wall = sideWallSpec(side);
        addBox(make(scene, "SideWall", "Wall", wall.position), wall.size, false);
    }
    for (int i = 0; i < Coins; ++i) {
        auto& circle = make(scene, "Coin", "Untagged", coinPosition(i)).addComponent<CircleCollider2D>();
        circle.setRadius(CoinRadius);
        circle.setTrigger(true);
    }
    for (int i = 0; i < Enemies; ++i) {
        SceneObject& enemy = make(scene, "Enemy", "Enemy", enemyPosition(i));
        enemy.addComponent<Rigidbody2D>().setGravityScale(0.0f);
        auto& circle = enemy.addComponent<CircleCollider2D>();
        circle.setRadius(EnemyRadius);
        circle.setTrigger(true);
        enemy.addComponent<Patrol>();
    }
    SceneObject& player = make(scene, "Player", "Player", PlayerStart);
    player.addComponent<Rigidbody2D>().setFreezeRotation(true);
    addBox(player, PlayerSize, false);
    for (int side = 0; side < 2; ++side) {
        // These children get a collider but no Rigidbody2D of their own; the bare world has them
        // as extra fixtures on the player's body.
        SceneObject& trigger = make(scene, side == 0 ? "Left Trigger" : "Right Trigger", "Untagged",
                                    PlayerStart + SideTriggerOffsets[side], &player.transform());
        addBox(trigger, SideTriggerSize, true);
    }
    return player.addComponent<Walker>();
}

// --- Bare Box2D -----------------------------------------------------------------------------------

enum class Role { Other, Wall, Player, Enemy };

// Serves as its own contact listener: BeginContact flips the stored directions while the world
// steps, and the next step() turns them into velocities. The world keeps a pointer to this object,
// so it must stay at one address. The body pointers belong to the world.
struct BareWorld : b2ContactListener {
    b2World world{b2Vec2(0.0f, -9.81f)};
    b2Body* player = nullptr;
    std::array<b2Body*, Enemies> enemies{};
    std::array<float, Enemies> enemyDirections{};
    float playerDirection = 1.0f;
    int playerOverlaps = 0;

    // The user data holds the enum's number itself, not an address, so there is nothing to
    // allocate or free for it.
    static Role role(b2Fixture* f) { return static_cast<Role>(f->GetUserData().pointer); }

    b2Body* body(b2BodyType type, Vector2 position)
    {
        b2BodyDef def;
        def.type = type;
        def.position.Set(position.x, position.y);
        return world.CreateBody(&def);
    }
    // The centre is relative to the body, and SetAsBox wants half sizes, hence the factor 0.5.
    // CreateFixture clones the shape, so the local one may go out of scope.
    static void box(b2Body* body, Vector2 center, Vector2 size, bool sensor, Role r, float density = 0.0f)
    {
        b2PolygonShape shape;
        shape.SetAsBox(size.x * 0.5f, size.y * 0.5f, b2Vec2(center.x, center.y), 0.0f);
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = sensor;
        def.density = density;
        def.friction = 0.0f;
        def.userData.pointer = static_cast<uintptr_t>(r);
        body->CreateFixture(&def);
    }
    static void circle(b2Body* body, float radius, Role r)
    {
        b2CircleShape shape;
        shape.m_radius = radius;
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = true;
        def.userData.pointer = static_cast<uintptr_t>(r);
        body->CreateFixture(&def);
    }

    BareWorld()
    {
        // Keeps resting bodies in the simulation, so the cost of a step does not drop once things
        // settle.
        world.SetAllowSleeping(false);
        world.SetContactListener(this);
        for (int i = 0; i < Platforms; ++i) {
            // One body per platform, its pieces, solids and wall as fixtures around it.
            const Vector2 origin{0.0f, platformY(i)};
            b2Body* platform = body(b2_staticBody, origin);
            for (int side = 0; side < 2; ++side) {
                const BoxSpec piece = pieceSpec(i, side);
                // The specs are in world coordinates while fixtures are placed relative to their
                // body. On platform 3 the left piece at (-1.25, -9.24) becomes (-1.25, 0).
                box(platform, piece.position - origin, piece.size, true, Role::Other);
                const BoxSpec solid = solidSpec(i, side);
                box(platform, solid.position - origin, solid.size, false, Role::Other);
            }
            const BoxSpec wall = wallSpec(i);
            box(platform, wall.position - origin, wall.size, false, Role::Wall);
        }
        for (int side = 0; side < 2; ++side) {
            const BoxSpec wall = sideWallSpec(side);
            box(body(b2_staticBody, wall.position), {}, wall.size, false, Role::Wall);
        }
        for (int i = 0; i < Coins; ++i)
            circle(body(b2_staticBody, coinPosition(i)), CoinRadius, Role::Other);
        for (int i = 0; i < Enemies; ++i) {
            enemies[i] = body(b2_dynamicBody, enemyPosition(i));
            enemies[i]->SetGravityScale(0.0f);
            circle(enemies[i], EnemyRadius, Role::Enemy);
            enemyDirections[i] = 1.0f;
        }
        player = body(b2_dynamicBody, PlayerStart);
        player->SetFixedRotation(true);
        box(player, {}, PlayerSize, false, Role::Player, 4.0f);  // mass 1, as the engine's default
        // The density stays at its default of 0, so the side triggers add nothing to the player's
        // mass of 4 * 0.5 * 0.5 = 1.
        for (const Vector2 offset : SideTriggerOffsets)
            box(player, offset, SideTriggerSize, true, Role::Player);
    }

    void BeginContact(b2Contact* contact) override
    {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // Box2D gives no promise about which fixture is A, so the tests run once for each order of
        // the pair.
        for (int flip = 0; flip < 2; ++flip, std::swap(a, b)) {
            // Sensors are left out because a side trigger reaching the same wall as the body would
            // flip the direction a second time and cancel the turn.
            if (role(a) == Role::Player && role(b) == Role::Wall && !a->IsSensor())
                playerDirection = -playerDirection;
            // Counts fixture pairs, not objects: the body and both side triggers entering one
            // breakable add three.
            if (role(a) == Role::Player && (a->IsSensor() || b->IsSensor()))
                ++playerOverlaps;
            if (role(a) == Role::Enemy && role(b) == Role::Wall)
                for (int i = 0; i < Enemies; ++i)
                    if (enemies[i] == a->GetBody())
                        enemyDirections[i] = -enemyDirections[i];
        }
    }

    // With the present constants this gives 12 * 5 + 2 + 6 + 5 + 3 = 76 fixtures, on 12 + 2 + 6 +
    // 5 + 1 = 26 bodies.
    int fixtureCount()
    {
        int count = 0;
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                ++count;
        return count;
    }

    // Does by hand what the physicsStep hooks of Walker and Patrol do, and in the same order:
    // velocities first, then the world.
    void step()
    {
        player->SetLinearVelocity(b2Vec2(WalkSpeed * playerDirection, player->GetLinearVelocity().y));
        for (int i = 0; i < Enemies; ++i)
            enemies[i]->SetLinearVelocity(b2Vec2(EnemySpeed * enemyDirections[i], 0.0f));
        world.Step(Step, VelocityIterations, PositionIterations);
    }
};

// --- Measuring ------------------------------------------------------------------------------------

struct Figures {
    double nsPerStep = 0.0;
    double newsPerStep = 0.0;
    double mallocsPerStep = 0.0;
};

// The counters are read outside the timed stretch, so reading them costs the result nothing.
// Taking the step as a template parameter avoids a type-erased call in the loop.
template <class F> Figures measure(int steps, F&& step)
{
    const std::size_t news = AllocationCounter::news();
    const std::size_t mallocs = AllocationCounter::mallocs();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step();
    const auto end = std::chrono::steady_clock::now();
    Figures f;
    f.nsPerStep = std::chrono::duration<double, std::nano>(end - start).count() / steps;
    f.newsPerStep = static_cast<double>(AllocationCounter::news() - news) / steps;
    f.mallocsPerStep = static_cast<double>(AllocationCounter::mallocs() - mallocs) / steps;
    return f;
}

// The fastest time; the most allocations.
void keepBest(Figures& best, const Figures& round)
{
    best.nsPerStep = std::min(best.nsPerStep, round.nsPerStep);
    // The maximum keeps an allocation from being hidden by a quieter round: a single one in 10,000
    // steps still prints as 0.0001.
    best.newsPerStep = std::max(best.newsPerStep, round.newsPerStep);
    best.mallocsPerStep = std::max(best.mallocsPerStep, round.mallocsPerStep);
}

void print(const char* label, const Figures& f)
{
    std::printf("%-44s %9.0f ns/step   new/step %.4f", label, f.nsPerStep, f.newsPerStep);
    // Without malloc counting the column is left out, so that a zero is not mistaken for a
    // measurement.
    if (AllocationCounter::countsMallocs())
        std::printf("   malloc/step %.4f", f.mallocsPerStep);
    std::printf("\n");
}

}  // namespace

int main()
{
    Time::reset();
    // Equal to the time passed to runFrame, which is what makes one frame hold one fixed step.
    Time::setFixedDeltaTime(Step);
    Engine engine;
    PhysicsWorld physics;
    physics.setSolverIterations(VelocityIterations, PositionIterations);
    engine.addModule(physics);
    Walker& walker = buildEngineScene(engine.scene());
    BareWorld bare;

    // In the game something always moves from code between steps (the camera follows the player),
    // so the world has to look over every collider's transform each step; make it do so here too.
    Transform& camera = engine.scene().createObject("Camera").transform();
    // The camera has no collider, so its drift changes nothing in the simulation.
    auto moveCamera = [&] { camera.setLocalPosition(camera.localPosition() + Vector3{0.0f, -0.001f, 0.0f}); };
    // One fixed step per frame; the frames also begin the components.
    double realtime = 0.0;
    auto frame = [&] {
        moveCamera();
        realtime += Step;
        engine.runFrame(Step, realtime);
    };
    // The engine's fixed step without the rest of the frame: physicsStep hooks, then the world.
    auto layerStep = [&] {
        moveCamera();
        engine.scene().physicsStepAll();
        physics.fixedStep(Step);
    };
    for (int i = 0; i < WarmupSteps; ++i) {
        frame();
        bare.step();
    }

    // Rounds taken in turn, the best of each kept, so a noisy moment does not decide the ratio.
    Figures bareFigures{1e300, 0, 0};
    Figures layerFigures = bareFigures;
    Figures frameFigures = bareFigures;
    for (int round = 0; round < Rounds; ++round) {
        keepBest(bareFigures, measure(MeasuredSteps, [&] { bare.step(); }));
        keepBest(layerFigures, measure(MeasuredSteps, layerStep));
        keepBest(frameFigures, measure(MeasuredSteps, frame));
    }

    std::printf("bench_physics: best of %d rounds of %d steps after %d warm-up steps\n", Rounds, MeasuredSteps, WarmupSteps);
    std::printf("bodies / fixtures: engine world %d / %d, bare world %d / %d\n", physics.bodyCount(), physics.fixtureCount(),
                bare.world.GetBodyCount(), bare.fixtureCount());
    print("bare b2World step", bareFigures);
    print("engine layer step (hooks + PhysicsWorld)", layerFigures);
    print("whole engine frame with one step", frameFigures);
    std::printf("layer / bare: %.2f (the layer adds %.0f%%; target within 1.3x)\n",
                layerFigures.nsPerStep / bareFigures.nsPerStep,
                100.0 * (layerFigures.nsPerStep / bareFigures.nsPerStep - 1.0));
    // Both worlds simulate: the player walks the top platform between two walls, bouncing.
    const Vector3 p = engine.scene().find("Player")->transform().position();
    const b2Vec2 q = bare.player->GetPosition();
    // The engine world is stepped by both layerStep and frame, 62,000 steps against the bare
    // world's 32,000, so the two overlap counts are not expected to match.
    std::printf("engine world: %d steps, player at (%.2f, %.2f), %d overlap hooks on the player\n",
                WarmupSteps + 2 * Rounds * MeasuredSteps, p.x, p.y, walker.overlaps);
    std::printf("bare world:   %d steps, player at (%.2f, %.2f), %d sensor begins of the player\n",
                WarmupSteps + Rounds * MeasuredSteps, q.x, q.y, bare.playerOverlaps);
    return 0;
}

/*
 * Checks that the simulated shapes keep up with the scene when code scales, moves, reparents,
 * disables or destroys objects. The tests build objects through the fixture, advance with steps()
 * and then look at the result in three ways: point queries, the hook events noted by HookLog
 * components, and the world's body and fixture counts. Positions given for a child are relative to
 * its parent. Expected heights and distances follow from half sizes, so changing a box or circle
 * usually means working out the probe points again.
 */
#include "PhysicsFixture.h"

#include <utility>

namespace {

using ColliderTest = PhysicsTest;

// Runs an action from its first tick.
class OneShotTick : public Component {
public:
    void tick() override
    {
        // The member is emptied before the call, so the action runs once and later ticks find
        // nothing. What runs is a temporary outside the component.
        if (action)
            std::exchange(action, nullptr)();
    }
    std::function<void()> action;
};

struct ScaleCase {
    const char* name;
    Vector3 parentScale;
    Vector3 scale;
    // In degrees. A turn of 90 swaps the expected width and height.
    float rotation;
    Vector2 size;
    Vector2 offset;
    Vector2 expectedCenter;  // the object sits at (1, 2)
    Vector2 expectedSize;
};
// GoogleTest finds this by argument lookup and prints the case by name instead of dumping its
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaledBox : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {
protected:
    // The simulated shape covers the expected box: just inside its corners, not just outside its sides.
    void expectShape(BoxCollider2D& box, Vector2 center, Vector2 size)
    {
        const Rect bounds = box.bounds();
        EXPECT_NEAR(bounds.center().x, center.x, 1e-4f);
        EXPECT_NEAR(bounds.center().y, center.y, 1e-4f);
        EXPECT_NEAR(bounds.width, size.x, 1e-4f);
        EXPECT_NEAR(bounds.height, size.y, 1e-4f);
        // The inner margin must stay below half the thinnest side. The turned wall is 0.03 wide,
        // so its half width of 0.015 leaves probes 0.01 from the centre line.
        const Vector2 in = size * 0.5f - Vector2{0.005f, 0.005f};
        const Vector2 out = size * 0.5f + Vector2{0.02f, 0.02f};
        for (const Vector2 corner : {Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}, Vector2{-1, -1}})
            EXPECT_TRUE(box.overlapPoint(center + Vector2::scale(in, corner)));
        // The outer probes sit beyond the middle of each side, where a shape that is too large in
        // just one direction is still noticed.
        for (const Vector2 side : {Vector2{out.x, 0}, Vector2{-out.x, 0}, Vector2{0, out.y}, Vector2{0, -out.y}})
            EXPECT_FALSE(box.overlapPoint(center + side));
    }
};

TEST_P(ScaledBox, MatchesItsScaledSize)
{
    const ScaleCase& c = GetParam();
    SceneObject& parent = object("Platform", {0.0f, 0.0f});
    parent.transform().setLocalScale(c.parentScale);
    SceneObject& piece = object("Piece", {0.0f, 0.0f}, &parent.transform());
    // This is a world position, so the parent's scale does not shift it. Under a parent scaled by
    // 2 in x, a local (1, 2) would end up at (2, 2) instead.
    piece.transform().setPosition({1.0f, 2.0f, 0.0f});
    piece.transform().setLocalScale(c.scale);
    piece.transform().setLocalRotation(c.rotation);
    auto& collider = box(piece, c.size);
    // The offset is scaled with the object: in the Offset case 0.5 times 2 moves the centre from x
    // 1 to x 2.
    collider.setOffset(c.offset);
    steps(1);
    expectShape(collider, c.expectedCenter, c.expectedSize);

    // Resized from code afterwards (a piece laid out at a new length): the shape follows.
    const Vector3 s = piece.transform().localScale();
    piece.transform().setLocalScale({s.x * 2.0f, s.y, s.z});
    steps(1);
    // After a quarter turn the local x axis points along world y, so doubling the x scale doubles
    // the height: the wall goes from 0.03 by 9 to 0.03 by 18.
    const Vector2 grown = c.rotation == 0.0f ? Vector2{c.expectedSize.x * 2.0f, c.expectedSize.y}
                                             : Vector2{c.expectedSize.x, c.expectedSize.y * 2.0f};
    // Doubling the x scale doubles the offset as well. In the Offset case the centre is already 1
    // away from the object, so it moves by 1 more, from x 2 to x 3. The turned case has no offset,
    // hence no shift.
    const Vector2 offsetShift = c.rotation == 0.0f ? Vector2{c.expectedCenter.x - 1.0f, 0.0f} : Vector2{};
    expectShape(collider, c.expectedCenter + offsetShift, grown);
}

// The size is multiplied by both scales: in ParentScale, width 1 x 1 x 2 gives 2 and height 2 x
// 0.5 x 1 gives 1. The last argument names each test after its case, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledBox,
    ::testing::Values(ScaleCase{"OwnScale", {1, 1, 1}, {2, 3, 1}, 0.0f, {1, 1}, {0, 0}, {1, 2}, {2, 3}},
                      ScaleCase{"ParentScale", {2, 1, 1}, {1, 0.5f, 1}, 0.0f, {1, 2}, {0, 0}, {1, 2}, {2, 1}},
                      ScaleCase{"Offset", {1, 1, 1}, {2, 2, 1}, 0.0f, {1, 1}, {0.5f, 0}, {2, 2}, {2, 2}},
                      // A wall: scaled (9, 0.03) and turned upright.
                      ScaleCase{"TurnedWall", {1, 1, 1}, {9, 0.03f, 1}, 90.0f, {1, 1}, {0, 0}, {1, 2}, {0.03f, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, FollowsMovesAndReparentingFromCode)
{
    SceneObject& rowA = object("RowA", {0.0f, 0.0f});
    SceneObject& rowB = object("RowB", {0.0f, -10.0f});
    SceneObject& coin = object("Coin", {1.0f, 0.0f}, &rowA.transform());
    auto& collider = circle(coin, 0.25f, true);
    steps(1);
    ASSERT_TRUE(collider.overlapPoint({1.0f, 0.0f}));

    // Only the parent moves. The coin's own local position stays (1, 0), yet its collider has to
    // turn up at (1, 3) and be gone from the old place.
    rowA.transform().setLocalPosition({0.0f, 3.0f, 0.0f});
    steps(1);
    EXPECT_EQ(world.overlapPoint({1.0f, 3.0f}), &collider);
    EXPECT_EQ(world.overlapPoint({1.0f, 0.0f}), nullptr);

    // With false the coin keeps its local position, so (1, 0) under a row at y -10 becomes (1,
    // -10) in the world.
    coin.transform().setParent(&rowB.transform(), false);
    steps(1);
    EXPECT_EQ(world.overlapPoint({1.0f, -10.0f}), &collider);
    EXPECT_EQ(world.overlapPoint({1.0f, 3.0f}), nullptr);
}

TEST_F(ColliderTest, RestingBodyFallsWhenItsPieceIsMovedAway)
{
    SceneObject& piece = object("Piece", {0.0f, 0.0f});
    box(piece, {2.0f, 0.5f});
    SceneObject& crate = object("Crate", {0.0f, 1.0f});
    crate.addComponent<Rigidbody2D>();
    box(crate, {0.5f, 0.5f});
    steps(100);
    const float resting = crate.transform().position().y;
    // Half the piece's height plus half the crate's: 0.25 + 0.25.
    ASSERT_NEAR(resting, 0.5f, 0.05f);

    // Nothing touches the crate itself here. Moving its support away has to be enough to set a
    // body at rest falling again.
    piece.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    steps(20);
    EXPECT_LT(crate.transform().position().y, resting - 0.5f);
}

// Ways for a trigger zone to leave the simulation while a ball sits inside it.
struct LeaveCase {
    const char* name;
    std::function<void(SceneObject& zone, SceneObject& pool)> leave;
    // Undoes leave, so that the zone overlaps the ball again.
    std::function<void(SceneObject& zone, SceneObject& pool)> comeBack;
    bool zoneHearsEnd;  // its object stays active, so its other components hear it
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingZone : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingZone, EndsTheOverlapOnceAndBeginsAgainOnReturn)
{
    // Without gravity the ball stays inside the zone, so only leave() can end the overlap.
    world.setGravity(Vector2::zero());
    SceneObject& pool = object("Pool", {0.0f, 0.0f});
    // An object parented to this inactive pool becomes inactive with it, which is how the
    // IntoInactivePool case takes the zone out.
    pool.setActive(false);
    SceneObject& zone = object("Zone", {0.0f, 0.0f});
    box(zone, {2.0f, 2.0f}, true);
    HookLog& zoneLog = zone.addComponent<HookLog>();
    SceneObject& ball = object("Ball", {0.0f, 0.0f});
    ball.addComponent<Rigidbody2D>();
    circle(ball, 0.2f);
    HookLog& ballLog = ball.addComponent<HookLog>();
    steps(2);
    ASSERT_EQ(ballLog.count("overlapBegin", "Zone"), 1);

    GetParam().leave(zone, pool);
    // More steps than one, so an end delivered again on a later step would show in the count.
    steps(3);
    EXPECT_EQ(ballLog.count("overlapEnd", "Zone"), 1);
    EXPECT_EQ(zoneLog.count("overlapEnd", "Ball"), GetParam().zoneHearsEnd ? 1 : 0);
    EXPECT_FALSE(ball.getComponent<CircleCollider2D>()->isTouching(*zone.getComponent<BoxCollider2D>()));

    GetParam().comeBack(zone, pool);
    steps(2);
    EXPECT_EQ(ballLog.count("overlapBegin", "Zone"), 2);
    EXPECT_EQ(zoneLog.count("overlapBegin", "Ball"), 2);
    // Still the one end from before: coming back adds a begin and nothing else.
    EXPECT_EQ(ballLog.count("overlapEnd", "Zone"), 1);
}

// Disabling the collider leaves the zone's HookLog active, so it hears the end. In the other two
// cases the whole object goes inactive and its log stays silent, while the ball hears the end in
// all three.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingZone,
    ::testing::Values(
        LeaveCase{"DisableCollider", [](SceneObject& z, SceneObject&) { z.getComponent<BoxCollider2D>()->setEnabled(false); },
                  [](SceneObject& z, SceneObject&) { z.getComponent<BoxCollider2D>()->setEnabled(true); }, true},
        LeaveCase{"DeactivateObject", [](SceneObject& z, SceneObject&) { z.setActive(false); },
                  [](SceneObject& z, SceneObject&) { z.setActive(true); }, false},
        LeaveCase{"IntoInactivePool", [](SceneObject& z, SceneObject& p) { z.transform().setParent(&p.transform()); },
                  [](SceneObject& z, SceneObject&) { z.transform().setParent(nullptr); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderTest, DestroyedZoneStillEndsItsOverlapBeforeItIsFreed)
{
    world.setGravity(Vector2::zero());
    SceneObject& zone = object("Zone", {0.0f, 0.0f});
    box(zone, {2.0f, 2.0f}, true);
    SceneObject& ball = object("Ball", {0.0f, 0.0f});
    ball.addComponent<Rigidbody2D>();
    circle(ball, 0.2f);
    HookLog& ballLog = ball.addComponent<HookLog>();
    steps(2);
    ASSERT_EQ(ballLog.count("overlapBegin", "Zone"), 1);

    // Destroyed from a tick, after this frame's step: the zone is freed at the end of the same frame,
    // before any step could deliver the end.
    ball.addComponent<OneShotTick>().action = [&] { zone.destroy(); };
    steps(1);
    ASSERT_EQ(ballLog.count("overlapEnd"), 1);
    // The zone has been freed by now, so the checks from here on use the log and the world, not
    // the zone reference.
    EXPECT_EQ(ballLog.entries.back().other, "Zone");
    steps(3);
    EXPECT_EQ(ballLog.count("overlapEnd"), 1);
    // The point is inside the zone's former box, which reached 1 from the centre, but outside the
    // ball of radius 0.2. Only a leftover zone collider could be found here.
    EXPECT_EQ(world.overlapPoint({0.5f, 0.5f}), nullptr);
}

TEST_F(ColliderTest, ScalingABodyResizesAndMovesItsColliders)
{
    // The player grows in from nothing while kinematic; its side trigger sits at a scaled offset.
    SceneObject& player = object("Player", {0.0f, 0.0f});
    // A zero scale leaves the shapes without any area, which the simulation has to accept and
    // later recover from.
    player.transform().setLocalScale({0.0f, 0.0f, 1.0f});
    player.addComponent<Rigidbody2D>().setKinematic(true);
    auto& body = box(player, {1.0f, 1.0f});
    SceneObject& side = object("Right Trigger", {0.4f, 0.0f}, &player.transform());
    auto& trigger = box(side, {0.2f, 0.2f}, true);
    steps(1);
    // At full scale this point would be inside the box, whose half width is 0.5.
    EXPECT_FALSE(body.overlapPoint({0.1f, 0.0f}));

    for (float scale : {0.25f, 0.75f}) {
        player.transform().setLocalScale({scale, scale, 1.0f});
        steps(1);
        // At scale 0.25 the half width is 0.125, so the body is probed at 0.12 and 0.145. The
        // trigger's centre moves to 0.1 and its half width shrinks to 0.025, which puts its outer
        // probe at 0.145 too.
        const float half = 0.5f * scale;
        EXPECT_TRUE(body.overlapPoint({half - 0.005f, 0.0f})) << scale;
        EXPECT_FALSE(body.overlapPoint({half + 0.02f, 0.0f})) << scale;
        EXPECT_TRUE(trigger.overlapPoint({0.4f * scale, 0.0f})) << scale;
        EXPECT_FALSE(trigger.overlapPoint({0.4f * scale + 0.1f * scale + 0.02f, 0.0f})) << scale;
    }
}

TEST_F(ColliderTest, ColliderOnDeactivatedPooledObjectNeitherTriggersNorBlocks)
{
    SceneObject& pool = object("Pool", {0.0f, 0.0f});
    pool.setActive(false);
    // Created under the inactive pool, the piece and the coin are inactive from the start.
    box(object("Piece", {0.0f, 0.0f}, &pool.transform()), {3.0f, 0.5f});
    circle(object("Coin", {0.0f, 1.0f}, &pool.transform()), 0.3f, true);
    SceneObject& ball = object("Ball", {0.0f, 3.0f});
    auto& body = ball.addComponent<Rigidbody2D>();
    circle(ball, 0.2f);
    HookLog& log = ball.addComponent<HookLog>();

    steps(60);
    EXPECT_TRUE(log.entries.empty());
    // The ball started at y 3, so it has fallen past both the coin at y 1 and the piece at y 0.
    EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_EQ(world.overlapPoint({0.0f, 1.0f}), nullptr);

    // Taken out of the pool, the same piece carries the ball and the coin is met on the way.
    pool.setActive(true);
    body.setPosition({0.0f, 3.0f});
    // Without this the ball would start again with the speed gathered in its first fall.
    body.setVelocity(Vector2::zero());
    steps(100);
    EXPECT_EQ(log.count("overlapBegin", "Coin"), 1);
    EXPECT_EQ(log.count("contactBegin", "Piece"), 1);
    // The piece's half height of 0.25 plus the ball's radius of 0.2.
    EXPECT_NEAR(ball.transform().position().y, 0.45f, 0.05f);
}

TEST_F(ColliderTest, PointQueriesListSimulatedCollidersInCreationOrder)
{
    SceneObject& piece = object("Piece", {0.0f, 0.0f});
    auto& solid = box(piece, {2.0f, 0.5f});
    auto& trigger = box(piece, {2.0f, 1.0f}, true);
    SceneObject& coin = object("Coin", {0.5f, 0.0f});
    auto& coinCollider = circle(coin, 0.3f, true);
    // Shares the coin's place and size, so only its being disabled can keep it out of the results.
    auto& hidden = circle(object("Hidden", {0.5f, 0.0f}), 0.3f, true);
    hidden.setEnabled(false);

    std::vector<Collider2D*> found;
    world.overlapPoint({0.5f, 0.0f}, found);
    EXPECT_EQ(found, (std::vector<Collider2D*>{&solid, &trigger, &coinCollider}));
    // The same vector is passed again, and the query replaces its contents. At y 0.4 the point is
    // above the solid box, which ends at 0.25, but still within the trigger, which ends at 0.5.
    world.overlapPoint({-0.9f, 0.4f}, found);
    EXPECT_EQ(found, (std::vector<Collider2D*>{&trigger}));
    EXPECT_EQ(world.overlapPoint({5.0f, 5.0f}), nullptr);
    EXPECT_FALSE(hidden.overlapPoint({0.5f, 0.0f}));
}

TEST_F(ColliderTest, BodyAddedLaterCarriesTheColliderAndLeavesItStaticWhenRemoved)
{
    SceneObject& crate = object("Crate", {0.0f, 2.0f});
    auto& collider = box(crate, {0.5f, 0.5f});
    SceneObject& side = object("Side", {0.3f, 0.0f}, &crate.transform());
    auto& sideTrigger = box(side, {0.1f, 0.1f}, true);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);

    auto& body = crate.addComponent<Rigidbody2D>();
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    // A collider on a child belongs to the body of its ancestor. The link is in place as soon as
    // the body is added, before any step.
    EXPECT_EQ(sideTrigger.attachedRigidbody(), &body);
    steps(20);
    const float fallen = crate.transform().position().y;
    EXPECT_LT(fallen, 1.5f);
    EXPECT_TRUE(sideTrigger.overlapPoint({0.3f, fallen}));  // the child moved with its body

    crate.destroyComponent(body);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    steps(20);
    // Compared exactly: without a body the crate must not move at all.
    EXPECT_EQ(crate.transform().position().y, fallen);
    EXPECT_TRUE(collider.overlapPoint({0.0f, fallen}));
    EXPECT_TRUE(sideTrigger.overlapPoint({0.3f, fallen}));
}

TEST_F(ColliderTest, KinematicSwitchKeepsTriggerOverlapsWithStaticPieces)
{
    // The hovering player: its side trigger stays over a static piece through a kinematic spell.
    SceneObject& piece = object("Piece", {0.0f, 0.0f});
    box(piece, {3.0f, 0.5f}, true);
    SceneObject& player = object("Player", {0.0f, 0.5f});
    auto& body = player.addComponent<Rigidbody2D>();
    body.setGravityScale(0.0f);
    box(player, {0.5f, 0.5f});
    // In the world this is (-0.2, 0.2), so the trigger spans y 0.15 to 0.25 and lies within the
    // piece, whose top is at 0.25.
    SceneObject& side = object("Left Trigger", {-0.2f, -0.3f}, &player.transform());
    box(side, {0.1f, 0.1f}, true);
    HookLog& sideLog = side.addComponent<HookLog>();
    HookLog& playerLog = player.addComponent<HookLog>();
    steps(2);
    ASSERT_EQ(sideLog.count("overlapBegin", "Piece"), 1);

    body.setKinematic(true);
    steps(10);
    body.setKinematic(false);
    steps(10);
    // Neither switch may look like leaving and entering again: there is still the one begin, and
    // no end.
    EXPECT_EQ(sideLog.count("overlapBegin", "Piece"), 1);
    EXPECT_EQ(sideLog.count("overlapEnd", "Piece"), 0);

    // While kinematic it still meets static triggers put on it, and leaves them when it moves off.
    body.setKinematic(true);
    SceneObject& coin = object("Coin", {0.0f, 0.5f});
    // Reaches only the player's box. The side trigger's nearest corner is about 0.29 away, more
    // than the radius of 0.2, so the player's log gets one begin and not two.
    circle(coin, 0.2f, true);
    steps(1);
    EXPECT_EQ(playerLog.count("overlapBegin", "Coin"), 1);
    body.setPosition({5.0f, 0.5f});
    steps(1);
    EXPECT_EQ(playerLog.count("overlapEnd", "Coin"), 1);
    // The move took the side trigger to x 4.8, far beyond the piece's edge at 1.5.
    EXPECT_EQ(sideLog.count("overlapEnd", "Piece"), 1);
}

}  // namespace

namespace {

class StaticTreeTest : public PhysicsTest {};

TEST_F(StaticTreeTest, StaticCollidersOfOneTreeShareOneBodyThatFollowsEachMove)
{
    // A platform: two pieces with a solid under each, and a wall, all without a body.
    SceneObject& platform = object("Platform", {0.0f, 0.0f});
    SceneObject& left = object("Left", {-1.0f, 0.0f}, &platform.transform());
    box(left, {1.0f, 0.2f}, true);
    box(object("LeftSolid", {0.0f, 0.0f}, &left.transform()), {1.0f, 0.1f});
    SceneObject& right = object("Right", {1.0f, 0.0f}, &platform.transform());
    box(right, {1.0f, 0.2f}, true);
    box(object("RightSolid", {0.0f, 0.0f}, &right.transform()), {1.0f, 0.1f});
    box(object("Wall", {0.0f, 0.5f}, &platform.transform()), {0.1f, 1.0f});
    box(object("Lone", {5.0f, 5.0f}), {1.0f, 1.0f});
    steps(1);
    // One body for the whole platform tree and one for Lone. The six fixtures are five colliders
    // in the platform and Lone's own.
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_EQ(world.fixtureCount(), 6);

    auto hitsAt = [&](Vector2 p) {
        std::vector<Collider2D*> hits;
        world.overlapPoint(p, hits);
        std::vector<std::string> names;
        for (Collider2D* c : hits)
            names.push_back(c->sceneObject().name());
        return names;
    };
    using Names = std::vector<std::string>;
    platform.transform().setPosition({0.0f, -3.0f, 0.0f});  // the whole tree (a pool's recycled platform)
    right.transform().setLocalPosition({2.0f, 0.0f, 0.0f});  // and one piece within it
    // No step runs between the moves and these queries, so a query has to see transforms changed
    // since the last step. Names come in creation order.
    EXPECT_EQ(hitsAt({-1.0f, -3.0f}), (Names{"Left", "LeftSolid"}));
    EXPECT_EQ(hitsAt({2.0f, -3.0f}), (Names{"Right", "RightSolid"}));
    EXPECT_EQ(hitsAt({0.0f, -2.5f}), (Names{"Wall"}));
    // Where the right piece would be had it only followed the platform.
    EXPECT_TRUE(hitsAt({1.0f, -3.0f}).empty());
    EXPECT_TRUE(hitsAt({-1.0f, 0.0f}).empty());

    // A piece taken to another tree moves to that tree's body; a tree with nothing simulated has none.
    right.transform().setParent(nullptr);
    steps(1);
    // The platform's tree, the right piece as a tree of its own, and Lone.
    EXPECT_EQ(world.bodyCount(), 3);
    EXPECT_EQ(hitsAt({2.0f, -3.0f}), (Names{"Right", "RightSolid"}));
    left.setActive(false);
    platform.transform().find("Wall")->sceneObject().setActive(false);
    steps(1);
    // With Left and Wall inactive the platform has nothing simulated, so its body is gone. Right,
    // RightSolid and Lone make up the three fixtures.
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_EQ(world.fixtureCount(), 3);
    right.destroy();
    steps(1);
    EXPECT_EQ(world.bodyCount(), 1);
    left.setActive(true);
    steps(1);
    // The body made anew stands where the platform is now, not where it was first created.
    EXPECT_EQ(hitsAt({-1.0f, -3.0f}), (Names{"Left", "LeftSolid"}));
}

TEST_F(StaticTreeTest, ABodyOnAFallingPieceRestsOnASharedStaticFloorAndFeelsItGo)
{
    SceneObject& ground = object("Ground", {0.0f, 0.0f});
    SceneObject& slab = object("Slab", {0.0f, -0.5f}, &ground.transform());
    box(slab, {4.0f, 1.0f});
    // Shares the floor's body and stays active when the slab goes, so the crate has to notice the
    // loss of one collider while the body itself remains.
    box(object("Post", {3.0f, 1.0f}, &ground.transform()), {0.2f, 2.0f});
    SceneObject& crate = object("Crate", {0.0f, 1.0f});
    crate.addComponent<Rigidbody2D>();
    box(crate, {0.5f, 0.5f});
    auto& log = crate.addComponent<HookLog>();
    steps(90);
    // The slab's top is at y 0, so the crate rests at its half height.
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
    // The event names the object holding the collider, not Ground, the root of the shared body.
    EXPECT_EQ(log.count("contactBegin", "Slab"), 1);
    slab.setActive(false);
    steps(30);
    EXPECT_LT(crate.transform().position().y, -0.5f);
}

}  // namespace

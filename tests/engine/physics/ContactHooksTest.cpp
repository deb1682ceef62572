#include "PhysicsFixture.h"

namespace {

using ContactHooksTest = PhysicsTest;

TEST_F(ContactHooksTest, BoxDroppedOnFloorBeginsOnceWithUpwardNormalAndStaysWhileResting)
{
    SceneObject& ground = floor();
    HookLog& groundLog = ground.addComponent<HookLog>();
    SceneObject& crate = object("Crate", {0.0f, 2.0f});
    crate.addComponent<Rigidbody2D>();
    box(crate, {1.0f, 1.0f});
    HookLog& crateLog = crate.addComponent<HookLog>();

    steps(120);

    ASSERT_EQ(crateLog.count("contactBegin"), 1);
    const HookLog::Entry& begin = *crateLog.first("contactBegin");
    EXPECT_EQ(begin.other, "Floor");
    EXPECT_EQ(begin.own, "Crate");
    EXPECT_GT(begin.normal.y, 0.99f);
    EXPECT_EQ(begin.points, 2);
    EXPECT_NEAR(begin.point.y, 0.0f, 0.05f);
    // The floor sees the same contact from below.
    ASSERT_EQ(groundLog.count("contactBegin"), 1);
    EXPECT_LT(groundLog.first("contactBegin")->normal.y, -0.99f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(crate.getComponent<BoxCollider2D>()->isTouching(*ground.getComponent<BoxCollider2D>()));

    // Resting: one stay per step and no new begin.
    const int stays = crateLog.count("contactStay");
    EXPECT_GT(stays, 50);
    steps(10);
    EXPECT_EQ(crateLog.count("contactStay"), stays + 10);
    EXPECT_EQ(crateLog.count("contactBegin"), 1);
    EXPECT_GT(crateLog.entries.back().normal.y, 0.99f);
    EXPECT_EQ(crateLog.count("overlapBegin"), 0);
}

TEST_F(ContactHooksTest, TriggerPassedThroughGivesOneBeginAndOneEndToBothSides)
{
    SceneObject& gate = object("Gate", {0.0f, 0.0f});
    box(gate, {4.0f, 1.0f}, true);
    HookLog& gateLog = gate.addComponent<HookLog>();
    SceneObject& ball = object("Ball", {0.0f, 3.0f});
    ball.addComponent<Rigidbody2D>();
    circle(ball, 0.25f);
    HookLog& ballLog = ball.addComponent<HookLog>();

    steps(100);

    EXPECT_LT(ball.transform().position().y, -3.0f);  // the trigger did not stop it
    for (HookLog* log : {&gateLog, &ballLog}) {
        EXPECT_EQ(log->count("overlapBegin"), 1);
        EXPECT_EQ(log->count("overlapEnd"), 1);
        EXPECT_EQ(log->count("contactBegin") + log->count("contactStay"), 0);
    }
    EXPECT_EQ(gateLog.first("overlapBegin")->other, "Ball");
    EXPECT_EQ(ballLog.first("overlapEnd")->other, "Gate");
    // Begin comes before end.
    EXPECT_EQ(ballLog.entries.front().hook, "overlapBegin");
}

// A platform with two solid pieces side by side; a wide crate lands across both.
struct PieceCase {
    const char* name;
    bool platformHasBody;
};
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }

class TwoPieces : public PhysicsTest, public ::testing::WithParamInterface<PieceCase> {};

TEST_P(TwoPieces, ContactsAreReportedPerPiece)
{
    SceneObject& platform = object("Platform", {0.0f, 0.0f});
    if (GetParam().platformHasBody)
        platform.addComponent<Rigidbody2D>().setKinematic(true);
    HookLog& platformLog = platform.addComponent<HookLog>();
    SceneObject& left = object("LeftPiece", {-1.0f, 0.0f}, &platform.transform());
    SceneObject& right = object("RightPiece", {1.0f, 0.0f}, &platform.transform());
    box(left, {2.0f, 0.5f});
    box(right, {2.0f, 0.5f});
    HookLog& leftLog = left.addComponent<HookLog>();
    SceneObject& crate = object("Crate", {0.0f, 1.5f});
    crate.addComponent<Rigidbody2D>().setFreezeRotation(true);
    box(crate, {3.0f, 0.5f});
    HookLog& crateLog = crate.addComponent<HookLog>();

    steps(60);

    EXPECT_EQ(crateLog.count("contactBegin"), 2);
    EXPECT_EQ(crateLog.count("contactBegin", "LeftPiece"), 1);
    EXPECT_EQ(crateLog.count("contactBegin", "RightPiece"), 1);
    EXPECT_GT(crateLog.count("contactStay", "RightPiece"), 10);
    EXPECT_EQ(leftLog.count("contactBegin"), 1);
    EXPECT_EQ(leftLog.first("contactBegin")->own, "LeftPiece");
    // The body's object hears about both of its pieces; a parent without a body hears nothing.
    if (GetParam().platformHasBody) {
        ASSERT_EQ(platformLog.count("contactBegin"), 2);
        std::vector<std::string> owners;
        for (const auto& e : platformLog.entries)
            if (e.hook == "contactBegin")
                owners.push_back(e.own);
        std::sort(owners.begin(), owners.end());
        EXPECT_EQ(owners, (std::vector<std::string>{"LeftPiece", "RightPiece"}));
    } else {
        EXPECT_TRUE(platformLog.entries.empty());
    }
    EXPECT_NEAR(platform.transform().position().y, 0.0f, 1e-5f);  // kinematic: not pushed down
}

INSTANTIATE_TEST_SUITE_P(Platforms, TwoPieces,
                         ::testing::Values(PieceCase{"KinematicBody", true}, PieceCase{"StaticPieces", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactHooksTest, HooksReachTheColliderObjectThenTheBodyObject)
{
    // A body with a trigger on a child, as the player carries its side triggers.
    SceneObject& player = object("Player", {0.0f, 2.0f});
    player.addComponent<Rigidbody2D>();
    box(player, {0.5f, 0.5f});
    HookLog& playerLog = player.addComponent<HookLog>();
    SceneObject& side = object("Left Trigger", {-0.2f, 0.0f}, &player.transform());
    box(side, {0.1f, 0.1f}, true);
    HookLog& sideLog = side.addComponent<HookLog>();
    std::vector<std::string> order;
    sideLog.onEntry = [&](const HookLog::Entry& e) { order.push_back("side:" + e.hook + ":" + e.other); };
    playerLog.onEntry = [&](const HookLog::Entry& e) { order.push_back("player:" + e.hook + ":" + e.other); };
    SceneObject& piece = object("Piece", {0.0f, 0.0f});
    box(piece, {2.0f, 0.2f}, true);

    steps(40);

    ASSERT_GE(order.size(), 2u);
    // The side trigger's own object first, then the body's object; the player box also meets the piece.
    EXPECT_EQ(order[0], "player:overlapBegin:Piece");  // the player's box has the lower serial
    EXPECT_EQ(std::count(order.begin(), order.end(), "side:overlapBegin:Piece"), 1);
    auto sideBegin = std::find(order.begin(), order.end(), "side:overlapBegin:Piece");
    ASSERT_NE(sideBegin + 1, order.end());
    EXPECT_EQ(*(sideBegin + 1), "player:overlapBegin:Piece");
    EXPECT_EQ(playerLog.count("overlapBegin", "Piece"), 2);
}

// What a hook does to the other side while the events of a step are being delivered.
struct HookAction {
    const char* name;
    std::function<void(SceneObject& coin)> act;
    bool coinGetsBegin;
    int playerEnds;  // overlap ends the player hears afterwards
};
void PrintTo(const HookAction& c, std::ostream* os) { *os << c.name; }

class HookActsOnOtherSide : public PhysicsTest, public ::testing::WithParamInterface<HookAction> {};

TEST_P(HookActsOnOtherSide, DeliveryStaysSafe)
{
    // The player is made first, so its side of each event is delivered first.
    SceneObject& player = object("Player", {0.0f, 2.0f});
    player.addComponent<Rigidbody2D>();
    circle(player, 0.25f);
    HookLog& playerLog = player.addComponent<HookLog>();
    SceneObject& coin = object("Coin", {0.0f, 0.0f});
    circle(coin, 0.3f, true);
    int coinBegins = 0;  // counted outside the coin, which may be freed
    int coinEnds = 0;
    coin.addComponent<HookLog>().onEntry = [&](const HookLog::Entry& e) {
        coinBegins += e.hook == "overlapBegin";
        coinEnds += e.hook == "overlapEnd";
    };
    playerLog.onEntry = [&](const HookLog::Entry& e) {
        if (e.hook == "overlapBegin")
            GetParam().act(coin);
    };

    steps(100);

    EXPECT_EQ(playerLog.count("overlapBegin"), 1);
    EXPECT_EQ(coinBegins, GetParam().coinGetsBegin ? 1 : 0);
    EXPECT_EQ(coinEnds, 0);
    EXPECT_EQ(playerLog.count("overlapEnd"), GetParam().playerEnds);
    EXPECT_LT(player.transform().position().y, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HookActsOnOtherSide,
    ::testing::Values(HookAction{"DeactivateObject", [](SceneObject& coin) { coin.setActive(false); }, false, 1},
                      HookAction{"DestroyObject", [](SceneObject& coin) { coin.destroy(); }, false, 1},
                      // The coin's collider left before the coin's side was told: it hears neither the begin
                      // nor an end.
                      HookAction{"DestroyCollider",
                                 [](SceneObject& coin) { coin.destroyComponent(*coin.getComponent<CircleCollider2D>()); },
                                 false, 1},
                      HookAction{"DisableCollider",
                                 [](SceneObject& coin) { coin.getComponent<CircleCollider2D>()->setEnabled(false); }, false,
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A body whose colliders all meet the same object in one step, as the player's body and its two
// side triggers meet an enemy; the body's first hook takes that object away.
struct TakenAway {
    const char* name;
    bool solid;  // the object and the mover's colliders are solid: contacts instead of overlaps
};
void PrintTo(const TakenAway& c, std::ostream* os) { *os << c.name; }

class TakenAwayInTheStep : public PhysicsTest, public ::testing::WithParamInterface<TakenAway> {};

TEST_P(TakenAwayInTheStep, IsHeardOnceAndEndsOnlyForThoseWhoHeardIt)
{
    const bool solid = GetParam().solid;
    const char* begin = solid ? "contactBegin" : "overlapBegin";
    SceneObject& mover = object("Mover", {0.0f, 1.0f});
    mover.addComponent<Rigidbody2D>().setFreezeRotation(true);
    std::vector<HookLog*> sideLogs;
    for (float x : {-0.3f, 0.3f}) {
        // Level with the bottom of the mover's box.
        SceneObject& side = object(x < 0 ? "Left" : "Right", {x, -0.1f}, &mover.transform());
        box(side, {0.1f, 0.2f}, !solid);
        sideLogs.push_back(&side.addComponent<HookLog>());
    }
    box(mover, {0.6f, 0.4f}, !solid);
    HookLog& moverLog = mover.addComponent<HookLog>();
    // Wide enough that every collider of the mover reaches it in the same step.
    SceneObject& target = object("Target", {0.0f, 0.0f});
    box(target, {2.0f, 0.4f}, solid ? false : true);
    moverLog.onEntry = [&](const HookLog::Entry& e) {
        if (e.hook == begin)
            target.setActive(false);
    };

    steps(60);

    EXPECT_FALSE(target.activeSelf());
    EXPECT_EQ(moverLog.count(begin), 1) << "the body's object heard one touch";
    // The left side, made first, was told before the target left; the right one never was.
    EXPECT_EQ(sideLogs[0]->count(begin), 1);
    EXPECT_EQ(sideLogs[1]->count(begin), 0);
    for (HookLog* log : sideLogs)
        EXPECT_EQ(log->count("overlapEnd"), log->count("overlapBegin")) << "an end only after a begin";
    EXPECT_EQ(moverLog.count("overlapEnd"), solid ? 0 : 1);
    EXPECT_EQ(moverLog.count("contactStay"), 0);
}

INSTANTIATE_TEST_SUITE_P(Touches, TakenAwayInTheStep,
                         ::testing::Values(TakenAway{"Triggers", false}, TakenAway{"SolidContacts", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactHooksTest, TimeScaleZeroStopsMotionAndHooks)
{
    floor();
    SceneObject& crate = object("Crate", {0.0f, 1.0f});
    auto& body = crate.addComponent<Rigidbody2D>();
    box(crate, {0.5f, 0.5f});
    HookLog& log = crate.addComponent<HookLog>();
    steps(5);
    const float heightBefore = crate.transform().position().y;
    ASSERT_LT(body.velocity().y, 0.0f);

    Time::setTimeScale(0.0f);
    steps(100);
    EXPECT_EQ(crate.transform().position().y, heightBefore);
    EXPECT_TRUE(log.entries.empty());

    Time::setTimeScale(1.0f);
    steps(100);
    EXPECT_EQ(log.count("contactBegin"), 1);
    EXPECT_GT(log.count("contactStay"), 0);
    const int stays = log.count("contactStay");
    Time::setTimeScale(0.0f);
    steps(20);
    EXPECT_EQ(log.count("contactStay"), stays);
}

}  // namespace

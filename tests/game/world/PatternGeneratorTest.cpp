/*
 * Checks how the world lays out platforms, and what stands on them, for a given level. Tests set a
 * level, let the world start its run, clear what that placed and then spawn chosen or random
 * patterns into empty lists. They read back platform types, piece and wall offsets, piece lengths,
 * coins and enemies. One table describes the two platforms of each pattern and is run many times
 * over, since some offsets and coins are drawn at random.
 */
#include "engine/core/Random.h"
#include "game/world/BreakablePlatform.h"
#include "game/world/Platform.h"
#include "game/world/PlatformWall.h"
#include "tests/game/world/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using Type = Platform::PlatformType;

class PatternGeneratorTest : public GameSceneTest {
protected:
    // The level must be set before the run starts. Starting lays out platforms of its own, which
    // are pooled again so that tests count from an empty list; the next spawn height stays where
    // the start left it.
    void atLevel(int level)
    {
        SavedRecord::data().Level = level;
        world().StartGame();
        world().PoolAllPlatforms();
        world().PoolAllCoins();
        world().PoolAllEnemies();
    }
    // Platforms are listed in the order they were spawned, so 0 and 1 are the two of a single
    // pattern.
    Platform& spawned(size_t index) { return *world().platformObjects().at(index)->getComponent<Platform>(); }
};

TEST_F(PatternGeneratorTest, LevelFactorShrinksToItsFloor)
{
    // The factor is 0.35 less 0.025 per level: 0.325 at level 1, 0.15 at level 8. It reaches 0.125
    // at level 9 and stays there, where level 30 would otherwise come out negative.
    const std::pair<int, float> cases[] = {{1, 0.325f}, {2, 0.3f}, {5, 0.225f}, {8, 0.15f}, {9, 0.125f}, {30, 0.125f}};
    for (auto [level, g] : cases)
        EXPECT_FLOAT_EQ(WorldController::levelFactor(level), g) << "level " << level;
}

TEST_F(PatternGeneratorTest, WeightsFollowTheLevelBands)
{
    struct Case {
        int level;
        std::vector<float> weights;
    };
    // The rows stand at both ends of the bands that begin at 3, 5, 9, 13 and 17, so a limit that
    // is off by one shows. At levels 1 and 2 a single pattern has any weight.
    const Case cases[] = {
        {1, {0, 0, 0, 0, 1, 0}},           {2, {0, 0, 0, 0, 1, 0}},           {3, {0, 0, 0, 0, 1, 1}},
        {4, {0, 0, 0, 0, 1, 1}},           {5, {1, 0, 0, 0, 0.5f, 0.5f}},     {8, {1, 0, 0, 0, 0.5f, 0.5f}},
        {9, {1, 1, 0, 0, 0.25f, 0.25f}},   {12, {1, 1, 0, 0, 0.25f, 0.25f}},  {13, {1, 1, 1, 0, 0.25f, 0.25f}},
        {16, {1, 1, 1, 0, 0.25f, 0.25f}},  {17, {1, 1, 1, 1, 0.25f, 0.25f}},  {40, {1, 1, 1, 1, 0.25f, 0.25f}},
    };
    load();
    for (const Case& c : cases) {
        atLevel(c.level);
        world().SetPatternWeights();
        EXPECT_EQ(world().patternWeights(), c.weights) << "level " << c.level;
        // A second call must start from scratch; weights that were added up or halved again would
        // differ here.
        world().SetPatternWeights();
        EXPECT_EQ(world().patternWeights(), c.weights) << "the same level gives the same weights";
    }
}

TEST_F(PatternGeneratorTest, FirstScreenIsSixBarePlatforms)
{
    load();
    const auto& platforms = world().platformObjects();
    ASSERT_EQ(platforms.size(), 6u);
    // Rows are 3.08 apart: the first at 3.08, the sixth at 3.08 - 5 * 3.08 = -12.32. The next one
    // would go to -15.4.
    const float ys[] = {3.08f, 0.0f, -3.08f, -6.16f, -9.24f, -12.32f};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(platforms[i]->transform().position().y, ys[i], 1e-4f) << "platform " << i;
    EXPECT_NEAR(world().platformPositionY(), -15.4f, 1e-4f);
    EXPECT_TRUE(world().gameCoinObjects().empty());
    EXPECT_TRUE(world().enemyObjects().empty());
    // Every pooled coin is free, so none is in use outside the world's list either.
    EXPECT_EQ(pools().poolData(PoolController::PoolType::GameCoin)->PooledObjectList.size(),
              static_cast<size_t>(pools().freeCount(PoolController::PoolType::GameCoin)));
}

// What one platform of a pattern must show. A range of offsets stands for a random draw.
struct Piece {
    // Equal ends mean a fixed offset.
    float min, max;
};
// An empty optional means the part must be hidden; a value means it is shown at that offset.
struct Expected {
    Type type;
    std::optional<Piece> left, right;
    std::optional<float> wallLeft, wallRight;
    bool coinLeftEnemyRight;  // false: each shown piece has a coin about half the time, never an enemy
};

struct PatternCase {
    const char* name;
    // The spawn method itself, so one test body can run every pattern.
    void (WorldController::*spawn)();
    Expected first, second;
};

// Called by GoogleTest to name the case in its messages; without it the case would be printed as
// raw bytes.
void PrintTo(const PatternCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr float G = 0.125f;  // the level factor at level 9
// Offsets are fractions of the platform, from -0.5 to 0.5, and a piece is G long. A random single
// piece may thus start anywhere from -0.5 to 0.5 - G = 0.375. Beside a wall, the right piece keeps
// at least G + 0.015 = 0.14 from the middle.
const PatternCase Patterns[] = {
    {"SingleWallJump", &WorldController::SingleWallJump, {Type::SingleBreakableLeft, Piece{-0.5f, -0.5f}, {}, {}, {}, false},
     {Type::SingleBreakableRightSingleWall, {}, Piece{G + 0.015f, 0.5f}, -0.2f, {}, true}},
    {"DoubleWallJump", &WorldController::DoubleWallJump, {Type::DoubleBreakable, Piece{-0.5f, -0.5f}, Piece{0.5f, 0.5f}, {}, {}, false},
     {Type::SingleBreakableRightSingleWall, {}, Piece{G + 0.015f, 0.5f}, -0.2f, {}, true}},
    {"DoubleDouble", &WorldController::DoubleDouble, {Type::DoubleBreakable, Piece{-0.5f, -0.5f}, Piece{0.5f, 0.5f}, {}, {}, false},
     {Type::DoubleBreakableSingleWall, Piece{-0.015f - G, -0.015f - G}, Piece{G + 0.015f, G + 0.015f}, 0.0f, {}, true}},
    {"SingleDoubleWallJump", &WorldController::SingleDoubleWallJump, {Type::SingleBreakableLeft, Piece{-0.5f * G, -0.5f * G}, {}, {}, {}, false},
     {Type::DoubleBreakableDoubleWall, Piece{-0.5f, -0.5f}, Piece{0.5f, 0.5f}, 0.125f, -0.125f, true}},
    {"SingleSingle", &WorldController::SingleSingle, {Type::SingleBreakableLeft, Piece{-0.5f, 0.5f - G}, {}, {}, {}, false},
     {Type::SingleBreakableLeft, Piece{-0.5f, 0.5f - G}, {}, {}, {}, true}},
    {"SingleDouble", &WorldController::SingleDouble, {Type::SingleBreakableLeft, Piece{-0.5f, 0.5f - G}, {}, {}, {}, false},
     {Type::DoubleBreakable, Piece{-0.5f, -G}, Piece{G, 0.5f}, {}, {}, true}},
};

class PatternLayoutTest : public PatternGeneratorTest, public ::testing::WithParamInterface<PatternCase> {
protected:
    // The world position of a piece's centre, and of what it carries, 0.25 above it.
    static Vector2 carried(const BreakablePlatform& piece, float side)
    {
        const Vector3 anchor = piece.transform().position();
        // A piece is anchored at its outer end: the left one reaches to the right, the right one
        // to the left. At scale 0.125 the centre is 0.125 * 2.5 = 0.3125 from the anchor.
        return {anchor.x + side * piece.currentScale() * 2.5f, anchor.y + 0.25f};
    }
    static bool near(const std::vector<SceneObject*>& objects, Vector2 at)
    {
        for (const SceneObject* o : objects)
            if (Vector2::distance(o->transform().position(), at) < 1e-3f)
                return true;
        return false;
    }

    // Compares one platform with its row of the table and adds the coins found on randomly
    // furnished pieces to randomCoins. An ASSERT in here leaves this method but not the test that
    // called it.
    void check(Platform& platform, const Expected& e, int& randomCoins)
    {
        EXPECT_EQ(platform.platformType(), e.type);
        EXPECT_FLOAT_EQ(platform.transform().position().x, 0.0f);
        struct Side {
            BreakablePlatform& piece;
            const std::optional<Piece>& expected;
            float factor;
        };
        // The factor is the direction from the anchor to the centre, and below it also tells the
        // left piece from the right one.
        for (const Side& s : {Side{platform.leftPiece(), e.left, 1.0f}, Side{platform.rightPiece(), e.right, -1.0f}}) {
            ASSERT_EQ(s.piece.sceneObject().activeSelf(), s.expected.has_value()) << s.piece.sceneObject().name();
            if (!s.expected)
                continue;
            const float offset = s.piece.transform().localPosition().x;
            // The small margins absorb float rounding at the ends of the range.
            EXPECT_GE(offset, s.expected->min - 1e-6f);
            EXPECT_LE(offset, s.expected->max + 1e-6f);
            EXPECT_FLOAT_EQ(s.piece.transform().localScale().x, G);
            const Vector2 at = carried(s.piece, s.factor);
            if (e.coinLeftEnemyRight) {
                // On these platforms the load is certain: a coin on the left piece, an enemy on
                // the right one.
                EXPECT_TRUE(near(s.factor > 0 ? world().gameCoinObjects() : world().enemyObjects(), at))
                    << s.piece.sceneObject().name() << " carries nothing at its centre";
            } else {
                // A missing coin is no failure here; the calling test judges the total over all
                // rounds.
                randomCoins += near(world().gameCoinObjects(), at) ? 1 : 0;
            }
        }
        struct Wall {
            PlatformWall& wall;
            const std::optional<float>& offset;
        };
        // The shared pieces of a pooled platform keep their earlier state, so hidden walls are
        // checked as closely as shown ones.
        for (const Wall& w : {Wall{platform.middleWallLeft(), e.wallLeft}, Wall{platform.middleWallRight(), e.wallRight}}) {
            ASSERT_EQ(w.wall.sceneObject().activeSelf(), w.offset.has_value()) << w.wall.sceneObject().name();
            if (w.offset) {
                EXPECT_FLOAT_EQ(w.wall.transform().localPosition().x, *w.offset);
                EXPECT_EQ(w.wall.transform().localScale(), Vector3(9.0f, 0.03f, 1.0f));
            }
        }
    }
};

TEST_P(PatternLayoutTest, LaysOutBothPlatformsAndWhatTheyCarry)
{
    const PatternCase& c = GetParam();
    load();
    int randomCoins = 0;
    int randomPieces = 0;
    // One round could draw a good offset by luck; 24 rounds try the whole range. The fixture seeds
    // the random numbers, so a failure can be repeated.
    for (int round = 0; round < 24; ++round) {
        // Level 9 matches G, and clearing the lists each round makes the two new platforms numbers
        // 0 and 1 again.
        atLevel(9);
        const float y = world().platformPositionY();
        (world().*c.spawn)();
        ASSERT_EQ(world().platformObjects().size(), 2u);
        EXPECT_NEAR(spawned(0).transform().position().y, y, 1e-4f);
        EXPECT_NEAR(spawned(1).transform().position().y, y - 3.08f, 1e-4f);
        // Two rows of 3.08 were used up, so the next pattern continues right below this one.
        EXPECT_NEAR(world().platformPositionY(), y - 6.16f, 1e-4f);
        check(spawned(0), c.first, randomCoins);
        check(spawned(1), c.second, randomCoins);
        randomPieces += (c.first.left ? 1 : 0) + (c.first.right ? 1 : 0);
        if (!c.second.coinLeftEnemyRight)
            randomPieces += (c.second.left ? 1 : 0) + (c.second.right ? 1 : 0);
        // Random pieces never carry an enemy: the only enemies sit on the second platform's right piece.
        const size_t enemies = c.second.coinLeftEnemyRight && c.second.right ? 1u : 0u;
        EXPECT_EQ(world().enemyObjects().size(), enemies);
    }
    // About half of the randomly furnished pieces carry a coin.
    EXPECT_GT(randomCoins, randomPieces / 5);
    // The limits are wide on purpose: with one random piece per round there are 24 in all, and
    // from 5 to 18 coins pass.
    EXPECT_LT(randomCoins, randomPieces * 4 / 5);
}

INSTANTIATE_TEST_SUITE_P(EveryPattern, PatternLayoutTest, ::testing::ValuesIn(Patterns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatternGeneratorTest, EarlyLevelsSpawnOnlySingleSingleWithoutEnemies)
{
    load();
    // At these levels one pattern has any weight, so every random choice must give the same pair
    // of platforms.
    for (int level : {1, 2}) {
        atLevel(level);
        for (int i = 0; i < 20; ++i)
            world().SpawnNextPattern();
        EXPECT_TRUE(world().enemyObjects().empty());
        const auto& platforms = world().platformObjects();
        for (size_t i = 0; i < platforms.size(); ++i) {
            Platform& platform = *platforms[i]->getComponent<Platform>();
            EXPECT_EQ(platform.platformType(), Type::SingleBreakableLeft);
            EXPECT_FLOAT_EQ(platform.leftPiece().currentScale(), WorldController::levelFactor(level));
        }
        // Every second platform carries a coin on its piece.
        for (size_t i = 1; i < platforms.size(); i += 2) {
            const Vector3 anchor = platforms[i]->getComponent<Platform>()->leftPiece().transform().position();
            bool found = false;
            // Comparing heights is enough to match coin and platform, since the rows are 3.08
            // apart.
            for (const SceneObject* coin : world().gameCoinObjects())
                found = found || std::fabs(coin->transform().position().y - (anchor.y + 0.25f)) < 1e-3f;
            EXPECT_TRUE(found) << "platform " << i;
        }
        world().PoolAllPlatforms();
        world().PoolAllCoins();
    }
}

TEST_F(PatternGeneratorTest, PiecesGrowBackWhenTheLevelFallsAgain)
{
    load();
    // At level 12 the pieces have their shortest length, 0.125; the platforms then go back to the
    // pool in that state.
    atLevel(12);
    world().SpawnSingleBreakable();
    EXPECT_FLOAT_EQ(spawned(0).leftPiece().currentScale(), 0.125f);
    world().PoolAllPlatforms();
    atLevel(1);
    // Reuse the same pooled platforms: every one must be laid out at the level's length.
    for (int i = 0; i < 8; ++i)
        world().SpawnDoubleBreakable();
    for (SceneObject* object : world().platformObjects()) {
        Platform& platform = *object->getComponent<Platform>();
        // A length left over from level 12 would read 0.125 here and not 0.325.
        EXPECT_FLOAT_EQ(platform.leftPiece().currentScale(), 0.325f);
        EXPECT_FLOAT_EQ(platform.rightPiece().currentScale(), 0.325f);
    }
}

TEST_F(PatternGeneratorTest, EveryPlatformTypeShowsItsPiecesAndWalls)
{
    struct Case {
        Type type;
        bool left, right, wallLeft, wallRight;
    };
    const Case cases[] = {
        {Type::SingleBreakableLeft, true, false, false, false},
        {Type::SingleBreakableRight, false, true, false, false},
        {Type::SingleBreakableLeftSingleWall, true, false, true, false},
        {Type::SingleBreakableRightSingleWall, false, true, true, false},
        {Type::DoubleBreakable, true, true, false, false},
        {Type::DoubleBreakableSingleWall, true, true, true, false},
        {Type::DoubleBreakableDoubleWall, true, true, true, true},
    };
    load();
    // One platform goes through all types in turn, so a piece or wall left showing from the type
    // before is caught.
    Platform& platform = *world().platformObjects()[2]->getComponent<Platform>();
    for (const Case& c : cases) {
        // The left piece goes to -0.4, the right one to 0.3, and the wall offset is 0.125.
        platform.Setup(c.type, {0.0f, -20.0f}, -0.4f, 0.3f, 0.125f, true);
        // Adds the type's number to any failure below, as the checks themselves do not name it.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(platform.leftPiece().sceneObject().activeSelf(), c.left);
        EXPECT_EQ(platform.rightPiece().sceneObject().activeSelf(), c.right);
        EXPECT_EQ(platform.middleWallLeft().sceneObject().activeSelf(), c.wallLeft);
        EXPECT_EQ(platform.middleWallRight().sceneObject().activeSelf(), c.wallRight);
        EXPECT_EQ(platform.transform().position(), Vector3(0.0f, -20.0f, 0.0f));
        // Shown parts stand at their offsets; the right wall mirrors the left one.
        if (c.left) {
            EXPECT_FLOAT_EQ(platform.leftPiece().transform().localPosition().x, -0.4f);
        }
        if (c.right) {
            EXPECT_FLOAT_EQ(platform.rightPiece().transform().localPosition().x, 0.3f);
        }
        if (c.wallLeft) {
            EXPECT_FLOAT_EQ(platform.middleWallLeft().transform().localPosition().x, 0.125f);
        }
        if (c.wallRight) {
            EXPECT_FLOAT_EQ(platform.middleWallRight().transform().localPosition().x, -0.125f);
        }
    }
}

TEST_F(PatternGeneratorTest, SingleWallSpawnPlacesItsWallInRange)
{
    load();
    atLevel(4);
    for (int i = 0; i < 10; ++i)
        world().SpawnSingleBreakableSingleWall();
    for (SceneObject* object : world().platformObjects()) {
        Platform& platform = *object->getComponent<Platform>();
        EXPECT_EQ(platform.platformType(), Type::SingleBreakableLeftSingleWall);
        const float wall = platform.middleWallLeft().transform().localPosition().x;
        // The level factor is 0.25 here, so the left piece starts at -0.25 or further left and
        // ends at 0 at the latest. The wall, from 0.15 on, never stands in it.
        EXPECT_GE(wall, 0.15f);
        EXPECT_LE(wall, 0.3f);
        EXPECT_LE(platform.leftPiece().transform().localPosition().x, -WorldController::levelFactor(4));
        EXPECT_FALSE(platform.middleWallRight().sceneObject().activeSelf());
    }
}

}  // namespace

/*
 * Opens the mission screen on prepared progress and checks how entries look, what a claim pays,
 * how its coins fly, and how the screen behaves when it is left, scrolled or idle. The usual order
 * is load, setMissions, openMissions, then a press on an entry or a direct call to one of its
 * methods. Time moves only through frames, at 60 to the second, so waits are counted in frames.
 * Entry names count from 1, while missionData and the arrays in the save count from 0.
 */
#include "AllocationCounter.h"
#include "tests/game/ui/MissionScreenFixture.h"

#include "engine/core/Time.h"
#include "game/debug/DebugFPS.h"
#include "game/world/PlayerController.h"

namespace {

using UIMissionTest = MissionScreenTest;

TEST_F(UIMissionTest, EachEntryShowsWhetherItIsLockedOpenDoneOrClaimed)
{
    load();
    setMissions(3, 7, {1});  // 1 claimed, 2 and 3 done, 4 in progress, 5 next, 6 on locked
    openMissions();
    ASSERT_EQ(screen().Missions().size(), 50u);
    struct Case {
        int number;
        bool tappable;
        bool lockedBackground;
        bool padlock;
        bool upNext;
        bool tapToClaim;
        bool reward;
        bool claimed;
        const char* counter;
    };
    // Tappable does not mean claimable: 2 has a reward waiting, while 4 takes taps only to flash
    // its note that it is incomplete. Mission 5, next in line, has the locked background but a
    // hint in place of the padlock that 6 and later ones show.
    const Case cases[] = {
        {1, false, false, false, false, false, false, true, "5/5"},
        {2, true, false, false, false, true, true, false, "10/10"},
        {4, true, false, false, false, false, true, false, "7/20"},
        {5, false, true, false, true, false, true, false, "0/25"},
        {6, false, true, true, false, false, true, false, "0/12"},
        {50, false, true, true, false, false, true, false, "0/250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.number));
        Mission& m = entry(c.number);
        EXPECT_EQ(m.sceneObject().name(), name(c.number));
        EXPECT_EQ(m.Index(), c.number - 1);
        EXPECT_EQ(button(name(c.number).c_str()).interactable(), c.tappable);
        EXPECT_EQ(shown(m, "Locked Background"), c.lockedBackground);
        EXPECT_EQ(shown(m, "Badge/Locked Image"), c.padlock);
        EXPECT_EQ(shown(m, "Locked Info"), c.upNext);
        EXPECT_EQ(shown(m, "Tap To Claim"), c.tapToClaim);
        EXPECT_EQ(shown(m, "Reward"), c.reward);
        EXPECT_EQ(shown(m, "Claimed"), c.claimed);
        EXPECT_EQ(text(m, "Counter"), c.counter);
        EXPECT_EQ(text(m, "Content"), missionData(c.number - 1).Content);
    }
    EXPECT_EQ(text(entry(4), "Reward"), "25");
}

TEST_F(UIMissionTest, AClaimPaysAtOnceAndTheEntryTurnsClaimedOnceTheCoinsHaveFlown)
{
    load();
    setMissions(2, 0);
    record().Coin = 100;
    openMissions();
    press(name(2).c_str());
    EXPECT_EQ(record().Coin, 115) << "in the balance before any animation";
    EXPECT_EQ(record().MissionClaimedCounterArray[1], 1);
    // The save is flushed while the coins are still in the air, so the file proves that the
    // payment does not depend on the animation reaching its end.
    ASSERT_TRUE(SaveGameController::Instance->FlushSave());
    const SaveGameData onDisk = SaveGameData::FromJsonText(readWrittenFile(data.file("GameData.dat")).value_or("")).value();
    EXPECT_EQ(onDisk.Coin, 115) << "quitting now loses nothing";
    EXPECT_EQ(onDisk.MissionClaimedCounterArray[1], 1);

    EXPECT_TRUE(entry(2).Claiming());
    EXPECT_FALSE(ui().UIHideEnabled());
    EXPECT_FALSE(list().enabled()) << "the list stands still";
    EXPECT_EQ(coinsOut(), 15);
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "Mission"})) << "the screen cannot be left while the coins fly";
    // Mission 1 is done as well and could be claimed at any other time; only the claim already
    // running holds it back.
    press(name(1).c_str());
    EXPECT_EQ(record().MissionClaimedCounterArray[0], 0) << "one claim at a time";

    // Twelve frames are 0.2 s, in the middle of the count, so the number must lie strictly between
    // the full reward and nothing.
    frames(12);
    const int counting = std::stoi(text(entry(2), "Reward"));
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, 15) << "the reward counts down while the balance counts up";
    // With the 12 before, this makes 60 frames, a full second, which is past the end of the
    // animation.
    frames(48);
    EXPECT_FALSE(entry(2).Claiming());
    EXPECT_TRUE(shown(entry(2), "Claimed"));
    EXPECT_FALSE(shown(entry(2), "Reward"));
    EXPECT_FALSE(button(name(2).c_str()).interactable());
    EXPECT_TRUE(ui().UIHideEnabled());
    EXPECT_TRUE(list().enabled());
    EXPECT_EQ(coinsOut(), 0) << "every coin back in its pool";
    EXPECT_EQ(ui().screen<UIGame>()->hud().coins->shownAmount(), 115) << "the balance counted up";
    EXPECT_GT(AudioController::Instance->soundEffectsPlayed(AudioController::SoundEffectType::MissionClaim), 0);
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
}

TEST_F(UIMissionTest, TapsThatCannotClaimChangeNothing)
{
    struct Case {
        const char* what;
        int number;
        bool scrolledAbove;  // the entry's middle above the visible list
        bool flashes;
    };
    const Case cases[] = {
        {"claimed", 1, false, false},
        {"locked", 5, false, false},
        {"unfinished", 4, false, true},
        {"done, but scrolled mostly out of view", 2, true, false},
        {"unfinished, and scrolled mostly out of view", 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        setMissions(3, 7, {1});
        record().Coin = 50;
        openMissions();
        if (c.scrolledAbove) {
            // Its middle just above the list's top edge, its lower part still on show.
            const RectTransform& rect = *entry(c.number).sceneObject().getComponent<RectTransform>();
            // An entry's y is negative down the list, so lifting the content by -y brings the
            // entry to the top edge, and 10 more carries its middle just past it.
            list().content()->setAnchoredPosition({0.0f, -rect.anchoredPosition().y + 10.0f});
            frames(1);
        }
        // Straight at the entry, as a tap on whatever part of it shows would.
        entry(c.number).ClaimReward();
        // A quarter of a second gives the note time to become more than half opaque, and is still
        // soon enough to catch it before it fades.
        frames(15);
        EXPECT_EQ(record().Coin, 50);
        // The initialiser sets only the first element, which is the claim made in the setup; every
        // other mission has to be unclaimed still.
        EXPECT_EQ(record().MissionClaimedCounterArray, (std::array<std::int32_t, 50>{1}));
        EXPECT_TRUE(ui().UIHideEnabled());
        Text& incomplete = *entry(c.number).sceneObject().findChild("Incomplete Place/Incomplete")->getComponent<Text>();
        EXPECT_EQ(incomplete.alpha() > 0.5f, c.flashes);
        engine.scene().destroyAll();
    }
}

// The three claim animations, from the claim's start: how many coins, their stagger, and when the
// entry turns claimed.
TEST_F(UIMissionTest, TheCoinAnimationsTakeTheirTimes)
{
    struct Case {
        const char* what;
        Mission::CoinAnimationType type;
        int reward;
        int coins;
        float claimedAfter;
    };
    const Case cases[] = {
        // 20 coins, their stagger of 0.02 raised to 0.025: claimed after 0.025 * 19 + 0.4.
        {"slide, 100 coins", Mission::CoinAnimationType::SlideToCoinIcon, 100, 20, 0.875f},
        {"slide, nothing", Mission::CoinAnimationType::SlideToCoinIcon, 0, 0, 0.0f},
        // Coins every 0.1 s; claimed after 0.4 / 3 + 0.3.
        {"rise, 4 coins", Mission::CoinAnimationType::RisingCoin, 4, 4, 0.4f / 3.0f + 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load();
        setMissions(1, 0);
        openMissions();
        Mission& m = entry(1);
        c.type == Mission::CoinAnimationType::SlideToCoinIcon ? m.CoinSlideAnimation(c.reward, 0.4f)
                                                             : m.CoinRiseAnimation(c.reward, 0.4f);
        // All coins leave the pool when the animation starts, also those still waiting for their
        // turn. A reward of 100 sends 20 coins, so the number of coins is not the amount paid.
        EXPECT_EQ(coinsOut(), c.coins);
        // Whole frames are compared with a margin on both sides. For 0.875 s this gives 52: at
        // frame 51 the entry must not be claimed yet, and three frames later, at 54 or 0.9 s, it
        // must be. An animation without coins gives 0 and skips the first check.
        const int before = static_cast<int>(c.claimedAfter * 60.0f);
        frames(std::max(before - 1, 0));
        if (before > 1) {
            EXPECT_FALSE(shown(m, "Claimed")) << "not yet, at frame " << before - 1;
        }
        frames(3);
        EXPECT_TRUE(shown(m, "Claimed"));
        EXPECT_EQ(coinsOut(), 0);
        engine.scene().destroyAll();
    }
}

TEST_F(UIMissionTest, SlidingCoinsSetOffOneAfterAnother)
{
    load();
    setMissions(1, 0);
    openMissions();
    entry(1).CoinSlideAnimation(100, 0.4f);
    const PoolController::PoolData& pool = *PoolController::Instance->poolData(PoolController::PoolType::Coin);
    std::vector<SceneObject*> coins;
    std::vector<Vector3> start;
    // The pool also holds resting coins, so only the active ones are in flight. Their places are
    // noted before any frame runs, which makes a later difference mean that a coin has set off.
    for (SceneObject* coin : pool.PooledObjectList)
        if (coin->activeSelf()) {
            coins.push_back(coin);
            start.push_back(coin->transform().position());
        }
    ASSERT_EQ(coins.size(), 20u);
    const auto moving = [&] {
        int n = 0;
        for (size_t i = 0; i < coins.size(); ++i)
            n += coins[i]->transform().position() != start[i] ? 1 : 0;
        return n;
    };
    frames(2);  // 0.033 s: the first and the second set off at 0 and 0.025 s, the third waits for 0.05 s
    EXPECT_EQ(moving(), 2);
    frames(28);  // 0.5 s: all twenty, the last at 0.475 s
    EXPECT_EQ(moving(), 20);
}

TEST_F(UIMissionTest, TheTextOnlyClaimLastsLongerForBiggerRewards)
{
    struct Case {
        int reward;
        float seconds;
    };
    // Up to 20 the time is 0.6 s plus 0.01 s a coin, so 5 gives 0.65. Beyond 20 each coin adds
    // only 0.0025 s: 21 gives 0.8025, and 100 gives 0.8 + 80 * 0.0025 = 1.0.
    for (const Case c : {Case{20, 0.8f}, Case{21, 0.8025f}, Case{100, 1.0f}, Case{5, 0.65f}, Case{0, 0.6f}})
        EXPECT_FLOAT_EQ(Mission::OnlyTextDuration(c.reward), c.seconds) << c.reward;
}

TEST_F(UIMissionTest, ACustomRewardIsClaimedAndGivesTheScreenBackAtOnce)
{
    load();
    // The type is changed before the screen opens, so the entry is filled in as a custom reward.
    // With no coins to fly, the claim is over within the press, and no frames are needed before
    // the checks.
    missionData(1).RewardType = MissionData::MissionRewardType::Custom;
    setMissions(2, 0);
    record().Coin = 40;
    openMissions();
    EXPECT_EQ(text(entry(2), "Reward"), "BONUS");
    press(name(2).c_str());
    EXPECT_EQ(record().MissionClaimedCounterArray[1], 1);
    EXPECT_EQ(record().Coin, 40);
    EXPECT_TRUE(shown(entry(2), "Claimed"));
    EXPECT_FALSE(entry(2).Claiming());
    EXPECT_TRUE(ui().UIHideEnabled());
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
}

TEST_F(UIMissionTest, LeavingTheScreenScrollsBackToTheTop)
{
    load();
    setMissions(2, 0);
    openMissions();
    // A vertical position of 1 is the top of the list, so 0.3 is well down it.
    list().setNormalizedPosition({0.0f, 0.3f});
    frames(1);
    back();
    frames(20);
    EXPECT_FLOAT_EQ(list().normalizedPosition().y, 1.0f);
}

TEST_F(UIMissionTest, TheBadgeShowsWhileARewardWaits)
{
    load();
    SceneObject& badge = object(UIMainMenu::MissionBadge);
    EXPECT_FALSE(badge.activeSelf()) << "a fresh game has nothing to claim";
    // Mission 1 is claimed and mission 2 is done, so exactly one reward waits. The test goes
    // through the mission screen and back so that the main menu is displayed anew with this
    // progress.
    setMissions(2, 0, {1});
    openMissions();
    back();
    EXPECT_TRUE(badge.activeSelf());
    openMissions();
    press(name(2).c_str());
    // The screen cannot be left while coins fly, so the claim has to finish before back.
    frames(60);
    back();
    EXPECT_FALSE(badge.activeSelf());
}

// A frame of the open mission screen allocates nothing: standing with a claim hint breathing,
// scrolled by the wheel, gliding back. The world stands still and the frame-rate readout is off
// meanwhile: they are not the screen's to count.
TEST_F(UIMissionTest, AnOpenMissionScreenAllocatesNothingFromFrameToFrame)
{
    load();
    setMissions(2, 0);
    openMissions();
    frames(30);
    world().playerController()->sceneObject().setActive(false);
    std::vector<DebugFPS*> readouts;
    engine.scene().findObjectsOfType(readouts, true);
    for (DebugFPS* readout : readouts)
        readout->setEnabled(false);
    // Counting starts only now: the vector above has been filled, and the screen has had 30 frames
    // to get its one-time work done.
    const std::size_t before = AllocationCounter::allocations();
    frames(30);
    list().onScrollWheel({0.0f, -3.0f});
    frames(30);
    list().setVelocity({0.0f, 900.0f});
    frames(60);
    EXPECT_EQ(AllocationCounter::allocations() - before, 0u);
    // Shows that the wheel really moved the list, so the zero above was not measured on a list
    // that stood still.
    EXPECT_LT(list().normalizedPosition().y, 1.0f);
}

}  // namespace

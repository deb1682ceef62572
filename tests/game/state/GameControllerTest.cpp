/*
 * Drives a GameController inside a small engine and checks its effects on the save record, the
 * save file, the counters on screen and the platform layer. The fixture loads a deployment file
 * and starts the save controller first; a test then creates the GameController, which takes its
 * links, currency and build type from those settings. Changes go to the record in memory, and coin
 * changes also reach the file at once, so the tests compare the two separately. Application,
 * Input, Time and the deployment settings are process-wide and are reset when a test ends.
 */
#include "SaveFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "game/state/CounterView.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/GameController.h"

#include <climits>
#include <fstream>
#include <vector>

namespace {

// Records what the controller asks of its counter.
class RecordingCounter : public CounterView {
public:
    // One entry per call, so the size of the list gives the number of updates and the entries give
    // their order. The counted value itself is not recorded.
    void CountToSavedValue(float duration) override { durations.push_back(duration); }
    std::vector<float> durations;
};

// A save controller in a fresh data folder, a tween engine, the deployment settings of the test's
// own file, and the platform switches back at their defaults with links only recorded.
class GameControllerTest : public SaveTest {
protected:
    // The resets come first because the switches set after them would otherwise be lost. The
    // deployment file is loaded before any GameController exists, since a controller picks up its
    // links as it is created.
    GameControllerTest()
    {
        Application::reset();
        Application::setLinksEnabled(false);
        Application::setHapticsEnabled(false);
        Input::reset();
        engine.addModule(tweens);
        useDeployment(R"({"store": {"androidUrl": "https://store.test/android", "iosUrl": "https://store.test/ios?mt=8"}})");
        save = &startController();
    }
    ~GameControllerTest() override
    {
        // The objects go first, while the tween module and the two counters they may point to are
        // still alive. The module is then taken out of the engine, because tweens is a member of
        // this class and is destroyed before the base class part.
        engine.scene().destroyAll();
        engine.removeModule(tweens);
        DeploymentSettings::reset();
        Application::reset();
        Input::reset();
        Time::reset();
    }

    // Replaces the settings loaded before, and is called ahead of startGameController in the
    // tests. The assert is the reason for a void helper: gtest does not allow a fatal assertion
    // directly in a constructor. When it fails it leaves only this function, and the caller goes
    // on.
    void useDeployment(const std::string& json)
    {
        const std::string path = folder.file("deployment.json");
        std::ofstream(path, std::ios::binary) << json;
        ASSERT_TRUE(DeploymentSettings::load(path));
    }

    GameController& startGameController(GameController::SceneSettings settings = {})
    {
        // The settings are a copy, so filling them in does not touch the caller's object. A view
        // the caller supplied is kept; a null one becomes the recording counter.
        settings.uiViewCoin = settings.uiViewCoin ? settings.uiViewCoin : &coinCounter;
        settings.uiViewScore = settings.uiViewScore ? settings.uiViewScore : &scoreCounter;
        return engine.scene().createObject("Game Controller").addComponent<GameController>(settings);
    }

    // The live record in memory. Writing through it bypasses the controller, so nothing is saved
    // and no counter is called.
    SaveGameData& record() { return save->SaveGameData(); }
    // Reads the file anew on each call. A text that does not parse as a record gives a default one
    // instead of a failure, so a check against a default value cannot tell the two apart.
    SaveGameData savedRecord() const { return SaveGameData::FromJsonText(readSave()).value_or(SaveGameData{}); }
    // The balance as the file holds it, before a load would hold it to its domain.
    int savedCoin() const { return nlohmann::json::parse(readSave()).value("Coin", -1); }

    TweenManager tweens;
    SaveGameController* save = nullptr;
    RecordingCounter coinCounter;
    RecordingCounter scoreCounter;
};

TEST_F(GameControllerTest, CoinChangesAreSavedAtOnceAndNeverLeaveCoinBelowZero)
{
    enum class Op { Add, Remove, Set };
    struct Case {
        const char* name;
        int before;
        Op op;
        int amount;
        int after;
    };
    // The lower limit depends on the operation: removing 50 from 30 and setting -5 both stop at 0,
    // while adding -40 to 30 is stored as -10. At the top the sum is held at INT_MAX. Removing
    // INT_MIN from 30 would be 30 + 2147483648, which does not fit an int, so it ends at INT_MAX
    // as well.
    const Case cases[] = {
        {"add", 30, Op::Add, 25, 55},
        {"add takes a negative amount as it is", 30, Op::Add, -40, -10},
        {"add stops at the largest balance", INT_MAX - 5, Op::Add, 10, INT_MAX},
        {"remove", 30, Op::Remove, 10, 20},
        {"remove more than there is", 30, Op::Remove, 50, 0},
        {"remove the lowest amount", 30, Op::Remove, INT_MIN, INT_MAX},
        {"set", 30, Op::Set, 70, 70},
        {"set below zero", 30, Op::Set, -5, 0},
    };
    GameController& controller = startGameController();
    for (const Case& c : cases) {
        // Set directly and therefore not saved. Neighbouring rows expect different results, so a
        // call that failed to write would leave the previous row's number in the file and be
        // caught below.
        record().Coin = c.before;
        coinCounter.durations.clear();
        switch (c.op) {
        case Op::Add: controller.AddCoin(c.amount, 0.25f); break;
        case Op::Remove: controller.RemoveCoin(c.amount, 0.25f); break;
        case Op::Set: controller.SetCoin(c.amount, 0.25f); break;
        }
        EXPECT_EQ(record().Coin, c.after) << c.name;
        EXPECT_EQ(savedCoin(), c.after) << c.name;
        // Compares the whole list, so a missing update, a second one or a changed duration would
        // each fail.
        EXPECT_EQ(coinCounter.durations, std::vector<float>{0.25f}) << c.name;
    }
    EXPECT_TRUE(scoreCounter.durations.empty());
}

TEST_F(GameControllerTest, ScoreChangesAreShownButNotSavedAndSetScoreStopsAtZero)
{
    GameController& controller = startGameController();
    // The running score is 12, then 17, then -3: AddScore may go below zero, while SetScore turns
    // the same -3 into 0.
    controller.SetScore(12, 0.0f);
    EXPECT_EQ(record().Score, 12);
    controller.AddScore(5, 0.5f);
    EXPECT_EQ(record().Score, 17);
    controller.AddScore(-20, 0.0f);
    EXPECT_EQ(record().Score, -3);
    controller.SetScore(-3, 0.2f);
    EXPECT_EQ(record().Score, 0);
    // Leaves 40 in memory, so that the 0 expected in the file below differs from the live score.
    // Without this step both would be 0 and the check would prove nothing.
    controller.SetScore(40, 0.0f);

    // Five calls give five updates in call order, including the one whose value was raised to
    // zero.
    EXPECT_EQ(scoreCounter.durations, (std::vector<float>{0.0f, 0.5f, 0.0f, 0.2f, 0.0f}));
    EXPECT_EQ(savedRecord().Score, 0);
    EXPECT_TRUE(coinCounter.durations.empty());
}

TEST_F(GameControllerTest, LevelIsAtLeastOneAndNeitherSavedNorShown)
{
    // The last row leaves level 7 in memory, which is what makes the saved level of 1 below a sign
    // that SetLevel did not write.
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {1, 1}, {7, 7}};
    GameController& controller = startGameController();
    for (const auto& [level, stored] : cases) {
        controller.SetLevel(level);
        EXPECT_EQ(record().Level, stored) << level;
    }
    EXPECT_EQ(savedRecord().Level, 1);
    EXPECT_TRUE(coinCounter.durations.empty());
    EXPECT_TRUE(scoreCounter.durations.empty());
}

TEST_F(GameControllerTest, ACounterThatWentAwayIsNoLongerCalled)
{
    GameController& controller = startGameController();
    // Only the coin view is released. The coin change must still reach the record, and the score
    // counter must still get its update.
    controller.ReleaseCounterView(coinCounter);
    controller.AddCoin(5, 0.0f);
    controller.AddScore(5, 0.0f);
    EXPECT_TRUE(coinCounter.durations.empty());
    EXPECT_EQ(scoreCounter.durations.size(), 1u);
    EXPECT_EQ(record().Coin, 5);
}

TEST_F(GameControllerTest, NumbersAreGroupedInThreesWithCommas)
{
    // The sign must not count as a digit: -100000 has six digits and would otherwise come out as
    // "-,100,000". INT_MIN is listed because its positive counterpart does not fit an int, so
    // simply negating it would overflow.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1234567, "1,234,567"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-100000, "-100,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(GameController::NumberToStringCommaNumber(number), text) << number;
}

TEST_F(GameControllerTest, EditedSettingsNormaliseTheStoreLinks)
{
    // A link without a query gains "?mt=8", one that already has it stays as it is, and an empty
    // link stays empty instead of becoming a bare query. White space is removed inside the link as
    // well as at its ends.
    const std::pair<const char*, const char*> cases[] = {
        {"https://store.test/app/id1", "https://store.test/app/id1?mt=8"},
        {"https://store.test/app/id1?pt=9&utm_campaign=x", "https://store.test/app/id1?pt=9?mt=8&utm_campaign=x"},
        {"https://store.test/app/id1?mt=8&utm_campaign=x", "https://store.test/app/id1?mt=8&utm_campaign=x"},
        {"https://store.test/app/id1?pt=9&ct=2", "https://store.test/app/id1?pt=9&ct=2"},
        {" https://store.test/app/\tid1 \n", "https://store.test/app/id1?mt=8"},
        {"", ""},
    };
    GameController& controller = startGameController();
    for (const auto& [link, normalised] : cases) {
        controller.SetIOSURL(link);
        // The Android link loses its spaces too, but gets no "?mt=8".
        controller.SetAndroidURL(" https://store.test/ android ");
        // Reaches the controller through the engine, whereas the second run below calls the
        // handler directly. Repeating it matters because a step that appended blindly would turn
        // "?mt=8" into "?mt=8?mt=8".
        engine.settingsChanged();
        EXPECT_EQ(controller.IOSURL(), normalised) << link;
        EXPECT_EQ(controller.AndroidURL(), "https://store.test/android") << link;
        // Running it again changes nothing.
        controller.onSettingsChanged();
        EXPECT_EQ(controller.IOSURL(), normalised) << link;
    }
}

TEST_F(GameControllerTest, StoreLinksCurrencyAndBuildTypeComeFromTheDeploymentSettings)
{
    useDeployment(R"({
      "buildType": "PublishBuild",
      "store": {"appleId": " 42 ", "androidUrl": "https://store.test/a", "iosUrl": "https://store.test/i"},
      "currency": {"name": "Gems", "color": "#00FF00"}
    })");
    GameController& controller = startGameController();
    EXPECT_EQ(controller.Build(), GameController::BuildType::PublishBuild);
    // The file holds " 42 ", so the surrounding spaces are removed when the controller starts,
    // with no settings change needed. The same goes for the "?mt=8" on the iOS link.
    EXPECT_EQ(controller.AppleID(), "42");
    EXPECT_EQ(controller.AndroidURL(), "https://store.test/a");
    EXPECT_EQ(controller.IOSURL(), "https://store.test/i?mt=8");
    EXPECT_EQ(controller.CurrencyName(), "Gems");
    EXPECT_EQ(controller.CurrencyColor(), Color(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(GameControllerTest, WithoutADeploymentBuildTypeItIsADebugBuildWithWhiteCurrency)
{
    // An absent build type and a name that is not recognised must both fall back to the debug
    // build.
    for (const char* json : {R"({})", R"({"buildType": "ReleaseBuild"})"}) {
        useDeployment(json);
        GameController& controller = startGameController();
        EXPECT_EQ(controller.Build(), GameController::BuildType::DebugBuild) << json;
        EXPECT_EQ(controller.CurrencyColor(), Color::white()) << json;
        controller.SetBuild(GameController::BuildType::QABuild);
        EXPECT_EQ(controller.Build(), GameController::BuildType::QABuild);
        // The controller has to go before the next round, because one created beside a living
        // instance is destroyed, as OneInstanceSurvivesSceneLoadsAndPublishesTheSavedValues shows.
        controller.sceneObject().destroy();
        frames(1);
    }
}

TEST_F(GameControllerTest, RateGameOpensTheStorePageOfTheRunningPlatform)
{
    using Platform = Application::RuntimePlatform;
    // The links come from the fixture's deployment file. On iOS "&action=write-review" is added to
    // the end, which relies on the link already having a query. The editor uses the Android link.
    const std::pair<Platform, const char*> cases[] = {
        {Platform::Android, "https://store.test/android"},
        {Platform::Editor, "https://store.test/android"},
        {Platform::IPhonePlayer, "https://store.test/ios?mt=8&action=write-review"},
    };
    GameController& controller = startGameController();
    for (const auto& [platform, link] : cases) {
        Application::setPlatform(platform);
        controller.RateGame();
        ASSERT_FALSE(Application::openedLinks().empty());
        EXPECT_EQ(Application::openedLinks().back(), link) << Application::platformName(platform);
    }
    // Three platforms and three links in total, so no call opened a second page.
    EXPECT_EQ(Application::openedLinks().size(), 3u);
}

TEST_F(GameControllerTest, AnEmptyStoreLinkOpensNothing)
{
    useDeployment("{}");
    GameController& controller = startGameController();
    // Covers both store links through RateGame; the two test calls after the loop try the same
    // empty links directly.
    for (auto platform : {Application::RuntimePlatform::Android, Application::RuntimePlatform::IPhonePlayer}) {
        Application::setPlatform(platform);
        controller.RateGame();
    }
    controller.TestAndroidURL();
    controller.TestIOSURL();
    EXPECT_TRUE(Application::openedLinks().empty());

    controller.SetAndroidURL("https://store.test/a");
    // The link is opened below without "?mt=8", so the setter stores it as given. Normalising
    // happens when the controller starts and when its settings change.
    controller.SetIOSURL("https://store.test/i");
    controller.TestAndroidURL();
    controller.TestIOSURL();
    EXPECT_EQ(Application::openedLinks(), (std::vector<std::string>{"https://store.test/a", "https://store.test/i"}));
}

TEST_F(GameControllerTest, VibrateFollowsTheSavedSwitch)
{
    GameController& controller = startGameController();
    record().VibrateEnabled = false;
    controller.Vibrate();
    EXPECT_EQ(Application::vibrationCount(), 0);
    // The fixture has turned haptics off, yet the count still rises, so it counts requests and not
    // actual vibrations.
    record().VibrateEnabled = true;
    controller.Vibrate();
    EXPECT_EQ(Application::vibrationCount(), 1);
}

TEST_F(GameControllerTest, FrameRateAndMultiTouchAreAppliedWhenTheControllerBegins)
{
    using Rate = GameController::TargetFrameRateType;
    struct Case {
        Rate rate;
        bool multiTouch;
        int targetFrameRate;
        int vSyncCount;
    };
    // Application::reset leaves -1 and 1; Uncapped keeps them.
    const Case cases[] = {
        {Rate::SixtyFramesPerSecond, true, 60, 0},
        {Rate::ThirtyFramesPerSecond, false, 30, 2},
        {Rate::Uncapped, false, -1, 1},
    };
    for (const Case& c : cases) {
        Application::reset();
        // Starts from the opposite of the expected value, so the check after the frame can pass
        // only if the controller applied its own setting.
        Input::setMultiTouchEnabled(!c.multiTouch);
        GameController::SceneSettings settings;
        settings.targetFrameRate = c.rate;
        settings.multiTouchEnabled = c.multiTouch;
        GameController& controller = startGameController(settings);
        // Creating the controller must not change the rate yet; the frame that follows runs
        // onBegin, which does.
        EXPECT_EQ(Application::targetFrameRate(), -1) << "before onBegin";
        frames(1);
        EXPECT_EQ(Application::targetFrameRate(), c.targetFrameRate) << static_cast<int>(c.rate);
        EXPECT_EQ(Application::vSyncCount(), c.vSyncCount) << static_cast<int>(c.rate);
        EXPECT_EQ(Input::multiTouchEnabled(), c.multiTouch) << static_cast<int>(c.rate);
        controller.sceneObject().destroy();
        frames(1);
    }
}

TEST_F(GameControllerTest, PausingSetsTheTimeScaleAndOfflineMeansNoInternet)
{
    GameController& controller = startGameController();
    controller.PauseGame();
    // The time scale is global, so a test that ends while paused depends on Time::reset in the
    // fixture's destructor.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    controller.ResumeGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Application::setOffline(true);
    EXPECT_FALSE(controller.CheckInternetAvailability());
}

TEST_F(GameControllerTest, CountersOfThisLaunchStartAtZeroAndReset)
{
    GameController& controller = startGameController();
    EXPECT_EQ(controller.GamePlayCounter(), 0);
    // Two plays against one game over, so counters that were mixed up or shared would show.
    controller.IncrementGamePlayCounter();
    controller.IncrementGamePlayCounter();
    controller.IncrementGameOverCounter();
    EXPECT_EQ(controller.GamePlayCounter(), 2);
    EXPECT_EQ(controller.GameOverCounter(), 1);
    controller.ResetGameCounters();
    EXPECT_EQ(controller.GamePlayCounter(), 0);
    EXPECT_EQ(controller.GameOverCounter(), 0);
}

class GameControllerShakeTest : public GameControllerTest {
protected:
    // The base constructor has already run, so the engine is ready. The camera exists before the
    // test starts a controller or a shake.
    GameControllerShakeTest() { camera = &makeCamera(); }

    Camera& makeCamera()
    {
        SceneObject& object = engine.scene().createObject("Main Camera");
        object.transform().setPosition(Start);
        return object.addComponent<Camera>();
    }

    // Away from the origin on purpose of the checks: a shake that put the camera back at zero
    // instead of where it began would fail.
    static constexpr Vector3 Start{0.0f, -3.0f, -10.0f};
    Camera* camera = nullptr;
};

TEST_F(GameControllerShakeTest, OneShakeAtATimeAndANewOneAfterItEnds)
{
    GameController& controller = startGameController();
    controller.ShakeCamera(0.5f, 0.3f, 10, 90.0f);
    EXPECT_TRUE(controller.ShakingCamera());
    // A few frames, to look at the camera while the shake is still running.
    frames(3);
    EXPECT_NE(camera->transform().position(), Start);
    controller.ShakeCamera(0.5f, 0.3f, 10, 90.0f);
    // The second request during a running shake is dropped, so there is still one tween and not
    // two moving the same camera.
    EXPECT_EQ(tweens.playingCount(), 1u);

    frames(40);  // past the half second
    EXPECT_FALSE(controller.ShakingCamera());
    EXPECT_EQ(tweens.playingCount(), 0u);
    // An exact comparison: the camera must return to its start with no remaining offset.
    EXPECT_EQ(camera->transform().position(), Start);

    controller.ShakeCamera(0.5f, 0.3f, 10, 90.0f);
    EXPECT_TRUE(controller.ShakingCamera());
    EXPECT_EQ(tweens.playingCount(), 1u);
}

TEST_F(GameControllerShakeTest, AShakeWhoseCameraWentAwayDoesNotBlockTheNextOne)
{
    GameController& controller = startGameController();
    controller.ShakeCamera(1.0f, 0.3f, 10, 90.0f);
    // From here the camera pointer must not be used until makeCamera gives it a new object. The
    // frame after it lets the engine deal with the destroyed camera.
    camera->sceneObject().destroy();
    frames(1);
    controller.ShakeCamera(1.0f, 0.3f, 10, 90.0f);
    EXPECT_FALSE(controller.ShakingCamera()) << "no camera to shake";

    camera = &makeCamera();
    // Works only if the controller looks for a camera again and has let go of the interrupted
    // shake. A count of one also shows that the old tween is no longer playing.
    controller.ShakeCamera(1.0f, 0.3f, 10, 90.0f);
    EXPECT_TRUE(controller.ShakingCamera());
    EXPECT_EQ(tweens.playingCount(), 1u);
}

TEST_F(GameControllerTest, OneInstanceSurvivesSceneLoadsAndPublishesTheSavedValues)
{
    GameController& first = startGameController();
    EXPECT_EQ(GameController::Instance, &first);
    EXPECT_TRUE(first.sceneObject().survivesSceneLoad());
    GameController& second = startGameController();
    // The newcomer is the one that gives way, so Instance and references to the first controller
    // stay valid.
    EXPECT_TRUE(second.sceneObject().isDestroyed());
    EXPECT_EQ(GameController::Instance, &first);

    // Written straight into the record without a save, so the snapshot below must take its numbers
    // from memory and not from the file.
    record().Coin = 1250;
    record().Score = 33;
    record().Level = 4;
    const auto state = engine.state().snapshot();
    EXPECT_EQ(state["coin"], 1250);
    EXPECT_EQ(state["score"], 33);
    EXPECT_EQ(state["level"], 4);
}

}  // namespace

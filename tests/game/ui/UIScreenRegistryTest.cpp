#include "tests/game/ui/ScreenFixture.h"

#include "engine/core/Log.h"
#include "game/ui/UIIAPShop.h"
#include "game/ui/UIScreenRegistry.h"
#include "game/ui/UIRateGame.h"
#include "game/ui/UIShop.h"
#include "game/ui/UITutorial.h"
#include "tests/game/ui/UITestScreen.h"

#include <algorithm>

namespace {

using UITestShop = UITestScreen<UIController::UIType::Shop>;

class UIScreenRegistryTest : public ScreenTest {
protected:
    // The game's screens but those left out, and more, in drawing order.
    void registerScreens(std::vector<UIScreenRegistry::Build> more, std::vector<UIScreenRegistry::Build> leftOut = {})
    {
        screens.clear();
        for (const UIScreenRegistry::Build build : UIScreenRegistry::Screens())
            if (std::find(leftOut.begin(), leftOut.end(), build) == leftOut.end())
                screens.push_back(build);
        screens.insert(screens.end(), more.begin(), more.end());
        Engine::registerScene(GameScene::Name, [this](Scene& scene) { GameScene::buildWithScreens(scene, screens); });
    }
    // Its content in the middle at full size.
    bool shows(UIType type)
    {
        const RectTransform& content = *ui().screen(type)->Animator()->content();
        return content.anchoredPosition() == Vector2::zero() && content.localScale() == Vector3::one();
    }

    bool backgroundShows() { return ui().UIBackgroundRect()->anchoredPosition().y == 0.0f; }

    std::vector<UIScreenRegistry::Build> screens;
};

TEST_F(UIScreenRegistryTest, EveryRegisteredScreenStandsUnderItsType)
{
    load();
    for (const UIType type : {UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Shop,
                              UIType::IAPShop, UIType::Mission, UIType::Pause, UIType::GameContinue, UIType::GameOver,
                              UIType::Tutorial, UIType::RateGame, UIType::Confirm, UIType::Info}) {
        const UIScreen* screen = ui().screen(type);
        ASSERT_NE(screen, nullptr) << UIController::TypeName(type);
        EXPECT_EQ(screen->Type(), type);
        EXPECT_EQ(screen->sceneObject().name(), std::string("UI") + UIController::TypeName(type));
    }
    EXPECT_EQ(ui().screen<UIPause>(), ui().screen(UIType::Pause));
}

// A request for a type the game has no screen for is refused like one from the wrong screen.
TEST_F(UIScreenRegistryTest, ARequestForAMissingScreenLogsAndChangesNothing)
{
    registerScreens({}, {&UIShop::Build});
    load();
    frames(20);
    ui().DisplayUIShop();
    frames(20);
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    EXPECT_EQ(count(debugLog(), UIController::DisplayNotImplemented), 1);
    EXPECT_TRUE(shows(UIType::MainMenu));
}

// A new screen is its own files (here UITestScreen.h) and one line in the registry: the requests,
// the back key, its button and the dialogs work with it as with the game's own.
TEST_F(UIScreenRegistryTest, ANewScreenIsItsFilesAndOneRegistryLine)
{
    registerScreens({&UITestShop::Build}, {&UIShop::Build, &UIIAPShop::Build});
    load();
    UITestShop* shop = ui().screen<UITestShop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shows(UIType::Shop)) << "hidden at launch like every screen but the first";

    ui().DisplayUIShop();
    frames(20);
    EXPECT_EQ(stack(), (Stack{"Display", "Shop"}));
    EXPECT_EQ(shop->displays(), 1);
    EXPECT_TRUE(shows(UIType::Shop));
    EXPECT_FALSE(shows(UIType::MainMenu)) << "the menu made way";

    ui().screen<UIConfirm>()->ResetGame();
    EXPECT_EQ(stack(), (Stack{"Display", "Shop", "Confirm"})) << "a confirm may open over the shop";
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "Shop"}));

    const std::string before = debugLog();
    ui().DisplayUIIAPShop();
    EXPECT_EQ(stack(), (Stack{"Display", "Shop"})) << "the purchases screen is not there";
    EXPECT_EQ(count(debugLog(), UIController::DisplayNotImplemented),
              count(before, UIController::DisplayNotImplemented) + 1);

    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    ui().DisplayUIShop();
    press(UITestShop::BackButton().c_str());
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    EXPECT_EQ(shop->displays(), 2);
}

// A type's rows hold for any screen of it (stand-ins here, in place of the game's own): where its
// requests act and what the back key does on it.
TEST_F(UIScreenRegistryTest, TheScreensStillToComeFindTheirRulesWaiting)
{
    // Stand-ins for the coin packs, the tutorial and the rating prompt, which come whenever they are
    // asked for.
    registerScreens({&UITestScreen<UIType::IAPShop>::Build, &UITestScreen<UIType::Tutorial>::Build,
                     &UITestScreen<UIType::RateGame>::Build},
                    {&UIIAPShop::Build, &UITutorial::Build, &UIRateGame::Build});
    load();
    frames(20);
    ui().DisplayUIMission();
    EXPECT_EQ(stack(), (Stack{"Display", "Mission"}));
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));

    ui().DisplayUIShop();
    ui().DisplayUIIAPShop();
    EXPECT_EQ(stack(), (Stack{"Display", "IAPShop"}));
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "Shop"})) << "back from the purchases goes to the shop";
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));

    // The rating prompt is a pop-up left through its own buttons.
    ui().DisplayUIRateGame();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu", "RateGame"}));
    EXPECT_TRUE(backgroundShows());
    back();
    ui().UIBackground();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu", "RateGame"}));
    ui().UIHide();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"}));
    EXPECT_FALSE(backgroundShows()) << "over a full screen it takes the background along";

    ui().DisplayUITutorial();
    EXPECT_EQ(stack(), (Stack{"Display", "MainMenu"})) << "the tutorial opens only over a run";
    play();
    ui().DisplayUITutorial();
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "Tutorial"}));
    back();
    EXPECT_EQ(stack(), (Stack{"Display", "Game", "Tutorial"}));
    ui().UIHide();
    EXPECT_EQ(stack(), (Stack{"Display", "Game"}));
}

TEST_F(UIScreenRegistryTest, ASecondScreenOfATypeIsLeftOutWithAnError)
{
    Log::reset();
    registerScreens({&UITestShop::Build, &UITestShop::Build}, {&UIShop::Build});
    load();
    std::vector<UITestShop*> shops;
    engine.scene().findObjectsOfType(shops, true);
    ASSERT_EQ(shops.size(), 2u);
    EXPECT_EQ(ui().screen(UIType::Shop), shops.front());
    const auto& lines = Log::recentLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error: A second screen of type Shop was left out."), 1);
}

}  // namespace

#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScreens.h"
#include "game/services/AgeGatedServices.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AttributionController.h"
#include "game/services/PrivacyScreens.h"
#include "game/services/SceneObjectDisabledOnUnderAge.h"
#include "game/services/UIPrivacyController.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/SaveGameController.h"
#include "game/state/SaveGameFile.h"
#include "game/ui/UIController.h"
#include "game/ui/UIPrivacyForm.h"
#include "game/ui/UIScreenBuilder.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/files/TempFolder.h"

#include <fstream>
#include <string>
#include <vector>

// What the age gate asks of the screens and starts of the services, in the order it asked.
class GateCalls : public PrivacyScreens, public AgeGatedServices {
public:
    void UpdateGameUI() override { calls.push_back("UpdateGameUI"); }
    void DisplayFirstUI() override { calls.push_back("DisplayFirstUI"); }
    void GuardTaps(float) override { calls.push_back("GuardTaps"); }
    void SetupAdNetwork() override { calls.push_back("SetupAdNetwork"); }
    void CustomBannerPrivacyCheck() override { calls.push_back("CustomBannerPrivacyCheck"); }
    void SetupPurchases() override { calls.push_back("SetupPurchases"); }

    std::vector<std::string> calls;
};

// The age gate on its real form, over a UI controller without screens, beside the save record,
// analytics, attribution and an object kept from players under 13; the gate's calls recorded.
// The deployment is a publish build unless a test says otherwise; the clock is simulated.
class PrivacyTest : public EngineTest {
protected:
    using AgeRangeType = UIPrivacyController::AgeRangeType;
    using Layout = UIPrivacyController::Layout;

    PrivacyTest()
    {
        Input::reset();
        Application::reset();
        Application::setLinksEnabled(false);
        DateTime::useSimulatedClock(DateTime(2025, 1, 1, 12, 0, 0));
        useBuild("PublishBuild");
        engine.addModule(events);
        Engine::registerScene("Privacy", [this](Scene& scene) { build(scene); });
    }
    ~PrivacyTest() override
    {
        engine.scene().destroyAll();
        engine.removeModule(events);
        DeploymentSettings::reset();
        DateTime::useSystemClock();
        Application::reset();
        Input::reset();
    }

    void useBuild(const std::string& build)
    {
        std::ofstream(data.file("deployment.json"))
            << R"({"buildType": ")" << build << R"(", "links": {"privacyPolicy": "https://privacy.example/policy"}})";
        DeploymentSettings::load(data.file("deployment.json"));
    }
    // A save file whose record holds the range (by its number).
    void saveRange(int range)
    {
        SaveGameData record;
        record.Version = Application::version();
        record.AgeRangeType = range;
        std::ofstream(data.file("GameData.dat")) << SaveGameFile::Write(record);
    }
    // The window the layout follows.
    static void window(int width, int height)
    {
        Application::Screen screen;
        screen.width = screen.windowWidth = width;
        screen.height = screen.windowHeight = height;
        screen.view = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
        Application::setScreen(screen);
    }
    // Builds the scene and runs its first frame, where the gate decides or asks.
    void load()
    {
        engine.loadScene("Privacy");
        frames(1);
    }

    UIPrivacyController& gate() { return *UIPrivacyController::Instance; }
    const Layout& form() { return gate().FormLayout(); }
    SaveGameData& record() { return SaveGameController::Instance->SaveGameData(); }

    // The player's steps on the layout in use: a month picked, a field typed into and left.
    void pickMonth(int month)
    {
        Dropdown& dropdown = *form().monthDropdown;
        dropdown.show();
        dropdown.items()[static_cast<size_t>(month - 1)]->getComponent<Button>()->click();
    }
    static void enter(InputField& field, const std::string& text)
    {
        field.onSelect();
        field.setText(text);
        field.onDeselect();
    }
    void day(const std::string& text) { enter(*form().dayInputField, text); }
    void year(const std::string& text) { enter(*form().yearInputField, text); }
    bool submitEnabled() { return form().submitButton->interactable(); }

    TempFolder data;
    EventSystem events;
    GateCalls calls;
    SceneObject* marked = nullptr;

private:
    void build(Scene& scene)
    {
        scene.createObject("Save Game Controller").addComponent<SaveGameController>();
        scene.createObject("Analytics Controller").addComponent<AnalyticsController>();
        scene.createObject("Attribution Controller").addComponent<AttributionController>();
        marked = &scene.createObject("Not For Children");
        marked->addComponent<SceneObjectDisabledOnUnderAge>();
        UIController& ui = GameScreens::build(scene, {});
        RectTransform& canvas = ui.getComponentInChildren<Canvas>(true)->rectTransform();
        const UIPrivacyForm::Layouts layouts = UIPrivacyForm::Build(UIScreenBuilder(canvas, ui));
        UIPrivacyController::SceneSettings settings;
        settings.portrait = layouts.portrait;
        settings.landscape = layouts.landscape;
        settings.screens = &calls;
        settings.services = &calls;
        layouts.rootObject->addComponent<UIPrivacyController>(settings);
    }
};

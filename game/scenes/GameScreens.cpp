/*
 * Builds the UI controller, its canvas and each screen of a registry, and separately the age gate.
 * The order follows from what each step needs: the canvas holds the dimmer and the tap guard, the
 * controller takes those two in its settings, the screen builder needs the controller, and each
 * built screen goes straight into RegisterScreen. The autoplay buttons are looked up by name last,
 * once the screens exist. buildAgeGate finds the canvas again through the controller, so it needs
 * one that build() returned.
 */
#include "game/scenes/GameScreens.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/services/UIPrivacyController.h"
#include "game/ui/UIAnimator.h"
#include "game/ui/UIAutoplay.h"
#include "game/ui/UIRateGame.h"
#include "game/ui/UITutorial.h"
#include "game/ui/UIConfirm.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGameContinue.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMarketingController.h"
#include "game/ui/UIPrivacyForm.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/UIStyle.h"
#include "game/world/Autoplay.h"

namespace {

// Null when no object has the name or the object has no Button, which can happen with a registry
// that leaves out some screens.
Button* buttonNamed(const Scene& scene, const char* name)
{
    SceneObject* object = scene.find(name, true);
    return object ? object->getComponent<Button>() : nullptr;
}

}  // namespace

UIController& GameScreens::build(Scene& scene, std::span<const UIScreenRegistry::Build> screens)
{
    SceneObject& root = scene.createObject("UI Controller");
    SceneObject& canvasObject = UIBuilder::createCanvas(scene, UIController::CanvasName, 0, UIStyle::Look);
    canvasObject.transform().setParent(&root.transform(), false);
    RectTransform& canvas = *canvasObject.getComponent<RectTransform>();

    // The shared background: a dimmer over everything beneath a pop-up; tapping it is "back".
    Image& dimmer = UIBuilder::createImage(UIController::BackgroundName, canvas, UIStyle::Dimmer);
    UIBuilder::stretch(dimmer.rectTransform());
    // Stretched first and then shifted down, so the dimmer keeps the size of the canvas but starts
    // out of sight, with its button unusable.
    dimmer.rectTransform().setAnchoredPosition({0.0f, -UIAnimator::OffScreenDistance});
    Button& background = dimmer.sceneObject().addComponent<Button>();
    background.setInteractable(false);

    // Over all the screens: it swallows the taps while they are guarded.
    Image& guard = UIBuilder::createImage(UIController::TapGuardName, canvas, Color::clear());
    UIBuilder::stretch(guard.rectTransform());
    guard.sceneObject().setActive(false);

    // The controller before the screens: its onCreate runs first and their animators read it.
    UIController::SceneSettings settings;
    settings.uiBackgroundObject = &dimmer.sceneObject();
    settings.tapGuardObject = &guard.sceneObject();
    settings.firstUI = UIController::FirstUIType::MainMenu;
    UIController& controller = root.addComponent<UIController>(settings);
    UIScreenBuilder builder(canvas, controller);
    for (const UIScreenRegistry::Build buildScreen : screens)
        controller.RegisterScreen(buildScreen(builder));
    // On the menu, which the screens built.
    UIMarketingController::Build(builder);
    // Bound only now, because the request goes through the builder, the builder needs the
    // controller, and the controller's settings needed the dimmer.
    builder.request(background, &UIController::UIBackground);

    // The lookups find only what the screens above have built, and a button that is not found goes
    // in as null. The values are positional, so their order must stay that of the fields of
    // Buttons.
    if (Autoplay::enabled())
        root.addComponent<UIAutoplay>(UIAutoplay::Buttons{buttonNamed(scene, UIMainMenu::PlayButton),
                                                          buttonNamed(scene, UIGameContinue::NoButton),
                                                          buttonNamed(scene, UIGameOver::PlayAgainButton),
                                                          buttonNamed(scene, UIConfirm::NoButton),
                                                          buttonNamed(scene, UITutorial::CloseButton),
                                                          buttonNamed(scene, UIRateGame::LaterButton)});
    return controller;
}

UIPrivacyController& GameScreens::buildAgeGate(UIController& ui, AgeGatedServices* services)
{
    // The canvas of this controller, not one that a previous scene left standing.
    RectTransform& canvas = ui.getComponentInChildren<Canvas>(true)->rectTransform();
    const UIPrivacyForm::Layouts form = UIPrivacyForm::Build(UIScreenBuilder(canvas, ui));
    UIPrivacyController::SceneSettings settings;
    settings.portrait = form.portrait;
    settings.landscape = form.landscape;
    settings.screens = &ui;
    settings.services = services;
    // The gate is a component of the form's own root object, so the two live and go together.
    return form.rootObject->addComponent<UIPrivacyController>(settings);
}

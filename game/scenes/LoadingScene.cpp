/*
 * Sets up a camera for the background colour, a canvas with the logo, and a LoadSceneController
 * that is given the logo and the name of the scene to load. The logo is one tree under the emblem,
 * so the single Image that buildLogo returns stands for all of it. The controller comes last
 * because its settings need the finished logo.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/scenes/GameScene.h"
#include "game/state/LoadSceneController.h"
#include "game/ui/UIStyle.h"

namespace {

// The wordmark, in canvas units of the portrait reference resolution: a rounded amber emblem with
// a "V" cut into it, the name beneath in bold, and a short amber rule under the name.
constexpr Vector2 EmblemSize{300.0f, 300.0f};
constexpr float EmblemRadius = 72.0f;
constexpr float EmblemY = 150.0f;
constexpr float MonogramSize = 230.0f;
constexpr float NameSize = 124.0f;
constexpr float NameY = -120.0f;
constexpr Vector2 RuleSize{150.0f, 12.0f};
constexpr float RuleY = -235.0f;

Image& buildLogo(RectTransform& canvas)
{
    Image& emblem = UIBuilder::createImage(LoadingScene::LogoName, canvas, UIStyle::Primary, EmblemRadius);
    UIBuilder::place(emblem.rectTransform(), {0.5f, 0.5f}, EmblemSize, {0.0f, EmblemY});
    Text& monogram = UIBuilder::createText("Monogram", emblem.rectTransform(), "V", MonogramSize, UIStyle::TextDark, true);
    UIBuilder::stretch(monogram.rectTransform());
    monogram.setAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);

    Text& name = UIBuilder::createText("Name", emblem.rectTransform(), "Venmark", NameSize, UIStyle::TextLight, true);
    // NameY counts from the middle of the canvas, but the name hangs on the emblem, so the
    // emblem's own offset comes off: -120 - 150 = -270.
    UIBuilder::place(name.rectTransform(), {0.5f, 0.5f}, {900.0f, 170.0f}, {0.0f, NameY - EmblemY});
    name.setAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);

    // Half the height as corner radius gives the bar round ends. Its offset is converted like that
    // of the name: -235 - 150 = -385.
    Image& rule = UIBuilder::createImage("Rule", emblem.rectTransform(), UIStyle::Primary, RuleSize.y * 0.5f);
    UIBuilder::place(rule.rectTransform(), {0.5f, 0.5f}, RuleSize, {0.0f, RuleY - EmblemY});
    return emblem;
}

}  // namespace

void LoadingScene::build(Scene& scene)
{
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>().setBackgroundColor(UIStyle::Background);

    SceneObject& canvas = UIBuilder::createCanvas(scene, "Loading Canvas", 0, UIStyle::Look);
    Image& logo = buildLogo(*canvas.getComponent<RectTransform>());

    LoadSceneController::SceneSettings settings;
    settings.venmarkLogoImage = &logo;
    // Must be a name that SceneCatalog registers, which is why both use the same constant.
    settings.sceneToLoad = GameScene::Name;
    scene.createObject("Load Scene Controller").addComponent<LoadSceneController>(settings);
}

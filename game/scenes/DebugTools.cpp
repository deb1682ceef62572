#include "game/scenes/DebugTools.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/DebugController.h"
#include "game/debug/DebugException.h"
#include "game/debug/DebugFPS.h"
#include "game/debug/DebugFile.h"
#include "game/debug/DebugScreen.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIStyle.h"

namespace {

// The overlays' sizes (a type of 4.5 to 6 units) are made for a small reference canvas: on a
// 450-pixel-wide phone a unit is 2.5 pixels.
constexpr Vector2 DebugCanvasResolution{180.0f, 320.0f};
constexpr float DebugCanvasMatch = 0.5f;

// The debug canvas scales as the game's does, so one of its units is always this many of the
// game canvas's, at every screen shape.
constexpr float GameUnitsPerDebugUnit = UIStyle::ReferenceResolution.x / DebugCanvasResolution.x;
static_assert(UIStyle::ReferenceResolution.y / DebugCanvasResolution.y == GameUnitsPerDebugUnit &&
              UIStyle::MatchWidthOrHeight == DebugCanvasMatch);
// The overlays keep between the HUD's top band and its mission line, with a little room.
constexpr float HudClearance = 2.0f;
constexpr float TopInset = UIGame::TopReach / GameUnitsPerDebugUnit + HudClearance;
constexpr float BottomInset = UIGame::BottomReach / GameUnitsPerDebugUnit + HudClearance;

}  // namespace

SceneObject& DebugTools::build(Scene& scene, bool overlaysShown)
{
    SceneObject& debug = scene.createObject(ObjectName);
    debug.addComponent<DebugFile>();
    SceneObject& canvasObject = scene.createObject("Debug Canvas", &debug.transform());
    canvasObject.addComponent<RectTransform>();
    CanvasScaler& scaler = canvasObject.addComponent<CanvasScaler>();
    scaler.setReferenceResolution(DebugCanvasResolution);
    scaler.setMatchWidthOrHeight(DebugCanvasMatch);
    canvasObject.addComponent<Canvas>().setSortOrder(CanvasSortOrder);
    SceneObject& root = scene.createObject("Debug Root", &canvasObject.transform());
    root.addComponent<RectTransform>();

    DebugController::SceneSettings controller;
    controller.debugGO = &root;
    controller.overlaysShown = overlaysShown;
    controller.topInset = TopInset;
    controller.bottomInset = BottomInset;
    debug.addComponent<DebugController>(controller);

    DebugScreen::SceneSettings screen;
    screen.anchor = DebugController::AnchorType::BottomLeft;
    debug.addComponent<DebugScreen>(screen);
    DebugFPS::SceneSettings fps;
    fps.anchor = DebugController::AnchorType::BottomLeft;
    fps.gpuModel = true;
    fps.gpuApi = true;
    fps.ramSize = true;
    fps.screenData = true;
    debug.addComponent<DebugFPS>(fps);
    debug.addComponent<DebugException>();
    return debug;
}

#include "game/scenes/GameScene.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/AudioController.h"
#include "game/progress/MissionAsset.h"
#include "game/progress/MissionController.h"
#include "game/progress/ShopItemAsset.h"
#include "game/scenes/DebugTools.h"
#include "game/scenes/GameScreens.h"
#include "game/scenes/JoystickBuilder.h"
#include "game/scenes/ServicesBuilder.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AttributionController.h"
#include "game/state/AssetController.h"
#include "game/state/DeploymentSettings.h"
#include "game/state/GameController.h"
#include "game/state/SaveGameController.h"
#include "game/ui/UIController.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIMission.h"
#include "game/ui/UIOptions.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIViewCoin.h"
#include "game/ui/UIViewScore.h"
#include "game/world/Autoplay.h"
#include "game/world/BreakablePlatform.h"
#include "game/world/CameraFollow.h"
#include "game/world/Enemy.h"
#include "game/world/FairnessController.h"
#include "game/world/GameCoin.h"
#include "game/world/ParticleBurst.h"
#include "game/world/Platform.h"
#include "game/world/PlatformWall.h"
#include "game/world/PlayerController.h"
#include "game/world/PlayerLook.h"
#include "game/world/ShaftLook.h"
#include "game/world/PlayerTrigger.h"
#include "game/world/PoolController.h"
#include "game/world/ShaftBackdrop.h"
#include "game/world/UIText.h"
#include "game/world/UITextMiscAnimateAndPool.h"
#include "game/world/WorldController.h"

namespace {

// --- geometry (world units) ------------------------------------------------------------------

constexpr float ShaftWidth = Platform::ShaftWidth;
// Half the view height: the 5-unit shaft fills the width of a 9:16 portrait screen. Narrower
// screens see more of the shaft's height, never less of its width; wider ones see a strip of the
// walls beside it.
constexpr float CameraOrthographicSize = 2.5f * 16.0f / 9.0f;
constexpr float TallestViewHalfHeight = ShaftWidth * 0.5f / UIStyle::NarrowestAspect;
constexpr float CameraZ = -10.0f;
// Side walls: thick solid slabs just outside the view, riding with the camera so the shaft never ends.
constexpr float SideWallThickness = 1.0f;
constexpr float SideWallHeight = 14.0f;
// The bright strip drawn along the inside of each side wall.
constexpr float WallStripWidth = 0.08f;
// A piece: a bar this tall; its trigger reaches a little above the solid top so a landing body
// overlaps it while it rests on the bar.
constexpr float PieceHeight = 0.3f;
constexpr float PieceTriggerExtra = 0.02f;
constexpr float PieceCornerRadius = 0.07f;
// A middle wall at its authored scale (9, 0.03) under the platform's (5, 1): 0.12 wide, standing
// 2.4 tall on its row (from the bottom of the bars upward).
constexpr float MiddleWallWidth = 0.12f;
constexpr float MiddleWallHeight = 2.4f;
constexpr float MiddleWallScaleX = ShaftWidth * 9.0f;
constexpr float MiddleWallScaleY = 0.03f;
// Player: a 0.6 square at the grown scale 0.75 (0.45 world units). The side triggers sit inside
// its lower corners and reach 0.04 units below its bottom, so both sides register a piece no later
// than the body does.
constexpr float PlayerSize = PlayerLook::BodySize;
constexpr Vector3 PlayerStart{0.0f, 0.5f, 0.0f};
constexpr Vector2 SideTriggerSize{0.1f, 0.16f};
constexpr float SideTriggerX = 0.24f;
constexpr float SideTriggerY = -0.273f;
// With a mass of 1 the jump impulse leaves at 5 units/s and peaks about 1.3 units up under plain
// gravity, and the slam impulse falls at the speed limit of 10 at once.
constexpr float PlayerMass = 1.0f;
constexpr float PlayerGravityScale = 1.0f;
// Trigger sizes of an enemy and a coin. Every collider keeps the physics defaults: no friction and
// no bounce, so walking speeds are set exactly and nothing springs off a bar.
constexpr float EnemyRadius = 0.2f;
constexpr float CoinRadius = 0.17f;
constexpr float EnemyMass = 0.5f;
// Objects made up front per pool; every pool may grow. A refilled shaft has six platforms, one or two
// more in the moment a pattern lands; coins and enemies ride on the pieces of those; a few texts
// and bursts overlap at most.
constexpr int TextPoolSize = 8;
constexpr int UICoinPoolSize = 4;
constexpr int PlatformPoolSize = 8;
constexpr int ParticleBurstPoolSize = 4;
constexpr int GameCoinPoolSize = 10;
constexpr int EnemyPoolSize = 4;
// The joystick: its centre this far above the bottom of the HUD (canvas units), clear of the
// debug readout in the corner below; the game shows through it.
constexpr float JoystickBottom = 560.0f;
constexpr float JoystickOpacity = 0.7f;
// A run below this score counts as a poor one for the fairness modifier: a new player's short runs
// push it up.
constexpr int FairnessTargetScore = 10;
// The floating texts' canvas: 12 units come out at about 30 pixels on a 450-pixel-wide screen.
constexpr Vector2 FloatingTextResolution{180.0f, 320.0f};

// --- palette -----------------------------------------------------------------------------------

constexpr Color MiddleWallColor = Color::fromBytes(0x8A, 0x93, 0xD0);
constexpr Color CoinGold = Color::fromBytes(0xFF, 0xC8, 0x2E);
constexpr Color CoinRim = Color::fromBytes(0xC8, 0x8A, 0x10);
constexpr Color CoinShine = Color::fromBytes(0xFF, 0xEB, 0x9C);
constexpr Color EnemyRed = Color::fromBytes(0xE6, 0x39, 0x46);
constexpr Color EnemySpike = Color::fromBytes(0x8E, 0x14, 0x22);
constexpr Color Eye = PlayerLook::EyeColor;
constexpr Color Pupil = PlayerLook::PupilColor;
constexpr Color BurstColor = Color::fromBytes(0xE8, 0xF1, 0xFF);
constexpr Color PieceBurstColor = Color::fromBytes(0xFF, 0xC9, 0x8A);

// The backdrop's brick rows: their height (with the mortar gap) and the bricks' length.
constexpr float BrickRow = 0.9f;
constexpr float BrickLength = 1.3f;
constexpr float Mortar = 0.1f;

// Draw order: walls and pieces, then coins and enemies, then the player and its effects.
enum SortingOrder { BrickOrder = -10, BackOrder = 0, PieceOrder = 10, ItemOrder = 20, PlayerOrder = 30, EffectOrder = 40 };

// --- helpers -----------------------------------------------------------------------------------

SceneObject& child(SceneObject& parent, const char* name, Vector3 localPosition = {}, const char* tag = nullptr)
{
    SceneObject& object = parent.scene().createObject(name, &parent.transform());
    object.transform().setLocalPosition(localPosition);
    if (tag)
        object.setTag(tag);
    return object;
}

SpriteRenderer& shape(SceneObject& object, SpriteRenderer::Shape kind, Vector2 size, Color color, int order)
{
    auto& renderer = object.addComponent<SpriteRenderer>();
    renderer.setShape(kind);
    renderer.setSize(size);
    renderer.setColor(color);
    renderer.setSortingOrder(order);
    return renderer;
}

BoxCollider2D& box(SceneObject& object, Vector2 size, Vector2 offset, bool trigger)
{
    auto& collider = object.addComponent<BoxCollider2D>();
    collider.setSize(size);
    collider.setOffset(offset);
    collider.setTrigger(trigger);
    return collider;
}

// Two eyes looking the way the face looks; brows make them angry.
void eyes(SceneObject& face, float spacing, float size, float y, bool angry, int order)
{
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& eye = child(face, PlayerLook::EyeNames[side < 0 ? 0 : 1], {side * spacing, y, 0.0f});
        shape(eye, SpriteRenderer::Shape::Circle, {size, size}, Eye, order);
        SceneObject& pupil = child(eye, "Pupil", {0.0f, -size * PlayerLook::PupilDrop, 0.0f});
        const float pupilSize = size * PlayerLook::PupilScale;
        shape(pupil, SpriteRenderer::Shape::Circle, {pupilSize, pupilSize}, Pupil, order + 1);
        if (angry) {
            SceneObject& brow = child(eye, "Brow", {side * -size * 0.05f, size * 0.55f, 0.0f});
            brow.transform().setLocalRotation(side * -22.0f);
            shape(brow, SpriteRenderer::Shape::Rectangle, {size * 1.1f, size * 0.28f}, Pupil, order + 2);
        }
    }
}

// --- the pieces of a platform --------------------------------------------------------------------

// Hairline cracks and a light top edge make a piece read as breakable. They sink with the bar and
// are clipped by its slot like the bar itself.
void cracks(SceneObject& bar)
{
    struct Crack {
        float x, y, angle, length;
    };
    // Positions along the bar (-0.5 .. 0.5) and up its height (world units), lengths in world units.
    static constexpr Crack lines[] = {
        {-0.22f, 0.03f, 62.0f, 0.16f}, {-0.19f, -0.05f, -48.0f, 0.12f}, {0.18f, 0.02f, -58.0f, 0.17f},
        {0.215f, -0.06f, 40.0f, 0.1f},  {0.02f, 0.07f, 80.0f, 0.08f},
    };
    for (const Crack& c : lines) {
        SceneObject& line = child(bar, "Crack", {c.x, c.y, 0.0f});
        line.transform().setLocalRotation(c.angle);
        auto& r = shape(line, SpriteRenderer::Shape::Rectangle, {c.length, 0.022f}, ShaftLook::PieceEdge, PieceOrder + 1);
        r.setMaskInteraction(Renderer::MaskInteraction::ClippedWhileMasked);
    }
    SceneObject& shine = child(bar, "Shine", {0.0f, PieceHeight * 0.3f, 0.0f});
    auto& r = shape(shine, SpriteRenderer::Shape::RoundedRectangle, {0.92f, 0.045f}, Color(1.0f, 1.0f, 1.0f, 0.35f), PieceOrder + 1);
    r.setCornerRadius(0.02f);
    r.setMaskInteraction(Renderer::MaskInteraction::ClippedWhileMasked);
}

BreakablePlatform& breakablePiece(SceneObject& platform, const char* name, float side, ParticleSystem& burst)
{
    // The piece's own x runs over its length: 0 to 1 for the left piece, -1 to 0 for the right one.
    const Vector2 centre{0.5f * side, 0.0f};
    SceneObject& piece = child(platform, name, {}, "Breakable");
    box(piece, {1.0f, PieceHeight + 2.0f * PieceTriggerExtra}, centre, true);
    auto& mask = piece.addComponent<SpriteMask>();
    // The broken bar shows only in its own slot: it sinks out of it while it fades.
    mask.setSize({1.0f, PieceHeight});
    mask.setOffset(centre);
    SceneObject& ground = child(piece, "Ground", {}, "Platform");
    auto& solid = box(ground, {1.0f, PieceHeight}, centre, false);
    SceneObject& brokenEffect = child(piece, "Broken Effect");
    SceneObject& bar = child(brokenEffect, "Bar", {centre.x, centre.y, 0.0f});
    auto& look = shape(bar, SpriteRenderer::Shape::RoundedRectangle, {1.0f, PieceHeight}, ShaftLook::Piece, PieceOrder);
    look.setCornerRadius(PieceCornerRadius);
    look.setOutline(ShaftLook::PieceEdge, 0.035f);
    look.setMaskInteraction(Renderer::MaskInteraction::ClippedWhileMasked);
    cracks(bar);
    return piece.addComponent<BreakablePlatform>(BreakablePlatform::Parts{&solid, &brokenEffect.transform(), &burst});
}

PlatformWall& middleWall(SceneObject& platform, const char* name)
{
    SceneObject& wall = child(platform, name, {}, "Wall");
    wall.transform().setLocalScale({9.0f, MiddleWallScaleY, 1.0f});
    // Sizes below are before the wall's scale, so they are divided by it.
    const Vector2 size{MiddleWallWidth / MiddleWallScaleX, MiddleWallHeight / MiddleWallScaleY};
    const Vector2 centre{0.0f, (MiddleWallHeight * 0.5f - PieceHeight * 0.5f) / MiddleWallScaleY};
    box(wall, size, centre, false);
    SceneObject& look = child(wall, "Shape", {centre.x, centre.y, 0.0f});
    auto& renderer = shape(look, SpriteRenderer::Shape::RoundedRectangle, size, MiddleWallColor, PieceOrder);
    renderer.setCornerRadius(0.05f);
    return wall.addComponent<PlatformWall>();
}

// A quick puff: round chips thrown out in every direction, falling a little and gone within the
// 0.5 s a burst lives.
ParticleSystem& burstEffect(SceneObject& object, Color color, int count)
{
    auto& particles = object.addComponent<ParticleSystem>(count);
    ParticleSystem::Settings& s = particles.settings();
    s.count = count;
    s.minSpeed = 1.5f;
    s.maxSpeed = 4.0f;
    s.lifetime = 0.45f;
    s.startSize = 0.14f;
    s.endSize = 0.03f;
    s.startColor = color;
    s.gravity = {0.0f, -6.0f};
    particles.setSortingOrder(EffectOrder);
    return particles;
}

// --- floating texts ------------------------------------------------------------------------------

Image& panel(SceneObject& object, Color color, float radius)
{
    auto& image = object.addComponent<Image>();
    image.setColor(color);
    image.setCornerRadius(radius);
    image.setRaycastTarget(false);
    return image;
}

// Floating texts have their own canvas: their labels (12 units, "SEC" at 5) are sized for a small
// reference screen, and they draw over the world but under the screens.
Transform& buildFloatingTextCanvas(Scene& scene)
{
    SceneObject& floatingCanvas = scene.createObject("Floating Text Canvas");
    floatingCanvas.addComponent<RectTransform>();
    floatingCanvas.addComponent<Canvas>().setSortOrder(-1);
    auto& floatingScaler = floatingCanvas.addComponent<CanvasScaler>();
    floatingScaler.setReferenceResolution(FloatingTextResolution);
    floatingScaler.setMatchWidthOrHeight(UIStyle::MatchWidthOrHeight);
    // The pooled labels join the canvas only while they show: a hidden one in their look has their
    // faces made with the scene, so the first "+ 2.5 SEC" of a run rasterises nothing.
    Text& look = UIBuilder::createText("Floating Text Look", *floatingCanvas.getComponent<RectTransform>(),
                                       "", static_cast<float>(UIText::FontSize), Color::white(), true);
    look.setPreparedSample(UIText::PreparedSample);
    look.sceneObject().setActive(false);
    return floatingCanvas.transform();
}

// --- scene parts ---------------------------------------------------------------------------------

SceneObject& buildCamera(Scene& scene)
{
    SceneObject& object = scene.createObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().setPosition({0.0f, 0.0f, CameraZ});
    auto& camera = object.addComponent<Camera>();
    camera.setOrthographicSize(CameraOrthographicSize);
    camera.setMinimumViewWidth(ShaftWidth);
    camera.setBackgroundColor(ShaftLook::Brick);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (ShaftWidth + SideWallThickness) * 0.5f;
        SceneObject& wall = child(object, side < 0 ? "Left Wall" : "Right Wall", {x, 0.0f, -CameraZ}, "Wall");
        box(wall, {SideWallThickness, SideWallHeight}, {}, false);
        SceneObject& strip = child(wall, "Strip", {-side * (SideWallThickness + WallStripWidth) * 0.5f, 0.0f, 0.0f});
        shape(strip, SpriteRenderer::Shape::Rectangle, {WallStripWidth, SideWallHeight}, ShaftLook::WallStrip, BackOrder);
    }
    // Brickwork behind the shaft, every other row shifted by half a brick; two rows repeat. Only the
    // mortar is drawn, on the bricks' colour as the background, so the backdrop costs little to fill.
    SceneObject& backdrop = child(object, "Backdrop", {0.0f, 0.0f, -CameraZ});
    const int rows = static_cast<int>(TallestViewHalfHeight * 2.0f / BrickRow) + 4;
    for (int row = 0; row < rows; ++row) {
        const float y = (static_cast<float>(row) - rows * 0.5f) * BrickRow;
        SceneObject& bed = child(backdrop, "Mortar", {0.0f, y + BrickRow * 0.5f, 0.0f});
        shape(bed, SpriteRenderer::Shape::Rectangle, {ShaftWidth, Mortar}, ShaftLook::Mortar, BrickOrder);
        const float shift = (row % 2) * BrickLength * 0.5f;
        for (float x = -ShaftWidth * 0.5f - shift; x < ShaftWidth * 0.5f + BrickLength; x += BrickLength) {
            SceneObject& joint = child(backdrop, "Joint", {x + BrickLength * 0.5f, y, 0.0f});
            shape(joint, SpriteRenderer::Shape::Rectangle, {Mortar, BrickRow}, ShaftLook::Mortar, BrickOrder);
        }
    }
    backdrop.addComponent<ShaftBackdrop>(BrickRow * 2.0f);
    return object;
}

void buildPlayer(SceneObject& player)
{
    player.setTag("Player");
    player.transform().setPosition(PlayerStart);
    player.transform().setLocalScale({PlayerController::GrownScale, PlayerController::GrownScale, 1.0f});
    auto& body = player.addComponent<Rigidbody2D>();
    body.setMass(PlayerMass);
    body.setGravityScale(PlayerGravityScale);
    body.setFreezeRotation(true);
    // The side triggers come before the body's own collider, so on a square landing their overlaps
    // reach the player before the body's contacts do.
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& trigger = child(player, side < 0 ? PlayerController::LeftTriggerName : PlayerController::RightTriggerName,
                                     {side * SideTriggerX, SideTriggerY, 0.0f});
        box(trigger, SideTriggerSize, {}, true);
        trigger.addComponent<PlayerTrigger>();
    }
    box(player, {PlayerSize, PlayerSize}, {}, false);
    SceneObject& look = child(player, "Body");
    auto& skin = shape(look, SpriteRenderer::Shape::RoundedRectangle, {PlayerSize, PlayerSize}, Color::white(), PlayerOrder);
    skin.setCornerRadius(PlayerLook::CornerRadius);
    skin.setOutline(PlayerLook::RimColor, PlayerLook::RimWidth);
    eyes(look, PlayerLook::EyeSpacing, PlayerLook::EyeSize, PlayerLook::EyeY, false, PlayerOrder + 1);
    SceneObject& ring = child(player, "Slam Effect");
    ring.transform().setLocalScale(Vector3::zero());
    shape(ring, SpriteRenderer::Shape::Circle, {1.0f, 1.0f}, Color(1.0f, 1.0f, 1.0f, 0.0f), PlayerOrder - 1);
    // "Slam": the body squashes as it charges and a ring of light grows and fades around it.
    auto& animator = player.addComponent<Animator>();
    AnimationClip slam("Slam", PlayerController::SlamChargeTime);
    slam.scale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.12f, {1.25f, 0.75f, 1.0f}}, {0.3f, {0.9f, 1.1f, 1.0f}}, {0.5f, {1.0f, 1.0f, 1.0f}}});
    slam.scale("Slam Effect", {{0.0f, {0.4f, 0.4f, 1.0f}}, {0.5f, {2.6f, 2.6f, 1.0f}}});
    slam.alpha("Slam Effect", {{0.0f, 0.7f}, {0.5f, 0.0f}});
    animator.addClip(std::move(slam));
    animator.addTrigger("Slam", "Slam");
    player.addComponent<PlayerController>();
}

// The joystick sits at the bottom centre of the in-game HUD and so comes and goes with it. Nothing
// reads it yet; the builds for testing show it.
void buildJoystick(UIGame& gameScreen, const RunScreens& screens, bool shown)
{
    JoystickController::SceneSettings settings;
    settings.joystickType = JoystickController::JoystickType::Basic;
    settings.restrictInputStartToBase = true;
    settings.runScreens = &screens;
    // A screen's content, the first child of its object, is what its animator moves in and out.
    RectTransform& hud = *gameScreen.transform().child(0)->sceneObject().getComponent<RectTransform>();
    RectTransform& ring = *JoystickBuilder::build(hud, settings, JoystickOpacity).ring;
    UIBuilder::place(ring, {0.5f, 0.0f}, ring.sizeDelta(), {0.0f, JoystickBottom});
    ring.setPivot({0.5f, 0.5f});
    ring.sceneObject().setActive(shown);
}

// Every mission counts the run's score, and so is done within one run: one kept across runs would
// show the last run's score at the next one's start and drop to 1 at its first point.
MissionController::SceneSettings missionSettings()
{
    MissionController::SceneSettings settings;
    settings.lastMissionType = MissionController::MissionType::Mission50;
    for (int i = 0; i < MissionController::MissionCount; ++i) {
        settings.scoreMissionTypeGroupList.push_back(MissionController::TypeOf(i));
        settings.resetMissionGroupOnGameplayList.push_back(MissionController::TypeOf(i));
    }
    return settings;
}

PoolController::PoolData pool(Template recipe, int amount)
{
    PoolController::PoolData data;
    data.ObjectTemplate = std::move(recipe);
    data.Amount = amount;
    data.CanGrow = true;
    return data;
}

}  // namespace

GameScene::Switches GameScene::_switches;

// --- Templates -----------------------------------------------------------------------------------

Template GameScene::platformTemplate()
{
    return Template("Platform", [](SceneObject& root) {
        // One platform unit is the shaft's width.
        root.transform().setLocalScale({ShaftWidth, 1.0f, 1.0f});
        SceneObject& burstObject = child(root, "Break Burst");
        auto& burst = burstEffect(burstObject, PieceBurstColor, 14);
        burst.settings().playOnActivate = false;
        Platform::Parts parts;
        parts.breakablePlatformLeft = &breakablePiece(root, BreakablePlatform::LeftName, 1.0f, burst);
        parts.breakablePlatformRight = &breakablePiece(root, BreakablePlatform::RightName, -1.0f, burst);
        parts.middleWallLeft = &middleWall(root, "Middle Wall Left");
        parts.middleWallRight = &middleWall(root, "Middle Wall Right");
        root.addComponent<Platform>(parts);
    });
}

Template GameScene::gameCoinTemplate()
{
    return Template("GameCoin", [](SceneObject& root) {
        auto& collider = root.addComponent<CircleCollider2D>();
        collider.setRadius(CoinRadius);
        collider.setTrigger(true);
        SceneObject& face = child(root, "Face");
        auto& rim = shape(face, SpriteRenderer::Shape::Circle, {CoinRadius * 2.0f, CoinRadius * 2.0f}, CoinGold, ItemOrder);
        rim.setOutline(CoinRim, 0.03f);
        SceneObject& inner = child(face, "Inner");
        shape(inner, SpriteRenderer::Shape::Circle, {CoinRadius * 1.2f, CoinRadius * 1.2f}, CoinShine, ItemOrder + 1);
        SceneObject& mark = child(inner, "Mark");
        shape(mark, SpriteRenderer::Shape::RoundedRectangle, {CoinRadius * 0.28f, CoinRadius * 0.8f}, CoinGold, ItemOrder + 2);
        // A slow spin: the face narrows and widens again.
        auto& animator = root.addComponent<Animator>();
        AnimationClip spin("Spin", 1.2f, true);
        spin.scale("Face", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.3f, {0.25f, 1.0f, 1.0f}}, {0.6f, {1.0f, 1.0f, 1.0f}}, {1.2f, {1.0f, 1.0f, 1.0f}}});
        animator.addClip(std::move(spin));
        animator.setIdleClip("Spin");
        root.addComponent<GameCoin>();
    });
}

Template GameScene::enemyTemplate()
{
    return Template("Enemy", [](SceneObject& root) {
        root.setTag("Enemy");
        auto& body = root.addComponent<Rigidbody2D>();
        body.setGravityScale(0.0f);
        body.setFreezeRotation(true);
        body.setMass(EnemyMass);  // no gravity: its vertical speed is held at 0 anyway
        auto& collider = root.addComponent<CircleCollider2D>();
        collider.setRadius(EnemyRadius);
        collider.setTrigger(true);
        SceneObject& look = child(root, "Body");
        // Spikes: two squares turned against each other behind the round body make an eight-point star.
        for (float angle : {0.0f, 45.0f}) {
            SceneObject& spikes = child(look, angle == 0.0f ? "Spikes" : "Spikes Turned");
            spikes.transform().setLocalRotation(angle);
            shape(spikes, SpriteRenderer::Shape::Rectangle, {EnemyRadius * 1.9f, EnemyRadius * 1.9f}, EnemySpike, ItemOrder);
        }
        shape(look, SpriteRenderer::Shape::Circle, {EnemyRadius * 2.0f, EnemyRadius * 2.0f}, EnemyRed, ItemOrder + 1);
        eyes(look, 0.075f, 0.11f, 0.03f, true, ItemOrder + 2);
        // It throbs, to read as a threat even while idle.
        auto& animator = root.addComponent<Animator>();
        AnimationClip pulse("Pulse", 0.8f, true);
        pulse.scale("Body", {{0.0f, {1.0f, 1.0f, 1.0f}}, {0.4f, {1.12f, 0.92f, 1.0f}}, {0.8f, {1.0f, 1.0f, 1.0f}}});
        pulse.rotation("Body/Spikes", {{0.0f, 0.0f}, {0.8f, 90.0f}});
        pulse.rotation("Body/Spikes Turned", {{0.0f, 45.0f}, {0.8f, 135.0f}});
        animator.addClip(std::move(pulse));
        animator.setIdleClip("Pulse");
        root.addComponent<Enemy>();
    });
}

Template GameScene::particleBurstTemplate()
{
    return Template("ParticleBurst", [](SceneObject& root) {
        burstEffect(root, BurstColor, 12);
        root.addComponent<ParticleBurst>();
    });
}

Template GameScene::floatingTextTemplate()
{
    return Template("Text", [](SceneObject& root) {
        auto& rect = root.addComponent<RectTransform>();
        rect.setSizeDelta({120.0f, 30.0f});
        auto& text = root.addComponent<Text>();
        text.setBold(true);
        text.setAlignment(Text::HorizontalAlignment::Center, Text::VerticalAlignment::Middle);
        // Inline picture 0 of the label is the coin, for the text of a collected coin.
        if (const Sprite* coin = UIScreenBuilder::coinSprite())
            text.setSprites({coin});
        root.addComponent<UITextMiscAnimateAndPool>();
        root.addComponent<UIText>();
    });
}

Template GameScene::uiCoinTemplate()
{
    return Template("Coin", [](SceneObject& root) {
        auto& rect = root.addComponent<RectTransform>();
        rect.setSizeDelta({72.0f, 72.0f});
        Image& image = panel(root, UIStyle::Coin, 36.0f);
        if (const Sprite* coin = UIScreenBuilder::coinSprite()) {
            image.setSprite(coin);
            image.setColor(Color::white());
        }
    });
}

// --- the scene -----------------------------------------------------------------------------------

namespace {

// The listener and the audio controller, whose sources are added to the same object.
AudioController& buildAudio(Scene& scene)
{
    SceneObject& object = scene.createObject("Audio Controller");
    object.addComponent<AudioListener>();
    AudioController::SceneSettings settings;
    settings.firstBackgroundMusicToPlay = AudioController::BackgroundMusicType::BackgroundMusic1;
    settings.optionsAreSwitches = UIOptions::SceneOptionsType == UIOptions::UIOptionsType::Image;
    return object.addComponent<AudioController>(settings);
}

}  // namespace

void GameScene::build(Scene& scene)
{
    buildWithScreens(scene, UIScreenRegistry::Screens());
}

void GameScene::buildWithScreens(Scene& scene, std::span<const UIScreenRegistry::Build> screens)
{
    // The file log first, so that what reading the save finds wrong reaches Debug.dat. Builds for
    // testing show the debug overlays and the joystick; the command line adds them to any.
    const bool testBuild =
        GameController::BuildOf(DeploymentSettings::current()) != GameController::BuildType::PublishBuild;
    SceneObject& debug = DebugTools::build(scene, testBuild || _switches.debugOverlays);
    // Then the save record: everything after it may read it while being created.
    scene.createObject("Save Game Controller").addComponent<SaveGameController>();
    // Analytics before anything that may send an event; attribution with the deployment's app id.
    AnalyticsController& analytics = scene.createObject("Analytics Controller").addComponent<AnalyticsController>();
    AttributionController::SceneSettings attribution;
    attribution.appGUID = DeploymentSettings::current().attributionAppGuid();
    scene.createObject("Attribution Controller").addComponent<AttributionController>(attribution);
    // The catalogues before the controllers that read them when they are created. The loading
    // scene has loaded the audio already; a direct start loads it here.
    AudioAsset& audio = AudioAsset::shared();
    audio.loadAll();
    scene.createObject("Asset Controller")
        .addComponent<AssetController>(
            AssetController::SceneSettings{&audio, &ShopItemAsset::shared(), &MissionAsset::shared()});
    AudioController& audioController = buildAudio(scene);

    // The autoplay's taps must be fed before the player reads the input, so it ticks first.
    if (Autoplay::enabled())
        scene.createObject("Autoplay").addComponent<Autoplay>();
    SceneObject& player = scene.createObject("Player");
    SceneObject& camera = buildCamera(scene);
    camera.addComponent<CameraFollow>(&player.transform());
    buildPlayer(player);

    PoolController::PoolTable pools;
    pools.emplace_back(PoolController::PoolType::Text, pool(floatingTextTemplate(), TextPoolSize));
    pools.emplace_back(PoolController::PoolType::Coin, pool(uiCoinTemplate(), UICoinPoolSize));
    pools.emplace_back(PoolController::PoolType::Platform, pool(platformTemplate(), PlatformPoolSize));
    pools.emplace_back(PoolController::PoolType::ParticleBurst, pool(particleBurstTemplate(), ParticleBurstPoolSize));
    pools.emplace_back(PoolController::PoolType::GameCoin, pool(gameCoinTemplate(), GameCoinPoolSize));
    pools.emplace_back(PoolController::PoolType::Enemy, pool(enemyTemplate(), EnemyPoolSize));
    // Floating texts drift over the world on a canvas of their own, which DisplayText places in.
    Transform& floatingTexts = buildFloatingTextCanvas(scene);
    scene.createObject("Pool Controller")
        .addComponent<PoolController>(std::move(pools), floatingTexts.sceneObject().getComponent<RectTransform>());

    WorldController::SceneSettings world;
    world.platformContainerTransform = &scene.createObject("Platforms").transform();
    world.coinContainerTransform = &scene.createObject("Coins").transform();
    world.enemyContainerTransform = &scene.createObject("Enemies").transform();
    world.particleBurstTransformContainer = &scene.createObject("Particle Bursts").transform();
    // Before the screens: the mission screen reads which missions are offered when it is created.
    auto& missions = scene.createObject("Mission Controller").addComponent<MissionController>(missionSettings());
    UIController& ui = GameScreens::build(scene, screens);
    AgeGatedServices& services = ServicesBuilder::build(scene, ui);
    UIGame* gameScreen = ui.screen<UIGame>();
    const UIGame::Hud hud = gameScreen ? gameScreen->hud() : UIGame::Hud{};
    missions.SetMissionView(gameScreen);
    if (UIMission* missionScreen = ui.screen<UIMission>(); missionScreen && hud.coinIcon)
        missionScreen->SetCoinRect(*hud.coinIcon);
    GameController::SceneSettings game;
    game.uiViewCoin = hud.coins;
    game.uiViewScore = hud.score;
    game.buttonClickSound = &audioController;
    game.debugControllerObject = &debug;
    game.missionProgress = &missions;
    if (RenderSystem* render = RenderSystem::current())
        game.defaultIconSprite = render->sprites().sprite(UIStyle::GameIcon);
    scene.createObject("Game Controller").addComponent<GameController>(game);
    if (gameScreen)
        buildJoystick(*gameScreen, ui, testBuild || _switches.joystick);
    world.uiTextContainerTransform = &floatingTexts;
    world.levelProgressBarImage = hud.progressBar;
    world.currentLevelText = hud.currentLevel;
    world.nextLevelText = hud.nextLevel;
    world.percentCompleteText = hud.percentComplete;
    world.countdownTimerText = hud.countdown;
    world.playerController = player.getComponent<PlayerController>();
    world.playerController->setRunScreens(&ui);
    world.runScreens = &ui;
    world.missionProgress = &missions;
    world.analyticsEvents = &analytics;
    // The player grows in over 1 s and play starts when it has; a finished run ends at once.
    world.startGameAnimationDelay = 1.0f;
    world.gameOverAnimationDelay = 0.0f;
    scene.createObject("World Controller").addComponent<WorldController>(world);
    FairnessController::SceneSettings fairness;
    fairness.targetScore = FairnessTargetScore;
    scene.createObject("Fairness Controller").addComponent<FairnessController>(fairness);
    // Last, so the world has begun when the age gate brings up the first screen.
    GameScreens::buildAgeGate(ui, &services);
}

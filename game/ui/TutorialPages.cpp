#include "game/ui/TutorialPages.h"

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/UIScreenBuilder.h"
#include "game/ui/animators/UIImageSpriteAnimator.h"
#include "game/ui/animators/UIRectAnchoredPositionAnimator.h"
#include "game/ui/animators/UIRectDoubleScaleAnimator.h"
#include "game/ui/animators/UIRectPunchScaleAnimator.h"
#include "game/ui/animators/UIRectRotationAnimator.h"
#include "game/ui/animators/UIRectScaleAnimator.h"
#include "game/ui/animators/UITextAlphaAnimator.h"
#include "game/ui/animators/UITextColorAnimator.h"
#include "game/world/PlayerController.h"
#include "game/world/ShaftLook.h"

#include <initializer_list>
#include <string>

namespace {

using H = Text::HorizontalAlignment;
using V = Text::VerticalAlignment;
using Waypoint = UIRectAnchoredPositionAnimatorData;

// The page, from its top: the picture, the headline, the text.
constexpr float HeadlineTop = TutorialPages::PictureSize.y + 36.0f;
constexpr float HeadlineHeight = 90.0f;
constexpr float TextTop = HeadlineTop + HeadlineHeight + 10.0f;
constexpr float TextHeight = TutorialPages::PageSize.y - TextTop;
// The picture, in units from its centre (x right, y up): the walls at its sides, the pieces, and
// the runner standing on them.
constexpr float WallWidth = 16.0f;
constexpr float PieceHeight = 44.0f;
constexpr float PieceGap = 16.0f;
constexpr float RunnerSize = 96.0f;
// The runner's rim reaches this far beyond its body.
constexpr float RunnerHalf = RunnerSize * 0.5f + 4.0f;
constexpr float FloorY = -150.0f;
constexpr float UpperFloorY = 0.0f;
constexpr float LowerFloorY = -210.0f;
// The brickwork behind, as in the shaft: rows of bricks, every other row shifted by half a brick.
constexpr float BrickRow = 120.0f;
constexpr float BrickWidth = 176.0f;
constexpr float MortarWidth = 10.0f;

LoopingAnimator::Loop onPause()
{
    // The tutorial pauses the game: its pictures move on real time.
    return {.repeat = true, .animateOnStart = false, .animateOnPause = true};
}

// Timing of an eased animator that peaks `peakAt` seconds into a loop of `loop` seconds, each half
// of it `duration` long.
EasedAnimator::Settings peaking(float peakAt, float duration, float loop, Ease ease = Ease::OutSine)
{
    return {.ease = ease,
            .startDelay = peakAt - duration,
            .duration = duration,
            .nextAnimationDelay = loop - 2.0f * duration,
            .loop = onPause()};
}

const Sprite* sprite(const char* path)
{
    RenderSystem* system = RenderSystem::current();
    return system ? system->sprites().sprite(path) : nullptr;
}

Image& shape(const char* name, RectTransform& parent, Color color, float radius, Vector2 size, Vector2 at)
{
    Image& image = UIBuilder::createImage(name, parent, color, radius);
    image.setRaycastTarget(false);
    UIBuilder::place(image.rectTransform(), {0.5f, 0.5f}, size, at);
    return image;
}

Text& caption(const char* name, RectTransform& parent, std::string_view text, float size, Color color, Vector2 box,
              Vector2 at)
{
    Text& label = UIBuilder::createText(name, parent, text, size, color, true);
    UIBuilder::place(label.rectTransform(), {0.5f, 0.5f}, box, at);
    label.setAlignment(H::Center, V::Middle);
    return label;
}

// A point a walk passes through; nothing shows of it.
RectTransform& marker(RectTransform& picture, const char* name, Vector2 at)
{
    RectTransform& point = UIBuilder::createRect(name, picture);
    UIBuilder::place(point, {0.5f, 0.5f}, {1.0f, 1.0f}, at);
    return point;
}

void bricks(RectTransform& picture)
{
    const Vector2 size = TutorialPages::PictureSize;
    int row = 0;
    for (float y = -size.y * 0.5f + BrickRow; y < size.y * 0.5f; y += BrickRow, ++row) {
        shape("Mortar", picture, ShaftLook::Mortar, 0.0f, {size.x, MortarWidth}, {0.0f, y});
        const float shift = row % 2 == 0 ? 0.0f : BrickWidth * 0.5f;
        for (float x = -size.x * 0.5f + shift; x < size.x * 0.5f; x += BrickWidth)
            shape("Joint", picture, ShaftLook::Mortar, 0.0f, {MortarWidth, BrickRow}, {x, y - BrickRow * 0.5f});
    }
}

// A page of the container: the picture of the shaft with its walls, the headline and the text.
RectTransform& page(RectTransform& container, const char* name, std::string_view headline, std::string_view text)
{
    RectTransform& p = UIBuilder::createRect(name, container);
    p.setSizeDelta(TutorialPages::PageSize);
    Image& picture = UIBuilder::createImage("Picture", p, ShaftLook::Brick, UIStyle::CornerRadius);
    picture.setRaycastTarget(false);
    UIScreenBuilder::fromTop(picture.rectTransform(), 0.0f, TutorialPages::PictureSize);
    // What moves in the picture stays in it.
    picture.sceneObject().addComponent<RectMask>();
    bricks(picture.rectTransform());
    for (const float side : {-1.0f, 1.0f})
        shape("Wall", picture.rectTransform(), ShaftLook::WallStrip, 0.0f,
              {WallWidth, TutorialPages::PictureSize.y},
              {side * (TutorialPages::PictureSize.x - WallWidth) * 0.5f, 0.0f});
    Text& title = UIBuilder::createText("Headline", p, headline, UIStyle::HeadingSize, UIStyle::Primary, true);
    UIScreenBuilder::fromTop(title.rectTransform(), HeadlineTop, {TutorialPages::PageSize.x, HeadlineHeight});
    Text& body = UIBuilder::createText("Text", p, text, UIStyle::BodySize, UIStyle::TextLight, false);
    UIScreenBuilder::fromTop(body.rectTransform(), TextTop, {TutorialPages::PageSize.x, TextHeight});
    body.setWrap(true);
    body.setLineSpacing(1.15f);
    return picture.rectTransform();
}

// A breakable piece, centred on `at`, in the piece's colour inside its darker edge.
Image& piece(RectTransform& picture, Vector2 at, float width)
{
    Image& edge = shape("Piece", picture, ShaftLook::PieceEdge, 14.0f, {width, PieceHeight}, at);
    shape("Face", edge.rectTransform(), ShaftLook::Piece, 11.0f, {width - 8.0f, PieceHeight - 8.0f}, {0.0f, 1.0f});
    return edge;
}

// Both pieces of a platform across the shaft at this height.
void floor(RectTransform& picture, float y)
{
    const float width = (TutorialPages::PictureSize.x - 2.0f * WallWidth - PieceGap) * 0.5f;
    for (const float side : {-1.0f, 1.0f})
        piece(picture, {side * (width + PieceGap) * 0.5f, y}, width);
}

// The runner in the classic skin, its centre at `at`.
RectTransform& runner(RectTransform& picture, Vector2 at)
{
    Image& body = UIScreenBuilder::playerFigure(picture, RunnerSize);
    Color skin;
    if (PlayerController::skinColor(0, skin))
        body.setColor(skin);
    RectTransform& figure = *body.rectTransform().parentRect();
    UIBuilder::place(figure, {0.5f, 0.5f}, figure.sizeDelta(), at);
    return figure;
}

// Where a finger taps: a dot and the ring that flashes round it.
RectTransform& tapRing(RectTransform& picture, Vector2 at)
{
    Image& ring = shape("Tap Ring", picture, UIStyle::Secondary.withAlpha(0.45f), 70.0f, {140.0f, 140.0f}, at);
    ring.rectTransform().setLocalScale({0.5f, 0.5f, 1.0f});
    shape("Fingertip", picture, UIStyle::TextLight.withAlpha(0.9f), 26.0f, {52.0f, 52.0f}, at);
    return ring.rectTransform();
}

UIRectAnchoredPositionAnimator& walk(RectTransform& walker, std::vector<Waypoint> waypoints)
{
    return walker.sceneObject().addComponent<UIRectAnchoredPositionAnimator>(
        UIRectAnchoredPositionAnimator::SceneSettings{std::move(waypoints), onPause()});
}

// 1. Tap to jump: the runner walks right, hops, walks on, and comes back the same way, 3.6 s a
// loop; a tap flashes at each hop, 0.6 s and 2.4 s into it.
void jumpPage(RectTransform& container)
{
    RectTransform& picture = page(container, "Tutorial Page Jump", "TAP TO JUMP",
                                  "Your runner walks by itself and turns at walls. <b>Tap anywhere</b> to jump.");
    floor(picture, FloorY);
    const float y = FloorY + PieceHeight * 0.5f + RunnerHalf;
    RectTransform& a = marker(picture, "Left", {-250.0f, y});
    RectTransform& b = marker(picture, "Take Off", {-90.0f, y});
    RectTransform& top = marker(picture, "Top", {0.0f, y + 150.0f});
    RectTransform& c = marker(picture, "Landing", {90.0f, y});
    RectTransform& d = marker(picture, "Right", {250.0f, y});
    RectTransform& figure = runner(picture, a.anchoredPosition());
    walk(figure, {{&a, 0.0f, 0.0f, Ease::Linear},
                  {&b, 0.0f, 0.6f, Ease::Linear},
                  {&top, 0.0f, 0.3f, Ease::OutQuad},
                  {&c, 0.0f, 0.3f, Ease::InQuad},
                  {&d, 0.0f, 0.6f, Ease::Linear},
                  {&c, 0.0f, 0.6f, Ease::Linear},
                  {&top, 0.0f, 0.3f, Ease::OutQuad},
                  {&b, 0.0f, 0.3f, Ease::InQuad},
                  {&a, 0.0f, 0.6f, Ease::Linear}});

    constexpr float TapEvery = 1.8f;
    constexpr Vector2 TapAt{250.0f, 170.0f};
    RectTransform& ring = tapRing(picture, TapAt);
    ring.sceneObject().addComponent<UIRectScaleAnimator>(
        UIRectScaleAnimator::SceneSettings{{1.15f, 1.15f}, peaking(0.6f, 0.15f, TapEvery)});
    Text& tap = caption("Tap", picture, "TAP!", UIStyle::HeadingSize, UIStyle::TextLight, {200.0f, 80.0f},
                        TapAt + Vector2{0.0f, -110.0f});
    tap.setAlpha(0.0f);
    tap.sceneObject().addComponent<UITextAlphaAnimator>(
        UITextAlphaAnimator::SceneSettings{1.0f, peaking(0.6f, 0.2f, TapEvery)});
}

// 2. Tap again to slam: the runner hops up, hovers with a glow, slams onto the piece, which bursts,
// and drops through to the floor below; 2.52 s a loop, the slam landing 2.07 s into it.
void slamPage(RectTransform& container)
{
    RectTransform& picture = page(container, "Tutorial Page Slam", "TAP AGAIN TO SLAM",
                                  "Tap in the air to <b>hover</b>, then slam down. Land squarely on a piece to "
                                  "break it!");
    constexpr float Loop = 2.52f;
    constexpr float Landing = 2.07f;
    constexpr float X = -190.0f;
    const float width = (TutorialPages::PictureSize.x - 2.0f * WallWidth - PieceGap) * 0.5f;
    Image& target = shape("Breakable Piece", picture, ShaftLook::Piece, 14.0f, {width, PieceHeight},
                          {-(width + PieceGap) * 0.5f, UpperFloorY});
    piece(picture, {(width + PieceGap) * 0.5f, UpperFloorY}, width);
    floor(picture, LowerFloorY);

    const float onTop = UpperFloorY + PieceHeight * 0.5f + RunnerHalf;
    RectTransform& start = marker(picture, "On Top", {X, onTop});
    RectTransform& jump = marker(picture, "Jump", {X, onTop + 90.0f});
    RectTransform& hover = marker(picture, "Hover", {X, onTop + 104.0f});
    RectTransform& land = marker(picture, "Slam", {X, onTop});
    RectTransform& below = marker(picture, "Below", {X, LowerFloorY + PieceHeight * 0.5f + RunnerHalf});
    RectTransform& figure = runner(picture, start.anchoredPosition());
    // The glow of the hover, behind the runner.
    Image& glow = shape("Hover Glow", figure, UIStyle::TextLight.withAlpha(0.35f), 80.0f, {160.0f, 160.0f}, {});
    glow.rectTransform().setAsFirstSibling();
    glow.rectTransform().setLocalScale({0.0f, 0.0f, 1.0f});
    walk(figure, {{&start, 0.6f, 0.0f, Ease::Linear},
                  {&jump, 0.5f, 0.35f, Ease::OutQuad},
                  {&hover, 0.0f, 0.5f, Ease::Linear},
                  {&land, 0.0f, 0.12f, Ease::InQuad},
                  {&below, 0.1f, 0.35f, Ease::InQuad}});
    glow.sceneObject().addComponent<UIRectScaleAnimator>(
        UIRectScaleAnimator::SceneSettings{{1.0f, 1.0f}, peaking(1.7f, 0.25f, Loop)});
    // The piece bursts as the runner lands and is whole again before it stands there once more.
    target.sceneObject().addComponent<UIImageSpriteAnimator>(
        UIImageSpriteAnimator::SceneSettings{sprite(UIStyle::BrokenPiece), peaking(Landing, 0.98f, Loop)});
    Text& slam = caption("Slam", picture, "SLAM!", UIStyle::HeadingSize, UIStyle::Primary, {240.0f, 80.0f},
                         {X + 250.0f, UpperFloorY + 90.0f});
    slam.setAlpha(0.0f);
    slam.sceneObject().addComponent<UITextAlphaAnimator>(
        UITextAlphaAnimator::SceneSettings{1.0f, peaking(Landing + 0.15f, 0.15f, Loop)});

    // Two taps: one for the hop, one for the hover.
    RectTransform& ring = tapRing(picture, {250.0f, 190.0f});
    UIRectDoubleScaleAnimator::SceneSettings taps;
    taps.animationFirstScale = {1.15f, 1.15f, 1.0f};
    taps.animationSecondScale = {1.15f, 1.15f, 1.0f};
    taps.firstScaleDuration = 0.175f;
    taps.secondScaleDuration = 0.175f;
    taps.animation = {.ease = Ease::Linear,
                      .startDelay = 1.1f - 0.175f,
                      .duration = 0.175f,
                      .nextAnimationDelay = Loop - 4.0f * 0.175f - 0.05f,
                      .loop = onPause()};
    ring.sceneObject().addComponent<UIRectDoubleScaleAnimator>(taps);
}

// 3. Beat the clock: the countdown beats and flashes red; "+ 2.5 SEC" rises from a broken piece;
// the coins wobble and bounce.
void timePage(const UIScreenBuilder& builder, RectTransform& container)
{
    RectTransform& picture = page(container, "Tutorial Page Time", "BEAT THE CLOCK",
                                  "Each broken piece wins back <#3DDC84FF>2.5 seconds</color>. Grab coins for new "
                                  "skins!");
    constexpr float Beat = 1.2f;
    Image& badge = shape("Countdown Badge", picture, UIStyle::SurfaceRaised, UIStyle::CornerRadius, {220.0f, 150.0f},
                         {190.0f, 150.0f});
    Text& countdown = caption("Countdown", badge.rectTransform(), "4", UIStyle::TitleSize, UIStyle::TextLight,
                              {220.0f, 150.0f}, {});
    countdown.sceneObject().addComponent<UITextColorAnimator>(
        UITextColorAnimator::SceneSettings{UIStyle::Danger, peaking(0.3f, 0.3f, Beat)});
    UIRectDoubleScaleAnimator::SceneSettings beat;
    beat.animation.nextAnimationDelay = Beat - 0.8f - 0.05f;
    beat.animation.loop = onPause();
    badge.sceneObject().addComponent<UIRectDoubleScaleAnimator>(beat);

    // The runner broke the piece above and stands on the floor below it.
    constexpr float X = -190.0f;
    const float width = (TutorialPages::PictureSize.x - 2.0f * WallWidth - PieceGap) * 0.5f;
    Image& broken = shape("Broken Piece", picture, ShaftLook::Piece, 0.0f, {width, width * 0.25f}, {X, 20.0f});
    broken.setSprite(sprite(UIStyle::BrokenPiece));
    floor(picture, LowerFloorY);
    runner(picture, {X, LowerFloorY + PieceHeight * 0.5f + RunnerHalf});

    // "+ 2.5 SEC" rises from the break and fades, 1.9 s a loop.
    RectTransform& from = marker(picture, "Bonus From", {X, 40.0f});
    RectTransform& to = marker(picture, "Bonus To", {X, 170.0f});
    Text& bonus = caption("Bonus", picture, "+ 2.5<size=36> SEC</size>", UIStyle::HeadingSize, UIStyle::Success,
                          {320.0f, 90.0f}, from.anchoredPosition());
    bonus.setAlpha(0.0f);
    walk(bonus.rectTransform(),
         {{&from, 0.5f, 0.0f, Ease::Linear}, {&to, 0.0f, 0.9f, Ease::OutQuad}, {&to, 0.5f, 0.0f, Ease::Linear}});
    bonus.sceneObject().addComponent<UITextAlphaAnimator>(
        UITextAlphaAnimator::SceneSettings{1.0f, peaking(0.95f, 0.45f, 1.9f)});

    // Coins to collect, the middle one wobbling, the row bouncing now and then.
    RectTransform& coins = UIBuilder::createRect("Coins", picture);
    UIBuilder::place(coins, {0.5f, 0.5f}, {300.0f, 90.0f}, {190.0f, -40.0f});
    for (const float x : {-100.0f, 0.0f, 100.0f}) {
        Image& coin = builder.coinIcon(coins, 76.0f);
        coin.rectTransform().setAnchoredPosition({x, 0.0f});
    }
    coins.transform().child(1)->sceneObject().addComponent<UIRectRotationAnimator>(
        UIRectRotationAnimator::SceneSettings{18.0f, peaking(0.3f, 0.3f, 1.6f, Ease::InOutSine)});
    UIRectPunchScaleAnimator::SceneSettings bounce;
    bounce.animationPunchScale = {0.12f, 0.12f, 0.0f};
    bounce.animation = {.ease = Ease::Linear, .startDelay = 0.6f, .duration = 0.5f, .nextAnimationDelay = 1.4f,
                        .loop = onPause()};
    coins.sceneObject().addComponent<UIRectPunchScaleAnimator>(bounce);
}

}  // namespace

void TutorialPages::Build(const UIScreenBuilder& builder, RectTransform& container)
{
    jumpPage(container);
    slamPage(container);
    timePage(builder, container);
}

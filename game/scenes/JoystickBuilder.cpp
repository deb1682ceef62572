/*
 * Builds a joystick as a tree of images: the ring holds the base, and the base holds the arrows
 * and the knob. build() takes the settings by value, picks the arrows by their type, and fills in
 * the sizes and the knob before it adds the JoystickController to the base. The caller gets
 * pointers to objects of the scene, each arrow with the direction it stands for, so it can light
 * them itself.
 */
#include "game/scenes/JoystickBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/UIStyle.h"

namespace {

using Type = JoystickController::JoystickType;
using Direction = JoystickController::JoystickDirection;

// In the ring, clear of the knob.
constexpr float ArrowRadius = 176.0f;
// At a radius of 176 the box of a side arrow spans 152 to 200 from the centre, between the edge of
// the base at 140 and that of the ring at 210.
constexpr float ArrowSize = 48.0f;

bool hasSideArrows(Type type)
{
    return type == Type::DPad || type == Type::DPadBoundless || type == Type::DPadAndXPad ||
           type == Type::DPadAndXpadBoundless;
}

// The DPadAndXPad shapes pass both this test and hasSideArrows, so they get eight arrows. Basic
// passes none of the four tests and gets none.
bool hasDiagonalArrows(Type type)
{
    return type == Type::XPad || type == Type::XPadBoundless || type == Type::DPadAndXPad ||
           type == Type::DPadAndXpadBoundless;
}

bool isHorizontal(Type type) { return type == Type::Horizontal || type == Type::HorizontalBoundless; }
bool isVertical(Type type) { return type == Type::Vertical || type == Type::VerticalBoundless; }

}  // namespace

JoystickBuilder::Joystick JoystickBuilder::build(RectTransform& parent, JoystickController::SceneSettings settings,
                                                 float opacity)
{
    // A corner radius of half the size turns the square into a disc: 210 for 420. The base, the
    // knob and the shine are rounded the same way.
    Image& ring = UIBuilder::createImage("Joystick Ring", parent, UIStyle::Track.withAlpha(opacity), InputSize * 0.5f);
    ring.rectTransform().setSizeDelta({InputSize, InputSize});
    ring.setRaycastTarget(false);
    Image& base = UIBuilder::createImage("Joystick", ring.rectTransform(), UIStyle::SurfaceRaised.withAlpha(opacity),
                                         BaseSize * 0.5f);
    base.rectTransform().setSizeDelta({BaseSize, BaseSize});
    std::vector<Arrow> marks = arrows(base.rectTransform(), settings.joystickType, opacity);
    Image& knob = UIBuilder::createImage("Knob", base.rectTransform(), UIStyle::Primary, KnobSize * 0.5f);
    knob.rectTransform().setSizeDelta({KnobSize, KnobSize});
    knob.setRaycastTarget(false);
    Image& shine =
        UIBuilder::createImage("Shine", knob.rectTransform(), Color(1.0f, 1.0f, 1.0f, 0.35f), KnobSize * 0.25f);
    shine.rectTransform().setSizeDelta({KnobSize * 0.5f, KnobSize * 0.5f});
    // Up and to the left of the knob's centre by 14.4 units, which keeps the 60-unit highlight
    // inside the 120-unit knob.
    shine.rectTransform().setAnchoredPosition({-KnobSize * 0.12f, KnobSize * 0.12f});
    shine.setRaycastTarget(false);

    settings.baseRadius = BaseSize;
    settings.inputRadius = InputSize;
    settings.knobMovementRadius = KnobTravel;
    settings.joystickKnobRect = &knob.rectTransform();
    JoystickController& controller = base.sceneObject().addComponent<JoystickController>(settings);
    return {&controller, &ring.rectTransform(), std::move(marks)};
}

std::vector<JoystickBuilder::Arrow> JoystickBuilder::arrows(RectTransform& base, Type type, float opacity)
{
    struct Mark {
        Direction direction;
        const char* glyph;
        Vector2 at;
    };
    constexpr float r = ArrowRadius;
    // 0.7071 is about 1/√2, so a diagonal arrow at (124.4, 124.4) is as far from the centre as a
    // side arrow at 176.
    constexpr float d = ArrowRadius * 0.7071f;
    const Mark sides[] = {
        {Direction::Left, "\u25C0", {-r, 0.0f}},
        {Direction::Right, "\u25B6", {r, 0.0f}},
        {Direction::Up, "\u25B2", {0.0f, r}},
        {Direction::Down, "\u25BC", {0.0f, -r}},
    };
    const Mark diagonals[] = {
        {Direction::DiagonalUpRight, "\u25E5", {d, d}},
        {Direction::DiagonalUpLeft, "\u25E4", {-d, d}},
        {Direction::DiagonalDownRight, "\u25E2", {d, -d}},
        {Direction::DiagonalDownLeft, "\u25E3", {-d, -d}},
    };
    // Points into the two tables above, which last until the function returns. The one-axis shapes
    // choose by position: Left and Right are written with y as exactly 0, so the plain comparison
    // holds.
    std::vector<const Mark*> shown;
    for (const Mark& m : sides)
        if (hasSideArrows(type) || (isHorizontal(type) && m.at.y == 0.0f) || (isVertical(type) && m.at.x == 0.0f))
            shown.push_back(&m);
    if (hasDiagonalArrows(type))
        for (const Mark& m : diagonals)
            shown.push_back(&m);
    std::vector<Arrow> result;
    for (const Mark* m : shown) {
        Text& arrow =
            UIBuilder::createText("Arrow", base, m->glyph, UIStyle::CaptionSize, UIStyle::TextMuted.withAlpha(opacity));
        arrow.rectTransform().setSizeDelta({ArrowSize, ArrowSize});
        arrow.rectTransform().setAnchoredPosition(m->at);
        result.push_back({m->direction, &arrow});
    }
    return result;
}

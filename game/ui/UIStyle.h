#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UILook.h"

// The look every screen of the game shares: one palette, one corner radius, one type scale. Sizes
// are canvas units of the portrait reference resolution below; with match 0.5 they keep their
// proportion on any phone.
namespace UIStyle {

// Canvas.
inline constexpr Vector2 ReferenceResolution{1080.0f, 1920.0f};
inline constexpr float MatchWidthOrHeight = 0.5f;

// The screen shapes every layout holds, width / height: from a 9:21 phone to a 3:4 tablet. A
// window of another shape shows the game in the largest centred area of the nearest of them, with
// bars of the background colour beside or above it.
inline constexpr float NarrowestAspect = 9.0f / 21.0f;
inline constexpr float WidestAspect = 3.0f / 4.0f;
// The smallest desktop window, in the desktop's units: body text stays readable (16 pixels).
inline constexpr int MinimumWindowWidth = 360;
inline constexpr int MinimumWindowHeight = 640;

// The safe area of a screen: the canvas less this margin on every side. With match 0.5 the canvas
// keeps the reference's area at every shape, so it is narrowest at 9:21 (943 units) and lowest at
// 3:4 (1663 units): every layout fits in a safe area of SafeWidth x SafeHeight, anchored to its
// edges, and takes what more there is as space between its top, middle and bottom groups.
inline constexpr float SafeMargin = 40.0f;
inline constexpr float SafeWidth = 860.0f;
inline constexpr float SafeHeight = 1580.0f;

// Palette: flat, saturated accents on a deep indigo ground; text contrast above 7:1 on the surfaces.
inline constexpr Color Background = Color::fromBytes(0x1B, 0x1F, 0x3B);
inline constexpr Color Surface = Color::fromBytes(0x2A, 0x2F, 0x5B);
inline constexpr Color SurfaceRaised = Color::fromBytes(0x3A, 0x40, 0x75);
inline constexpr Color Track = Color::fromBytes(0x14, 0x17, 0x2E);
inline constexpr Color Primary = Color::fromBytes(0xFF, 0xB0, 0x20);
inline constexpr Color Secondary = Color::fromBytes(0x20, 0xC4, 0xE8);
inline constexpr Color Success = Color::fromBytes(0x3D, 0xDC, 0x84);
inline constexpr Color Danger = Color::fromBytes(0xFF, 0x5A, 0x5F);
inline constexpr Color Coin = Color::fromBytes(0xFF, 0xD2, 0x3F);
inline constexpr Color TextLight = Color::fromBytes(0xFF, 0xFF, 0xFF);
inline constexpr Color TextDark = Color::fromBytes(0x1F, 0x24, 0x28);
inline constexpr Color TextMuted = Color::fromBytes(0xA9, 0xB0, 0xD6);
inline constexpr Color Disabled = Color::fromBytes(0x5A, 0x60, 0x88);
inline constexpr Color Dimmer = Color(0.0f, 0.0f, 0.0f, 0.6f);
inline constexpr Color Field = Color::fromBytes(0xF4, 0xF5, 0xFB);
inline constexpr Color FieldHint = Color::fromBytes(0x8A, 0x90, 0xB0);

// Shapes.
inline constexpr float CornerRadius = 28.0f;
inline constexpr float SmallCornerRadius = 14.0f;
inline constexpr float Padding = 40.0f;
inline constexpr float Spacing = 24.0f;
inline constexpr float ButtonHeight = 150.0f;
inline constexpr float ButtonGap = 50.0f;  // between buttons stacked in a column
inline constexpr float BigButtonHeight = 190.0f;
inline constexpr float ControlHeight = 120.0f;
inline constexpr float SliderTrackHeight = 28.0f;
inline constexpr float SliderHandleSize = 72.0f;
inline constexpr Vector2 ToggleSize{160.0f, 88.0f};

// Screen layout: the pop-ups' cards and the widths of their buttons.
inline constexpr float CardWidth = SafeWidth;
inline constexpr float WideButtonWidth = 680.0f;
inline constexpr float HalfButtonWidth = 330.0f;

// Type scale.
inline constexpr float TitleSize = 96.0f;
inline constexpr float HeadingSize = 64.0f;
inline constexpr float BodySize = 48.0f;
inline constexpr float CaptionSize = 36.0f;

// Pictures, relative to the assets folder.
inline constexpr const char* CoinIcon = "ui/coin.png";
inline constexpr const char* GameIcon = "ui/icon.png";
// White, for an image to tint.
inline constexpr const char* StarIcon = "ui/star.png";
inline constexpr const char* BrokenPiece = "ui/piece_broken.png";

// What the widget builder makes in this look.
inline constexpr UILook Look{
    .referenceResolution = ReferenceResolution,
    .matchWidthOrHeight = MatchWidthOrHeight,
    .bodySize = BodySize,
    .captionSize = CaptionSize,
    .text = TextLight,
    .accent = Primary,
    .textOnAccent = TextDark,
    .surface = Surface,
    .surfaceRaised = SurfaceRaised,
    .track = Track,
    .fill = Secondary,
    .on = Success,
    .off = Disabled,
    .field = Field,
    .fieldHint = FieldHint,
    .fieldText = TextDark,
    .cornerRadius = CornerRadius,
    .smallCornerRadius = SmallCornerRadius,
    .padding = Padding,
    .spacing = Spacing,
    .buttonHeight = ButtonHeight,
    .controlHeight = ControlHeight,
    .sliderTrackHeight = SliderTrackHeight,
    .sliderHandleSize = SliderHandleSize,
    .toggleSize = ToggleSize,
};

}  // namespace UIStyle

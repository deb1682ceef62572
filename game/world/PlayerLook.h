#pragma once

#include "engine/math/Color.h"
#include "game/util/ColorExtension.h"

// How the player character looks, in world units at its authored size: a rounded square in the
// colour of its skin inside a dark rim, with two eyes. The game scene draws it in play; the shop
// draws the same figure, scaled up, on each page.
struct PlayerLook {
    static constexpr float BodySize = 0.6f;
    static constexpr float CornerRadius = 0.09f;
    // The rim reaches this far out of the body.
    static constexpr float RimWidth = 0.025f;
    static constexpr Color RimColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
    // Each eye's distance from the middle, its size, and its height above the middle.
    static constexpr float EyeSpacing = 0.13f;
    static constexpr float EyeSize = 0.16f;
    static constexpr float EyeY = 0.06f;
    // A pupil is half its eye and looks a little down. Enemies' eyes share these.
    static constexpr float PupilScale = 0.5f;
    static constexpr float PupilDrop = 0.12f;
    static constexpr Color EyeColor = Color::white();
    static constexpr Color PupilColor = Color::fromBytes(0x14, 0x14, 0x1E);
    static constexpr const char* EyeNames[2] = {"Eye Left", "Eye Right"};

    // On a skin about as light as the eye whites they would melt into the body: there each eye
    // gets a rim like the body's. Every other skin shows its eyes bare.
    static constexpr float EyeRimLuminance = 0.85f;
    static constexpr float EyeRimWidth = 0.02f;
    static bool EyesNeedRim(Color skin) { return ColorExtension::RelativeLuminance(skin) > EyeRimLuminance; }
};

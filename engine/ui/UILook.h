#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// The look UIBuilder gives the widgets it makes: colours, corner radii, control and type sizes, in
// canvas units of the reference resolution the sizes are made for. The defaults are the engine's
// own plain grey set; a game hands its own look to the canvases it builds, and every widget built
// under a canvas (a dropdown's list too) takes the look of that canvas.
struct UILook {
    // The canvas the sizes below are made for.
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;

    // Type sizes: labels and captions, and small marks such as a dropdown's arrow.
    float bodySize = 48.0f;
    float captionSize = 36.0f;

    // Colours.
    Color text = Color::white();
    Color accent = Color::fromBytes(0xD8, 0xD8, 0xD8);        // a button's face, a chosen option
    Color textOnAccent = Color::fromBytes(0x20, 0x20, 0x20);  // a button's caption
    Color surface = Color::fromBytes(0x33, 0x33, 0x33);       // a dropdown's list
    Color surfaceRaised = Color::fromBytes(0x4A, 0x4A, 0x4A); // a dropdown's face, the chosen option
    Color track = Color::fromBytes(0x1E, 0x1E, 0x1E);         // a slider's groove
    Color fill = Color::fromBytes(0x9A, 0x9A, 0x9A);          // a slider's filled part
    Color on = Color::fromBytes(0x6F, 0x9F, 0x7A);            // a switch that is on
    Color off = Color::fromBytes(0x66, 0x66, 0x66);           // a switch that is off
    Color field = Color::fromBytes(0xF2, 0xF2, 0xF2);         // a text field's ground
    Color fieldHint = Color::fromBytes(0x8C, 0x8C, 0x8C);     // a text field's placeholder
    Color fieldText = Color::fromBytes(0x20, 0x20, 0x20);     // a text field's text and caret

    // Shapes.
    float cornerRadius = 28.0f;
    float smallCornerRadius = 14.0f;
    float padding = 40.0f;
    float spacing = 24.0f;
    float buttonHeight = 150.0f;
    float controlHeight = 120.0f;
    float sliderTrackHeight = 28.0f;
    float sliderHandleSize = 72.0f;
    Vector2 toggleSize{160.0f, 88.0f};
};

#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UILook.h"

#include <string>
#include <string_view>

class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;

// What the desktop stand-ins of the phone services draw on: a canvas of their own over everything
// the game draws, kept across scene loads, laid out in density-independent units (a 360 x 640
// reference: a phone's points), in the plain look of a phone's system sheets rather than the
// game's. While a stand-in covers the whole game (a full-screen ad, a store sheet), it stands where
// a phone's own screen would and the back key is its own: coveringGame() tells the game so.
class StandInCanvas {
public:
    static constexpr int SortOrder = 30000;
    static constexpr float ReferenceWidth = 360.0f;
    static constexpr float ReferenceHeight = 640.0f;

    static constexpr Color Ground = Color::fromBytes(0x10, 0x13, 0x1C);
    static constexpr Color Sheet = Color::fromBytes(0xFF, 0xFF, 0xFF);
    static constexpr Color Ink = Color::fromBytes(0x20, 0x24, 0x2B);
    static constexpr Color MutedInk = Color::fromBytes(0x6B, 0x72, 0x80);
    static constexpr Color Light = Color::fromBytes(0xF5, 0xF6, 0xF8);
    static constexpr Color Accent = Color::fromBytes(0x1A, 0x73, 0xE8);
    static constexpr Color Quiet = Color::fromBytes(0xE4, 0xE7, 0xEC);

    // A root canvas in the running engine's scene, `order` above the stand-ins' base order.
    static SceneObject& create(const std::string& name, int order);
    static const UILook& look();

    // Whether a stand-in covers the game now.
    static bool coveringGame() { return _covering > 0; }
    // Each cover begun is ended once (its owner ends it when it closes or goes).
    static void beginCover() { ++_covering; }
    static void endCover() { --_covering; }

    // Building blocks: a picture that takes no taps, a label, a button with a caption.
    static Image& panel(const char* name, RectTransform& parent, Color color, float radius);
    static Text& label(const char* name, RectTransform& parent, std::string_view text, float size, Color color,
                       bool bold);
    static Button& button(const char* name, RectTransform& parent, std::string_view caption, Color fill,
                          Color captionColor);
    // The first letters of the first two words ("Tower Tumble" gives "TT"): a game's icon stand-in.
    static std::string initials(std::string_view title);

private:
    static inline int _covering = 0;
};

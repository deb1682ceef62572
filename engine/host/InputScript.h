#pragma once

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Timed input for headless runs, one action per line:
//   wait N            let N frames pass
//   tap X Y           press at window pixel (X, Y), origin top-left; release on the next frame
//   tap NAME          the same at the centre of the named object on screen (a name that reads as
//                     a number goes in quotes: tap "12")
//   press X Y         press and hold;  release [X Y]  let go;  move X Y  move the pointer
//   drag X1 Y1 X2 Y2 FRAMES
//                     press at (X1, Y1), move to (X2, Y2) in FRAMES even steps, one a frame, and
//                     release there with the last step
//   wheel X Y N       move the pointer to (X, Y) and turn the mouse wheel N notches (positive: away
//                     from the player, which scrolls a list back towards its top)
//   key NAME          press a key (Input::KeyCode name) and release it on the next frame
//   type TEXT         type the rest of the line
//   touch ID down X Y / touch ID move X Y / touch ID up
//                     a finger of the script's own number ID goes down, moves, lifts where it is
//   app pause         the player leaves the game, as when its window is minimised
//   app resume        and comes back
// Lines starting with # are comments; blank lines are skipped. Taps and keys take one frame, and a
// drag its FRAMES, so "tap 10 10" twice gives two presses on consecutive frames.
class InputScript {
public:
    struct Action {
        enum class Kind {
            Press, PressObject, Release, Move, Wheel, KeyPress, KeyRelease, Type, TouchDown, TouchMove, TouchUp,
            AppPause, AppResume
        };
        Kind kind = Kind::Press;
        int frame = 1;  // the host frame it happens in; 1 is the first
        int line = 0;   // its line in the script, for messages
        std::optional<Vector2> point;  // window pixels; a release without one lets go where the pointer is
        std::string text;              // the object's name, or the typed text
        Input::KeyCode key = Input::KeyCode::None;
        int finger = 0;  // the touch actions' ID
        float notches = 0.0f;  // the wheel's turn
    };

    // Longer scripts are refused unread.
    static constexpr size_t MaxBytes = 4 << 20;
    // No wait may take a script beyond this frame (six months of play); a script of MaxBytes has
    // too few taps and keys to add more than a few million frames after it.
    static constexpr int LastFrame = 1'000'000'000;
    // A drag makes an action a frame: a minute is longer than any gesture, and the actions of a
    // whole script stay few enough to hold (a script of taps and keys alone never has so many).
    static constexpr int MaxDragFrames = 3600;
    static constexpr size_t MaxActions = 1 << 21;

    // nullopt with error set to "line N: what is wrong" when a line is not an action.
    static std::optional<InputScript> parse(std::string_view text, std::string& error);

    // In frame order; actions of one frame keep the script's order.
    const std::vector<Action>& actions() const { return _actions; }
    int lastFrame() const { return _actions.empty() ? 0 : _actions.back().frame; }

private:
    std::vector<Action> _actions;
};

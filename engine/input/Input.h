#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every key the game or a script can name. One list feeds the enumeration and the name table.
#define SLAMSHAFT_KEY_CODES(X)                                                                      \
    X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End)      \
    X(PageUp) X(PageDown) X(Left) X(Right) X(Up) X(Down) X(LeftControl) X(RightControl)              \
    X(LeftShift) X(RightShift) X(LeftAlt) X(RightAlt) X(KeypadEnter)                                 \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8)        \
    X(Alpha9) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q)    \
    X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8)     \
    X(F9) X(F10) X(F11) X(F12)

// Pointer, touch, key and text state of the current frame. The window's events or a test script
// feed it; the game reads it. Edges ("this frame") last from one beginFrame() to the next.
// Positions are in screen space: renderer output pixels, origin bottom-left, y up.
class Input {
public:
#define SLAMSHAFT_KEY_ENUM(name) name,
    enum class KeyCode { SLAMSHAFT_KEY_CODES(SLAMSHAFT_KEY_ENUM) Count };
#undef SLAMSHAFT_KEY_ENUM

    enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

    struct Touch {
        int fingerId = 0;
        Vector2 position;
        TouchPhase phase = TouchPhase::Began;
    };

    static constexpr int MaxTouches = 10;

    // The primary pointer: the left mouse button or the first finger down.
    static bool getPointerDown();
    static bool getPointerUp();
    static bool getPointer();
    static Vector2 pointerPosition();
    static Vector2 mouseScrollDelta();

    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool getKey(KeyCode key);

    static int touchCount();
    // Touches in the order their fingers went down. An index outside 0..touchCount()-1 gives a
    // canceled touch with finger id -1.
    static const Touch& touch(int index);
    static bool multiTouchEnabled();
    // Off: while one finger is down, further fingers are ignored for as long as they stay down.
    static void setMultiTouchEnabled(bool enabled);

    // UTF-8 text typed this frame.
    static const std::string& textInput();
    static void startTextInput();
    static void stopTextInput();
    static bool textInputActive();

    // Feeding side.
    static void beginFrame();
    static void pressPointer(Vector2 position);
    static void movePointer(Vector2 position);
    static void releasePointer(Vector2 position);
    static void scroll(Vector2 delta);
    static void pressKey(KeyCode key);
    static void releaseKey(KeyCode key);
    static void addText(std::string_view utf8);
    // deviceFinger is the device's own id of the finger; the first finger also drives the pointer.
    static void beginTouch(std::int64_t deviceFinger, Vector2 position);
    static void moveTouch(std::int64_t deviceFinger, Vector2 position);
    static void endTouch(std::int64_t deviceFinger, Vector2 position);
    // Lifts the finger where it last was.
    static void endTouch(std::int64_t deviceFinger);
    static void cancelTouch(std::int64_t deviceFinger);
    // Back to the start-up state (tests, a new host).
    static void reset();

    static const char* keyName(KeyCode key);
    static std::optional<KeyCode> keyFromName(std::string_view name);
};

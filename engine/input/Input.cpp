/*
 * Keeps one process-wide input state that feeding calls change and getters read. A frame starts
 * with beginFrame, which clears the edges, scroll and text of the last one; events then set them
 * again, and the game reads afterwards. Touches sit in a packed array in the order they began, and
 * an ended one stays readable until the next beginFrame. The primary finger is forwarded to the
 * pointer calls, so code that reads just the pointer works with touch too.
 */
#include "engine/input/Input.h"

#include <array>

namespace {

#define SLAMSHAFT_KEY_NAME(name) #name,
// Built from the same list as KeyCode, so a code's number is its index here.
constexpr const char* keyNames[] = {SLAMSHAFT_KEY_CODES(SLAMSHAFT_KEY_NAME)};
#undef SLAMSHAFT_KEY_NAME

using Phase = Input::TouchPhase;

struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
};

// Pairs the device's finger id, used to match events, with the touch the game sees under its own
// small fingerId.
struct TrackedTouch {
    std::int64_t deviceFinger = 0;
    Input::Touch touch;
    // An ended or canceled touch still fills its slot this frame but no longer takes events.
    bool live() const { return touch.phase != Phase::Ended && touch.phase != Phase::Canceled; }
};

// One process reads one set of devices, so the state is the file's.
struct State {
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    Vector2 pointerPosition;
    Vector2 scrollDelta;
    std::array<KeyState, static_cast<size_t>(Input::KeyCode::Count)> keys{};
    std::array<TrackedTouch, Input::MaxTouches> touches{};
    int touchCount = 0;
    // When this finger lifts, fingers still down do not take over; the next new finger does.
    int primaryFinger = -1;  // fingerId driving the pointer, -1 when none
    bool multiTouchEnabled = true;
    bool textInputActive = false;
    std::string text;
};

State& state()
{
    static State s;
    return s;
}

KeyState& key(Input::KeyCode code)
{
    // A code outside the table (Count, a cast number) reads as never pressed and keeps no presses.
    static KeyState outside;
    const auto index = static_cast<size_t>(code);
    if (index >= state().keys.size()) {
        // Wiped on each call, so a press written through an earlier reference is gone by the next
        // lookup.
        outside = {};
        return outside;
    }
    return state().keys[index];
}

TrackedTouch* findLiveTouch(std::int64_t deviceFinger)
{
    State& s = state();
    for (int i = 0; i < s.touchCount; ++i) {
        TrackedTouch& t = s.touches[static_cast<size_t>(i)];
        // The live check lets a finger lift and land again within one frame: the ended entry has
        // the same device id but must not match.
        if (t.deviceFinger == deviceFinger && t.live())
            return &t;
    }
    return nullptr;
}

bool anyLiveTouch()
{
    State& s = state();
    for (int i = 0; i < s.touchCount; ++i)
        if (s.touches[static_cast<size_t>(i)].live())
            return true;
    return false;
}

// The lowest id no tracked touch holds, like a phone's finger ids.
int freeFingerId()
{
    State& s = state();
    // With ids 0 and 2 tracked this gives 1. It ends because the tracked touches are finite.
    // Touches that ended this frame still hold their ids, so the game never sees one id twice in a
    // frame.
    for (int id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < s.touchCount && !used; ++i)
            used = s.touches[static_cast<size_t>(i)].touch.fingerId == id;
        if (!used)
            return id;
    }
}

void endTrackedTouch(TrackedTouch& tracked, Phase phase, Vector2 position)
{
    tracked.touch.position = position;
    tracked.touch.phase = phase;
    // The primary is cleared and the pointer released together; otherwise the pointer would stay
    // held with no finger driving it.
    if (tracked.touch.fingerId == state().primaryFinger) {
        state().primaryFinger = -1;
        Input::releasePointer(position);
    }
}

}  // namespace

bool Input::getPointerDown() { return state().pointerDown; }
bool Input::getPointerUp() { return state().pointerUp; }
bool Input::getPointer() { return state().pointerHeld; }
Vector2 Input::pointerPosition() { return state().pointerPosition; }
Vector2 Input::mouseScrollDelta() { return state().scrollDelta; }
bool Input::getKeyDown(KeyCode code) { return key(code).down; }
bool Input::getKeyUp(KeyCode code) { return key(code).up; }
bool Input::getKey(KeyCode code) { return key(code).held; }
int Input::touchCount() { return state().touchCount; }
const Input::Touch& Input::touch(int index)
{
    static const Touch none{-1, {}, TouchPhase::Canceled};
    const State& s = state();
    // The reference points into the live array, where beginFrame shifts entries, so copy the touch
    // to keep it across frames.
    return index >= 0 && index < s.touchCount ? s.touches[static_cast<size_t>(index)].touch : none;
}
bool Input::multiTouchEnabled() { return state().multiTouchEnabled; }
void Input::setMultiTouchEnabled(bool enabled) { state().multiTouchEnabled = enabled; }
const std::string& Input::textInput() { return state().text; }
void Input::startTextInput() { state().textInputActive = true; }
void Input::stopTextInput() { state().textInputActive = false; }
bool Input::textInputActive() { return state().textInputActive; }
void Input::scroll(Vector2 delta) { state().scrollDelta += delta; }
void Input::addText(std::string_view utf8) { state().text.append(utf8); }

void Input::beginFrame()
{
    State& s = state();
    // Held flags and the pointer position are left alone; only what belongs to a single frame is
    // cleared.
    s.pointerDown = false;
    s.pointerUp = false;
    s.scrollDelta = {};
    for (KeyState& k : s.keys)
        k.down = k.up = false;
    // Packs the live touches in place, keeping their order. If the middle one of three has ended,
    // the third moves to slot 1 and the count becomes 2. kept never passes i, so no unread entry
    // is overwritten.
    int kept = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        TrackedTouch& t = s.touches[static_cast<size_t>(i)];
        if (!t.live())
            continue;
        t.touch.phase = Phase::Stationary;
        s.touches[static_cast<size_t>(kept++)] = t;
    }
    s.touchCount = kept;
    // Keeps its capacity, so typing does not allocate frame after frame.
    s.text.clear();
}

void Input::pressPointer(Vector2 position)
{
    State& s = state();
    s.pointerPosition = position;
    // A second press while held only moves the pointer, so one hold gives one down edge.
    if (s.pointerHeld)
        return;
    s.pointerHeld = true;
    s.pointerDown = true;
}

void Input::movePointer(Vector2 position)
{
    state().pointerPosition = position;
}

void Input::releasePointer(Vector2 position)
{
    State& s = state();
    s.pointerPosition = position;
    // Without a press before it, a release gives no up edge. Press and release in one frame leave
    // both edges set and held false, so a quick tap is still seen.
    if (!s.pointerHeld)
        return;
    s.pointerHeld = false;
    s.pointerUp = true;
}

void Input::pressKey(KeyCode code)
{
    KeyState& k = key(code);
    // Auto-repeat of a held key is not a new press.
    if (k.held)
        return;
    k.held = true;
    k.down = true;
}

void Input::releaseKey(KeyCode code)
{
    KeyState& k = key(code);
    if (!k.held)
        return;
    k.held = false;
    k.up = true;
}

void Input::beginTouch(std::int64_t deviceFinger, Vector2 position)
{
    State& s = state();
    // Touches that ended this frame count towards the limit until beginFrame drops them.
    if (s.touchCount == MaxTouches || findLiveTouch(deviceFinger))
        return;
    if (!s.multiTouchEnabled && anyLiveTouch())
        return;
    TrackedTouch& t = s.touches[static_cast<size_t>(s.touchCount)];
    t.deviceFinger = deviceFinger;
    // The id is chosen before touchCount grows, so the stale contents of this slot are not
    // searched.
    t.touch = {freeFingerId(), position, Phase::Began};
    ++s.touchCount;
    if (s.primaryFinger < 0) {
        s.primaryFinger = t.touch.fingerId;
        pressPointer(position);
    }
}

void Input::moveTouch(std::int64_t deviceFinger, Vector2 position)
{
    TrackedTouch* t = findLiveTouch(deviceFinger);
    if (!t)
        return;
    t->touch.position = position;
    // Began outlasts moves in the same frame; otherwise the game could miss the start of a touch.
    if (t->touch.phase != Phase::Began)
        t->touch.phase = Phase::Moved;
    if (t->touch.fingerId == state().primaryFinger)
        movePointer(position);
}

void Input::endTouch(std::int64_t deviceFinger, Vector2 position)
{
    if (TrackedTouch* t = findLiveTouch(deviceFinger))
        endTrackedTouch(*t, Phase::Ended, position);
}

void Input::endTouch(std::int64_t deviceFinger)
{
    if (TrackedTouch* t = findLiveTouch(deviceFinger))
        endTrackedTouch(*t, Phase::Ended, t->touch.position);
}

void Input::cancelTouch(std::int64_t deviceFinger)
{
    if (TrackedTouch* t = findLiveTouch(deviceFinger))
        endTrackedTouch(*t, Phase::Canceled, t->touch.position);
}

void Input::reset()
{
    State& s = state();
    // The text buffer is carried over the reset to keep its capacity.
    std::string text = std::move(s.text);
    text.clear();
    s = State{};
    s.text = std::move(text);
}

const char* Input::keyName(KeyCode code)
{
    const size_t i = static_cast<size_t>(code);
    // Count and other codes past the table also read as "None".
    return i < std::size(keyNames) ? keyNames[i] : "None";
}

std::optional<Input::KeyCode> Input::keyFromName(std::string_view name)
{
    // The match is exact and case-sensitive: "Space" is found, "space" is not. "None" gives
    // KeyCode::None, which differs from nullopt.
    for (size_t i = 0; i < std::size(keyNames); ++i)
        if (name == keyNames[i])
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

/*
 * Feeds hand-made SDL events to the window-event code and checks where they end up: pointer,
 * touch, key and text events in the static Input state, window and app lifecycle events in a
 * listener that records them. Most tests call handle directly through send; the last two push onto
 * SDL's queue and let wait or pump take the events out. Input outlives a single test, so the
 * fixture resets it on both sides, and the headless 450x800 window it opens fixes the coordinates
 * the tests expect.
 */
#include "engine/platform/Window.h"
#include "engine/platform/WindowEvents.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

using Away = WindowEvents::Away;

// Keeps the away changes in order with their reasons, so a test can compare the whole sequence and
// not just the final state.
struct RecordingListener : WindowEvents::Listener {
    int quits = 0;
    int resizes = 0;
    int exposes = 0;
    std::vector<std::pair<Away, bool>> aways;
    void onQuitRequested() override { ++quits; }
    void onAwayChanged(Away why, bool away) override { aways.emplace_back(why, away); }
    void onResized() override { ++resizes; }
    void onExposed() override { ++exposes; }
};

class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Input::reset();
        std::string error;
        ASSERT_TRUE(window.open({true, 450, 800, false}, error)) << error;
        // Begins a frame, so that the presses a test sends next are read as this frame's.
        Input::beginFrame();
    }
    void TearDown() override { Input::reset(); }

    void send(const SDL_Event& e) { WindowEvents::handle(e, window, listener); }
    SDL_Event mouseButton(Uint32 type, Uint32 which, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Here x and y are fractions of the window, as SDL reports fingers, while mouseButton takes
    // pixels.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    Window window;
    RecordingListener listener;
};

TEST_F(WindowEventsTest, HeadlessWindowHasThePortraitSurface)
{
    EXPECT_TRUE(window.headless());
    EXPECT_EQ(window.outputSize(), Vector2(450, 800));
    const auto facts = window.screenFacts();
    EXPECT_EQ(facts.width, 450);
    EXPECT_EQ(facts.height, 800);
    EXPECT_EQ(facts.display.refreshRate, 60);
}

TEST_F(WindowEventsTest, MouseClickBecomesAPointerPressInScreenSpace)
{
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 100, 200));
    EXPECT_TRUE(Input::getPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vector2(100, 600));  // y flipped: origin bottom-left
    send(mouseButton(SDL_MOUSEBUTTONUP, 0, 100, 200));
    EXPECT_TRUE(Input::getPointerUp());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowEventsTest, TouchIsCountedOnceDespiteTheMouseCopy)
{
    // 0.5 * 450 = 225 across and 0.25 * 800 = 200 down, which becomes 800 - 200 = 600 once y is
    // flipped.
    send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // SDL can send a mouse copy of a touch, marked with SDL_TOUCH_MOUSEID. Taking it as a real
    // press would count one tap twice.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 225, 200));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).position, Vector2(225, 600));
    EXPECT_TRUE(Input::getPointerDown());

    Input::beginFrame();
    send(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 225, 200));
    // The finger is up and a new frame has begun, so from here only a wrongly accepted mouse copy
    // could make the pointer read as down.
    Input::beginFrame();
    // The copied mouse press must not have left the pointer held or started a second press.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 225, 200));
    EXPECT_FALSE(Input::getPointerDown());
    EXPECT_FALSE(Input::getPointer());
}

TEST_F(WindowEventsTest, KeysMapToKeyCodes)
{
    using Key = Input::KeyCode;
    // The back key shares Escape with the keyboard's own key, so game code has one key to check
    // for both.
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_LCTRL, Key::LeftControl}, {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
        {SDLK_RETURN, Key::Return},     {SDLK_a, Key::A},           {SDLK_z, Key::Z},
        {SDLK_0, Key::Alpha0},          {SDLK_9, Key::Alpha9},      {SDLK_F12, Key::F12},
    };
    for (const auto& [sdl, key] : cases)
        EXPECT_EQ(WindowEvents::keyFromSdl(sdl), key) << sdl;
    // A key with no mapping gives an empty optional, not a default key.
    EXPECT_FALSE(WindowEvents::keyFromSdl(SDLK_CAPSLOCK).has_value());

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    send(e);
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
}

TEST_F(WindowEventsTest, LifecycleEventsReachTheListener)
{
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        std::vector<std::pair<Away, bool>> aways;
    };
    // Focus, minimising and background are separate reasons for being away, each with events that
    // set it and events that clear it. Hidden counts as minimised, and restored, maximised and
    // shown all clear that same reason. An empty list means the event must not touch the away
    // state.
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, {{Away::Unfocused, true}}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, {{Away::Unfocused, false}}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, {{Away::Minimised, true}}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, {{Away::Minimised, true}}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, {{Away::Minimised, false}}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, {{Away::Minimised, false}}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, {{Away::Minimised, false}}},
        {SDL_APP_WILLENTERBACKGROUND, 0, {{Away::Background, true}}},
        {SDL_APP_DIDENTERFOREGROUND, 0, {{Away::Background, false}}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, {}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, {}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, {}},
        {SDL_QUIT, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << int(c.windowEvent));
        // Only the away list starts afresh for each case. The counters run on through the table
        // and are checked as totals after the loop.
        listener.aways.clear();
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.windowEvent;
        send(e);
        EXPECT_EQ(listener.aways, c.aways);
    }
    EXPECT_EQ(listener.resizes, 1);
    EXPECT_EQ(listener.exposes, 1);
    // Closing the window and SDL_QUIT both request a quit: 1 + 1 = 2.
    EXPECT_EQ(listener.quits, 2);
}

// Away, the loop sleeps on the window: an event wakes it and is handled with those behind it.
TEST_F(WindowEventsTest, WaitingSleepsUntilAnEventAndHandlesThemAll)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    // SDL copies the event into its queue, so e can be changed and pushed again. With both queued
    // beforehand, wait has something to return for and the test does not block.
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    WindowEvents::wait(window, listener);
    EXPECT_EQ(listener.aways, (std::vector<std::pair<Away, bool>>{{Away::Minimised, false}, {Away::Unfocused, false}}));
}

TEST_F(WindowEventsTest, TypedTextArrivesThroughThePump)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "ok", sizeof e.text.text);
    SDL_PushEvent(&e);
    Input::startTextInput();
    // SDL's own text mode is compared after a pump in both directions: by then it must agree with
    // the last start or stop asked of Input.
    WindowEvents::pump(window, listener);
    EXPECT_EQ(Input::textInput(), "ok");
    EXPECT_TRUE(SDL_IsTextInputActive());
    Input::stopTextInput();
    WindowEvents::pump(window, listener);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace

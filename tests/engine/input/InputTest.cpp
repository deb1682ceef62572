/*
 * Feeds raw pointer, key, touch, text and scroll events into the static Input class and checks
 * what a game would read back in the same frame. A typical test opens a frame with beginFrame,
 * sends events, then queries. Edges such as getPointerDown hold from their event until the next
 * beginFrame, while held state lasts until the release. Touches also drive the pointer, so the
 * touch tests check both views of one event.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

class InputTest : public ::testing::Test {
protected:
    // The state is static and outlives a test, so it is cleared on both sides: a key or finger
    // left down by one test would otherwise look already held in the next.
    InputTest() { Input::reset(); }
    ~InputTest() override { Input::reset(); }
};

using Key = Input::KeyCode;
using Phase = Input::TouchPhase;

TEST_F(InputTest, PointerEdgesLastOneFrame)
{
    Input::beginFrame();
    Input::pressPointer({10, 20});
    EXPECT_TRUE(Input::getPointerDown());
    EXPECT_TRUE(Input::getPointer());
    EXPECT_FALSE(Input::getPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vector2(10, 20));

    Input::beginFrame();
    EXPECT_FALSE(Input::getPointerDown());
    EXPECT_TRUE(Input::getPointer());
    Input::pressPointer({11, 21});  // already held: not a second press
    EXPECT_FALSE(Input::getPointerDown());

    Input::beginFrame();
    // The release brings its own position, so the pointer ends at (12, 22) with no separate move.
    Input::releasePointer({12, 22});
    EXPECT_TRUE(Input::getPointerUp());
    EXPECT_FALSE(Input::getPointer());
    EXPECT_EQ(Input::pointerPosition(), Vector2(12, 22));

    Input::beginFrame();
    EXPECT_FALSE(Input::getPointerUp());
    Input::releasePointer({0, 0});  // not held: no edge
    EXPECT_FALSE(Input::getPointerUp());
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesKeepsBothEdges)
{
    Input::beginFrame();
    Input::pressPointer({5, 5});
    // The held flag is already false again here, so code that looks once a frame learns of a quick
    // click only through the two edges.
    Input::releasePointer({5, 5});
    EXPECT_TRUE(Input::getPointerDown());
    EXPECT_TRUE(Input::getPointerUp());
    EXPECT_FALSE(Input::getPointer());
}

TEST_F(InputTest, KeysHaveEdgesAndIgnoreAutoRepeat)
{
    Input::beginFrame();
    Input::pressKey(Key::LeftControl);
    EXPECT_TRUE(Input::getKeyDown(Key::LeftControl));
    EXPECT_TRUE(Input::getKey(Key::LeftControl));
    EXPECT_FALSE(Input::getKey(Key::Escape));

    Input::beginFrame();
    // A repeated press without a release is how auto-repeat arrives. It must not raise the down
    // edge again, and the key stays held.
    Input::pressKey(Key::LeftControl);
    EXPECT_FALSE(Input::getKeyDown(Key::LeftControl));
    EXPECT_TRUE(Input::getKey(Key::LeftControl));

    Input::beginFrame();
    Input::releaseKey(Key::LeftControl);
    EXPECT_TRUE(Input::getKeyUp(Key::LeftControl));
    EXPECT_FALSE(Input::getKey(Key::LeftControl));
    Input::beginFrame();
    EXPECT_FALSE(Input::getKeyUp(Key::LeftControl));
}

TEST_F(InputTest, KeyNamesRoundTrip)
{
    for (Key key : {Key::LeftControl, Key::Escape, Key::Return, Key::Backspace, Key::Space, Key::Left,
                    Key::Right, Key::Up, Key::Down, Key::Tab, Key::A, Key::Alpha0, Key::F12}) {
        const auto parsed = Input::keyFromName(Input::keyName(key));
        // Stops the test before the dereference below, since reading an empty optional is
        // undefined.
        ASSERT_TRUE(parsed.has_value()) << Input::keyName(key);
        EXPECT_EQ(*parsed, key);
    }
    // Matching is case-sensitive, and Count is an enumerator that does not name a key.
    EXPECT_FALSE(Input::keyFromName("leftcontrol").has_value());
    EXPECT_FALSE(Input::keyFromName("Count").has_value());
    EXPECT_FALSE(Input::keyFromName("").has_value());
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndDrivesThePointer)
{
    Input::beginFrame();
    // 900 is the caller's id for the finger and is used in later move and end calls. The game sees
    // fingerId 0 instead, a small number that Input hands out.
    Input::beginTouch(900, {1, 2});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, Phase::Began);
    EXPECT_EQ(Input::touch(0).fingerId, 0);
    EXPECT_TRUE(Input::getPointerDown());

    Input::moveTouch(900, {3, 4});  // moving in its first frame stays Began
    EXPECT_EQ(Input::touch(0).phase, Phase::Began);
    EXPECT_EQ(Input::pointerPosition(), Vector2(3, 4));

    Input::beginFrame();
    // A touch that has not moved since beginFrame reads as Stationary, and the first move in the
    // frame turns it to Moved.
    EXPECT_EQ(Input::touch(0).phase, Phase::Stationary);
    Input::moveTouch(900, {5, 6});
    EXPECT_EQ(Input::touch(0).phase, Phase::Moved);
    EXPECT_EQ(Input::touch(0).position, Vector2(5, 6));

    Input::beginFrame();
    Input::endTouch(900, {7, 8});
    // A lifted finger stays in the list for the rest of its frame so that Ended can be seen. The
    // next beginFrame drops it.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, Phase::Ended);
    EXPECT_TRUE(Input::getPointerUp());

    Input::beginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondFingerCountsOnlyWithMultiTouch)
{
    for (bool multiTouch : {true, false}) {
        // The first pass ends with finger 2 still down, so the second pass needs a clean start.
        Input::reset();
        Input::setMultiTouchEnabled(multiTouch);
        Input::beginFrame();
        Input::beginTouch(1, {10, 10});
        Input::beginFrame();
        Input::beginTouch(2, {20, 20});
        EXPECT_EQ(Input::touchCount(), multiTouch ? 2 : 1) << multiTouch;
        // The pointer stays with the first finger either way.
        Input::moveTouch(2, {30, 30});
        EXPECT_EQ(Input::pointerPosition(), Vector2(10, 10));
        // Finger 1 went down a frame earlier, so its press edge is gone, and finger 2 must not
        // raise a new one.
        EXPECT_FALSE(Input::getPointerDown());

        // Lifting the first finger does not hand the ignored one back in.
        Input::beginFrame();
        Input::endTouch(1, {10, 10});
        Input::beginFrame();
        Input::moveTouch(2, {40, 40});
        EXPECT_EQ(Input::touchCount(), multiTouch ? 1 : 0) << multiTouch;
        if (multiTouch) {
            // The remaining touch moves up to index 0 but keeps fingerId 1: an index is a place in
            // the list, not the finger's identity.
            EXPECT_EQ(Input::touch(0).fingerId, 1);
        }
    }
}

TEST_F(InputTest, FreedFingerIdsAreReusedAndCancelEndsTheTouch)
{
    Input::beginFrame();
    Input::beginTouch(100, {0, 0});
    Input::beginTouch(200, {0, 0});
    Input::beginFrame();
    // A cancel carries no position, yet it releases the pointer just as a lift does.
    Input::cancelTouch(100);
    EXPECT_EQ(Input::touch(0).phase, Phase::Canceled);
    EXPECT_TRUE(Input::getPointerUp());
    Input::beginFrame();
    Input::beginTouch(300, {0, 0});
    ASSERT_EQ(Input::touchCount(), 2);
    // After 100 is dropped, 200 moves to index 0 with its id 1. Finger 300 takes the free id 0 but
    // joins at the end, so ids need not follow list order.
    EXPECT_EQ(Input::touch(0).fingerId, 1);
    EXPECT_EQ(Input::touch(1).fingerId, 0);
    // With the pointer's finger gone, the next finger down is a new press.
    EXPECT_TRUE(Input::getPointerDown());
    // Finger 200 stayed down throughout but does not inherit the pointer. Finger 300 now owns it,
    // hence (60, 60) and not (50, 50).
    Input::moveTouch(200, {50, 50});
    Input::moveTouch(300, {60, 60});
    EXPECT_EQ(Input::pointerPosition(), Vector2(60, 60));
}

TEST_F(InputTest, TypedTextAndScrollLastOneFrame)
{
    Input::beginFrame();
    Input::addText("h");
    // Two bytes forming one UTF-8 character. Text pieces are joined in order of arrival.
    Input::addText("\xC3\xA9");
    Input::scroll({0, 1});
    // Scroll steps within one frame add up: 1 + 2 = 3.
    Input::scroll({0, 2});
    EXPECT_EQ(Input::textInput(), "h\xC3\xA9");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    Input::beginFrame();
    EXPECT_TRUE(Input::textInput().empty());
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, AskingOutsideTheTouchesAndKeysFindsNothing)
{
    Input::beginFrame();
    Input::beginTouch(7, {5, 5});
    ASSERT_EQ(Input::touchCount(), 1);
    // One touch is down, so only index 0 is valid. The others get a placeholder with fingerId -1
    // and phase Canceled.
    for (const int index : {-1, 1, Input::MaxTouches, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Input::touch(index).fingerId, -1);
        EXPECT_EQ(Input::touch(index).phase, Phase::Canceled);
    }
    EXPECT_EQ(Input::touch(0).phase, Phase::Began);

    // Count is one value too many for a key, so both press and release are ignored and leave no
    // state or edge.
    Input::pressKey(Key::Count);
    EXPECT_FALSE(Input::getKey(Key::Count));
    EXPECT_FALSE(Input::getKeyDown(Key::Count));
    Input::releaseKey(Key::Count);
    EXPECT_FALSE(Input::getKeyUp(Key::Count));
}

}  // namespace

/*
 * Drives small test components through whole frames and compares the order of their per-frame
 * calls with the order expected. Components add their names to one shared list, which is emptied
 * before each test and again before a measured frame. The cases cover hooks that are private or
 * inherited, and objects switched on, switched off or created while the walk over them is still
 * running.
 */
#include "EngineFixture.h"

#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> g_ticks;

class Quiet : public Component {};

class Ticking : public Component {
public:
    explicit Ticking(std::string id) : _id(std::move(id)) {}
    // The name goes into the list before the callback runs, so a component's own entry stands
    // ahead of whatever its callback sets off.
    void tick() override
    {
        g_ticks.push_back(_id);
        // Calling an empty std::function throws, so components without a callback skip this step.
        if (onTick)
            onTick();
    }
    std::function<void()> onTick;

private:
    std::string _id;
};

class Hidden : public Component {
private:
    void lateTick() override { g_ticks.push_back("hidden.late"); }
};

class FromRenderer : public Hidden {};

// Which per-frame hooks each class declares, whatever their access.
static_assert(Component::hooksOf<Quiet>() == 0);
static_assert(Component::hooksOf<Ticking>() == Component::TickHook);
static_assert(Component::hooksOf<Hidden>() == Component::LateTickHook);
// FromRenderer declares no hook of its own; the bit comes from Hidden.
static_assert(Component::hooksOf<FromRenderer>() == Component::LateTickHook);

class SceneWalkTest : public EngineTest {
protected:
    SceneWalkTest() { g_ticks.clear(); }
    Ticking& ticking(const std::string& id)
    {
        return engine.scene().createObject(id).addComponent<Ticking>(id);
    }
};

TEST_F(SceneWalkTest, AHookDeclaredPrivatelyOrInABaseClassIsStillCalled)
{
    engine.scene().createObject("a").addComponent<Hidden>();
    engine.scene().createObject("b").addComponent<FromRenderer>();
    engine.scene().createObject("c").addComponent<Quiet>();
    frames(1);
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"hidden.late", "hidden.late"}));
}

TEST_F(SceneWalkTest, ChangesDuringATickKeepCreationOrderAndTheWalksStart)
{
    // a turns on b (made before it) and d (made after it), turns off c, and makes e.
    Ticking& b = ticking("b");
    Ticking& a = ticking("a");
    Ticking& c = ticking("c");
    Ticking& d = ticking("d");
    frames(1);
    b.sceneObject().setActive(false);
    d.sceneObject().setActive(false);
    g_ticks.clear();
    bool once = true;
    a.onTick = [&] {
        // The exchange returns the old value, true on the first tick and false later, so the
        // second frame doesn't make another "e".
        if (!std::exchange(once, false))
            return;
        b.sceneObject().setActive(true);
        d.sceneObject().setActive(true);
        c.setEnabled(false);
        ticking("e");
    };
    frames(1);
    // The walk has already passed b when a ticks, so b waits a frame. d still lies ahead and is
    // reached, c is off before its turn, and e was made after the walk began.
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"a", "d"}));
    g_ticks.clear();
    frames(1);
    // b is back in its creation place ahead of a, not at the end where it was switched on.
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"b", "a", "d", "e"}));
}

TEST_F(SceneWalkTest, OffAndOnAgainInOneFrameTicksOnceInItsPlace)
{
    Ticking& a = ticking("a");
    Ticking& b = ticking("b");
    ticking("c");
    frames(1);
    g_ticks.clear();
    a.onTick = [&] {
        // Both calls happen before b's turn in the same walk, so b must be neither dropped, ticked
        // twice nor moved behind c.
        b.setEnabled(false);
        b.setEnabled(true);
    };
    frames(2);
    EXPECT_EQ(g_ticks, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST_F(SceneWalkTest, ObjectsLeavingAndComingBackManyTimesKeepTicking)
{
    // A pool's worth of objects going off and on in turns: each frame the active ones tick, in order.
    std::vector<Ticking*> pool;
    for (int i = 0; i < 40; ++i)
        pool.push_back(&ticking(std::to_string(i)));
    for (int frame = 0; frame < 12; ++frame) {
        // Every third object is off, and the pattern shifts by one each frame: frame 0 turns off
        // 0, 3, 6 and so on, frame 1 turns off 2, 5, 8.
        for (int i = 0; i < 40; ++i)
            pool[i]->sceneObject().setActive((i + frame) % 3 != 0);
        g_ticks.clear();
        frames(1);
        std::vector<std::string> expected;
        for (int i = 0; i < 40; ++i)
            if ((i + frame) % 3 != 0)
                expected.push_back(std::to_string(i));
        ASSERT_EQ(g_ticks, expected) << "frame " << frame;
    }
}

}  // namespace

/*
 * Checks that one Controller at a time holds the static Instance slot, and that the slot is freed
 * when its holder goes. A component claims the slot as it is created, a refused one marks its own
 * object destroyed, and the next frame removes that object from the scene.
 */
#include "EngineFixture.h"

#include "engine/core/Singleton.h"

namespace {

class Controller : public Component, public Singleton<Controller> {
public:
    // The result is kept so a test can tell the winner from the refused component.
    void onCreate() override { claimed = claimInstance(); }
    bool claimed = false;
};

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, SecondInstanceDestroysItsOwnObject)
{
    SceneObject& first = engine.scene().createObject("first");
    Controller& a = first.addComponent<Controller>();
    SceneObject& second = engine.scene().createObject("second");
    Controller& b = second.addComponent<Controller>();
    EXPECT_TRUE(a.claimed);
    EXPECT_FALSE(b.claimed);
    EXPECT_EQ(Controller::Instance, &a);
    // The mark is set at once, but the object is counted out only by the frame below.
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_FALSE(first.isDestroyed());
    frames(1);
    EXPECT_EQ(engine.scene().objectCount(), 1u);
    EXPECT_EQ(Controller::Instance, &a);
}

TEST_F(SingletonTest, SlotClearsWhenTheInstanceGoesSoANewOneCanClaimIt)
{
    SceneObject& first = engine.scene().createObject("first");
    first.addComponent<Controller>();
    first.destroy();
    frames(1);
    EXPECT_EQ(Controller::Instance, nullptr);
    Controller& next = engine.scene().createObject("next").addComponent<Controller>();
    EXPECT_TRUE(next.claimed);
    EXPECT_EQ(Controller::Instance, &next);
}

TEST(SingletonEngineTest, SlotIsEmptyAfterTheEngineGoes)
{
    {
        // The inner scope ends the engine before the last check, with no destroy call or frame in
        // between.
        Engine engine;
        engine.scene().createObject("c").addComponent<Controller>();
        EXPECT_NE(Controller::Instance, nullptr);
    }
    EXPECT_EQ(Controller::Instance, nullptr);
}

}  // namespace

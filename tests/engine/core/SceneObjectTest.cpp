#include "EngineFixture.h"

#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
public:
    explicit Recorder(std::string id) : _id(std::move(id)) {}
    void onCreate() override { g_events.push_back(_id + ".create"); }
    void onActivate() override { g_events.push_back(_id + ".activate"); }
    void onDeactivate() override { g_events.push_back(_id + ".deactivate"); }
    void onBegin() override { g_events.push_back(_id + ".begin"); }
    void tick() override { g_events.push_back(_id + ".tick"); }
    void lateTick() override { g_events.push_back(_id + ".late"); }
    void onDestroy() override { g_events.push_back(_id + ".destroy"); }

private:
    std::string _id;
};

class SceneObjectTest : public EngineTest {
protected:
    SceneObjectTest() { g_events.clear(); }
};

TEST_F(SceneObjectTest, HooksRunInOrderAcrossAFrame)
{
    SceneObject& o = engine.scene().createObject("o");
    o.addComponent<Recorder>("a");
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.create", "a.activate", "a.begin", "a.tick", "a.late"}));
}

TEST_F(SceneObjectTest, InactiveObjectsAndDisabledComponentsGetNoTick)
{
    SceneObject& parent = engine.scene().createObject("parent");
    SceneObject& child = engine.scene().createObject("child", &parent.transform());
    auto& r = child.addComponent<Recorder>("c");
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    g_events.clear();
    frames(1);
    EXPECT_TRUE(g_events.empty());
    parent.setActive(true);
    r.setEnabled(false);
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.activate", "c.deactivate"}));
}

TEST_F(SceneObjectTest, DestructionIsDeferredToTheEndOfTheFrame)
{
    SceneObject& o = engine.scene().createObject("o");
    SceneObject& child = engine.scene().createObject("child", &o.transform());
    child.addComponent<Recorder>("c");
    frames(1);
    o.destroy();
    EXPECT_EQ(engine.scene().objectCount(), 2u);
    EXPECT_FALSE(child.activeInHierarchy());
    frames(1);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    EXPECT_EQ(g_events.back(), "c.destroy");
}

}  // namespace

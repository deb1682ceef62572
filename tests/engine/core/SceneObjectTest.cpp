/*
 * Checks the order in which a scene calls its components' hooks and the moment objects and
 * components go away. The recording components append to one global list, which the fixture
 * empties for each test, so a single comparison covers both the calls and their order. A component
 * added outside a batch gets its create and activate hooks at once; in a batch or a template they
 * wait until the tree is complete. A destroyed object is deactivated immediately, but it stays
 * counted and its destroy hook waits until a frame runs.
 */
#include "EngineFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/Template.h"

#include <algorithm>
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
    // Create and activate came from addComponent() itself; the frame adds begin, tick and late
    // tick in that order.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.create", "a.activate", "a.begin", "a.tick", "a.late"}));
}

TEST_F(SceneObjectTest, InactiveObjectsAndDisabledComponentsGetNoTick)
{
    SceneObject& parent = engine.scene().createObject("parent");
    SceneObject& child = engine.scene().createObject("child", &parent.transform());
    auto& r = child.addComponent<Recorder>("c");
    parent.setActive(false);
    // The parent's switch changes the child's effective state but not its own flag, so the child
    // comes back when the parent does.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    g_events.clear();
    frames(1);
    EXPECT_TRUE(g_events.empty());
    parent.setActive(true);
    r.setEnabled(false);
    frames(1);
    // Neither begin nor tick appears: the component was disabled before it saw its first active
    // frame, and disabling it calls the deactivate hook.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.activate", "c.deactivate"}));
}

TEST_F(SceneObjectTest, DestructionIsDeferredToTheEndOfTheFrame)
{
    SceneObject& o = engine.scene().createObject("o");
    SceneObject& child = engine.scene().createObject("child", &o.transform());
    child.addComponent<Recorder>("c");
    frames(1);
    o.destroy();
    // Until a frame runs, both objects still exist and are counted, although they are no longer
    // active. References to them therefore hold until then.
    EXPECT_EQ(engine.scene().objectCount(), 2u);
    EXPECT_FALSE(child.activeInHierarchy());
    frames(1);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    EXPECT_EQ(g_events.back(), "c.destroy");
}

TEST_F(SceneObjectTest, ActivateRunsWheneverTheObjectBecomesActiveInTheHierarchy)
{
    SceneObject& root = engine.scene().createObject("root");
    SceneObject& mid = engine.scene().createObject("mid", &root.transform());
    SceneObject& leaf = engine.scene().createObject("leaf", &mid.transform());
    leaf.addComponent<Recorder>("l");
    g_events.clear();

    // Switching the root off deactivates the leaf. Switching mid off then changes nothing for it,
    // and neither does switching the root back on, so one event is recorded for three calls.
    root.setActive(false);
    mid.setActive(false);
    root.setActive(true);   // mid is still off: the leaf stays inactive
    EXPECT_EQ(g_events, (std::vector<std::string>{"l.deactivate"}));
    mid.setActive(true);
    EXPECT_EQ(g_events.back(), "l.activate");

    // Moving under an inactive parent deactivates; moving out activates again.
    SceneObject& off = engine.scene().createObject("off");
    off.setActive(false);
    g_events.clear();
    mid.transform().setParent(&off.transform());
    mid.transform().setParent(nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"l.deactivate", "l.activate"}));
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST_F(SceneObjectTest, ComponentAddedDuringATickBeginsBeforeItsFirstTickNextFrame)
{
    class Spawner : public Component {
    public:
        void tick() override
        {
            if (!_spawned)
                sceneObject().addComponent<Recorder>("late");
            _spawned = true;
        }

    private:
        bool _spawned = false;
    };
    engine.scene().createObject("o").addComponent<Spawner>();
    frames(1);
    // The new component gets no late tick in this frame either, because it has not begun yet.
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.create", "late.activate"}));
    g_events.clear();
    frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.begin", "late.tick", "late.late"}));
}

// Looks at the rest of the tree in onCreate.
class TreeReader : public Component {
public:
    explicit TreeReader(std::string id) : _id(std::move(id)) {}
    void onCreate() override
    {
        const SceneObject* root = &sceneObject();
        // Climbs to the top of the tree, so each reader reports the same object's child count. A
        // create hook that ran too early would report fewer than the full number.
        while (root->transform().parent())
            root = &root->transform().parent()->sceneObject();
        g_events.push_back(_id + ".create sees " + std::to_string(root->transform().childCount()) + " children");
    }
    void onActivate() override { g_events.push_back(_id + ".activate"); }

private:
    std::string _id;
};

TEST_F(SceneObjectTest, BatchRunsOnCreateInAddOrderAfterTheWholeTreeExists)
{
    const Template tree("tree", [](SceneObject& root) {
        root.addComponent<TreeReader>("root");
        Scene& scene = root.scene();
        scene.createObject("a", &root.transform()).addComponent<TreeReader>("a");
        scene.createObject("b", &root.transform()).addComponent<TreeReader>("b");
    });
    SceneObject& made = tree.instantiate();
    EXPECT_EQ(made.name(), "tree");
    // The create hooks of the whole tree come before the first activate hook, so an activate hook
    // can rely on its neighbours having been created.
    EXPECT_EQ(g_events, (std::vector<std::string>{"root.create sees 2 children", "a.create sees 2 children",
                                                  "b.create sees 2 children", "root.activate", "a.activate",
                                                  "b.activate"}));
    // The same with an open batch on the scene, as a scene builder uses it.
    g_events.clear();
    engine.scene().beginBatch();
    SceneObject& r = engine.scene().createObject("r");
    r.addComponent<TreeReader>("r");
    engine.scene().createObject("c", &r.transform()).addComponent<TreeReader>("c");
    // Nothing is called while the batch is open; endBatch() runs the hooks that were held back.
    EXPECT_TRUE(g_events.empty());
    engine.scene().endBatch();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.create sees 1 children", "c.create sees 1 children",
                                                  "r.activate", "c.activate"}));
}

TEST_F(SceneObjectTest, DestroyedObjectStopsTickingAtOnceAndIsDestroyedOnce)
{
    SceneObject& o = engine.scene().createObject("o");
    o.addComponent<Recorder>("a");
    frames(1);
    g_events.clear();
    o.destroy();
    // The second call must change nothing: one deactivate now and one destroy later.
    o.destroy();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.deactivate"}));
    EXPECT_EQ(engine.scene().find("o", true), nullptr);
    // One frame is enough to destroy the object; the second would expose a repeated destroy hook.
    frames(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.deactivate", "a.destroy"}));
}

TEST_F(SceneObjectTest, ComponentRemovedByAnEarlierOnCreateInTheSameBatchIsSkipped)
{
    class RemovesNext : public Component {
    public:
        void onCreate() override
        {
            g_events.push_back("remover.create");
            // The recorder was added last, so it is the one at the back, with its own create hook
            // still pending in this batch.
            sceneObject().destroyComponent(*sceneObject().components().back());
        }
    };
    engine.scene().beginBatch();
    SceneObject& o = engine.scene().createObject("o");
    o.addComponent<RemovesNext>();
    o.addComponent<Recorder>("removed");
    engine.scene().endBatch();
    // The removed component gets its destroy hook without ever having been created or activated,
    // so onDestroy() must not count on what onCreate() sets up.
    EXPECT_EQ(g_events, (std::vector<std::string>{"remover.create", "removed.destroy"}));
    EXPECT_EQ(o.components().size(), 1u);
    frames(1);
}

TEST_F(SceneObjectTest, TemplateInstantiatedInsideOnCreateOfABatchRunsItsOwnBatch)
{
    // A pool fills itself in onCreate while the scene's builder batch is being closed.
    static const Template item("item", [](SceneObject& root) { root.addComponent<Recorder>("item"); });
    class Pool : public Component {
    public:
        void onCreate() override
        {
            g_events.push_back("pool.create");
            item.instantiate(&transform());
            item.instantiate(&transform());
        }
    };
    engine.scene().beginBatch();
    engine.scene().createObject("pool").addComponent<Pool>();
    engine.scene().createObject("after").addComponent<Recorder>("after");
    engine.scene().endBatch();
    // Each item is created and activated before instantiate() returns, so the pool can use it
    // right away, while the outer batch still holds back the object added after the pool.
    EXPECT_EQ(g_events, (std::vector<std::string>{"pool.create", "item.create", "item.activate", "item.create",
                                                  "item.activate", "after.create", "after.activate"}));
    EXPECT_EQ(engine.scene().find("pool")->transform().childCount(), 2);
}

TEST_F(SceneObjectTest, AnObjectMadeWhileOthersAreDestroyedIsNotTakenForAGoneOne)
{
    // "b" is made under "a" after "a" was destroyed, then destroyed itself: "a" takes it along,
    // and the objects "x" makes as it goes may land where "a" and "b" lived. They must survive the pass.
    class SpawnsOnDestroy : public Component {
    public:
        void onDestroy() override
        {
            sceneObject().scene().createObject("spawned");
            sceneObject().scene().createObject("spawned");
        }
    };
    Scene& scene = engine.scene();
    SceneObject& a = scene.createObject("a");
    SceneObject& x = scene.createObject("x");
    x.addComponent<SpawnsOnDestroy>();
    a.destroy();
    x.destroy();
    // Destroyed by its own call and also as a child of a destroyed parent, so it reaches the pass
    // in two ways but may be freed only once.
    scene.createObject("b", &a.transform()).destroy();
    frames(1);
    std::vector<SceneObject*> roots;
    scene.rootObjects(roots);
    // Both spawned objects are there and the three destroyed ones are not.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "spawned");
    EXPECT_EQ(roots[1]->name(), "spawned");
}

TEST_F(SceneObjectTest, DestroyingManyObjectsAndComponentsKeepsTheRestTicking)
{
    // Destruction and component removal in several passes among a hundred objects: every survivor
    // still ticks once a frame, and the scene finds exactly the survivors.
    class Ticks : public Component {
    public:
        void tick() override { ++count; }
        int count = 0;
    };
    Scene& scene = engine.scene();
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 100; ++i) {
        objects.push_back(&scene.createObject(std::to_string(i)));
        objects.back()->addComponent<Ticks>();
        objects.back()->addComponent<Recorder>("r");
    }
    std::vector<bool> alive(objects.size(), true);
    for (int pass = 0; pass < 3; ++pass) {
        // The passes start at 0, 1 and 2 and step by 3, 4 and 5, so each leaves different gaps
        // among the survivors and meets some objects that are already gone.
        for (size_t i = static_cast<size_t>(pass); i < objects.size(); i += 3 + static_cast<size_t>(pass))
            if (alive[i]) {
                // The alive flag is checked before the pointer is used, since an object destroyed
                // in an earlier pass was freed by that pass's frame.
                objects[i]->destroy();
                alive[i] = false;
            }
        // A survivor loses its recorder, between two objects' destruction.
        for (size_t i = 0; i < objects.size(); ++i)
            if (alive[i] && objects[i]->getComponent<Recorder>() && i % 7 == static_cast<size_t>(pass)) {
                // One recorder goes per pass: those of objects 7, 8 and 16 in turn. Their Ticks
                // components stay and must keep ticking.
                objects[i]->destroyComponent(*objects[i]->getComponent<Recorder>());
                break;
            }
        frames(1);
    }
    std::vector<Ticks*> found;
    scene.findObjectsOfType(found);
    const size_t survivors = static_cast<size_t>(std::count(alive.begin(), alive.end(), true));
    EXPECT_EQ(found.size(), survivors);
    EXPECT_EQ(scene.objectCount(), survivors);
    frames(1);
    for (size_t i = 0; i < objects.size(); ++i)
        if (alive[i]) {
            SCOPED_TRACE(i);
            // Three passes with a frame each and one frame after them make 4. A component skipped
            // in a pass would have fewer, and one visited twice would have more.
            EXPECT_EQ(objects[i]->getComponent<Ticks>()->count, 4);
        }
}

}  // namespace

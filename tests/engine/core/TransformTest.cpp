/*
 * Checks how a transform's local values combine with its parents' into world values, and what
 * changing the parent or the sibling order does to them. Each test builds a small tree in the
 * fixture's scene through one helper and compares positions with a small tolerance, since
 * rotations leave rounding errors. Tree links and sibling positions are compared exactly.
 */
#include "EngineFixture.h"

#include "engine/core/Scene.h"

namespace {

class TransformTest : public EngineTest {
protected:
    Transform& make(const char* name, Transform* parent = nullptr)
    {
        return engine.scene().createObject(name, parent).transform();
    }
    static void expectNear(Vector3 a, Vector3 b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughParents)
{
    Transform& parent = make("parent");
    parent.setLocalPosition({10, 0, 1});
    parent.setLocalRotation(90.0f);
    parent.setLocalScale({2, 2, 1});
    Transform& child = make("child", &parent);
    child.setLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by (10,
    // 0) to (10, 2). The z values simply add.
    expectNear(child.position(), {10, 2, 1});
    EXPECT_NEAR(child.rotation(), 90.0f, 1e-4f);
    expectNear(child.lossyScale(), {2, 2, 1});
    child.setPosition({8, 0, 1});
    // The same steps run backwards: (8, 0) less the parent's (10, 0) is (-2, 0), turned back it is
    // (0, 2), and halved it is (0, 1).
    expectNear(child.localPosition(), {0, 1, 0});
    expectNear(parent.inverseTransformPoint(parent.transformPoint({3, -2, 0})), {3, -2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues)
{
    // "moving" sits at world (5, 5), 30 degrees, scale 1; "to" is at (4, 8), turned 90 degrees, scale 2.
    struct Case {
        bool worldPositionStays;
        Vector3 world;
        Vector3 local;
        float worldRotation;
        Vector3 worldScale;
    };
    // Keeping the world place: (5, 5) less (4, 8) is (1, -3), turned back (-3, -1), halved (-1.5,
    // -0.5). Keeping the local values: (1, 5) doubled is (2, 10), turned (-10, 2), moved to (-6,
    // 10), and the angles add to 120.
    const Case cases[] = {
        {true, {5, 5, 0}, {-1.5f, -0.5f, 0}, 30.0f, {1, 1, 1}},
        {false, {-6, 10, 0}, {1, 5, 0}, 120.0f, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        Transform& from = make("from");
        from.setLocalPosition({4, 0, 0});
        Transform& to = make("to");
        to.setLocalPosition({4, 8, 0});
        to.setLocalScale({2, 2, 1});
        to.setLocalRotation(90.0f);
        Transform& moving = make("moving", &from);
        moving.setLocalPosition({1, 5, 0});
        moving.setLocalRotation(30.0f);
        moving.setParent(&to, c.worldPositionStays);
        EXPECT_EQ(moving.parent(), &to);
        expectNear(moving.position(), c.world);
        expectNear(moving.localPosition(), c.local);
        EXPECT_NEAR(moving.rotation(), c.worldRotation, 1e-4f);
        expectNear(moving.lossyScale(), c.worldScale);
    }
}

TEST_F(TransformTest, SiblingOrderFollowsParentingAndExplicitMoves)
{
    Transform& parent = make("parent");
    Transform& a = make("a", &parent);
    Transform& b = make("b", &parent);
    Transform& c = make("c", &parent);
    EXPECT_EQ(c.siblingIndex(), 2);
    // The order goes from a, b, c to c, a, b. Moving a last then gives c, b, a, and moving b last
    // gives c, a, b.
    c.setAsFirstSibling();
    EXPECT_EQ(parent.child(0), &c);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setAsLastSibling();
    EXPECT_EQ(parent.child(2), &a);
    b.setSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(parent.child(2), &b);
    // Re-parenting puts the object last under its new parent.
    Transform& other = make("other");
    make("first", &other);
    c.setParent(&other);
    // "first" already holds index 0 under the new parent, so c gets 1, and the old parent keeps
    // only a and b.
    EXPECT_EQ(c.siblingIndex(), 1);
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.find("c"), nullptr);
    EXPECT_EQ(other.find("c"), &c);
}

TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused)
{
    Transform& root = make("root");
    Transform& child = make("child", &root);
    Transform& grandchild = make("grandchild", &child);
    // Accepting this would close a loop of parents. A refused call leaves the old parent in place,
    // as it does for an object made its own parent below.
    root.setParent(&grandchild);
    EXPECT_EQ(root.parent(), nullptr);
    child.setParent(&child);
    EXPECT_EQ(child.parent(), &root);
    EXPECT_TRUE(grandchild.isChildOf(root));
    // The path is resolved one name per level, starting below the object it is called on.
    EXPECT_EQ(root.sceneObject().findChild("child/grandchild"), &grandchild.sceneObject());
    EXPECT_EQ(root.sceneObject().findChild("child/nobody"), nullptr);
}

}  // namespace

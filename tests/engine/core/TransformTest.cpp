/*
 * Checks the cached world poses of a three-deep chain, A over B over C, and what watchers are told
 * when it changes. A change above marks the transforms below as stale, and reading a world value
 * brings them up to date again. Watchers are mostly told only on going stale, so the reads between
 * edits, even those that drop their result, decide whether the next edit is heard.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/engine/core/CoreTestSupport.h"

using namespace revline;

namespace {

struct Journal : TransformWatcher {
    std::vector<std::pair<std::string, TransformChange>> told;
    void transformChanged(Transform& t, TransformChange change, std::uint32_t) override {
        // The name is read during the call, for Gone too, so the object must still be usable when
        // its watchers are told.
        told.emplace_back(t.gameObject().name, change);
    }
};

struct TransformFixture : ::testing::Test {
    test::TempContent content;
    // Members are built in order: the engine uses content, and each object needs its parent made
    // before it. They are destroyed in reverse, so content outlives the engine.
    std::unique_ptr<Engine> engine = test::makeEngine(content);
    GameObject* a = engine->createObject("A");
    GameObject* b = engine->createObject("B", &a->transform());
    GameObject* c = engine->createObject("C", &b->transform());
};

bool near(const Vec3& x, const Vec3& y) { return glm::length(x - y) < 1e-5f; }

TEST_F(TransformFixture, CachedWorldPoseFollowsEveryAncestor) {
    b->transform().setLocalPosition({0, 1, 0});
    c->transform().setLocalPosition({0, 0, 2});
    EXPECT_TRUE(near(c->transform().position(), {0, 1, 2}));
    EXPECT_FALSE(c->transform().worldStale());

    // C sits at (0, 1, 2) in A's space. Scaling by 2 gives (0, 2, 4), the 90 degree turn about Y
    // carries +Z to +X and gives (4, 2, 0), and the move makes it (14, 2, 0).
    a->transform().setLocalPose({10, 0, 0}, quatFromEuler({0, 90, 0}));
    a->transform().setLocalScale({2, 2, 2});
    EXPECT_TRUE(b->transform().worldStale());
    EXPECT_TRUE(c->transform().worldStale());
    EXPECT_TRUE(near(c->transform().position(), {14, 2, 0}));
    EXPECT_TRUE(near(c->transform().lossyScale(), {2, 2, 2}));
    // Parent first: a point goes through C's matrix, then B's, then A's.
    const glm::mat4 expected =
        a->transform().localMatrix() * b->transform().localMatrix() * c->transform().localMatrix();
    for (int col = 0; col < 4; ++col)
        EXPECT_TRUE(glm::length(c->transform().worldMatrix()[col] - expected[col]) < 1e-4f) << col;

    // Setting the world pose under a parent keeps it.
    c->transform().setPositionAndRotation({1, 2, 3}, quatFromEuler({0, 45, 0}));
    EXPECT_TRUE(near(c->transform().position(), {1, 2, 3}));
    // q and -q are the same rotation, so the dot product may be 1 or -1; abs accepts both.
    EXPECT_NEAR(std::abs(glm::dot(c->transform().rotation(), quatFromEuler({0, 45, 0}))), 1, 1e-5);
}

TEST_F(TransformFixture, WatchersHearOncePerChangeUntilTheyReadAgain) {
    Journal journal;
    c->transform().addWatcher(&journal);

    // Only this first edit finds C up to date. The next two, the one on B included, find it stale
    // already, so the journal holds one entry.
    a->transform().setLocalPosition({1, 0, 0});
    a->transform().setLocalPosition({2, 0, 0});  // still stale: nothing more to tell
    b->transform().setLocalRotation(quatFromEuler({0, 30, 0}));
    ASSERT_EQ(journal.told.size(), 1u);
    EXPECT_EQ(journal.told[0], std::make_pair(std::string("C"), TransformChange::Pose));

    (void)c->transform().position();
    a->transform().setLocalPosition({2, 0, 0});  // the same pose is no change
    EXPECT_EQ(journal.told.size(), 1u);
    c->transform().setLocalScale({3, 3, 3});
    EXPECT_EQ(journal.told.size(), 2u);

    // Re-parenting tells the whole subtree, stale or not, and keeps the world pose.
    const Vec3 before = c->transform().position();
    b->transform().setParent(nullptr);
    ASSERT_EQ(journal.told.size(), 3u);
    EXPECT_EQ(journal.told[2].second, TransformChange::Parent);
    EXPECT_TRUE(near(c->transform().position(), before));

    // The position read just above left C up to date, so the move of B would be told if the
    // watcher were still on.
    c->transform().removeWatcher(&journal);
    b->transform().setLocalPosition({5, 5, 5});
    EXPECT_EQ(journal.told.size(), 3u);

    // C is stale from that last move, yet Gone must still reach the watcher. C goes because its
    // parent B is destroyed.
    c->transform().addWatcher(&journal);
    engine->destroy(b);
    engine->frame(0.02f);
    ASSERT_EQ(journal.told.size(), 4u);
    EXPECT_EQ(journal.told[3].second, TransformChange::Gone);
}

// A turn of its own leaves a transform's world position and scale as they were, and says so; a
// move after it is still heard.
TEST_F(TransformFixture, ATurnIsToldAsSuchAndAMoveAfterItStillIs) {
    Journal onB, onC;
    b->transform().addWatcher(&onB);
    c->transform().addWatcher(&onC);
    b->transform().setLocalRotation(quatFromEuler({0, 90, 0}));
    b->transform().rotate({0, 10, 0});  // still a turn, already told
    ASSERT_EQ(onB.told.size(), 1u);
    EXPECT_EQ(onB.told[0].second, TransformChange::Turn);
    ASSERT_EQ(onC.told.size(), 1u);
    EXPECT_EQ(onC.told[0].second, TransformChange::Pose) << "below a turn, things move";

    // B is stale already, but it was only told of a Turn, which promises an unmoved position, so
    // the move needs a second call. C was told Pose before, which covers this too.
    b->transform().setLocalPosition({0, 0, 1});
    ASSERT_EQ(onB.told.size(), 2u);
    EXPECT_EQ(onB.told[1].second, TransformChange::Pose);
    EXPECT_EQ(onC.told.size(), 1u);

    (void)b->transform().position();
    a->transform().setLocalRotation(quatFromEuler({0, 45, 0}));  // an ancestor's turn moves B
    ASSERT_EQ(onB.told.size(), 3u);
    EXPECT_EQ(onB.told[2].second, TransformChange::Pose);
    // The journals end with this test body while the fixture's engine lives on, so they have to
    // come off first.
    b->transform().removeWatcher(&onB);
    c->transform().removeWatcher(&onC);
}

TEST_F(TransformFixture, InstantiatedUnderAParentStartsFromItsWorldPose) {
    a->transform().setLocalPosition({5, 0, 0});
    (void)b->transform().position();
    Template t;
    t.name = "Copy";
    t.data = nlohmann::json::parse(R"({"name": "Copy"})");
    // The position given is in world space. B stands at (5, 0, 0) with no turn or scale, so the
    // local position comes out as (5, 1, 0) - (5, 0, 0) = (0, 1, 0).
    GameObject* copy = engine->instantiate(t, {5, 1, 0}, Quat(1, 0, 0, 0), &b->transform());
    EXPECT_TRUE(near(copy->transform().localPosition(), {0, 1, 0}));
    EXPECT_TRUE(near(copy->transform().position(), {5, 1, 0}));
}

}  // namespace

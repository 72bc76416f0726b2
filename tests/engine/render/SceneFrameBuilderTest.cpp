/*
 * Checks that draw items are kept between frames and refreshed when the world changes. The fixture
 * builds an engine with three boxes and a render system over it, then asks the frame builder for
 * the scene directly, without drawing. The tests read the scene to settle it, make a change, read
 * it again and compare the revision, the count of updated entries or the items themselves.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSystem.h"

namespace revline::render {
namespace {

// The kept scene data: a still world is read without a look-up, and every kind of change a
// game makes shows in the next frame's items.
class SceneFrameBuilderTest : public testing::GlTest {
public:
    // Stops when the base class has skipped the test, which leaves engine_ and render_ null. The
    // table test also calls it by hand between rows, so it rebuilds everything the rows touch, the
    // shared paint included.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        engine_ = std::make_unique<Engine>("/nonexistent", PrefsStore::open(":memory:"));
        render_ = std::make_unique<RenderSystem>(*engine_, RenderSystem::Options{});
        paint_ = std::make_shared<revline::Material>();
        paint_->color = {0.8f, 0.1f, 0.1f, 1};
        boxes_.clear();
        // The boxes stand at x = 0, 3 and 6 and share one material, so an edit to paint_ concerns
        // them all.
        for (int i = 0; i < 3; ++i) boxes_.push_back(box("Box" + std::to_string(i), {float(i) * 3.0f, 0, 0}));
    }
    // The render system was built on a reference to the engine, so it goes first. The pointers in
    // boxes_ must not be used from here until SetUp fills the list again.
    void TearDown() override {
        render_.reset();
        engine_.reset();
    }

    GameObject* box(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        GameObject* o = engine_->createObject(name, parent);
        o->transform().setLocalPosition(position);
        o->addComponent<MeshFilter>()->setMesh("box");
        o->addComponent<MeshRenderer>()->setMaterials({paint_});
        return o;
    }
    const SceneData& world() { return render_->frameBuilder().world(*engine_); }
    // The item drawn for an object (its first part), or none.
    const DrawItem* itemOf(const SceneData& scene, const GameObject* o) const {
        // The key holds the object's address, so the search goes by identity and not by name. A
        // null result is how the tests see that an object is not drawn.
        for (const DrawItem& item : scene.items)
            if (item.key == reinterpret_cast<std::uintptr_t>(o)) return &item;
        return nullptr;
    }

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<RenderSystem> render_;
    std::shared_ptr<revline::Material> paint_;
    std::vector<GameObject*> boxes_;
};

TEST_F(SceneFrameBuilderTest, StillWorldKeepsItsItemsAndRevision) {
    const std::uint64_t first = world().revision;
    EXPECT_EQ(world().items.size(), 3u);
    EXPECT_EQ(render_->frameBuilder().entriesUpdated(), 0u);
    EXPECT_EQ(world().revision, first);
}

TEST_F(SceneFrameBuilderTest, MovedObjectAloneIsPlacedAgainAndItsParentMovesItToo) {
    GameObject* child = box("Child", {0, 2, 0}, &boxes_[0]->transform());
    // Takes in the new child, so that the count below holds just the move.
    world();
    const std::uint64_t before = world().revision;
    boxes_[2]->transform().setLocalPosition({0, 0, 9});
    const SceneData& moved = world();
    EXPECT_EQ(render_->frameBuilder().entriesUpdated(), 1u);
    EXPECT_NE(moved.revision, before);
    EXPECT_EQ(glm::vec3(itemOf(moved, boxes_[2])->world[3]), glm::vec3(0, 0, 9));

    // The child sits at (0, 2, 0) relative to this box, so moving the box to (5, 0, 0) must put
    // the child at (5, 2, 0) although its own transform was not touched.
    boxes_[0]->transform().setLocalPosition({5, 0, 0});
    const SceneData& carried = world();
    EXPECT_EQ(render_->frameBuilder().entriesUpdated(), 2u);  // the parent and its child
    EXPECT_EQ(glm::vec3(itemOf(carried, child)->world[3]), glm::vec3(5, 2, 0));
}

// Each row pairs a change with the check that it shows. The lambdas capture nothing, so they
// convert to plain function pointers and get the fixture as a parameter.
TEST_F(SceneFrameBuilderTest, ChangesToRenderersAndMaterialsShowInTheNextFrame) {
    struct Case {
        const char* name;
        void (*change)(SceneFrameBuilderTest&);
        bool (*shows)(const SceneFrameBuilderTest&, const SceneData&);
    };
    const Case cases[] = {
        {"material colour",
         [](SceneFrameBuilderTest& t) {
             // Edits the shared material in place, with no call on a renderer to announce it.
             t.paint_->color = {0, 0, 1, 1};
         },
         [](const SceneFrameBuilderTest& t, const SceneData& s) {
             return t.itemOf(s, t.boxes_[1])->material.baseColor == glm::vec4(0, 0, 1, 1);
         }},
        {"material texture",
         [](SceneFrameBuilderTest& t) {
             t.paint_->setTexture("_MainTex", std::make_shared<revline::Texture>(revline::Texture{"color:#00ff00"}));
         },
         [](const SceneFrameBuilderTest& t, const SceneData& s) {
             return bool(t.itemOf(s, t.boxes_[1])->material.texture);
         }},
        {"material list",
         [](SceneFrameBuilderTest& t) {
             auto glow = std::make_shared<revline::Material>();
             glow->emission = {1, 1, 0, 1};
             t.boxes_[1]->getComponent<MeshRenderer>()->setMaterials({glow});
         },
         [](const SceneFrameBuilderTest& t, const SceneData& s) {
             return t.itemOf(s, t.boxes_[1])->material.emission == glm::vec3(1, 1, 0);
         }},
        {"mesh", [](SceneFrameBuilderTest& t) { t.boxes_[1]->getComponent<MeshFilter>()->setMesh("sphere"); },
         [](const SceneFrameBuilderTest& t, const SceneData& s) {
             return t.itemOf(s, t.boxes_[1])->mesh == t.render_->renderer().meshes().find("sphere");
         }},
        {"shadows", [](SceneFrameBuilderTest& t) { t.boxes_[1]->getComponent<MeshRenderer>()->setCastShadows(false); },
         [](const SceneFrameBuilderTest& t, const SceneData& s) { return !t.itemOf(s, t.boxes_[1])->castShadows; }},
        {"renderer disabled",
         [](SceneFrameBuilderTest& t) { t.boxes_[1]->getComponent<MeshRenderer>()->setEnabled(false); },
         [](const SceneFrameBuilderTest& t, const SceneData& s) { return !t.itemOf(s, t.boxes_[1]); }},
        {"object deactivated", [](SceneFrameBuilderTest& t) { t.boxes_[1]->setActive(false); },
         [](const SceneFrameBuilderTest& t, const SceneData& s) { return !t.itemOf(s, t.boxes_[1]); }},
        {"new object",
         [](SceneFrameBuilderTest& t) {
             t.boxes_.push_back(t.box("Late", {0, 0, 20}));
         },
         [](const SceneFrameBuilderTest& t, const SceneData& s) {
             return t.itemOf(s, t.boxes_.back()) &&
                    glm::vec3(t.itemOf(s, t.boxes_.back())->world[3]) == glm::vec3(0, 0, 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row keeps the changes apart: once the renderer is disabled, for
        // instance, box 1 has no item for a later check to dereference.
        TearDown();
        SetUp();
        world();
        const std::uint64_t before = world().revision;
        c.change(*this);
        const SceneData& after = world();
        EXPECT_NE(after.revision, before);
        EXPECT_TRUE(c.shows(*this, after));
        EXPECT_TRUE(itemOf(after, boxes_[0])) << "the others are still drawn";
    }
}

TEST_F(SceneFrameBuilderTest, DestroyedObjectLeavesTheItems) {
    world();
    engine_->destroy(boxes_[1]);
    // The read comes after a whole engine frame, so the test asks that the item is gone by then,
    // not straight after destroy().
    engine_->frame(1.0f / 60.0f);
    const SceneData& after = world();
    EXPECT_EQ(after.items.size(), 2u);
    EXPECT_TRUE(itemOf(after, boxes_[0]));
    EXPECT_TRUE(itemOf(after, boxes_[2]));
}

}  // namespace
}  // namespace revline::render

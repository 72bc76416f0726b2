#include <algorithm>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestContext.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"

namespace revline::render {
namespace {

using testing::brightness;

// The fixture's target and project() both use this size, so pixel positions only fit images of W
// by H.
constexpr int W = 320;
constexpr int H = 240;

class RendererTest : public testing::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        renderer_ = std::make_unique<Renderer>();
        target_ = std::make_unique<RenderTarget>(W, H, 4);
    }
    void TearDown() override {
        target_.reset();
        renderer_.reset();
    }

    // A grey ground slab, a tall red box at the origin, the sun low from -X so the shadow falls to +X.
    RenderFrame boxScene() const {
        RenderFrame f;
        f.camera.view = glm::lookAt(glm::vec3(0.0f, 5.0f, -9.0f), glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(0, 1, 0));
        f.camera.projection.fieldOfView = 50.0f;
        f.sky.zenith = f.sky.horizon = f.sky.ground = glm::vec3(0.5f);
        f.sky.sunDisc = false;
        f.sun.direction = {0.6f, -1.0f, 0.3f};
        f.sun.intensity = 1.2f;
        DrawItem ground;
        ground.mesh = renderer_->meshes().find("box");
        ground.world = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, -0.05f, 0.0f}), {20.0f, 0.1f, 20.0f});
        ground.material.baseColor = {0.7f, 0.7f, 0.7f, 1.0f};
        f.items.push_back(ground);
        DrawItem box;
        box.mesh = renderer_->meshes().find("box");
        box.world = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}), {1.0f, 2.0f, 1.0f});
        box.material.baseColor = {0.85f, 0.1f, 0.08f, 1.0f};
        f.items.push_back(box);
        return f;
    }

    ImageData draw(const RenderFrame& frame) {
        renderer_->render(frame, target_->sceneTarget());
        target_->resolve();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return target_->readPixels();
    }

    // The pixel (top-left origin) where a world point lands for this frame's camera.
    static glm::ivec2 project(const RenderFrame& frame, glm::vec3 world) {
        const glm::mat4 vp = Renderer::projectionMatrix(frame.camera, float(W) / float(H)) * frame.camera.view;
        const glm::vec4 clip = vp * glm::vec4(world, 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        return {int((ndc.x * 0.5f + 0.5f) * W), int((1.0f - (ndc.y * 0.5f + 0.5f)) * H)};
    }
    static glm::u8vec4 at(const ImageData& image, glm::ivec2 p) { return image.pixel(p.x, p.y); }

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderTarget> target_;
};

TEST_F(RendererTest, LitRedBoxStandsOutFromGreySkyAndCastsAShadow) {
    const RenderFrame frame = boxScene();
    const ImageData image = draw(frame);
    keep(image, "red-box.png");

    const glm::u8vec4 sky = image.pixel(W / 2, 2);
    EXPECT_NEAR(sky.r, 128, 4);
    EXPECT_NEAR(sky.g, 128, 4);
    EXPECT_NEAR(sky.b, 128, 4);

    // The box's face towards the camera is red, unlike the sky.
    const glm::u8vec4 face = at(image, project(frame, {0.0f, 1.2f, -0.5f}));
    EXPECT_GT(face.r, 100);
    EXPECT_GT(face.r, face.g + 60);
    EXPECT_GT(face.r, face.b + 60);

    // Ground in the box's shadow is darker than ground in the sun.
    const glm::u8vec4 shadowed = at(image, project(frame, {1.2f, 0.0f, 0.3f}));
    const glm::u8vec4 lit = at(image, project(frame, {-2.0f, 0.0f, 0.0f}));
    EXPECT_LT(brightness(shadowed) + 60, brightness(lit))
        << "shadowed " << brightness(shadowed) << " lit " << brightness(lit);
    // Ambient light keeps the shadow from going black.
    EXPECT_GT(brightness(shadowed), 60);
}

TEST_F(RendererTest, SingleShadowTapStillShadowsTheGroundBehindTheBox) {
    const RenderFrame frame = boxScene();
    const ImageData soft = draw(frame);
    renderer_ = std::make_unique<Renderer>(Renderer::Options{1024, true, true});
    const ImageData hard = draw(frame);
    keep(hard, "single-shadow-tap.png");
    const glm::u8vec4 shadowed = at(hard, project(frame, {1.2f, 0.0f, 0.3f}));
    const glm::u8vec4 lit = at(hard, project(frame, {-2.0f, 0.0f, 0.0f}));
    EXPECT_LT(brightness(shadowed) + 60, brightness(lit))
        << "shadowed " << brightness(shadowed) << " lit " << brightness(lit);
    // Deep inside the shadow and out in the sun both lookups agree; only the edge differs.
    EXPECT_NEAR(brightness(shadowed), brightness(at(soft, project(frame, {1.2f, 0.0f, 0.3f}))), 6);
    EXPECT_NEAR(brightness(lit), brightness(at(soft, project(frame, {-2.0f, 0.0f, 0.0f}))), 3);
}

TEST_F(RendererTest, MovingCarsShadowFollowsItWhileStillShadowsStayCached) {
    RenderFrame frame = boxScene();
    frame.items[0].key = 1;
    frame.items[1].key = 2;
    DrawItem car;
    car.mesh = renderer_->meshes().find("box");
    car.material.baseColor = {0.2f, 0.3f, 0.8f, 1.0f};
    car.key = 3;
    frame.items.push_back(car);
    const auto placeCar = [&frame](glm::vec3 p) {
        frame.items[2].world = glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(0.6f));
    };
    // Just past the car's +X side, where its shadow falls with the sun from -X.
    const auto besideCar = [](glm::vec3 p) { return glm::vec3(p.x + 0.5f, 0.0f, p.z + 0.1f); };
    const glm::vec3 a{-3.0f, 0.3f, -2.0f};
    const glm::vec3 b{-3.0f, 0.3f, -0.5f};
    const glm::vec3 c{-3.0f, 0.3f, 1.0f};

    placeCar(a);
    draw(frame);
    EXPECT_TRUE(renderer_->stats().staticShadowsRedrawn);
    placeCar(b);
    draw(frame);  // the car leaves the still set: one more full redraw
    EXPECT_TRUE(renderer_->stats().staticShadowsRedrawn);
    placeCar(c);
    const ImageData moved = draw(frame);
    keep(moved, "moving-car-shadow.png");
    EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn);
    EXPECT_EQ(renderer_->stats().dynamicShadowCasters, 1);

    const int lit = brightness(at(moved, project(frame, {-1.5f, 0.0f, -3.0f})));
    const int carShadow = brightness(at(moved, project(frame, besideCar(c))));
    const int whereItWas = brightness(at(moved, project(frame, besideCar(b))));
    const int boxShadow = brightness(at(moved, project(frame, {1.2f, 0.0f, 0.3f})));
    EXPECT_LT(carShadow + 40, lit) << "car shadow " << carShadow << " lit " << lit;
    EXPECT_NEAR(whereItWas, lit, 6) << "the car's old shadow stays behind";
    EXPECT_LT(boxShadow + 60, lit) << "cached box shadow " << boxShadow;

    // Once the car has stood still a while it joins the cache, shadow and all.
    bool redrawn = false;
    for (int i = 0; i < 20; ++i) {
        draw(frame);
        redrawn = redrawn || renderer_->stats().staticShadowsRedrawn;
    }
    EXPECT_TRUE(redrawn);
    const ImageData parked = draw(frame);
    EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn);
    EXPECT_EQ(renderer_->stats().dynamicShadowCasters, 0);
    EXPECT_NEAR(brightness(at(parked, project(frame, besideCar(c)))), carShadow, 6);
}

// Two players' views, one above the other, each with its own fit of the sun's map: neither
// throws the other's still casters out, so with a car moving under both only the first frames
// draw the still shadows, and both views still show the box's.
TEST_F(RendererTest, TwoViewsOfOneFrameKeepTheirOwnStillShadows) {
    RenderFrame top = boxScene();
    top.items[0].key = 1;
    top.items[1].key = 2;
    DrawItem car;
    car.mesh = renderer_->meshes().find("box");
    car.material.baseColor = {0.2f, 0.3f, 0.8f, 1.0f};
    car.key = 3;
    top.items.push_back(car);
    top.camera.viewport = {0.0f, 0.5f, 1.0f, 0.5f};
    RenderFrame bottom = top;
    bottom.camera.view = glm::lookAt(glm::vec3(30.0f, 5.0f, -9.0f), glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(0, 1, 0));
    bottom.camera.viewport = {0.0f, 0.0f, 1.0f, 0.5f};
    int redraws = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const glm::mat4 moved =
            glm::scale(glm::translate(glm::mat4(1.0f), {-3.0f, 0.3f, -2.0f + 0.3f * frame}), glm::vec3(0.6f));
        top.items[2].world = bottom.items[2].world = moved;
        for (const RenderFrame* view : {&top, &bottom}) {
            renderer_->render(*view, target_->sceneTarget());
            if (frame >= 2 && renderer_->stats().staticShadowsRedrawn) ++redraws;
        }
    }
    EXPECT_EQ(redraws, 0);
    target_->resolve();
    const ImageData image = target_->readPixels();
    keep(image, "two-views-shadows.png");
    // The top view's box shadow, on its half of the picture (top-left origin).
    const glm::mat4 vp = Renderer::projectionMatrix(top.camera, float(W) / float(H / 2)) * top.camera.view;
    const auto inTop = [&](glm::vec3 world) {
        const glm::vec4 clip = vp * glm::vec4(world, 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        return glm::ivec2(int((ndc.x * 0.5f + 0.5f) * W), int((1.0f - (ndc.y * 0.5f + 0.5f)) * (H / 2)));
    };
    const int lit = brightness(at(image, inTop({-1.5f, 0.0f, -3.0f})));
    const int shadowed = brightness(at(image, inTop({1.2f, 0.0f, 0.3f})));
    EXPECT_LT(shadowed + 60, lit) << "shadowed " << shadowed << " lit " << lit;
}

// Spread redraws: when the camera moves the map's fit, the next map is drawn over two renders while
// the one in use (a step behind) keeps shading; swapped in, it shades as a map drawn at once.
TEST_F(RendererTest, SpreadRedrawBuildsTheNextShadowMapOverTwoRendersThenShadesAsOneDrawnAtOnce) {
    RenderFrame frame = boxScene();
    frame.items[0].key = 1;
    frame.items[1].key = 2;
    frame.sun.shadowDistance = 20.0f;  // fit steps of 1.5 m
    Renderer::Options spread;
    spread.spreadShadowRedraws = true;
    renderer_->setOptions(spread);
    draw(frame);
    EXPECT_TRUE(renderer_->stats().staticShadowsRedrawn) << "nothing kept yet: drawn at once";
    draw(frame);
    EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn);

    frame.camera.view = glm::lookAt(glm::vec3(4.0f, 5.0f, -9.0f), glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(0, 1, 0));
    const glm::vec3 boxShadow{1.2f, 0.0f, 0.3f};
    const glm::vec3 lit{-1.5f, 0.0f, -3.0f};
    std::vector<ImageData> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(draw(frame));
        EXPECT_EQ(renderer_->stats().staticShadowsRedrawn, i < 2) << "render " << i;
    }
    const int shadowAfter = brightness(at(pictures[2], project(frame, boxShadow)));
    EXPECT_LT(shadowAfter + 60, brightness(at(pictures[2], project(frame, lit))));
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(brightness(at(pictures[static_cast<std::size_t>(i)], project(frame, boxShadow))), shadowAfter, 6)
            << "the map in use keeps the shadow while the next is drawn, render " << i;

    // Another map size starts afresh: drawn at once, with the same pixels.
    Renderer::Options smaller = spread;
    smaller.shadowMapSize = 1024;
    renderer_->setOptions(smaller);
    renderer_->setOptions(spread);
    const ImageData atOnce = draw(frame);
    EXPECT_TRUE(renderer_->stats().staticShadowsRedrawn);
    ASSERT_EQ(atOnce.width(), pictures[2].width());
    ASSERT_EQ(atOnce.height(), pictures[2].height());
    EXPECT_TRUE(std::equal(atOnce.data(), atOnce.data() + atOnce.width() * atOnce.height() * 4, pictures[2].data()));
}

TEST_F(RendererTest, TwoCarsFarApartEachLeaveNoShadowBehindAndTheStillOneBetweenStays) {
    RenderFrame frame = boxScene();
    frame.items[0].key = 1;
    frame.items[1].key = 2;
    for (std::uintptr_t key : {3u, 4u}) {
        DrawItem car;
        car.mesh = renderer_->meshes().find("box");
        car.material.baseColor = {0.2f, 0.3f, 0.8f, 1.0f};
        car.key = key;
        frame.items.push_back(car);
    }
    // One on either side of the still box, moving along Z; shadows fall to +X.
    const auto place = [&frame](float z) {
        frame.items[2].world = glm::scale(glm::translate(glm::mat4(1.0f), {-3.5f, 0.3f, z}), glm::vec3(0.6f));
        frame.items[3].world = glm::scale(glm::translate(glm::mat4(1.0f), {3.0f, 0.3f, z}), glm::vec3(0.6f));
    };
    const auto beside = [](float x, float z) { return glm::vec3(x + 0.5f, 0.0f, z + 0.1f); };
    place(-2.0f);
    draw(frame);
    place(-0.5f);
    draw(frame);
    place(1.0f);
    const ImageData moved = draw(frame);
    EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn);
    EXPECT_EQ(renderer_->stats().dynamicShadowCasters, 2);

    const int lit = brightness(at(moved, project(frame, {-1.5f, 0.0f, -3.0f})));
    for (float x : {-3.5f, 3.0f}) {
        EXPECT_LT(brightness(at(moved, project(frame, beside(x, 1.0f)))) + 40, lit) << "car at x " << x;
        EXPECT_NEAR(brightness(at(moved, project(frame, beside(x, -0.5f)))), lit, 6)
            << "old shadow of the car at x " << x;
    }
    EXPECT_LT(brightness(at(moved, project(frame, {1.2f, 0.0f, 0.3f}))) + 60, lit)
        << "the cached box shadow between them";
}

TEST_F(RendererTest, ChangedMeshRedrawsTheCachedShadows) {
    RenderFrame frame = boxScene();
    frame.items[0].key = 1;
    frame.items[1].key = 2;
    const MeshId tower = renderer_->meshes().add(primitives::box());
    frame.items[1].mesh = tower;
    draw(frame);
    draw(frame);
    EXPECT_FALSE(renderer_->stats().staticShadowsRedrawn);
    const int before = brightness(at(draw(frame), project(frame, {1.2f, 0.0f, 0.3f})));
    MeshData flat = primitives::box();
    for (Vertex& v : flat.vertices)
        v.position.y = v.position.y * 0.02f - 0.49f;  // squashed down to the ground: no shadow there
    renderer_->meshes().replace(tower, flat);
    const ImageData after = draw(frame);
    EXPECT_TRUE(renderer_->stats().staticShadowsRedrawn);
    EXPECT_GT(brightness(at(after, project(frame, {1.2f, 0.0f, 0.3f}))), before + 40);
}

TEST_F(RendererTest, ShadowGoesAwayWhenTheSunCastsNone) {
    RenderFrame frame = boxScene();
    frame.sun.shadows = false;
    const ImageData image = draw(frame);
    const glm::u8vec4 shadowed = at(image, project(frame, {1.2f, 0.0f, 0.3f}));
    const glm::u8vec4 lit = at(image, project(frame, {-2.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(brightness(shadowed), brightness(lit), 12);
}

TEST_F(RendererTest, EmptyFrameIsJustSky) {
    RenderFrame frame = boxScene();
    frame.items.clear();
    frame.sky.zenith = {0.2f, 0.4f, 0.9f};
    frame.sky.horizon = {0.9f, 0.9f, 0.95f};
    frame.camera.view = glm::lookAt(glm::vec3(0, 1, 0), glm::vec3(0, 1, 10), glm::vec3(0, 1, 0));
    const ImageData image = draw(frame);
    // Bluer towards the top, brighter at the horizon.
    const glm::u8vec4 top = image.pixel(W / 2, 0);
    const glm::u8vec4 middle = image.pixel(W / 2, H / 2);
    EXPECT_GT(top.b, top.r + 30);
    EXPECT_GT(brightness(middle), brightness(top) + 40);
}

TEST_F(RendererTest, EmissionGlowsInTheDark) {
    RenderFrame frame = boxScene();
    frame.sun.enabled = false;
    frame.ambient.intensity = 0.0f;
    frame.camera.clear = ClearMode::Color;
    frame.camera.clearColor = {0, 0, 0, 1};
    frame.items[1].material.baseColor = {0.2f, 0.2f, 0.2f, 1.0f};
    frame.items[1].material.emission = {0.1f, 0.9f, 1.0f};
    frame.items[1].material.emissionStrength = 1.0f;
    const ImageData image = draw(frame);
    keep(image, "emission.png");
    const glm::u8vec4 lamp = at(image, project(frame, {0.0f, 1.2f, -0.5f}));
    const glm::u8vec4 ground = at(image, project(frame, {-2.0f, 0.0f, 0.0f}));
    EXPECT_GT(lamp.g, 200);
    EXPECT_GT(lamp.b, 200);
    EXPECT_LT(brightness(ground), 10);
}

TEST_F(RendererTest, PointAndSpotLightsLightOnlyWhatIsInRange) {
    RenderFrame frame = boxScene();
    frame.sun.enabled = false;
    frame.ambient.intensity = 0.05f;
    LocalLight lamp;
    lamp.position = {-2.0f, 1.0f, -1.0f};
    lamp.color = {1.0f, 0.8f, 0.4f};
    lamp.intensity = 2.0f;
    lamp.range = 3.0f;
    frame.lights.push_back(lamp);
    LocalLight spot;
    spot.spot = true;
    spot.position = {2.5f, 2.0f, -1.0f};
    spot.direction = {0.0f, -1.0f, 0.0f};
    spot.spotAngle = 40.0f;
    spot.range = 6.0f;
    spot.intensity = 2.0f;
    frame.lights.push_back(spot);
    const ImageData image = draw(frame);
    keep(image, "local-lights.png");
    const int nearLamp = brightness(at(image, project(frame, {-2.0f, 0.0f, -1.0f})));
    const int pastRange = brightness(at(image, project(frame, {-4.0f, 0.0f, 3.0f})));
    const int underSpot = brightness(at(image, project(frame, {2.5f, 0.0f, -1.0f})));
    const int outsideCone = brightness(at(image, project(frame, {2.5f + 3.0f, 0.0f, -1.0f})));
    EXPECT_GT(nearLamp, pastRange + 150);
    EXPECT_GT(underSpot, outsideCone + 150);
}

TEST_F(RendererTest, FogTurnsFarThingsIntoFogColour) {
    RenderFrame frame = boxScene();
    frame.fog.enabled = true;
    frame.fog.color = glm::vec3(0.0f, 0.0f, 1.0f);
    frame.fog.start = 0.0f;
    frame.fog.end = 5.0f;  // everything here is further away
    const ImageData image = draw(frame);
    const glm::u8vec4 face = at(image, project(frame, {0.0f, 1.2f, -0.5f}));
    EXPECT_LT(face.r, 20);
    EXPECT_GT(face.b, 230);
}

TEST_F(RendererTest, TransparentSurfaceShowsWhatIsBehind) {
    RenderFrame frame = boxScene();
    DrawItem glass;
    glass.mesh = renderer_->meshes().find("box");
    glass.world = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 1.2f, -2.0f}), {3.0f, 3.0f, 0.1f});
    glass.material.baseColor = {0.0f, 0.0f, 1.0f, 0.5f};
    glass.material.unlit = true;
    frame.items.push_back(glass);
    const ImageData image = draw(frame);
    const glm::u8vec4 p = at(image, project(frame, {0.0f, 1.2f, -0.5f}));
    EXPECT_GT(p.r, 60);  // red box still shows
    EXPECT_GT(p.b, 100);  // through blue glass
}

TEST_F(RendererTest, ViewportRectLimitsTheCamera) {
    RenderFrame left = boxScene();
    left.camera.clear = ClearMode::Color;
    left.camera.clearColor = {1, 0, 0, 1};
    left.items.clear();
    left.camera.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
    RenderFrame right = left;
    right.camera.clearColor = {0, 1, 0, 1};
    right.camera.viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter
    renderer_->render(left, target_->sceneTarget());
    renderer_->render(right, target_->sceneTarget());
    target_->resolve();
    const ImageData image = target_->readPixels();
    EXPECT_EQ(image.pixel(10, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(W - 10, H - 10), glm::u8vec4(0, 255, 0, 255));
    EXPECT_NE(image.pixel(W - 10, 10), glm::u8vec4(0, 255, 0, 255));  // top-right untouched by either
    EXPECT_NE(image.pixel(W - 10, 10), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(RendererTest, CullsWhatIsBehindTheCameraAndBatchesTheRest) {
    RenderFrame frame = boxScene();
    frame.sun.shadows = false;
    const MeshId box = renderer_->meshes().find("box");
    for (int i = 0; i < 50; ++i) {
        DrawItem item;
        item.mesh = box;
        item.world = glm::translate(glm::mat4(1.0f), {float(i % 10) - 5.0f, 0.5f, float(i / 10) + 2.0f});
        frame.items.push_back(item);
        item.world = glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, -30.0f - float(i)});  // behind the camera
        frame.items.push_back(item);
    }
    draw(frame);
    EXPECT_EQ(renderer_->stats().itemsCulled, 50);
    EXPECT_EQ(renderer_->stats().itemsDrawn, 52);
    // Sky + one batch per mesh/texture: all boxes share one.
    EXPECT_LE(renderer_->stats().drawCalls, 3);
}

TEST_F(RendererTest, ParticlesDrawAsCameraFacingDots) {
    RenderFrame frame = boxScene();
    frame.items.clear();
    ParticleBatch sparks;
    sparks.additive = true;
    sparks.particles.push_back({{0.0f, 2.0f, 0.0f}, 1.5f, {1.0f, 0.6f, 0.1f, 1.0f}});
    frame.particles.push_back(sparks);
    const ImageData image = draw(frame);
    keep(image, "particle.png");
    const glm::ivec2 centre = project(frame, {0.0f, 2.0f, 0.0f});
    EXPECT_GT(at(image, centre).r, 200);
    EXPECT_GT(at(image, centre).r, at(image, centre).b + 60);
    // Soft round edge: the corner of the quad adds nothing.
    const glm::ivec2 corner = project(frame, {0.74f, 2.74f, 0.0f});
    EXPECT_NEAR(brightness(at(image, corner)), brightness(image.pixel(W / 2, 2)), 6);
    EXPECT_EQ(renderer_->stats().particles, 1);
}

TEST_F(RendererTest, TiledMaterialKeepsItsTileSizeInMetresWhateverTheBoxSize) {
    // Two walls seen face on, one twice as wide as the other, with a checker tile a metre wide:
    // the wide one shows twice the checker squares, each the same size on screen.
    const auto squaresAcross = [this](float width) {
        RenderFrame f;
        f.camera.view = glm::lookAt(glm::vec3(0.0f, 1.0f, -12.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0, 1, 0));
        f.sun.enabled = false;
        f.sky.sunDisc = false;
        DrawItem wall;
        wall.mesh = renderer_->meshes().find("box");
        wall.world = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, 0.0f}), {width, 2.0f, 0.2f});
        wall.material.texture = renderer_->textures().load("gen:checker");
        wall.material.tileMetres = {1.0f, 1.0f};
        wall.material.unlit = true;
        f.items.push_back(wall);
        const ImageData image = draw(f);
        int changes = 0;
        bool light = brightness(image.pixel(0, H / 2)) > 380;
        for (int x = 1; x < W; ++x) {
            const int b = brightness(image.pixel(x, H / 2));
            if ((b > 450 && !light) || (b < 300 && light)) {
                light = !light;
                ++changes;
            }
        }
        return changes;
    };
    const int narrow = squaresAcross(2.0f);
    const int wide = squaresAcross(4.0f);
    EXPECT_GE(narrow, 12);  // a checker tile holds eight squares: sixteen across two metres
    EXPECT_NEAR(wide, 2 * narrow, 4);
}

TEST_F(RendererTest, LeavesOutWhatIsTooSmallToSee) {
    Renderer::Options options;
    options.minPixels = 3.0f;
    renderer_->setOptions(options);
    const auto drawnAt = [this](float distance) {
        RenderFrame f;
        f.camera.view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0, 1, 0));
        DrawItem pebble;
        pebble.mesh = renderer_->meshes().find("box");
        pebble.world = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, distance}), glm::vec3(0.05f));
        f.items.push_back(pebble);
        draw(f);
        return renderer_->stats().itemsDrawn;
    };
    // Five centimetres at 5 m is several pixels across a 240-pixel view; at 200 m, a fraction of one.
    EXPECT_EQ(drawnAt(5.0f), 1);
    EXPECT_EQ(drawnAt(200.0f), 0);
    renderer_->setOptions(Renderer::Options{});
    EXPECT_EQ(drawnAt(200.0f), 1);
}

TEST_F(RendererTest, TexturedSurfaceShowsTheTexture) {
    RenderFrame frame = boxScene();
    frame.items[0].material.texture = renderer_->textures().load("gen:checker");
    frame.items[0].material.uvScale = {1.0f, 1.0f};
    frame.sun.shadows = false;
    const ImageData image = draw(frame);
    keep(image, "checker-ground.png");
    // The ground now varies strongly where it was one flat grey.
    int lo = 1000;
    int hi = 0;
    for (int x = 0; x < W; x += 4) {
        const int b = brightness(image.pixel(x, H - 20));
        lo = std::min(lo, b);
        hi = std::max(hi, b);
    }
    EXPECT_GT(hi - lo, 200);
}

TEST_F(RendererTest, OrthographicCameraIntoATextureFeedsTheUserInterface) {
    // A minimap: an orthographic camera looking down renders into its own texture, which the
    // UI then draws in a corner of the main frame.
    RenderTarget minimap(128, 128);
    RenderFrame top = boxScene();
    top.camera.view = glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0, 0, 0), glm::vec3(0, 0, 1));
    top.camera.projection.orthographic = true;
    top.camera.projection.orthographicSize = 4.0f;
    renderer_->render(top, minimap.sceneTarget());
    const ImageData map = minimap.readPixels();
    keep(map, "minimap.png");
    const glm::u8vec4 centre = map.pixel(64, 64);
    EXPECT_GT(centre.r, centre.g + 60);  // the red box seen from above
    EXPECT_LT(std::abs(int(map.pixel(4, 4).r) - int(map.pixel(4, 4).g)), 10);  // grey ground round it

    RenderFrame main = boxScene();
    renderer_->render(main, target_->sceneTarget());
    target_->resolve();
    UiRenderer ui;
    ui.beginFrame(W, H, 1.0f);
    // Render textures are stored bottom-up: flip V.
    ui.drawList().AddImage(UiRenderer::textureId(minimap.colorTexture()), ImVec2(W - 110, 10), ImVec2(W - 10, 110),
                           ImVec2(0, 1), ImVec2(1, 0));
    ui.endFrame(target_->resolvedTarget());
    const ImageData image = target_->readPixels();
    keep(image, "minimap-in-frame.png");
    const glm::u8vec4 shown = image.pixel(W - 60, 60);
    EXPECT_GT(shown.r, shown.g + 60);
}

TEST_F(RendererTest, ScreenshotFileMatchesThePixels) {
    const ImageData image = draw(boxScene());
    const auto file = outputFile("screenshot-roundtrip.png");
    std::string error;
    ASSERT_TRUE(image.savePng(file, error)) << error;
    const auto back = ImageData::load(file, error);
    ASSERT_TRUE(back.has_value()) << error;
    ASSERT_EQ(back->width(), W);
    ASSERT_EQ(back->height(), H);
    for (int y = 0; y < H; y += 17)
        for (int x = 0; x < W; x += 13) ASSERT_EQ(back->pixel(x, y), image.pixel(x, y));
}

TEST_F(RendererTest, MultisamplingSmoothsEdges) {
    RenderTarget plain(W, H, 0);
    RenderFrame frame = boxScene();
    renderer_->render(frame, plain.sceneTarget());
    const ImageData hard = plain.readPixels();
    const ImageData smooth = draw(frame);
    if (target_->samples() == 0) GTEST_SKIP() << "no multisampling here";
    // Count distinct colours along a row crossing the box's silhouette against the sky.
    const auto distinct = [](const ImageData& img, int y) {
        std::set<std::uint32_t> seen;
        for (int x = 0; x < W; ++x) {
            const glm::u8vec4 p = img.pixel(x, y);
            seen.insert(p.r | (p.g << 8) | (p.b << 16));
        }
        return seen.size();
    };
    const int y = project(frame, {0.0f, 1.9f, -0.5f}).y;
    EXPECT_GT(distinct(smooth, y), distinct(hard, y));
}

TEST_F(RendererTest, UploadedMeshesDrawAndCanBeReplaced) {
    MeshData tri;
    tri.vertices = {{{-1, 0, 0}, {0, 0, -1}, {0, 0}}, {{0, 2, 0}, {0, 0, -1}, {0, 1}}, {{1, 0, 0}, {0, 0, -1}, {1, 0}}};
    tri.indices = {0, 1, 2};  // facing -Z, towards the camera
    const MeshId id = renderer_->meshes().add(tri, "sign");
    EXPECT_EQ(renderer_->meshes().find("sign"), id);
    RenderFrame frame = boxScene();
    frame.items.resize(1);
    DrawItem sign;
    sign.mesh = id;
    sign.world = glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, -1.0f});
    sign.material.baseColor = {0.0f, 1.0f, 0.0f, 1.0f};
    sign.material.unlit = true;
    frame.items.push_back(sign);
    const glm::ivec2 inside = project(frame, {0.0f, 1.0f, -1.0f});
    EXPECT_EQ(at(draw(frame), inside), glm::u8vec4(0, 255, 0, 255));

    // The same triangle moved out of the way.
    for (Vertex& v : tri.vertices) v.position.x += 5.0f;
    ASSERT_TRUE(renderer_->meshes().replace(id, tri));
    EXPECT_NE(at(draw(frame), inside), glm::u8vec4(0, 255, 0, 255));
    EXPECT_FALSE(renderer_->meshes().replace(MeshId{999}, tri));
}

// The depth pre-pass must not change a single pixel: hidden surfaces, mirrored ones (their faces wind
// the other way), lit and unlit batches, shadows and a pane in front all come out as without it.
TEST_F(RendererTest, DepthPrepassLeavesThePictureUnchanged) {
    RenderFrame frame = boxScene();
    const MeshId box = renderer_->meshes().find("box");
    const MeshId sphere = renderer_->meshes().find("sphere");
    for (int i = 0; i < 12; ++i) {
        DrawItem item;
        item.mesh = i % 3 == 0 ? sphere : box;
        const float x = float(i % 4) * 1.3f - 2.0f;
        const float z = float(i / 4) * 1.5f - 2.5f;  // rows in front of and behind the red box
        const glm::vec3 scale(i % 2 == 0 ? 0.8f : -0.8f, 0.8f + 0.2f * float(i % 3), 0.8f);
        item.world = glm::scale(glm::translate(glm::mat4(1.0f), {x, 0.6f, z}), scale);
        item.material.baseColor = {0.2f + 0.06f * float(i), 0.5f, 0.9f - 0.05f * float(i), 1.0f};
        item.material.unlit = i == 5;
        frame.items.push_back(item);
    }
    DrawItem pane;
    pane.mesh = box;
    pane.world = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 1.0f, -4.0f}), {3.0f, 2.0f, 0.05f});
    pane.material.baseColor = {0.3f, 0.9f, 0.3f, 0.4f};
    frame.items.push_back(pane);
    LocalLight lamp;
    lamp.position = {-1.5f, 1.5f, -2.0f};
    lamp.range = 3.0f;
    lamp.intensity = 2.0f;
    frame.lights.push_back(lamp);

    const ImageData plain = draw(frame);
    renderer_ = std::make_unique<Renderer>(Renderer::Options{2048, true});
    const ImageData prepassed = draw(frame);
    EXPECT_GT(renderer_->stats().prepassDrawCalls, 0);
    keep(prepassed, "depth-prepass.png");
    int differing = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const glm::ivec4 d = glm::abs(glm::ivec4(plain.pixel(x, y)) - glm::ivec4(prepassed.pixel(x, y)));
            if (std::max({d.r, d.g, d.b}) > 2) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// Lighting per vertex must read as the full shading does: the same colours in the sun, in the box's
// shadow, under a lamp at night, in fog, in the sky and on a surface showing a camera's picture;
// only the sun's small highlights and its sharp disc may go.
TEST_F(RendererTest, SimpleShadingReadsLikeTheFullShading) {
    RenderTarget picture(64, 64);
    const TextureId pictureTexture = renderer_->textures().addExternal(picture.colorTexture(), 64, 64, "rt:picture");
    struct Case {
        const char* name;
        void (*change)(RenderFrame&);
    };
    const Case cases[] = {
        {"sun and shadow", [](RenderFrame&) {}},
        {"lamp at night",
         [](RenderFrame& f) {
             f.sun.enabled = false;
             f.ambient.intensity = 0.05f;
             LocalLight lamp;
             lamp.position = {-2.0f, 1.0f, -1.0f};
             lamp.intensity = 2.0f;
             lamp.range = 4.0f;
             f.lights.push_back(lamp);
         }},
        {"fog",
         [](RenderFrame& f) {
             f.fog.enabled = true;
             f.fog.color = glm::vec3(0.3f, 0.3f, 0.9f);
             f.fog.start = 5.0f;
             f.fog.end = 20.0f;
         }},
        {"emission",
         [](RenderFrame& f) {
             f.items[1].material.emission = {0.0f, 0.6f, 0.0f};
         }},
        {"sky",
         [](RenderFrame& f) {
             f.sky.zenith = {0.2f, 0.4f, 0.9f};
             f.sky.horizon = {0.9f, 0.9f, 0.95f};
             f.sky.sunDisc = true;
         }},
    };
    Renderer::Options simple;
    simple.singleShadowTap = true;
    simple.vertexLighting = true;
    simple.oneMipLevel = true;
    Renderer::Options full = simple;
    full.vertexLighting = false;
    full.oneMipLevel = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderFrame frame = boxScene();
        c.change(frame);
        // The picture on a panel beside the box (cleared red).
        glBindFramebuffer(GL_FRAMEBUFFER, picture.resolvedTarget().framebuffer);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DrawItem panel;
        panel.mesh = renderer_->meshes().find("box");
        panel.world = glm::scale(glm::translate(glm::mat4(1.0f), {-2.5f, 1.0f, -1.5f}), {1.0f, 1.0f, 0.1f});
        panel.material.texture = pictureTexture;
        panel.material.unlit = true;
        frame.items.push_back(panel);
        renderer_->setOptions(full);
        const ImageData expected = draw(frame);
        renderer_->setOptions(simple);
        const ImageData simpler = draw(frame);
        keep(simpler, std::string("simple-shading-") + c.name + ".png");
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const glm::ivec4 d = glm::abs(glm::ivec4(expected.pixel(x, y)) - glm::ivec4(simpler.pixel(x, y)));
                if (std::max({d.r, d.g, d.b}) > 16) ++differing;
            }
        EXPECT_LT(differing, W * H / 50) << "pixels that differ clearly";
        const glm::u8vec4 shown = at(simpler, project(frame, {-2.5f, 1.0f, -1.6f}));
        EXPECT_GT(shown.r, 200);
        EXPECT_LT(shown.g, 40);
    }
}

// A camera whose view and scene are as last time draws its kept batches again, with the same
// pixels; anything that changed (its view, the scene's revision) gathers afresh. Two cameras
// keep one view each, and hand-made frames (revision 0) are never taken for an earlier one.
TEST_F(RendererTest, StillViewIsDrawnAgainAsItWasAndAnyChangeGathersAfresh) {
    RenderFrame frame = boxScene();
    frame.revision = 1;
    frame.items[0].key = 1;  // still casters: kept in the shadow map
    frame.items[1].key = 2;
    const ImageData first = draw(frame);
    EXPECT_FALSE(renderer_->stats().keptView);
    const ImageData again = draw(frame);
    EXPECT_TRUE(renderer_->stats().keptView);
    EXPECT_EQ(renderer_->stats().itemsDrawn, 2);
    EXPECT_TRUE(std::equal(first.data(), first.data() + W * H * 4, again.data()));

    RenderTarget other(W, H);
    RenderFrame top = frame;
    top.camera.view = glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    top.sunShadows = false;  // as texture cameras draw: the sun's map stays fitted to the first
    for (int round = 0; round < 2; ++round) {
        renderer_->render(top, other.sceneTarget());
        EXPECT_EQ(renderer_->stats().keptView, round == 1) << "the other camera, round " << round;
        draw(frame);
        EXPECT_TRUE(renderer_->stats().keptView) << "the first camera, round " << round;
    }

    frame.items[1].world = glm::translate(glm::mat4(1.0f), {3.0f, 1.0f, 0.0f});
    frame.revision = 2;
    const ImageData moved = draw(frame);
    EXPECT_FALSE(renderer_->stats().keptView);
    EXPECT_FALSE(std::equal(first.data(), first.data() + W * H * 4, moved.data()));
    frame.camera.view = glm::translate(frame.camera.view, {0.5f, 0.0f, 0.0f});
    draw(frame);
    EXPECT_FALSE(renderer_->stats().keptView);

    frame.revision = 0;
    draw(frame);
    draw(frame);
    EXPECT_FALSE(renderer_->stats().keptView);
}

}  // namespace
}  // namespace revline::render

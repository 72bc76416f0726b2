#include <algorithm>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Light.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/MeshRenderer.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InstallUi.h"
#include "engine/ui/MenuScreen.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Widgets.h"
#include "tests/SceneLoading.h"

namespace revline::render {
namespace {

using testing::brightness;

// A small driving scene: sun, textured ground, a red car box, the main camera, a minimap camera
// drawing into a render texture, and a canvas with a coin counter, the minimap image and a button.
constexpr const char* sceneJson = R"({
  "materials": {"Paint": {"color": "#c82814"},
                "Asphalt": {"color": "#ffffff", "textures": {"_MainTex": "gen:asphalt"}},
                "Lamp": {"color": "#202020", "emission": "#40e0ff"}},
  "objects": [
    {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
     "components": [{"type": "Light", "lightType": "directional", "intensity": 1.1}]},
    {"name": "Ground", "transform": {"scale": [4, 1, 4]},
     "components": [{"type": "MeshFilter", "mesh": "plane"},
                    {"type": "MeshRenderer", "materials": [{"material": "Asphalt"}]}]},
    {"name": "Car", "transform": {"position": [0, 0.6, 0], "scale": [2, 1.2, 4]},
     "components": [{"type": "MeshFilter", "mesh": "box"},
                    {"type": "MeshRenderer", "materials": [{"material": "Paint"}]}]},
    {"name": "Lamp", "transform": {"position": [-4, 1.5, 0]},
     "components": [{"type": "MeshFilter", "mesh": "sphere"},
                    {"type": "MeshRenderer", "materials": [{"material": "Lamp"}]}]},
    {"name": "Main Camera", "transform": {"position": [0, 4, -10], "rotation": [18, 0, 0]},
     "components": [{"type": "Camera", "fieldOfView": 50}]},
    {"name": "MiniMapCamera", "transform": {"position": [0, 30, 0], "rotation": [90, 0, 0]},
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 8,
                     "targetTexture": {"texture": "rt:minimap:256x256"}, "background": "#203040"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Coins", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [20, -20], "sizeDelta": [320, 50]},
        {"type": "Text", "text": "Coins: 5", "fontSize": 36, "color": "#FFFFFF", "alignment": "UpperLeft"}]},
      {"name": "Map", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-20, -20], "sizeDelta": [200, 200]},
        {"type": "Image", "sprite": {"texture": "rt:minimap:256x256"}}]},
      {"name": "Go", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 40], "sizeDelta": [240, 80]},
        {"type": "Image", "color": "#2E7D32"}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "GO", "fontSize": 40, "color": "#FFFFFF", "bold": true}]}]},
      {"name": "Sound", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [40, 40], "sizeDelta": [40, 40]},
        {"type": "Toggle", "isOn": true}]},
      {"name": "Volume", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [40, 120], "sizeDelta": [200, 30]},
        {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5}]}
    ]},
    {"name": "Popup", "active": false, "components": [{"type": "Canvas", "sortingOrder": 100}], "children": [
      {"name": "Shade", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#000000C0", "raycastTarget": true}]},
      {"name": "Close", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
         "anchoredPosition": [0, 200], "sizeDelta": [100, 60]},
        {"type": "Button"}]},
      {"name": "Notice", "components": [
        {"type": "RectTransform", "sizeDelta": [600, 90]},
        {"type": "Text", "text": "New record!", "fontSize": 61, "bold": true, "color": "#FFFFFF"}]}
    ]}
  ]
})";

class SceneRenderingTest : public testing::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        dir_ = std::filesystem::temp_directory_path() / ("revline-render-scene-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "scenes.json") << R"({"scenes": ["Drive"]})";
        std::ofstream(dir_ / "scenes" / "Drive.json") << sceneJson;
        engine_ = std::make_unique<Engine>(dir_.string(), PrefsStore::open(":memory:"));
        installUiEvents(*engine_);
        render_ = &engine_->addSystem(std::make_unique<RenderSystem>(*engine_, RenderSystem::Options{}));
        engine_->loadCatalogue();
        test::loadScene(*engine_, "Drive");
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    ImageData frame() {
        engine_->frame(1.0f / 60.0f);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return render_->capture();
    }
    // Clicks with the mouse at a point on the 1280x720 screen, y up; runs the frames it takes.
    void click(glm::vec2 p) {
        Input& in = engine_->input();
        in.setMousePosition(p);
        in.setMouseButton(0, true);
        engine_->frame(1.0f / 60.0f);
        in.setMouseButton(0, false);
        engine_->frame(1.0f / 60.0f);
    }
    Input& in() { return engine_->input(); }
    template <class T>
    T* widget(const std::string& path) {
        GameObject* o = engine_->findPath(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Pixel at a screen point given y up, as the UI's layout is written.
    static glm::u8vec4 at(const ImageData& image, glm::vec2 p) { return image.pixel(int(p.x), 719 - int(p.y)); }

    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
    RenderSystem* render_ = nullptr;
};

TEST_F(SceneRenderingTest, DrawsTheSceneThroughItsCameraWithUiOnTop) {
    const ImageData image = frame();
    keep(image, "scene-drive.png");
    ASSERT_EQ(image.width(), 1280);
    ASSERT_EQ(image.height(), 720);

    // The car box in the middle of the view is red.
    const glm::u8vec4 car = image.pixel(640, 400);
    EXPECT_GT(car.r, car.g + 60) << int(car.r) << "," << int(car.g) << "," << int(car.b);
    // The lamp on the car's left (+X is right through the camera, so -X shows left) glows cyan.
    int cyan = 0;
    for (int x = 0; x < 640; ++x)
        for (int y = 300; y < 500; ++y) {
            const glm::u8vec4 p = image.pixel(x, y);
            cyan += p.b > 200 && p.g > 170 && p.r < 120;
        }
    EXPECT_GT(cyan, 50);
    // Sky at the top is the camera's default blue background.
    const glm::u8vec4 sky = image.pixel(640, 5);
    EXPECT_GT(sky.b, sky.r);

    // The coin label's white text sits in its top-left box.
    int white = 0;
    for (int y = 20; y < 70; ++y)
        for (int x = 20; x < 340; ++x) white += brightness(image.pixel(x, y)) > 600;
    EXPECT_GT(white, 100);
    // The minimap in the top-right corner shows the car from above: red in the middle of it.
    const glm::u8vec4 map = image.pixel(1280 - 20 - 100, 20 + 100);
    EXPECT_GT(map.r, map.g + 60);
    EXPECT_NE(image.pixel(1280 - 20 - 195, 25), image.pixel(640, 5));  // not the sky behind it
    // The button's green.
    const glm::u8vec4 button = at(image, {640 - 100, 50});
    EXPECT_GT(button.g, button.r + 40);
}

// A frame that draws the still shadows afresh leaves the minimap's redraw to the next frame.
TEST_F(SceneRenderingTest, MinimapWaitsOneFrameWhenTheShadowsAreDrawnAfresh) {
    GraphicsSettings g = render_->graphics();
    g.textureCameraEvery = 1;
    g.dynamicResolution = false;
    render_->applyGraphics(g);
    const auto mapShowsTheCar = [](const ImageData& image) {
        const glm::u8vec4 map = image.pixel(1280 - 20 - 100, 20 + 100);
        return map.r > map.g + 60;
    };
    for (int i = 0; i < 20; ++i) frame();
    ASSERT_TRUE(mapShowsTheCar(frame()));
    ASSERT_FALSE(render_->lastStats().staticShadowsRedrawn);

    // The car leaves the minimap's view while the main camera goes far enough to move the shadows.
    engine_->findPath("Car")->transform().setPosition({60.0f, 0.6f, 0.0f});
    engine_->findPath("Main Camera")->transform().setPosition({60.0f, 4.0f, -10.0f});
    const ImageData redrawn = frame();
    EXPECT_TRUE(render_->lastStats().staticShadowsRedrawn);
    EXPECT_TRUE(mapShowsTheCar(redrawn)) << "the minimap waits";
    EXPECT_FALSE(mapShowsTheCar(frame())) << "and follows a frame later";
    EXPECT_FALSE(mapShowsTheCar(frame()));
}

TEST_F(SceneRenderingTest, ScaledSceneFillsTheFrameUnderFullSizeUi) {
    const auto whiteInCoinLabel = [](const ImageData& image) {
        int white = 0;
        for (int y = 20; y < 70; ++y)
            for (int x = 20; x < 340; ++x) white += brightness(image.pixel(x, y)) > 600;
        return white;
    };
    const ImageData full = frame();
    GraphicsSettings half = render_->graphics();
    half.dynamicResolution = false;
    half.renderScale = 0.5f;
    render_->applyGraphics(half);
    const ImageData scaled = frame();
    keep(scaled, "scene-drive-half-scale.png");

    EXPECT_EQ(render_->sceneSize(), glm::ivec2(640, 360));
    ASSERT_EQ(scaled.width(), 1280);
    ASSERT_EQ(scaled.height(), 720);
    // The scene is stretched over the whole frame: the car in the middle, the sky at the top.
    const glm::u8vec4 car = scaled.pixel(640, 400);
    EXPECT_GT(car.r, car.g + 60);
    EXPECT_GT(scaled.pixel(640, 5).b, scaled.pixel(640, 5).r);
    EXPECT_GT(scaled.pixel(1270, 5).b, scaled.pixel(1270, 5).r);  // up to the far corner
    // The text is drawn at full size over it, as sharp as before.
    EXPECT_NEAR(whiteInCoinLabel(scaled), whiteInCoinLabel(full), whiteInCoinLabel(full) / 10);
}

// A frame budget no machine meets: driving tries a lower scale, but a menu screen on show keeps
// the whole resolution, and the scale starts at full size whatever the preset.
TEST_F(SceneRenderingTest, MenusKeepTheFullResolutionWhileDrivingTriesALowerScale) {
    for (const QualityPreset preset : {QualityPreset::Low, QualityPreset::Medium, QualityPreset::High}) {
        SCOPED_TRACE(std::string(presetName(preset)));
        render_->applyGraphics(GraphicsSettings::forPreset(preset));
        render_->setFrameBudget(2.0f);
        EXPECT_FLOAT_EQ(render_->renderScale(), 1.0f);
        GameObject* menu = engine_->createObject("Menu");
        menu->addComponent<Canvas>();
        auto* area = menu->addComponent<RectTransform>();
        area->anchorMin = {0, 0};
        area->anchorMax = {1, 1};
        area->sizeDelta = {0, 0};
        menu->addComponent<MenuScreen>();
        const auto narrowest = [this] {
            int width = 1280;
            for (int i = 0; i < 15; ++i) {
                frame();
                width = std::min(width, render_->sceneSize().x);
            }
            return width;
        };
        EXPECT_EQ(narrowest(), 1280) << "in the menu";
        menu->setActive(false);
        // Driving tries a lower scale (where that buys no time, it goes back to full size).
        EXPECT_LT(narrowest(), 1280) << "driving";
        engine_->destroy(menu);
        frame();
    }
}

// Pointer events, the focus and the painter lay out one gathering of the UI, made again only when
// the UI changes shape.
TEST_F(SceneRenderingTest, UiIsGatheredOnceForEveryoneAndAgainOnlyWhenItChanges) {
    GameObject* canvas = engine_->findPath("Canvas");
    auto* full = canvas->addComponent<RectTransform>();
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    canvas->addComponent<MenuScreen>()->defaultFocus.emplace_back(engine_->findPath("Canvas/Go"));
    frame();
    const UiEventSystem& events = *engine_->system<UiEventSystem>();
    const std::uint64_t before = events.gatherings();
    for (int i = 0; i < 5; ++i) frame();
    const ImageData plain = frame();
    EXPECT_EQ(events.gatherings(), before);
    engine_->findPath("Popup")->setActive(true);
    const ImageData shown = frame();
    EXPECT_EQ(events.gatherings(), before + 1);
    // The pop-up's shade is painted from that gathering.
    EXPECT_LT(brightness(at(shown, {640, 600})) + 60, brightness(at(plain, {640, 600})));
}

TEST_F(SceneRenderingTest, TextChangesShowInTheNextFrame) {
    const ImageData before = frame();
    widget<Text>("Canvas/Coins")->text = "Coins: 1234";
    const ImageData after = frame();
    int changed = 0;
    for (int y = 20; y < 70; ++y)
        for (int x = 20; x < 340; ++x) changed += before.pixel(x, y) != after.pixel(x, y);
    EXPECT_GT(changed, 100);
}

TEST_F(SceneRenderingTest, ClickAtTheButtonsPositionFiresItsBinding) {
    auto* go = widget<Button>("Canvas/Go");
    ASSERT_NE(go, nullptr);
    int clicks = 0;
    go->handlers.add([&] { ++clicks; });
    frame();
    click({640, 80});  // the button's centre, on its label
    EXPECT_EQ(clicks, 1);
    click({640, 200});  // above it
    click({640 + 125, 80});  // just right of it
    EXPECT_EQ(clicks, 1);

    // Press on the button, release elsewhere: no click.
    Input& in = engine_->input();
    in.setMousePosition({640, 80});
    in.setMouseButton(0, true);
    engine_->frame(1.0f / 60.0f);
    in.setMousePosition({100, 400});
    in.setMouseButton(0, false);
    engine_->frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    go->interactable = false;
    click({640, 80});
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneRenderingTest, TouchTapsTheButtonToo) {
    int clicks = 0;
    widget<Button>("Canvas/Go")->handlers.add([&] { ++clicks; });
    Input& in = engine_->input();
    in.touchBegin(3, {600, 70});
    engine_->frame(1.0f / 60.0f);
    in.touchEnd(3);
    engine_->frame(1.0f / 60.0f);
    engine_->frame(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneRenderingTest, HoverAndPressShowOnTheButton) {
    const glm::vec2 edge{640 - 110, 50};  // on the button, away from its label
    Input& in = engine_->input();
    in.setMousePosition({100, 400});
    const glm::u8vec4 idle = at(frame(), edge);
    in.setMousePosition({640, 80});
    const glm::u8vec4 hover = at(frame(), edge);
    in.setMouseButton(0, true);
    frame();
    const glm::u8vec4 pressed = at(frame(), edge);
    EXPECT_GT(brightness(hover), brightness(idle) * 1.15);  // clearly lighter
    EXPECT_LT(brightness(pressed), brightness(idle));

    widget<Button>("Canvas/Go")->interactable = false;
    in.setMouseButton(0, false);
    in.setMousePosition({100, 400});
    frame();
    const glm::u8vec4 greyed = at(frame(), edge);
    EXPECT_LT(brightness(greyed), brightness(idle) * 0.8);  // dimmed
    EXPECT_LT(std::abs(greyed.g - greyed.r), std::abs(idle.g - idle.r));  // and greyer
}

TEST_F(SceneRenderingTest, FocusedControlWearsARingInTheScreensAccent) {
    const glm::vec2 ring{640, 40 + 80 + 2};  // just above the button's top edge
    in().setMousePosition({100, 400});
    const glm::u8vec4 before = at(frame(), ring);
    GameObject* canvas = engine_->findPath("Canvas");
    auto* full = canvas->addComponent<RectTransform>();  // a screen is a widget: it needs its rectangle
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    auto* screen = canvas->addComponent<MenuScreen>();
    screen->defaultFocus.emplace_back(engine_->findPath("Canvas/Go"));
    screen->focusColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
    frame();
    const glm::u8vec4 after = at(frame(), ring);
    EXPECT_GT(after.b, before.b + 120) << int(after.r) << "," << int(after.g) << "," << int(after.b);
    EXPECT_LT(after.r, 80);
}

TEST_F(SceneRenderingTest, TogglesFlipAndSlidersFollowThePointer) {
    frame();
    auto* sound = widget<Toggle>("Canvas/Sound");
    click({60, 60});
    EXPECT_FALSE(sound->isOn);
    click({60, 60});
    EXPECT_TRUE(sound->isOn);

    auto* volume = widget<Slider>("Canvas/Volume");
    Input& in = engine_->input();
    in.setMousePosition({40 + 50, 135});  // a quarter along
    in.setMouseButton(0, true);
    engine_->frame(1.0f / 60.0f);
    EXPECT_NEAR(volume->value, 2.5f, 0.05f);
    in.setMousePosition({40 + 300, 135});  // dragged past the end
    engine_->frame(1.0f / 60.0f);
    EXPECT_NEAR(volume->value, 10.0f, 1e-4f);
    in.setMouseButton(0, false);
    engine_->frame(1.0f / 60.0f);
    in.setMousePosition({40, 135});
    engine_->frame(1.0f / 60.0f);
    EXPECT_NEAR(volume->value, 10.0f, 1e-4f);  // released: no longer follows
}

TEST_F(SceneRenderingTest, OverlayOnTopTakesTheClicksEvenWhileGameInputIsBlocked) {
    int go = 0;
    int close = 0;
    widget<Button>("Canvas/Go")->handlers.add([&] { ++go; });
    engine_->findPath("Popup")->setActive(true);
    widget<Button>("Popup/Close")->handlers.add([&] { ++close; });
    engine_->input().setBlocked(this, true);
    const ImageData image = frame();
    keep(image, "scene-overlay.png");
    // The shade darkens everything under it, the button included.
    EXPECT_LT(brightness(at(image, {640 - 110, 50})), 120);

    click({640, 80});  // the game's button is under the shade
    EXPECT_EQ(go, 0);
    click({640, 360 + 200});
    EXPECT_EQ(close, 1);

    engine_->input().setBlocked(this, false);
    engine_->findPath("Popup")->setActive(false);
    click({640, 80});
    EXPECT_EQ(go, 1);
}

TEST_F(SceneRenderingTest, WideWindowKeepsCornersAnchoredAndTheScreenshotIsItsSize) {
    render_->setOutputSize({1920, 720});
    const ImageData image = frame();
    keep(image, "scene-wide.png");
    ASSERT_EQ(image.width(), 1920);
    // The minimap stays 20 units from the right edge rather than stretching with the window.
    const glm::u8vec4 map = image.pixel(1920 - 20 - 100, 120);
    EXPECT_GT(map.r, map.g + 60);
    const auto file = outputFile("scene-wide-screenshot.png");
    std::string error;
    ASSERT_TRUE(render_->saveScreenshot(file, error)) << error;
    const auto back = ImageData::load(file, error);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), 1920);
    EXPECT_EQ(back->height(), 720);
}

TEST_F(SceneRenderingTest, UnknownMeshIsReportedOnceAndSkipped) {
    GameObject* car = engine_->findPath("Car");
    car->getComponent<MeshFilter>()->setMesh("hovercraft");
    frame();
    frame();
    int warnings = 0;
    for (const auto& line : engine_->log().lines())
        warnings += line.formatted().find("hovercraft") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(SceneRenderingTest, EachPartOfAFileMeshTakesItsOwnMaterial) {
    // A box-sized mesh file: its left half is the paint part, its right half a glowing lens tinted
    // green by its vertex colours.
    std::ofstream(dir_ / "parts.obj")
        << "v -0.5 -0.5 -0.5\nv 0 -0.5 -0.5\nv 0 0.5 -0.5\nv -0.5 0.5 -0.5\n"
           "v 0 -0.5 -0.5 0 1 0\nv 0.5 -0.5 -0.5 0 1 0\nv 0.5 0.5 -0.5 0 1 0\nv 0 0.5 -0.5 0 1 0\n"
           "usemtl paint\nf 1 4 3 2\nusemtl lens\nf 5 8 7 6\n";
    GameObject* car = engine_->findPath("Car");
    car->getComponent<MeshFilter>()->setMesh("parts.obj");
    auto glow = std::make_shared<revline::Material>();
    glow->color = {0, 0, 0, 1};
    glow->emission = {1, 1, 1, 1};
    {
        auto* renderer = car->getComponent<MeshRenderer>();
        auto list = renderer->materials();
        list.push_back(glow);
        renderer->setMaterials(list);
    }
    const ImageData image = frame();
    keep(image, "scene-mesh-parts.png");
    // The camera looks down +Z, so +X (the lens half) shows on the right.
    const glm::u8vec4 lens = image.pixel(680, 430);
    const glm::u8vec4 paint = image.pixel(600, 430);
    EXPECT_GT(lens.g, 200) << int(lens.r) << "," << int(lens.g) << "," << int(lens.b);
    EXPECT_LT(lens.r, 80);
    EXPECT_GT(paint.r, paint.g + 60) << int(paint.r) << "," << int(paint.g) << "," << int(paint.b);
}

TEST_F(SceneRenderingTest, CoarseStandInsDrawTheShadowsAndTheMinimap) {
    // The visible mesh is a small cube; its coarse stand-in a box as big as the car box.
    const auto cube = [](float h) {
        std::string s;
        for (int i = 0; i < 8; ++i)
            s += "v " + std::to_string(i & 1 ? h : -h) + " " + std::to_string(i & 2 ? h : -h) + " " +
                 std::to_string(i & 4 ? h : -h) + "\n";
        return s + "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
    };
    std::ofstream(dir_ / "stand.obj") << cube(0.05f);
    std::ofstream(dir_ / "stand.coarse.obj") << cube(0.5f);
    const auto darkGround = [](const ImageData& image) {
        int dark = 0;
        for (int y = 420; y < 600; ++y)
            for (int x = 400; x < 900; ++x) dark += brightness(image.pixel(x, y)) < 100;
        return dark;
    };
    const int withBox = darkGround(frame());
    engine_->findPath("Car")->getComponent<MeshFilter>()->setMesh("stand.obj");
    const ImageData image = frame();
    keep(image, "scene-coarse-stand-in.png");
    // The shadow is the stand-in's, about as large as the box's was.
    EXPECT_GT(darkGround(image), withBox / 2);
    // The view shows the small cube: the middle of the screen is ground again, not red paint.
    const glm::u8vec4 middle = image.pixel(640, 400);
    EXPECT_LT(middle.r, middle.g + 40);
    // The minimap draws the stand-in: red in its middle.
    const glm::u8vec4 map = image.pixel(1280 - 20 - 100, 20 + 100);
    EXPECT_GT(map.r, map.g + 60);
}

TEST_F(SceneRenderingTest, TextThatAppearsLaterWasBakedWithTheScene) {
    frame();
    const int builds = render_->uiRenderer().atlasBuilds();
    engine_->findPath("Popup")->setActive(true);  // its notice uses a size nothing on show used
    const ImageData image = frame();
    EXPECT_EQ(render_->uiRenderer().atlasBuilds(), builds);
    int white = 0;
    for (int y = 310; y < 410; ++y)
        for (int x = 340; x < 940; ++x) white += brightness(image.pixel(x, y)) > 600;
    EXPECT_GT(white, 500);  // and it is drawn
}

}  // namespace
}  // namespace revline::render

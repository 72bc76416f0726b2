/*
 * Feeds scene files written as JSON through an engine built over temporary content, and looks at
 * the objects, field values, error texts and log lines that come out. A component registered with
 * one field per kind of value receives the data. The fixture lists two scenes in a catalogue and
 * writes the good one; the tests of refusal write the bad one themselves. They load the good scene
 * first, so that they can check it is still the active one afterwards. Bad catalogues are tested
 * apart from the fixture, because they are reported by an exception and not by a false result.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Widgets.h"
#include "tests/SceneLoading.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {

// Has a member for each shape of value the scene data below uses: references to an object and to
// components, a template, a list, numbers, text, a vector and a colour. Both methods change count,
// so that one number shows which button calls ran and with what argument.
class Wiring : public Component {
public:
    Ref<GameObject> target;
    Ref<Text> label;
    Ref<Transform> spot;
    std::shared_ptr<Template> spawn;
    std::vector<int> numbers;
    int count = 0;
    float speed = 0;
    std::string title;
    Vec3 offset{0, 0, 0};
    Color tint;
    void Bump() { ++count; }
    void Add(int n) { count += n; }
};

}  // namespace revline

using namespace revline;
// The strings are the keys that scene data uses, and the error messages are expected to quote
// them, as in "Wiring.count". Renaming one means changing the JSON and the expected texts below as
// well. Bump and Add are registered as ops so that an onClick entry can name them as its "method".
REVLINE_COMPONENT(Wiring, field(&Wiring::target, "target"), field(&Wiring::label, "label"),
                  field(&Wiring::spot, "spot"), field(&Wiring::spawn, "spawn"), field(&Wiring::numbers, "numbers"),
                  field(&Wiring::count, "count"), field(&Wiring::speed, "speed"), field(&Wiring::title, "title"),
                  field(&Wiring::offset, "offset"), field(&Wiring::tint, "tint"), op("Bump", &Wiring::Bump),
                  op("Add", &Wiring::Add))

namespace {

using revline::test::TempContent;

// Root refers to its own child and to Canvas/Label, both of which come later in the text, so a
// reference has to work before its target has been read. In "objects" a reference is a path from
// the top of the scene; in the template, "Lid" is looked up from the template's own root.
const char* kGood = R"({
  "materials": {"Paint": {"color": "#c03020", "textures": {"_MainTex": "color:#ffffff"}}},
  "templates": {"Crate": {"name": "Crate", "components": [{"type": "Wiring", "target": {"ref": "Lid"}}],
                          "children": [{"name": "Lid"}]}},
  "objects": [
    {"name": "Root", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
     "components": [{"type": "Wiring", "target": {"ref": "Root/Child"}, "label": {"ref": "Canvas/Label"},
                     "spot": {"ref": "Root/Child"}, "spawn": {"template": "Crate"}, "numbers": [1, 2, 3],
                     "count": 2, "speed": 1.5, "title": "Hello", "offset": [0, 1.5, -3], "tint": "#FF000080"}],
     "children": [{"name": "Child", "tag": "Player"}]},
    {"name": "Canvas", "children": [
      {"name": "Label", "components": [{"type": "Text", "text": "x"}]},
      {"name": "Go", "components": [{"type": "Button", "onClick": [
        {"target": "Root", "component": "Wiring", "method": "Bump"},
        {"target": "Root", "component": "Wiring", "method": "Add", "arg": 3}]}]}]}
  ]})";

// Members are destroyed in reverse order, so the engine goes before the content it was built on.
// Keep content declared first.
struct LoaderTest : ::testing::Test {
    TempContent content;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        // "Bad" has no file behind it yet. The catalogue only lists names, and a test that wants
        // "Bad" writes it before loading.
        content.write("scenes.json", R"({"scenes": ["Good", "Bad"]})");
        content.scene("Good", kGood);
        engine = revline::test::makeEngine(content);
        // Reads scenes.json, so that file has to be written before this call.
        engine->loadCatalogue();
    }
};

TEST_F(LoaderTest, ResolvesFieldsReferencesAndBindings) {
    test::loadScene(*engine, "Good");
    GameObject* root = engine->findPath("Root");
    ASSERT_NE(root, nullptr);
    auto* w = root->getComponent<Wiring>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->target.get(), engine->findPath("Root/Child"));
    EXPECT_EQ(w->label.get(), engine->findPath("Canvas/Label")->getComponent<Text>());
    EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w->title, "Hello");
    EXPECT_FLOAT_EQ(w->offset.y, 1.5f);
    // The last two digits, 80, have to survive the trip into a Color and back as well.
    EXPECT_EQ(w->tint.toHtml(), "#FF000080");
    EXPECT_EQ(vectorText(root->transform().position()), "(1.0, 2.0, 3.0)");
    // The angle is worked out again from the stored rotation, which brings rounding, hence the
    // tolerance.
    EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(engine->findWithTag("Player"), engine->findPath("Root/Child"));

    engine->findPath("Canvas/Go")->getComponent<Button>()->click();
    // The scene sets count to 2. One click runs both onClick entries: Bump makes it 3, and Add
    // with its arg of 3 makes it 6.
    EXPECT_EQ(w->count, 2 + 1 + 3);

    // Field values write back in scene-data form.
    const TypeInfo* t = TypeRegistry::instance().find("Wiring");
    // A reference is written as its bare path, not as the object with a "ref" key that it was read
    // from.
    EXPECT_EQ(t->findField("target")->write(*w), Json("Root/Child"));
    EXPECT_EQ(t->findField("offset")->write(*w), Json::parse("[0, 1.5, -3]"));
}

// Two copies are made because one could not show a mix-up: the target of each must be its own Lid,
// not the other copy's. The name must be plain "Crate", with nothing added to tell copies apart.
TEST_F(LoaderTest, TemplateCopiesKeepTheNameAndPointIntoThemselves) {
    test::loadScene(*engine, "Good");
    auto* w = engine->findPath("Root")->getComponent<Wiring>();
    GameObject* a = engine->instantiate(*w->spawn, {5, 0, 0}, Quat(1, 0, 0, 0));
    GameObject* b = engine->instantiate(*w->spawn, {7, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_EQ(a->name, "Crate");
    EXPECT_EQ(a->getComponent<Wiring>()->target.get(), a->findChild("Lid"));
    EXPECT_EQ(b->getComponent<Wiring>()->target.get(), b->findChild("Lid"));
    EXPECT_EQ(vectorText(b->transform().position()), "(7.0, 0.0, 0.0)");
}

// The label refers to a Text on a child of Canvas, so destroying Canvas has to reach down to the
// components of its children before the reference reads as empty.
TEST_F(LoaderTest, ReferencesEmptyWhenTheTargetIsRemoved) {
    test::loadScene(*engine, "Good");
    auto* w = engine->findPath("Root")->getComponent<Wiring>();
    engine->destroy(engine->findPath("Canvas"));
    // A whole frame runs before the check, so the test holds whether the object goes at once or at
    // the end of the frame.
    engine->frame(1.0f / 60);
    EXPECT_FALSE(w->label);
}

struct BadCase {
    const char* what;
    const char* sceneJson;
    // A piece of text the error has to contain, besides the name of the file.
    const char* mustMention;
};

TEST_F(LoaderTest, BadSceneDataIsReportedWithPlaceAndNothingIsLoaded) {
    // Where it can, the expected text gives the place as well as the mistake. ":2:" is the line of
    // the stray comma, which follows the first line break; "A/B: Wiring.target" is object path,
    // type and field. The number 1e300 is valid JSON but far beyond the largest float, about
    // 3.4e38, so it is refused and not turned into infinity.
    const BadCase cases[] = {
        {"malformed json", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", ":2:"},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})", "NoSuchThing"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "nope": 1}]}]})",
         "A: Wiring.nope"},
        {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "count": "two"}]}]})",
         "A: Wiring.count"},
        {"fraction for integer", R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "count": 2.5}]}]})",
         "Wiring.count"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Wiring", "target": {"ref": "A/C"}}]}]}]})",
         "A/B: Wiring.target"},
        {"unknown template",
         R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "spawn": {"template": "X"}}]}]})",
         "template \"X\""},
        {"bad call method",
         R"({"objects": [{"name": "A", "components": [{"type": "Wiring"}, {"type": "Button", "onClick": [{"target": "A", "component": "Wiring", "method": "Fly"}]}]}]})",
         "Fly"},
        {"bad colour", R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "tint": "red"}]}]})",
         "Wiring.tint"},
        {"huge number", R"({"objects": [{"name": "A", "components": [{"type": "Wiring", "speed": 1e300}]}]})",
         "Wiring.speed"},
        {"enum by number", R"({"objects": [{"name": "Sun", "components": [{"type": "Light", "lightType": 7}]}]})",
         "Sun: Light.lightType: expected a name (one of: directional"},
        {"unknown enum name",
         R"({"objects": [{"name": "Sun", "components": [{"type": "Light", "lightType": "laser"}]}]})",
         "Sun: Light.lightType: unknown value \"laser\""},
        {"object without name", R"({"objects": [{"tag": "x"}]})", "name"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "colour"},
        {"bad template body",
         R"({"templates": {"T": {"name": "T", "components": [{"type": "Wiring", "target": {"ref": "Nowhere"}}]}}})",
         "templates.T"},
        {"unknown top-level key", R"({"object": []})", "object"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Good is loaded again for each case, so a bad scene that did get in cannot upset the
        // cases after it.
        test::loadScene(*engine, "Good");
        content.scene("Bad", c.sceneJson);
        std::string msg;
        if (engine->loadScene("Bad", msg)) {
            ADD_FAILURE() << "loaded";
        } else {
            EXPECT_NE(msg.find("Bad.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.mustMention), std::string::npos) << msg;
        }
        // The name alone could outlive the objects, so one of the objects is looked up too.
        EXPECT_EQ(engine->activeScene().name, "Good");
        EXPECT_NE(engine->findPath("Root/Child"), nullptr) << "the current scene stays as it was";
    }
}

// Every way in refuses the same way: false (or no scene), the reason, and the scene on show kept.
TEST_F(LoaderTest, ARefusedLoadSaysWhyAndKeepsTheSceneOnShow) {
    content.scene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
    test::loadScene(*engine, "Good");
    using Load = std::function<bool(std::string&)>;
    // prepareScene returns a scene or null, which is turned into a bool here so that one loop can
    // try both functions. An index is a place in the catalogue, counted from 0: 1 is "Bad", 2 is
    // the first past the end and -1 lies before the start.
    const std::pair<Load, std::string> ways[] = {
        {[&](std::string& e) { return engine->loadScene("Bad", e); }, "Bad.json"},
        {[&](std::string& e) { return engine->loadScene(1, e); }, "Bad.json"},
        {[&](std::string& e) { return engine->prepareScene("Bad", e) != nullptr; }, "Bad.json"},
        {[&](std::string& e) { return engine->loadScene("Nowhere", e); }, "\"Nowhere\" is not in the catalogue"},
        {[&](std::string& e) { return engine->prepareScene("Nowhere", e) != nullptr; }, "is not in the catalogue"},
        {[&](std::string& e) { return engine->loadScene(2, e); }, "no scene at build index 2"},
        {[&](std::string& e) { return engine->loadScene(-1, e); }, "no scene at build index -1"},
    };
    for (const auto& [load, mention] : ways) {
        SCOPED_TRACE(mention);
        // New for each way in, so that a message left by an earlier one cannot pass the check.
        std::string error;
        EXPECT_FALSE(load(error));
        EXPECT_NE(error.find(mention), std::string::npos) << error;
        EXPECT_EQ(engine->activeScene().name, "Good");
        EXPECT_NE(engine->findPath("Root/Child"), nullptr);
    }
}

// Game code asks for a load at the end of the frame; a refused one is a warning, and play goes on.
TEST_F(LoaderTest, ARequestedLoadThatIsRefusedWarnsAndPlayGoesOn) {
    content.scene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})");
    test::loadScene(*engine, "Good");
    // The request hands back no error here. The load is tried during the frame below, and the log
    // is where its refusal shows.
    engine->requestSceneLoad("Bad");
    engine->frame(1.0f / 60);
    EXPECT_EQ(engine->activeScene().name, "Good");
    const LogLine& last = engine->log().lines().back();
    EXPECT_EQ(last.level, LogLevel::Warning);
    // rfind with position 0 can match only at the very start, so this checks that the line begins
    // with the text.
    EXPECT_EQ(last.text.rfind("scene \"Bad\" not loaded: ", 0), 0u) << last.text;
    EXPECT_NE(last.text.find("NoSuchThing"), std::string::npos) << last.text;
}

// Stands outside the fixture, whose SetUp would already have loaded a good catalogue. Each case
// has content and an engine of its own.
TEST(CatalogueTest, BadCataloguesAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scenes": []})", "empty"},
        {R"({"scenes": ["A", "B", "A"]})", "duplicate"},
        {R"({"scenes": ["../etc"]})", "bad scene name"},
        {R"({"levels": ["A"]})", "scenes"},
        {R"({"scenes": [1]})", "scene name"},
    };
    for (auto [json, mention] : cases) {
        SCOPED_TRACE(json);
        TempContent c;
        c.write("scenes.json", json);
        auto engine = revline::test::makeEngine(c);
        // Only SceneError is caught. An exception of another type would leave the loop and fail
        // the test.
        try {
            engine->loadCatalogue();
            ADD_FAILURE() << "accepted";
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("scenes.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace

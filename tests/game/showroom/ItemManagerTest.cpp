/*
 * Opens small shops described in JSON and checks how ItemManager selects, sells and labels their
 * items. Showroom writes the scene, loads it and gives the tests the manager, the label texts and
 * the log. Purchases, the balance and the selected index live in the engine's prefs, which tests
 * fill before opening a shop or change while it runs. Labels are read after a button call or after
 * another frame, depending on what the test changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/showroom/ItemManager.h"
#include "tests/SceneLoading.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace revline {
namespace {

// A showroom with the given catalogue (JSON list of items) and extra manager fields, with the
// labels it writes to.
struct Showroom {
    test::TempContent content;
    std::unique_ptr<Engine> engine = test::makeEngine(content);

    // Both strings are pasted into the JSON as they are: items must be a complete list, and extra,
    // which follows it inside the manager's object, must start with a comma. The engine exists
    // before this call, so a test can store prefs first and have the manager find them as the
    // scene starts.
    ItemManager* open(const std::string& items, const std::string& extra = "") {
        content.write("scenes.json", R"({"scenes": ["Shop"]})");
        content.scene("Shop", R"({"templates": {"Model": {"name": "Model"}}, "objects": [
            {"name": "Platform"},
            {"name": "Picture", "components": [{"type": "RectTransform"},
                                               {"type": "Image", "sprite": {"texture": "color:#101010"}}]},
            {"name": "Progress", "components": [{"type": "Text"}]},
            {"name": "Name", "components": [{"type": "Text"}]},
            {"name": "Lock", "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
            {"name": "Manager", "components": [{"type": "ItemManager", "saveCoinsAs": "Gold",
                "managerIndex": 3, "rotatingPlatform": {"ref": "Platform"}, "image2D": {"ref": "Picture"},
                "progressLabel": {"ref": "Progress"}, "itemName": {"ref": "Name"}, "itemLock": {"ref": "Lock"},
                "itemPrice": {"ref": "Lock/Price"}, "items": )" +
                                  items + extra + "}]}]}");
        engine->loadCatalogue();
        test::loadScene(*engine, "Shop");
        engine->frame(1.0f / 60);
        return engine->findPath("Manager")->getComponent<ItemManager>();
    }
    std::string text(const std::string& path) { return engine->findPath(path)->getComponent<Text>()->text; }
    // Matches the whole line and its level, so a message with other wording or another severity
    // does not count.
    bool logged(LogLevel level, const std::string& line) {
        const auto& lines = engine->log().lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& l) { return l.level == level && l.text == line; });
    }
};

TEST(ItemManager, EmptyCatalogueSaysSoAndTouchesNothing) {
    Showroom s;
    ItemManager* m = s.open("[]", R"(, "showProgress": true)");
    EXPECT_TRUE(s.logged(LogLevel::Info, "No items found -> Use the manager to add items"));
    // Each button is pressed with nothing to select, and a frame follows each round so that the
    // per-frame work also meets the empty list.
    for (int i = 0; i < 3; ++i) {
        m->right();
        m->left();
        m->buyItem();
        m->doBuy();
        m->play();
        m->showDescription();
        s.engine->frame(1.0f / 60);
    }
    // The key ends in the managerIndex set in the scene, 3, which gives each manager index its own
    // stored selection.
    EXPECT_FALSE(s.engine->prefs().hasKey("selectedItem3"));
    EXPECT_FALSE(s.engine->prefs().hasKey(""));
    EXPECT_EQ(s.engine->activeScene().name, "Shop");
}

TEST(ItemManager, ItemsWithoutModelOrPictureStaySelectableWithAWarning) {
    // The same two items are opened as models and then as pictures, since each display mode gives
    // its own warning about what is missing.
    for (bool twoD : {false, true}) {
        Showroom s;
        ItemManager* m = s.open(R"([{"itemName": "First", "prefab": {"template": "Model"}},
                                   {"itemName": "Bare", "itemPrice": 5}])",
                                std::string(R"(, "twoDimensional": )") + (twoD ? "true" : "false"));
        m->right();
        EXPECT_EQ(s.text("Name"), "Bare");
        // Bare costs 5 and has not been bought, so its lock shows even though there is nothing to
        // display.
        EXPECT_TRUE(s.engine->findPath("Lock")->activeSelf());
        if (twoD) {
            EXPECT_TRUE(s.logged(LogLevel::Warning, "Item 'Bare' doesn't have an sprite"));
            // The picture falls back to what the scene gave the image.
            EXPECT_EQ(s.engine->findPath("Picture")->getComponent<Image>()->sprite->source, "color:#101010");
        } else {
            // First has no sprite either, but outside picture mode that is not reported.
            EXPECT_FALSE(s.logged(LogLevel::Warning, "Item 'First' doesn't have an sprite"));
            EXPECT_TRUE(s.logged(LogLevel::Warning, "Item 'Bare' doesn't have a prefab"));
            // The model of First must not stay on the platform under the name of Bare.
            EXPECT_FALSE(m->currentItem);
        }
    }
}

TEST(ItemManager, FirstItemOnStartResetsTheStoredSelection) {
    for (bool first : {false, true}) {
        Showroom s;
        // Index 2 is C, which is for sale and not owned: a stored selection may point at a locked
        // item. With viewFirstItemOnStart the shop opens on A and overwrites the 2 with 0.
        s.engine->prefs().setInt("selectedItem3", 2);
        s.open(R"([{"itemName": "A"}, {"itemName": "B"}, {"itemName": "C", "itemPrice": 9}])",
               std::string(R"(, "viewFirstItemOnStart": )") + (first ? "true" : "false"));
        EXPECT_EQ(s.text("Name"), first ? "A" : "C");
        EXPECT_EQ(s.engine->prefs().getInt("selectedItem3", -1), first ? 0 : 2);
    }
}

TEST(ItemManager, ProgressCountsItemsOwnedAndTruncates) {
    Showroom s;
    // A is owned at opening; B is free and so owned; C is free but pick-up only; D is for sale.
    s.open(R"([{"itemName": "A", "itemPrice": 10}, {"itemName": "B"},
               {"itemName": "C", "doNotUnlockWithCoins": true}, {"itemName": "D", "itemPrice": 3}])",
           R"(, "showProgress": true)");
    EXPECT_EQ(s.engine->prefs().getInt("A"), 1);
    EXPECT_EQ(s.engine->prefs().getInt("B"), 1);
    EXPECT_FALSE(s.engine->prefs().hasKey("C"));
    // A and B are owned, 2 of 4 items.
    EXPECT_EQ(s.text("Progress"), "Progress: 50%");
    // Written straight to the prefs, without a purchase: the next frame recounts them and finds 3
    // of 4.
    s.engine->prefs().setInt("D", 1);
    s.engine->frame(1.0f / 60);
    EXPECT_EQ(s.text("Progress"), "Progress: 75%");
    // Only entries equal to 1 count as owned for the label.
    s.engine->prefs().setInt("C", 2);
    s.engine->frame(1.0f / 60);
    // Counting any non-zero entry would make it 4 of 4, or 100%.
    EXPECT_EQ(s.text("Progress"), "Progress: 75%");
}

// A stored balance that is not a number or infinite (a damaged or hand-edited store) is worth
// nothing: it buys nothing, shows as 0 and is warned about once.
TEST(ItemManager, BalanceThatIsNotANumberIsWorthNothing) {
    // These fail a plain price check in different ways: NaN >= 5 is false, but infinity >= 5 is
    // true and would buy anything.
    for (float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        Showroom s;
        s.engine->prefs().setFloat("Gold", stored);
        ItemManager* m = s.open(R"([{"itemName": "A"}, {"itemName": "B", "itemPrice": 5}])");
        m->right();
        m->buyItem();
        m->doBuy();
        // Several frames pass so that a warning repeated per frame would push the count below
        // above 1.
        for (int i = 0; i < 5; ++i) s.engine->frame(1.0f / 60);
        EXPECT_FALSE(s.engine->prefs().hasKey("B"));
        EXPECT_EQ(m->balance(), 0.0f);
        // The amount is whatever follows the last space. Without a space rfind gives npos, and
        // npos + 1 wraps to 0, so the whole text is compared.
        const std::string shown = m->balanceText();
        EXPECT_EQ(shown.substr(shown.rfind(' ') + 1), ItemManager::priceText(0)) << shown;
        const auto& lines = s.engine->log().lines();
        const auto warnings = std::count_if(lines.begin(), lines.end(), [](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text.find("\"Gold\" is not a number") != std::string::npos;
        });
        EXPECT_EQ(warnings, 1);
    }
}

TEST(ItemManager, PricesInGeneralForm) {
    // 1234567 has seven digits, which printf's %g at its default six would turn into 1.23457e+06.
    // 0.1f and 99.99f are not exact in binary, yet must show without a tail of stray digits; whole
    // prices show no decimal point.
    const std::pair<float, const char*> cases[] = {{100, "100"},         {12.5f, "12.5"}, {0.1f, "0.1"},
                                                   {1234567, "1234567"}, {0, "0"},        {99.99f, "99.99"}};
    for (auto& [price, shown] : cases) EXPECT_EQ(ItemManager::priceText(price), shown) << price;
}

}  // namespace
}  // namespace revline

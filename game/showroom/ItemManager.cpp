/*
 * Runs a catalogue screen whose lasting state sits in prefs: ownership under each item's name, the
 * selection under selectionKey() and the money under saveCoinsAs. Start grants the first item and
 * draws the view, browse moves the selection and has refreshView redraw it, and Update rewrites
 * the arrows, balance and progress from the store every frame. A purchase takes two steps: buyItem
 * checks the price and asks, doBuy checks again and charges. Code that indexes items with
 * selected() needs a non-empty catalogue, so the callers test for that first.
 */
#include "game/showroom/ItemManager.h"

#include <cstdio>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/Balance.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {

// Scene references may be left unset, so show, setText and playSound do nothing for a null one and
// callers need no checks.
void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setText(const Ref<GameObject>& o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<Text>()) t->text = text;
}

void playSound(const Ref<AudioSource>& s) {
    if (s) s->Play();
}

}  // namespace

std::string ItemManager::priceText(float price) {
    char buf[48];
    // Seven significant digits hide the noise of widening a float: 0.1f becomes 0.10000000149 as a
    // double but prints as "0.1". %g also drops trailing zeros, so 60.0 prints as "60".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(price));
    return buf;
}

const std::string& ItemManager::shownName(const Item& item) {
    return item.displayName.empty() ? item.itemName : item.displayName;
}

const std::string& ItemManager::shownCoinsName() const { return coinsName.empty() ? saveCoinsAs : coinsName; }

std::string ItemManager::balanceText() const {
    // A balance for people: "Showroom coins: 60", "Showroom coins: 12.5".
    return shownCoinsName() + ": " + priceText(balance());
}

std::string ItemManager::questionText(const Item& item) const {
    return "Are you sure you want to buy " + shownName(item) + " for " + priceText(item.itemPrice) + " " +
           shownCoinsName() + "?";
}

std::string ItemManager::selectionKey() const { return keys::selectedItem(managerIndex); }

int ItemManager::selected() const {
    const int s = prefs().getInt(selectionKey(), 0);
    // With three items a stored 5 or -1 reads as 0. An empty catalogue gives 0 as well, which is
    // no valid index there, so callers check items.empty() before using the result.
    return s >= 0 && s < static_cast<int>(items.size()) ? s : 0;
}

// Any non-zero value under the item's name counts as owned, and a missing key reads as not owned.
// Two items with the same itemName therefore share one ownership.
bool ItemManager::owned(const Item& item) const { return prefs().getInt(item.itemName, 0) != 0; }

float ItemManager::balance() const {
    const float stored = prefs().getFloat(saveCoinsAs, 0.0f);
    if (balance::usable(stored)) return stored;
    // Update asks for the balance every frame, so without this flag one bad stored value would
    // fill the log. It is mutable because balance() is const.
    if (!warnedUnusableBalance_) {
        warnedUnusableBalance_ = true;
        log().warning(balance::unusableWarning(saveCoinsAs, stored));
    }
    return 0;
}

void ItemManager::Awake() {
    // display2D overwrites the sprite of image2D, so the one it starts with must be remembered
    // before the first item is drawn.
    if (image2D)
        if (auto* img = image2D->getComponent<Image>()) placeholderPicture_ = img->sprite;
}

void ItemManager::Start() {
    show(loading, false);
    show(warning, false);
    show(buyWarning, false);
    // The rest of Start needs at least one item: items.front() and items[selected()] are undefined
    // on an empty vector.
    if (items.empty()) {
        log().info("No items found -> Use the manager to add items");
        return;
    }
    // The first item is granted on every start. It is also the one selected() falls back to, so a
    // bad stored selection lands on an item the player owns.
    prefs().setInt(items.front().itemName, 1);
    if (viewFirstItemOnStart) prefs().setInt(selectionKey(), 0);
    if (!showProgress) show(progressLabel, false);
    const Item& item = items[selected()];
    // lockDisplay writes the price only for an item still to be bought, so the label is filled
    // here to hold the right number for the others too.
    setText(itemPrice, priceText(item.itemPrice));
    displayItem();
    setText(itemName, shownName(item));
    lockDisplay();
    // Free items are recorded as owned because play() looks at ownership alone, not at the price.
    // A pick-up-only item with price 0 is left out and stays locked until its key is set
    // elsewhere.
    for (const Item& it : items)
        if (it.itemPrice <= 0 && !it.doNotUnlockWithCoins) prefs().setInt(it.itemName, 1);
    show(descriptionPanel, false);
    showDescriptionButton();
}

void ItemManager::Update() {
    const int count = static_cast<int>(items.size());
    const int sel = count > 0 ? selected() : 0;
    // With three items, selection 0 shows only the right arrow, 1 shows both and 2 only the left.
    // A single item shows neither.
    show(leftButton, count > 0 && sel > 0);
    show(rightButton, count > 0 && sel != count - 1);
    setText(coinsLabel, balanceText());
    // The balance label above is kept current even with no items. Everything below divides by
    // count or indexes items, so it must not run for an empty catalogue.
    if (count == 0) return;
    int ownedCount = 0;
    for (const Item& it : items)
        if (prefs().getInt(it.itemName, 0) == 1) ++ownedCount;
    if (showProgress) {
        // The cast drops the fraction: 2 of 3 items gives 66.67 and shows 66%. The division is
        // done in double, as an integer division would give 0 until everything is owned.
        const int percent = static_cast<int>(static_cast<double>(ownedCount) / count * 100.0);
        setText(progressLabel, "Progress: " + std::to_string(percent) + "%");
    }
    const Item& item = items[sel];
    // This label marks items that coins cannot buy. The padlock with a price is the separate
    // itemLock, which lockDisplay handles.
    show(lockedLabel, !owned(item) && item.doNotUnlockWithCoins);
}

void ItemManager::right() { browse(+1); }
void ItemManager::left() { browse(-1); }

// No wrap-around, and no stepping past either end: a second press landing before the frame hides
// the arrow must not leave the selection outside the catalogue.
void ItemManager::browse(int step) {
    // The step starts from the corrected selection, not the raw stored one: with three items and a
    // stored 9, right() goes from 0 to 1 and so repairs the store.
    const int next = selected() + step;
    if (next < 0 || next >= static_cast<int>(items.size())) return;
    playSound(buttonSound);
    prefs().setInt(selectionKey(), next);
    refreshView();
}

// Redraws what depends on the selection and closes the description panel, whose text belongs to
// the item shown before. It reads the selection from the store, so the new value must be written
// first.
void ItemManager::refreshView() {
    if (items.empty()) return;
    const Item& item = items[selected()];
    displayItem();
    lockDisplay();
    setText(itemName, shownName(item));
    show(descriptionPanel, false);
    showDescriptionButton();
}

void ItemManager::displayItem() {
    const Item& item = items[selected()];
    if (twoDimensional) display2D(item);
    else display3D(item);
}

void ItemManager::display3D(const Item& item) {
    // The old model goes before anything can fail, so an item without a prefab leaves the platform
    // empty instead of showing the previous item under the new name.
    if (currentItem) engine().destroy(currentItem.get());
    currentItem.reset();
    if (!item.prefab) {
        log().warning("Item '" + item.itemName + "' doesn't have a prefab");
        return;
    }
    GameObject* copy = engine().instantiate(*item.prefab);
    if (!copy) return;  // the engine has warned
    copy->transform().setPosition(Vec3(0, 0, 0));
    if (rotatingPlatform) copy->transform().setParent(&rotatingPlatform->transform(), true);
    currentItem.reset(copy);
}

void ItemManager::display2D(const Item& item) {
    Image* img = image2D ? image2D->getComponent<Image>() : nullptr;
    // The placeholder is put back first, so an item without a sprite does not keep the picture of
    // the one before it.
    if (img) img->sprite = placeholderPicture_;
    if (!item.sprite) {
        log().warning("Item '" + item.itemName + "' doesn't have an sprite");
        return;
    }
    // The warning about a missing sprite comes before this check, so it is logged even when there
    // is no image to draw on.
    if (!img) return;
    img->sprite = item.sprite;
    if (auto* rect = image2D->getComponent<RectTransform>())
        rect->sizeDelta = Vec2(static_cast<float>(item.imageWidth), static_cast<float>(item.imageHeight));
}

void ItemManager::lockDisplay() {
    const Item& item = items[selected()];
    // A price of 0 or less counts as unlocked here because Start draws the view before it records
    // the free items as owned. Pick-up-only items get no padlock, since no price would open them.
    if (owned(item) || item.itemPrice <= 0 || item.doNotUnlockWithCoins) {
        show(itemLock, false);
        return;
    }
    show(itemLock, true);
    setText(itemPrice, priceText(item.itemPrice));
}

void ItemManager::showDescriptionButton() { show(descriptionButton, items[selected()].hasDescription); }

// Only asks or refuses; nothing is charged until doBuy.
void ItemManager::buyItem() {
    if (items.empty()) return;
    const Item& item = items[selected()];
    // Owned and pick-up-only items are never charged for, whatever control reaches this.
    if (owned(item) || item.doNotUnlockWithCoins) {
        playSound(buttonSound);
        return;
    }
    // A price equal to the balance is enough: 60 coins buy an item for 60 and leave 0.
    if (item.itemPrice <= balance()) {
        playSound(popUpSound);
        show(descriptionPanel, false);
        setText(buyText, questionText(item));
        show(buyWarning, true);
    } else {
        playSound(buttonSound);
        startCoroutine(notEnoughWarning(shownName(item)));
    }
}

void ItemManager::doBuy() {
    playSound(buttonSound);
    show(buyWarning, false);
    if (items.empty()) return;
    // The selection may have changed while the question was open: judge the item on show now.
    const Item& item = items[selected()];
    if (owned(item) || item.doNotUnlockWithCoins) return;
    // Read once, so the check and the new balance use the same number: with 60 coins and a price
    // of 12.5, 47.5 is stored.
    const float have = balance();
    if (item.itemPrice > have) {
        startCoroutine(notEnoughWarning(shownName(item)));
        return;
    }
    // One commit, so a kill can neither take the price without the item nor give the item away.
    PrefsStore::Transaction purchase(prefs());
    prefs().setFloat(saveCoinsAs, have - item.itemPrice);
    prefs().setInt(item.itemName, 1);
    purchase.commit();
    // Only the padlock needs changing by hand; Update picks up the new balance and progress from
    // the store on the next frame.
    show(itemLock, false);
}

void ItemManager::dontBuy() {
    playSound(buttonSound);
    show(buyWarning, false);
}

// The name is taken by value because the coroutine keeps its own copy of it. A reference into
// items could dangle if the catalogue changed while the coroutine is suspended.
Coroutine ItemManager::notEnoughWarning(std::string name) {
    if (warning) {
        if (warning->transform().childCount() > 0)
            if (auto* t = warning->transform().child(0)->gameObject().getComponent<Text>())
                t->text = "Not enough coins to buy " + name;
        warning->setActive(true);
    }
    co_await waitSeconds(warningDuration);
    show(warning, false);
}

void ItemManager::play() {
    playSound(buttonSound);
    if (items.empty()) return;
    const Item& item = items[selected()];
    // A locked item is not played, whichever control asked.
    if (!owned(item)) return;
    // The loading screen is shown only for a scene with a build index, since nothing in this class
    // hides it again before the next Start. The request is made in either case.
    if (engine().buildIndexOf(item.loadScene) >= 0) show(loading, true);
    engine().requestSceneLoad(item.loadScene);
}

void ItemManager::showDescription() {
    playSound(windowSound);
    // The text is filled in on opening, so browsing need not touch it; refreshView closes the
    // panel whenever the selection moves.
    if (!items.empty()) setText(description, items[selected()].description);
    show(descriptionPanel, true);
}

void ItemManager::hideDescription() {
    playSound(windowSound);
    show(descriptionPanel, false);
}

// Leaves active only the display object that fits twoDimensional: the platform for models or the
// image for pictures.
void ItemManager::updateVersion() {
    show(rotatingPlatform, !twoDimensional);
    show(image2D, twoDimensional);
}

// Wipes every key of the game, not only the showroom's. The view follows the wiped store at once,
// without writing anything back, so the store stays as a fresh install has it.
void ItemManager::DeletePlayerPrefs() {
    prefs().deleteAll();
    if (items.empty()) return;
    // With its key gone the selection reads as 0, so this is the first item's price. It is written
    // here because refreshView sets the price only for an item still to be bought.
    setText(itemPrice, priceText(items[selected()].itemPrice));
    refreshView();
}

}  // namespace revline

using revline::ItemManager;
using Item = revline::ItemManager::Item;

// Each string is tied to its member by pointer, so a member can be renamed in C++ while its string
// stays the same.
REVLINE_RECORD(Item, field(&Item::prefab, "prefab"), field(&Item::sprite, "sprite"),
               field(&Item::imageWidth, "imageWidth"), field(&Item::imageHeight, "imageHeight"),
               field(&Item::itemName, "itemName"), field(&Item::displayName, "displayName"),
               field(&Item::itemPrice, "itemPrice"), field(&Item::doNotUnlockWithCoins, "doNotUnlockWithCoins"),
               field(&Item::loadDefaultScene, "loadDefaultScene"), field(&Item::loadScene, "loadScene"),
               field(&Item::hasDescription, "hasDescription"), field(&Item::description, "description"))

REVLINE_COMPONENT(
    ItemManager, field(&ItemManager::items, "items"), field(&ItemManager::defaultOpenedScene, "defaultOpenedScene"),
    field(&ItemManager::twoDimensional, "twoDimensional"), field(&ItemManager::managerIndex, "managerIndex"),
    field(&ItemManager::viewFirstItemOnStart, "viewFirstItemOnStart"),
    field(&ItemManager::showProgress, "showProgress"), field(&ItemManager::saveCoinsAs, "saveCoinsAs"),
    field(&ItemManager::coinsName, "coinsName"), field(&ItemManager::warningDuration, "warningDuration"),
    field(&ItemManager::rotatingPlatform, "rotatingPlatform"), field(&ItemManager::leftButton, "leftButton"),
    field(&ItemManager::rightButton, "rightButton"), field(&ItemManager::itemName, "itemName"),
    field(&ItemManager::itemLock, "itemLock"), field(&ItemManager::itemPrice, "itemPrice"),
    field(&ItemManager::coinsLabel, "coinsLabel"), field(&ItemManager::progressLabel, "progressLabel"),
    field(&ItemManager::lockedLabel, "lockedLabel"), field(&ItemManager::loading, "loading"),
    field(&ItemManager::warning, "warning"), field(&ItemManager::image2D, "image2D"),
    field(&ItemManager::descriptionPanel, "descriptionPanel"), field(&ItemManager::description, "description"),
    field(&ItemManager::descriptionButton, "descriptionButton"), field(&ItemManager::buyWarning, "buyWarning"),
    field(&ItemManager::buyText, "buyText"), field(&ItemManager::buttonSound, "buttonSound"),
    field(&ItemManager::windowSound, "windowSound"), field(&ItemManager::popUpSound, "popUpSound"),
    field(&ItemManager::currentItem, "currentItem"), op("right", &ItemManager::right), op("left", &ItemManager::left),
    op("buyItem", &ItemManager::buyItem), op("doBuy", &ItemManager::doBuy), op("dontBuy", &ItemManager::dontBuy),
    op("play", &ItemManager::play), op("showDescription", &ItemManager::showDescription),
    op("hideDescription", &ItemManager::hideDescription), op("updateVersion", &ItemManager::updateVersion),
    op("DeletePlayerPrefs", &ItemManager::DeletePlayerPrefs))

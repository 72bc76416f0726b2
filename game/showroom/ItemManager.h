#pragma once
// The item showroom: a catalogue of items shown one at a time (a 3D model on a turning platform or
// a 2D picture), browsed left and right, bought against a float balance of its own after a
// confirmation, and played by loading the item's scene. Ownership, the selection and the balance
// live in the progress store, so the item scenes and the driving pick-ups share them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace revline {

class ItemManager : public Component {
public:
    struct Item {
        std::shared_ptr<Template> prefab;
        std::shared_ptr<Texture> sprite;
        int imageWidth = 100;
        int imageHeight = 100;
        std::string itemName;  // ownership key, and the shown name when displayName is empty
        std::string displayName;
        float itemPrice = 0;  // 0 or less: free
        bool doNotUnlockWithCoins = false;
        bool loadDefaultScene = false;
        std::string loadScene;
        bool hasDescription = false;
        std::string description;
    };

    std::vector<Item> items;
    std::string defaultOpenedScene;
    bool twoDimensional = false;
    int managerIndex = 0;
    bool viewFirstItemOnStart = false;
    bool showProgress = false;
    std::string saveCoinsAs;  // balance key, also the currency's shown name when coinsName is empty
    std::string coinsName;
    float warningDuration = 0;
    Ref<GameObject> rotatingPlatform;
    Ref<GameObject> leftButton, rightButton;
    Ref<GameObject> itemName;
    Ref<GameObject> itemLock;
    Ref<GameObject> itemPrice;
    Ref<GameObject> coinsLabel;
    Ref<GameObject> progressLabel;
    Ref<GameObject> lockedLabel;
    Ref<GameObject> loading;
    Ref<GameObject> warning;  // its first child carries the text
    Ref<GameObject> image2D;
    Ref<GameObject> descriptionPanel;
    Ref<GameObject> description;
    Ref<GameObject> descriptionButton;
    Ref<GameObject> buyWarning;
    Ref<GameObject> buyText;
    Ref<AudioSource> buttonSound, windowSound, popUpSound;
    Ref<GameObject> currentItem;  // the model copy on display

    void Awake() override;
    void Start() override;
    void Update() override;

    void right();
    void left();
    void buyItem();
    void doBuy();
    void dontBuy();
    void play();
    void showDescription();
    void hideDescription();
    void updateVersion();
    void DeletePlayerPrefs();

    std::string selectionKey() const;
    // The stored selection; one outside the catalogue reads as 0 (the store is left as it is).
    int selected() const;
    bool owned(const Item& item) const;
    // The stored balance; one that is not a number, or infinite, reads as 0 (warned once).
    float balance() const;
    // What the player reads for an item and for the balance's currency.
    static const std::string& shownName(const Item& item);
    const std::string& shownCoinsName() const;

    static std::string priceText(float price);
    std::string balanceText() const;
    std::string questionText(const Item& item) const;

private:
    void browse(int step);
    void refreshView();
    void displayItem();
    void display3D(const Item& item);
    void display2D(const Item& item);
    void lockDisplay();
    void showDescriptionButton();
    Coroutine notEnoughWarning(std::string name);

    std::shared_ptr<Texture> placeholderPicture_;  // what image2D shows without an item picture
    mutable bool warnedUnusableBalance_ = false;
};

}  // namespace revline

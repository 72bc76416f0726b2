/*
 * Keeps a single loader per engine and turns a load request into a small state machine. LoadScene
 * checks the name and records the request; advance, called by the driver, prepares the scene on
 * its first step, moves the bar on each step and hands the prepared scene to the engine on the
 * last. loading_ guards both, so a second request is refused until endLoad has run. Input stays
 * blocked, with this object as the key, for the same span.
 */
#include "platform/loader/ProgressSceneLoader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "platform/loader/SceneLoadDriver.h"

namespace revline {

namespace {
struct LoaderInstance {
    Ref<ProgressSceneLoader> loader;
};
}  // namespace

ProgressSceneLoader::ProgressSceneLoader() = default;
ProgressSceneLoader::~ProgressSceneLoader() = default;

ProgressSceneLoader* ProgressSceneLoader::find(Engine& engine) {
    // A loader already marked for destruction counts as absent, so a new one can take its place
    // before the old one's OnDestroy has run.
    ProgressSceneLoader* l = engine.shared<LoaderInstance>().loader.get();
    return l && !l->gameObject().isDestroying() ? l : nullptr;
}

void ProgressSceneLoader::Awake() {
    auto& instance = engine().shared<LoaderInstance>();
    if (ProgressSceneLoader* first = find(engine()); first && first != this) {
        // Makes LoadScene do nothing on this copy for as long as callers can still reach it.
        duplicate_ = true;
        engine().destroy(&gameObject());
        return;
    }
    instance.loader = this;
    engine().dontDestroyOnLoad(&gameObject());
    SceneLoadDriver::install(engine());
    if (!overlay) buildDefaultOverlay();
    // A load may have been requested before Awake ran, and its overlay has to stay up.
    if (!loading_) showOverlay(false);
}

void ProgressSceneLoader::OnDestroy() {
    auto& instance = engine().shared<LoaderInstance>();
    // A duplicate passes through here too and must not unregister the surviving loader.
    if (instance.loader.get() == this) instance.loader.reset();
    // Covers a loader destroyed in the middle of a load, which would otherwise leave input
    // blocked.
    engine().input().setBlocked(this, false);
}

void ProgressSceneLoader::buildDefaultOverlay() {
    Engine& e = engine();
    GameObject* root = e.createObject("LoadingOverlay", &transform());
    root->addComponent<Canvas>()->sortingOrder = 1000;
    auto* full = root->addComponent<RectTransform>();
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    root->addComponent<Image>()->color = {0.05f, 0.05f, 0.07f, 1};

    GameObject* label = e.createObject("Label", &root->transform());
    auto* labelRect = label->addComponent<RectTransform>();
    labelRect->sizeDelta = {400, 40};
    labelRect->setAnchoredPosition({0, -40});
    auto* text = label->addComponent<Text>();
    text->text = "Loading...";
    text->color = {0.9f, 0.9f, 0.9f, 1};

    GameObject* bar = e.createObject("ProgressBar", &root->transform());
    auto* barRect = bar->addComponent<RectTransform>();
    barRect->sizeDelta = {600, 24};
    barRect->setAnchoredPosition({0, -100});
    auto* slider = bar->addComponent<Slider>();
    slider->interactable = false;

    overlay = root;
    if (!progressBar) progressBar = slider;
}

void ProgressSceneLoader::LoadScene(const std::string& sceneName) {
    if (duplicate_ || gameObject().isDestroying()) return;
    if (loading_) {
        log().warning("progress scene loader is busy loading \"" + scene_ + "\"; \"" + sceneName + "\" not loaded");
        return;
    }
    // Refused before any state changes, so progress() and loadingScene() still describe the last
    // load.
    if (engine().buildIndexOf(sceneName) < 0) {
        log().warning("scene \"" + sceneName + "\" not loaded: not in the scene catalogue");
        showOverlay(false);
        return;
    }
    scene_ = sceneName;
    stepsDone_ = 0;
    loading_ = true;
    engine().input().setBlocked(this, true);
    setProgress(0);
    showOverlay(true);
}

void ProgressSceneLoader::advance() {
    if (!loading_) return;
    if (!prepared_) {
        std::string error;
        prepared_ = engine().prepareScene(scene_, error);
        if (!prepared_) {
            log().warning("scene \"" + scene_ + "\" not loaded: " + error);
            endLoad();
            return;
        }
    }
    // At least one step keeps the divisor above zero. With minFrames 12 the first step shows 1/12,
    // about 0.08, and the twelfth shows 1 and enters the scene in the same call.
    const int steps = std::max(1, minFrames);
    ++stepsDone_;
    setProgress(std::min(1.0f, static_cast<float>(stepsDone_) / static_cast<float>(steps)));
    if (stepsDone_ < steps) return;
    // The scene is moved out first because endLoad resets prepared_. Ending the load before the
    // entry means that code run during the entry finds the loader idle and can request another
    // scene.
    std::unique_ptr<PreparedScene> scene = std::move(prepared_);
    endLoad();
    engine().enterScene(std::move(scene));
}

void ProgressSceneLoader::endLoad() {
    prepared_.reset();
    loading_ = false;
    engine().input().setBlocked(this, false);
    showOverlay(false);
}

void ProgressSceneLoader::setProgress(float p) {
    progress_ = p;
    // Maps the 0 to 1 share onto the slider's own range: on a slider from 0 to 100, p = 0.25 sets
    // 25.
    if (progressBar) progressBar->setValue(progressBar->minValue + p * (progressBar->maxValue - progressBar->minValue));
}

void ProgressSceneLoader::showOverlay(bool shown) {
    if (overlay && overlay->activeSelf() != shown) overlay->setActive(shown);
}

REVLINE_COMPONENT(ProgressSceneLoader, field(&ProgressSceneLoader::overlay, "overlay"),
                  field(&ProgressSceneLoader::progressBar, "progressBar"),
                  field(&ProgressSceneLoader::minFrames, "minFrames"), op("LoadScene", &ProgressSceneLoader::LoadScene))

}  // namespace revline

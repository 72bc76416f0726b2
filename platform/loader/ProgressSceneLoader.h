#pragma once
// The progress scene loader: one persistent instance that loads a scene behind a full-screen
// overlay with a progress bar. The scene is built the frame after the request, the bar fills over
// at least `minFrames` frames so the overlay is seen, then the scene is entered and the overlay
// hidden. Frame steps run after every component's updates (SceneLoadDriver), where swapping the
// world is safe.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace revline {

struct PreparedScene;

class ProgressSceneLoader : public Component {
public:
    // Shown while loading; left empty, a plain overlay (canvas on top, backdrop, bar) is built.
    Ref<GameObject> overlay;
    Ref<Slider> progressBar;
    int minFrames = 12;

    ProgressSceneLoader();
    ~ProgressSceneLoader() override;

    void LoadScene(const std::string& sceneName);
    // The surviving instance, or nullptr.
    static ProgressSceneLoader* find(Engine& engine);

    bool loading() const { return loading_; }
    const std::string& loadingScene() const { return scene_; }
    // 0 .. 1 of the current (or last) load.
    float progress() const { return progress_; }

    // One step of a running load; called once a frame by SceneLoadDriver.
    void advance();

    void Awake() override;
    void OnDestroy() override;

private:
    void buildDefaultOverlay();
    void setProgress(float p);
    void showOverlay(bool shown);
    void endLoad();

    std::string scene_;
    std::unique_ptr<PreparedScene> prepared_;
    int stepsDone_ = 0;
    float progress_ = 0;
    bool loading_ = false;
    bool duplicate_ = false;
};

}  // namespace revline

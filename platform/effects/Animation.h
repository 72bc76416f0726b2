#pragma once
// Clip-based animation with cross-fades. A clip is simple procedural motion of named child parts
// (a bob up and down and a swing about the part's own x axis, alternating between parts), so a
// character visibly walks or idles without imported keyframes. Clip weights blend the motions;
// the motion is applied as an offset, so other code may still move the parts.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace revline {

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds; a clip that does not loop stops at its end
    bool loop = true;
    float bobHeight = 0;  // units up and down
    float bobSpeed = 1;  // cycles per second
    float swingDegrees = 0;  // swing about each part's own x axis
    std::vector<std::string> parts;  // child paths below the animated object; empty: every direct child
};

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    bool playAutomatically = true;  // plays the first clip when first activated

    static constexpr float kDefaultFade = 0.3f;

    // Plays `name` from its start at full weight and stops every other clip.
    void Play(const std::string& name);
    // Fades `name` in to weight 1 over `fade` seconds (starting it if stopped) and every other
    // clip out to 0, stopping each as it reaches 0. Fading to the clip already fading in carries on.
    void CrossFade(const std::string& name, float fade = kDefaultFade);
    void CrossFadeDefault(const std::string& name) { CrossFade(name); }
    void Stop();

    bool isPlaying(const std::string& name) const;
    float weight(const std::string& name) const;
    // The clip last played or faded to.
    const std::string& currentClip() const { return current_; }
    void setCurrentClip(const std::string& name) { CrossFade(name); }

    void Start() override;
    void Update() override;

private:
    struct ClipState {
        bool playing = false;
        float time = 0;
        float weight = 0;
        float target = 0;
        float rate = 0;  // weight per second towards target
    };
    struct Offset {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };

    int indexOf(const std::string& name);
    int indexOf(const std::string& name) const;
    void syncStates();
    void applyPose();

    std::vector<ClipState> states_;
    std::map<std::string, Offset> applied_;  // offset currently on each part
    std::set<std::string> warned_;
    std::string current_;
    bool anyPlayed_ = false;
};

}  // namespace revline

/*
 * Plays and blends procedural clips by giving each clip a running state and turning all the states
 * into one offset per child part each frame. Play, CrossFade and Stop only change the states;
 * Update then advances times and weights, and applyPose moves the parts. States match clips by
 * index, so syncStates has to run before states_ is indexed by a clip. The offset last put on each
 * part is remembered, and the next frame swaps it for the new one instead of adding to it.
 */
#include "platform/effects/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace revline {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Animation::syncStates() {
    // States are tied to positions in clips, not to names: a clip added at the end gets a stopped
    // state, while reordering clips during play hands running states to other clips.
    if (states_.size() != clips.size()) states_.resize(clips.size());
}

int Animation::indexOf(const std::string& name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animation::indexOf(const std::string& name) {
    syncStates();
    const int i = static_cast<const Animation&>(*this).indexOf(name);
    // insert reports true only the first time a name is added, so a call repeated every frame with
    // a missing clip warns once per name.
    if (i < 0 && warned_.insert(name).second)
        log().warning("animation clip \"" + name + "\" not found on \"" + gameObject().name + "\"");
    return i;
}

void Animation::Play(const std::string& name) {
    const int index = indexOf(name);
    if (index < 0) return;
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        const bool on = static_cast<int>(i) == index;
        // The fresh state has rate 0, which makes Update leave the weight alone, so any fade in
        // progress ends here.
        s = ClipState{};
        s.playing = on;
        s.weight = s.target = on ? 1.0f : 0.0f;
    }
    current_ = name;
    anyPlayed_ = true;
}

void Animation::CrossFade(const std::string& name, float fade) {
    const int index = indexOf(name);
    if (index < 0) return;
    // A fade of 0.25 seconds gives a rate of 4 per second; zero or less gives rate 0, which means
    // switching at once in the loop below.
    const float rate = fade > 0 ? 1.0f / fade : 0.0f;
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        const bool on = static_cast<int>(i) == index;
        // A clip that is still fading out keeps its time and weight and turns back from there, so
        // the motion doesn't jump; only a stopped clip starts from zero.
        if (on && !s.playing) {
            s.playing = true;
            s.time = 0;
            s.weight = 0;
        }
        s.target = on ? 1.0f : 0.0f;
        s.rate = rate;
        if (rate == 0) {
            s.weight = s.target;
            if (!on) s.playing = false;
        }
    }
    current_ = name;
    anyPlayed_ = true;
}

void Animation::Stop() {
    syncStates();
    // The parts go back at the next Update, when applyPose finds no playing clip. current_ keeps
    // its name.
    for (ClipState& s : states_) s = ClipState{};
}

bool Animation::isPlaying(const std::string& name) const {
    // The const lookup can't call syncStates, so clips may have grown past states_; such a clip
    // counts as not playing.
    const int i = indexOf(name);
    return i >= 0 && i < static_cast<int>(states_.size()) && states_[i].playing;
}

float Animation::weight(const std::string& name) const {
    const int i = indexOf(name);
    return i >= 0 && i < static_cast<int>(states_.size()) && states_[i].playing ? states_[i].weight : 0.0f;
}

void Animation::Start() {
    if (playAutomatically && !anyPlayed_ && !clips.empty()) Play(clips.front().name);
}

void Animation::Update() {
    syncStates();
    const float dt = time().deltaTime;
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (!s.playing) continue;
        const AnimationClip& clip = clips[i];
        s.time += dt;
        // With length 1, a time of 1.25 wraps to 0.25. The motion joins up at the wrap when
        // bobSpeed times length is a whole number.
        if (clip.loop && clip.length > 0) s.time = std::fmod(s.time, clip.length);
        if (!clip.loop && s.time >= clip.length) {
            s = ClipState{};
            continue;
        }
        if (s.rate > 0) {
            const float step = s.rate * dt;
            // min and max stop the weight exactly at its target, so the test for 0 below can end a
            // clip that has faded out.
            s.weight = s.weight < s.target ? std::min(s.target, s.weight + step) : std::max(s.target, s.weight - step);
        }
        if (s.target == 0 && s.weight <= 0) s = ClipState{};
    }
    applyPose();
}

void Animation::applyPose() {
    std::map<std::string, Offset> wanted;
    // Parts moved earlier start from an empty offset, so one that no playing clip touches now is
    // returned to its place.
    for (auto& [name, off] : applied_) wanted[name] = Offset{};
    for (size_t i = 0; i < states_.size(); ++i) {
        const ClipState& s = states_[i];
        if (!s.playing || s.weight <= 0) continue;
        const AnimationClip& clip = clips[i];
        std::vector<std::string> parts = clip.parts;
        if (parts.empty())
            for (auto& child : gameObject().children()) parts.push_back(child->name);
        const float phase = 2 * kPi * clip.bobSpeed * s.time;
        for (size_t p = 0; p < parts.size(); ++p) {
            Offset& o = wanted[parts[p]];
            o.position.y += s.weight * clip.bobHeight * std::sin(phase);
            // Neighbouring parts swing against each other, like legs.
            const float swing = s.weight * clip.swingDegrees * std::sin(phase + (p % 2 ? kPi : 0.0f));
            // Weights scale each clip's angle and aren't normalised; turns from several clips
            // combine in clip order.
            o.rotation = o.rotation * glm::angleAxis(swing * kPi / 180, kRight);
        }
    }
    for (auto& [name, next] : wanted) {
        Transform* part = transform().find(name);
        Offset& last = applied_[name];
        if (part) {
            // Taking off the last offset keeps movement made by other code: with offsets of 0.2
            // then 0.3, a part at y 1.2 goes to 1.3, and one moved meanwhile to 3.2 goes to 3.3.
            part->setLocalPose(part->localPosition() + next.position - last.position,
                               glm::normalize(part->localRotation() * glm::inverse(last.rotation) * next.rotation));
        }
        last = next;
    }
}

REVLINE_RECORD(AnimationClip, field(&AnimationClip::name, "name"), field(&AnimationClip::length, "length"),
               field(&AnimationClip::loop, "loop"), field(&AnimationClip::bobHeight, "bobHeight"),
               field(&AnimationClip::bobSpeed, "bobSpeed"), field(&AnimationClip::swingDegrees, "swingDegrees"),
               field(&AnimationClip::parts, "parts"))

REVLINE_COMPONENT(Animation, field(&Animation::clips, "clips"),
                  field(&Animation::playAutomatically, "playAutomatically"),
                  prop<Animation>("currentClip", &Animation::currentClip, &Animation::setCurrentClip),
                  op("Play", &Animation::Play), op("CrossFade", &Animation::CrossFadeDefault),
                  op("Stop", &Animation::Stop))

}  // namespace revline

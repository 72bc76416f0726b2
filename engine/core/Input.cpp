#include "engine/core/Input.h"

#include <algorithm>

namespace revline {

bool Input::getKey(const std::string& k) const { return !blocked_ && held_.count(k) > 0; }
bool Input::getKeyDown(const std::string& k) const {
    return !blocked_ && held_.count(k) > 0 && prevHeld_.count(k) == 0;
}
bool Input::getKeyUp(const std::string& k) const { return !blocked_ && held_.count(k) == 0 && prevHeld_.count(k) > 0; }

bool Input::getMouseButton(int b) const { return !blocked_ && buttons_.count(b) > 0; }
bool Input::getMouseButtonDown(int b) const { return !blocked_ && buttons_.count(b) > 0 && prevButtons_.count(b) == 0; }
bool Input::getMouseButtonUp(int b) const { return !blocked_ && buttons_.count(b) == 0 && prevButtons_.count(b) > 0; }

float Input::getAxis(const std::string& axis) const {
    if (blocked_) return 0;
    if (auto it = axisOverride_.find(axis); it != axisOverride_.end()) return it->second;
    float v = 0;
    auto key = [&](const char* k) { return held_.count(k) ? 1.0f : 0.0f; };
    if (axis == "Horizontal") {
        v = std::clamp(key("right") + key("d") - key("left") - key("a"), -1.0f, 1.0f);
    } else if (axis == "Vertical") {
        v = std::clamp(key("up") + key("w") - key("down") - key("s"), -1.0f, 1.0f);
    } else if (axis == "Mouse X") {
        v = mouseDelta().x * 0.1f;
    } else if (axis == "Mouse Y") {
        v = mouseDelta().y * 0.1f;
    } else if (axis == "Mouse ScrollWheel") {
        v = scrollThisFrame_ * 0.1f;
    }
    if (auto it = analog_.find(axis); it != analog_.end() && std::abs(it->second) > std::abs(v)) v = it->second;
    return v;
}

void Input::setKey(const std::string& k, bool down) {
    if (down) {
        pendingKeys_.insert(k);
    } else {
        pendingKeys_.erase(k);
    }
}

void Input::pressKeyOnce(const std::string& k) { pressOnce_.insert(k); }

void Input::setAxisOverride(const std::string& a, float v) { axisOverride_[a] = v; }
void Input::clearAxisOverride(const std::string& a) { axisOverride_.erase(a); }
void Input::setAnalog(const std::string& a, float v) { analog_[a] = v; }

void Input::setMouseButton(int b, bool down) {
    if (down) {
        pendingButtons_.insert(b);
    } else {
        pendingButtons_.erase(b);
    }
}

void Input::touchBegin(int id, Vec2 p) {
    rawTouches_[id] = RawTouch{p, p, true, false};
    touchSeen_ = true;
}
void Input::touchMove(int id, Vec2 p) {
    if (auto it = rawTouches_.find(id); it != rawTouches_.end()) it->second.pos = p;
}
void Input::touchEnd(int id) {
    if (auto it = rawTouches_.find(id); it != rawTouches_.end()) it->second.ended = true;
}

void Input::releaseAll() {
    pendingKeys_.clear();
    pendingButtons_.clear();
    pressOnce_.clear();
}

void Input::beginFrame() {
    prevHeld_ = held_;
    held_ = pendingKeys_;
    held_.insert(pressOnce_.begin(), pressOnce_.end());
    pressedThisFrame_ = pressOnce_;
    pressOnce_.clear();
    prevButtons_ = buttons_;
    buttons_ = pendingButtons_;
    prevMouse_ = mouse_;
    mouse_ = pendingMouse_;
    scrollThisFrame_ = pendingScroll_;
    pendingScroll_ = 0;

    touches_.clear();
    for (auto it = rawTouches_.begin(); it != rawTouches_.end();) {
        RawTouch& r = it->second;
        Touch t;
        t.fingerId = it->first;
        t.position = r.pos;
        t.deltaPosition = r.began ? Vec2(0, 0) : r.pos - r.lastPos;
        if (r.began) {
            t.phase = TouchPhase::Began;
        } else if (r.ended) {
            t.phase = TouchPhase::Ended;
        } else if (t.deltaPosition != Vec2(0, 0)) {
            t.phase = TouchPhase::Moved;
        } else {
            t.phase = TouchPhase::Stationary;
        }
        touches_.push_back(t);
        const bool wasEnded = r.ended && !r.began;
        r.began = false;
        r.lastPos = r.pos;
        if (wasEnded) {
            it = rawTouches_.erase(it);
        } else {
            ++it;
        }
    }
}

void Input::endFrame() {}

}  // namespace revline

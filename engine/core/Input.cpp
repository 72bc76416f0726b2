/*
 * Turns device events into the view of keys, mouse buttons, axes and touches that one frame sees.
 * Key, button and touch changes reported between frames wait until beginFrame folds them into the
 * state the queries read, while axis overrides and analog values take effect at once. The key,
 * button and axis queries ask hidden() first, so a block or a capture silences them without losing
 * the state underneath.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <iterator>

namespace revline {

template <class K>
void ButtonStates<K>::set(const K& button, bool down) {
    // A repeat of the state already reported, such as key auto-repeat, queues nothing.
    if ((physical_.count(button) > 0) == down) return;
    if (down) physical_.insert(button);
    else physical_.erase(button);
    pending_[button].push_back(down);
}

template <class K>
void ButtonStates<K>::tap(const K& button) {
    if (physical_.count(button)) return;
    // physical_ stays untouched, so a real press reported after the tap still queues its own
    // change behind these two.
    std::deque<bool>& changes = pending_[button];
    changes.push_back(true);
    changes.push_back(false);
}

template <class K>
void ButtonStates<K>::releaseAll() {
    physical_.clear();
    // Changes no frame has seen are dropped first; then each button that frames still see as held
    // gets a queued release, so the next beginFrame reports it in wentUp.
    pending_.clear();
    for (const K& button : held_) pending_[button].push_back(false);
}

template <class K>
void ButtonStates<K>::beginFrame() {
    down_.clear();
    up_.clear();
    // With [true, false] queued for one button, this frame takes true and leaves false; the next
    // takes false and drops the entry.
    for (auto it = pending_.begin(); it != pending_.end();) {
        std::deque<bool>& changes = it->second;
        const K& button = it->first;
        while (!changes.empty()) {
            const bool down = changes.front();
            changes.pop_front();
            // A change to the state the button already has is dropped without using up this
            // frame's turn.
            if (down == held(button)) continue;
            if (down) {
                held_.insert(button);
                down_.insert(button);
            } else {
                held_.erase(button);
                up_.insert(button);
            }
            break;
        }
        it = changes.empty() ? pending_.erase(it) : std::next(it);
    }
}

// The template bodies are in this .cpp, so each key type in use must be instantiated here or its
// calls will not link.
template class ButtonStates<std::string>;
template class ButtonStates<int>;

// blockers_ is a set: a holder that blocks twice is freed by one unblock, and unblocking without a
// block does nothing.
void Input::setBlocked(const void* holder, bool on) {
    if (on) blockers_.insert(holder);
    else blockers_.erase(holder);
}

bool Input::getKey(const std::string& k) const { return !hidden() && keys_.held(k); }
bool Input::getKeyDown(const std::string& k) const { return !hidden() && keys_.wentDown(k); }
bool Input::getKeyUp(const std::string& k) const { return !hidden() && keys_.wentUp(k); }

bool Input::getMouseButton(int b) const { return !hidden() && buttons_.held(b); }
bool Input::getMouseButtonDown(int b) const { return !hidden() && buttons_.wentDown(b); }
bool Input::getMouseButtonUp(int b) const { return !hidden() && buttons_.wentUp(b); }

float Input::getAxis(const std::string& axis) const {
    if (hidden()) return 0;
    // An override replaces keys, mouse and analog input alike, is not clamped, and works for names
    // not listed below.
    if (auto it = axisOverride_.find(axis); it != axisOverride_.end()) return it->second;
    float v = 0;
    auto key = [&](const char* k) { return keys_.held(k) ? 1.0f : 0.0f; };
    if (axis == "Horizontal") {
        // Holding right and d sums to 2 and clamps to 1; right with left cancels to 0.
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
    // The larger magnitude wins: a held d (1) beats a stick at 0.6, but with no key held the
    // stick's 0.6 is used.
    if (auto it = analog_.find(axis); it != analog_.end() && std::abs(it->second) > std::abs(v)) v = it->second;
    return v;
}

namespace {

// "pad a", and one controller's own "pad2 a".
InputDevice deviceOf(const std::string& key) {
    // The size test comes first so that key[3] exists; "pad" alone and "paddle" count as keyboard.
    const bool pad =
        key.size() > 3 && key.compare(0, 3, "pad") == 0 && (key[3] == ' ' || (key[3] >= '0' && key[3] <= '9'));
    return pad ? InputDevice::Pad : InputDevice::Keyboard;
}

}  // namespace

void Input::setPadConnected(int slot, bool connected) {
    if (connected) padsConnected_.insert(slot);
    else padsConnected_.erase(slot);
}

void Input::setKey(const std::string& k, bool down) {
    if (down) lastDevice_ = deviceOf(k);
    keys_.set(k, down);
}

void Input::pressKeyOnce(const std::string& k) {
    lastDevice_ = deviceOf(k);
    keys_.tap(k);
}

std::optional<float> Input::analog(const std::string& input) const {
    const auto it = analog_.find(input);
    if (hidden() || it == analog_.end()) return std::nullopt;
    return it->second;
}

std::optional<float> Input::axisOverride(const std::string& axis) const {
    const auto it = axisOverride_.find(axis);
    if (hidden() || it == axisOverride_.end()) return std::nullopt;
    return it->second;
}

void Input::setAxisOverride(const std::string& a, float v) { axisOverride_[a] = v; }
void Input::clearAxisOverride(const std::string& a) { axisOverride_.erase(a); }
void Input::setAnalog(const std::string& a, float v) {
    // A magnitude of 0.5 or less, such as stick drift, is stored but does not switch the device.
    if (std::abs(v) > 0.5f) lastDevice_ = InputDevice::Pad;
    analog_[a] = v;
}

void Input::setMouseButton(int b, bool down) {
    if (down) lastDevice_ = InputDevice::Keyboard;
    buttons_.set(b, down);
}

void Input::touchBegin(int id, Vec2 p) {
    rawTouches_[id] = RawTouch{p, p, true, false};
    touchSeen_ = true;
}
void Input::touchMove(int id, Vec2 p) {
    if (auto it = rawTouches_.find(id); it != rawTouches_.end()) it->second.pos = p;
}
void Input::touchEnd(int id) {
    // Only marked here; beginFrame erases the entry once a frame has reported the end.
    if (auto it = rawTouches_.find(id); it != rawTouches_.end()) it->second.ended = true;
}

void Input::releaseAll() {
    keys_.releaseAll();
    buttons_.releaseAll();
}

void Input::beginCapture() {
    capture_ = Capture::On;
    captured_.clear();
}

void Input::endCapture() {
    // Ending keeps input hidden for the rest of this frame; the next beginFrame turns it Off.
    if (capture_ == Capture::On) capture_ = Capture::Ending;
}

void Input::collectCaptured() {
    captured_.clear();
    if (capture_ != Capture::On) return;
    // Read straight from the button states, because getKeyDown sees nothing during a capture.
    captured_.assign(keys_.allWentDown().begin(), keys_.allWentDown().end());
    if (!buttons_.allWentDown().empty()) captured_.emplace_back("mouse");
    if (std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; }))
        captured_.emplace_back("touch");
}

void Input::beginFrame() {
    if (capture_ == Capture::Ending) capture_ = Capture::Off;
    keys_.beginFrame();
    buttons_.beginFrame();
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
        // Tested before ended, so a touch that starts and ends between two frames reports Began
        // now and Ended next frame.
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
        // Must be read before began is cleared below, or that short touch would be erased without
        // its Ended frame.
        const bool wasEnded = r.ended && !r.began;
        r.began = false;
        r.lastPos = r.pos;
        if (wasEnded) {
            it = rawTouches_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs last, as it reads the went-down sets and touches_ built above.
    collectCaptured();
}

void Input::endFrame() {}

}  // namespace revline

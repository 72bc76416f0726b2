#pragma once
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace revline {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The kinds of device a player plays with: the keyboard (and mouse), or a gamepad.
enum class InputDevice { Keyboard, Pad };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};  // window pixels, y grows upward
    Vec2 deltaPosition{0, 0};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Buttons (keys, mouse buttons) as frames see them. Devices report every change between frames;
// each frame takes at most one change per button, so a press released before the frame ran still
// shows as down for one frame and up the next: every press counts once, however short.
template <class K>
class ButtonStates {
public:
    void set(const K& button, bool down);
    void tap(const K& button);  // down for one frame, then up (nothing while it is held)
    void releaseAll();
    void beginFrame();

    bool held(const K& button) const { return held_.count(button) > 0; }
    bool wentDown(const K& button) const { return down_.count(button) > 0; }
    bool wentUp(const K& button) const { return up_.count(button) > 0; }
    const std::set<K>& allWentDown() const { return down_; }

private:
    std::set<K> physical_;
    std::map<K, std::deque<bool>> pending_;  // changes no frame has seen yet, oldest first
    std::set<K> held_, down_, up_;
};

// Input state of the current frame. Devices (window events, the scenario runner) feed raw state
// between frames; beginFrame() turns it into this frame's held / went-down / went-up view.
class Input {
public:
    // Queries, valid during a frame.
    bool getKey(const std::string& key) const;
    bool getKeyDown(const std::string& key) const;
    bool getKeyUp(const std::string& key) const;
    float getAxis(const std::string& axis) const;
    // A gamepad's analog input ("pad right trigger", "pad stick left"), 0..1; none when no pad
    // feeds it or input is blocked.
    std::optional<float> analog(const std::string& input) const;
    // What the runner holds an axis at (`axis Vertical 1`), while it does.
    std::optional<float> axisOverride(const std::string& axis) const;
    // The device the player touched last: hints show its buttons.
    InputDevice lastDevice() const { return lastDevice_; }
    // Gamepads connected now (the window's, or the runner's `pad plug` / `pad unplug`), each in
    // its slot from 1 (engine/window/Gamepad.h).
    int padsConnected() const { return static_cast<int>(padsConnected_.size()); }
    bool padConnected(int slot) const { return padsConnected_.count(slot) > 0; }
    void setPadConnected(int slot, bool connected);
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mouse_; }  // window pixels, y grows upward
    Vec2 mouseDelta() const { return mouse_ - prevMouse_; }
    float scrollDelta() const { return scrollThisFrame_; }
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // A finger has touched the screen since the game started: on-screen controls are worth showing.
    bool touchSeen() const { return touchSeen_; }

    // Feeding, between frames.
    void setKey(const std::string& key, bool down);
    void pressKeyOnce(const std::string& key);  // down for exactly the next frame
    void setAxisOverride(const std::string& axis, float value);
    void clearAxisOverride(const std::string& axis);
    void setAnalog(const std::string& axis, float value);  // gamepad contribution
    void setMousePosition(Vec2 p) { pendingMouse_ = p; }
    void setMouseButton(int button, bool down);
    void addScroll(float dy) { pendingScroll_ += dy; }
    void touchBegin(int id, Vec2 p);
    void touchMove(int id, Vec2 p);
    void touchEnd(int id);
    // Forgets every held key and button (e.g. when the window loses focus or an overlay opens).
    void releaseAll();

    void beginFrame();
    void endFrame();

    // Whether the mouse press now held began on a UI widget (told by the UI's pointer input), so
    // the world under the UI (an orbit camera) leaves that drag alone.
    void setPointerOnUi(bool on) { pointerOnUi_ = on; }
    bool pointerOnUi() const { return pointerOnUi_; }

    // While blocked (a full-screen advert or the loading screen is up) game queries see no input.
    // Each holder keeps a block of its own: one ending never lifts another's.
    void setBlocked(const void* holder, bool on);
    bool blocked() const { return !blockers_.empty(); }

    // Waiting for the player to press what they want bound (the controls page): until endCapture(),
    // no query sees any key, button or axis, whatever reads through blocks, so neither the menus
    // nor the game act on what is pressed; each frame's presses are in captured() instead.
    void beginCapture();
    // Queries see input again from the next frame: the press that ended the wait does nothing else.
    void endCapture();
    bool capturing() const { return capture_ != Capture::Off; }
    // What went down this frame while capturing: key and gamepad input names, then "mouse" for a
    // mouse button and "touch" for a finger.
    const std::vector<std::string>& captured() const { return captured_; }

    // While one lives, queries see through the blocks: the UI keeps overlays usable. It changes
    // no block, so whatever a click does to them meanwhile (an advert closed) stands.
    class ReadThrough {
    public:
        explicit ReadThrough(const Input& input) : input_(input) { ++input_.readThrough_; }
        ~ReadThrough() { --input_.readThrough_; }
        ReadThrough(const ReadThrough&) = delete;
        ReadThrough& operator=(const ReadThrough&) = delete;

    private:
        const Input& input_;
    };

private:
    ButtonStates<std::string> keys_;
    std::map<std::string, float> axisOverride_, analog_;
    ButtonStates<int> buttons_;
    Vec2 pendingMouse_{0, 0}, mouse_{0, 0}, prevMouse_{0, 0};
    float pendingScroll_ = 0, scrollThisFrame_ = 0;
    struct RawTouch {
        Vec2 pos, lastPos;
        bool began = true, ended = false;
    };
    std::map<int, RawTouch> rawTouches_;
    std::vector<Touch> touches_;
    bool hidden() const { return capture_ != Capture::Off || (!blockers_.empty() && readThrough_ == 0); }
    void collectCaptured();

    enum class Capture { Off, On, Ending };
    Capture capture_ = Capture::Off;
    std::vector<std::string> captured_;

    std::set<const void*> blockers_;
    mutable int readThrough_ = 0;
    InputDevice lastDevice_ = InputDevice::Keyboard;
    std::set<int> padsConnected_;
    bool touchSeen_ = false;
    bool pointerOnUi_ = false;
};

}  // namespace revline

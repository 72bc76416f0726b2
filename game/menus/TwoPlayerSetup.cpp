/*
 * Runs the two-player set-up as a small state machine. The button handlers act only on the step
 * they belong to, `go` switches to the next step and its panel, and LateUpdate redraws the open
 * step each frame. Update watches the devices, and join and leave keep players_, joined and the
 * shared Seats in line. The car indices and the scene collected on the way are checked once more
 * in `drive`, which stores them in the shared DriveRequest before it asks for the scene.
 */
#include "game/menus/TwoPlayerSetup.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/input/Bindings.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/window/Gamepad.h"
#include "game/core/MapCatalogue.h"
#include "game/core/ProgressKeys.h"
#include "game/core/WidgetEdits.h"
#include "platform/loader/ProgressSceneLoader.h"

namespace revline {
namespace {

// What a player presses to join and to leave: the keys a half presses or goes back with in the
// menus and in the car, never the ones that only move (a move would shift the focus too).
const std::vector<std::string> leftJoin{"e", "left shift", "space"}, leftLeave{"q"};
const std::vector<std::string> rightJoin{"return", "right ctrl", "right shift"}, rightLeave{"backspace"};
// These names carry no pad number; pollDevice turns them into those of the pad it polls.
const std::vector<std::string> padJoin{"pad a", "pad x", "pad y", "pad start"}, padLeave{"pad b", "pad back"};

// Slots count from 0, players from 1: slot 0 reads "Player 1".
std::string playerName(std::size_t slot) { return "Player " + std::to_string(slot + 1); }

}  // namespace

// The range check comes first, so -1 (nothing picked yet) counts as shut. A key never stored reads
// as 1, which is locked; only a stored 0 opens the car, the reverse of the maps below.
bool TwoPlayerSetup::carOpen(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Cars.size()) return false;
    const std::string& key = Cars[static_cast<std::size_t>(index)].lockKey;
    return key.empty() || prefs().getInt(key, 1) == 0;
}

bool TwoPlayerSetup::mapOpen(const std::string& map) const {
    const MapRecord* record = MapCatalogue::of(engine()).find(map);
    // Only a bought map's 1 opens it; any other stored value keeps it shut.
    return record && (record->lockKey.empty() || prefs().getInt(record->lockKey, 0) == 1);
}

// A map can be raced on only if the catalogue knows it and its record names a circuit.
bool TwoPlayerSetup::hasRace() const {
    const MapRecord* record = MapCatalogue::of(engine()).find(scene);
    return record && !record->circuit.empty();
}

// The menus are one player's until the join screen seats two: a drive for two ends back here.
void TwoPlayerSetup::Awake() { engine().shared<Seats>().seatOne(); }

void TwoPlayerSetup::Open() { OpenOn(""); }

// Starts afresh whatever an earlier run left: nobody joined, one seat, no cars picked and no hide
// still pending from Back. The map is only remembered here; whether it is open is checked at the
// map step and again in drive.
void TwoPlayerSetup::OpenOn(std::string map) {
    scene = std::move(map);
    players_ = {};
    joined = 0;
    engine().shared<Seats>().seatOne();
    player1Car = player2Car = -1;
    closing_ = false;
    setShown(panel.get(), true);
    go(TwoPlayerStep::Join);
}

// Clears the note, so a caller that wants to leave a message must set note_ after this call.
// Closing does not come through here: Back and drive set the step to Closed themselves.
void TwoPlayerSetup::go(TwoPlayerStep next) {
    step = next;
    note_.clear();
    setShown(joinStep.get(), step == TwoPlayerStep::Join);
    setShown(carStep.get(), step == TwoPlayerStep::Player1Car || step == TwoPlayerStep::Player2Car);
    setShown(mapStep.get(), step == TwoPlayerStep::Map);
    setShown(modeStep.get(), step == TwoPlayerStep::Mode);
    if (step == TwoPlayerStep::Player1Car || step == TwoPlayerStep::Player2Car) {
        const int own = step == TwoPlayerStep::Player1Car ? player1Car : player2Car;
        // The focus goes to the player's own earlier pick, else to player 1's, else to the saved
        // car. With player 1 on car 3, player 2 starts on 3 the first time and on their own pick
        // after coming back.
        int first = own >= 0 ? own : player1Car >= 0 ? player1Car : prefs().getInt(keys::str(keys::CarSelected), 0);
        // If that car is shut, the first open one is taken. With none open the loop ends at
        // Cars.size(), which carOpen refuses below, so the focus is left alone.
        if (!carOpen(first))
            for (first = 0; static_cast<std::size_t>(first) < Cars.size() && !carOpen(first); ++first) {}
        if (carOpen(first)) focusOn(carScreen.get(), Cars[static_cast<std::size_t>(first)].button);
    }
    // The map given to OpenOn, or the one picked before coming back from the mode step, gets the
    // focus if it is open.
    if (step == TwoPlayerStep::Map)
        for (const MapChoice& m : Maps)
            if (m.scene == scene && mapOpen(m.scene)) focusOn(mapScreen.get(), m.button);
}

// The screen opens on that control (it is one of the screen's, so it takes the focus first).
void TwoPlayerSetup::focusOn(MenuScreen* screen, const Ref<Button>& button) {
    if (!screen || !button) return;
    Ref<GameObject> target(&button->gameObject());
    if (!screen->defaultFocus.empty() && screen->defaultFocus.front().get() == target.get()) return;
    // The button is moved, not added again, so repeated visits do not make the list grow: with c
    // as the target, a, b, c becomes c, a, b.
    std::erase_if(screen->defaultFocus, [&](const Ref<GameObject>& r) { return r.get() == target.get(); });
    screen->defaultFocus.insert(screen->defaultFocus.begin(), target);
}

void TwoPlayerSetup::Back() {
    // Leaving stamps joinFrame_ too, so the Q, Backspace or B that takes a player out does not
    // also go back if Back is called later in the same frame.
    if (justJoined()) return;
    switch (step) {
    case TwoPlayerStep::Closed: return;
    case TwoPlayerStep::Join:
        step = TwoPlayerStep::Closed;
        players_ = {};
        joined = 0;
        engine().shared<Seats>().seatOne();
        // Hidden next frame: this frame's Escape must not reach the screen below as well.
        closing_ = true;
        return;
    // Climbing a step keeps the cars and the map picked so far, and from here the players stay
    // joined as well, so going forward again finds the focus on the earlier picks.
    case TwoPlayerStep::Player1Car: go(TwoPlayerStep::Join); return;
    case TwoPlayerStep::Player2Car: go(TwoPlayerStep::Player1Car); return;
    case TwoPlayerStep::Map: go(TwoPlayerStep::Player2Car); return;
    case TwoPlayerStep::Mode: go(TwoPlayerStep::Map); return;
    }
}

void TwoPlayerSetup::Continue() {
    // The press that joined a player only joins: it does not start as well.
    if (step != TwoPlayerStep::Join || justJoined()) return;
    // Stays on the join screen until both places are taken. The note replaces the standing hint
    // until someone joins or leaves or the step changes.
    if (joined < static_cast<int>(Seats::kMaxPlayers)) {
        note_ = joined == 0 ? "Both players press a button on their controls to join." : "Waiting for a second player.";
        showSlots();
        return;
    }
    go(TwoPlayerStep::Player1Car);
}

void TwoPlayerSetup::PickCar(int index) {
    if (!carOpen(index)) return;  // the buttons are only the first guard
    // The same buttons serve both players: the step tells whose pick this is. Player 2 may take
    // the same car as player 1.
    if (step == TwoPlayerStep::Player1Car) {
        player1Car = index;
        go(TwoPlayerStep::Player2Car);
    } else if (step == TwoPlayerStep::Player2Car) {
        player2Car = index;
        go(TwoPlayerStep::Map);
    }
}

void TwoPlayerSetup::PickMap(std::string map) {
    // Checked before `scene` is overwritten, so a refused pick leaves the former map standing.
    if (step != TwoPlayerStep::Map || !mapOpen(map)) return;
    scene = std::move(map);
    go(TwoPlayerStep::Mode);
}

void TwoPlayerSetup::FreeRoam() { drive(DriveMode::FreeRoam); }
void TwoPlayerSetup::TimeTrial() { drive(DriveMode::TimeTrial); }
void TwoPlayerSetup::Race() { drive(DriveMode::Race); }

void TwoPlayerSetup::drive(DriveMode mode) {
    // Everything is checked again, as these methods can be called without the buttons. carOpen
    // refuses -1 and indices past the end, so the lookups in Cars below stay in range.
    if (step != TwoPlayerStep::Mode || !carOpen(player1Car) || !carOpen(player2Car) || !mapOpen(scene)) return;
    if (mode == DriveMode::Race && !hasRace()) return;
    // Player 1's car becomes the saved selection, by name and by index. Player 2's travels only in
    // the request, so borrowing a car does not change what is saved.
    prefs().setString(keys::str(keys::CurrentCar), Cars[static_cast<std::size_t>(player1Car)].name);
    prefs().setInt(keys::str(keys::CarSelected), player1Car);
    DriveRequest request{scene, mode, false};
    request.players = 2;
    request.player2Car = player2Car;
    engine().shared<DriveRequest>() = request;
    log().info("Two players: " + Cars[static_cast<std::size_t>(player1Car)].title + " and " +
               Cars[static_cast<std::size_t>(player2Car)].title + " on " + MapCatalogue::of(engine()).title(scene));
    // Closes without seatOne, unlike Back: both players' devices have to stay seated for the
    // drive.
    step = TwoPlayerStep::Closed;
    // The request is already stored at this point, so it is in place whichever way the scene gets
    // loaded. Without a progress loader the engine is asked directly.
    if (ProgressSceneLoader* loader = ProgressSceneLoader::find(engine())) loader->LoadScene(scene);
    else engine().requestSceneLoad(scene);
}

// True for the rest of a frame in which someone joined or left, so that one press does one thing.
bool TwoPlayerSetup::justJoined() const { return joinFrame_ == time().frameCount; }

// An empty place equals no device, so nullopt means that nobody plays with this one.
std::optional<std::size_t> TwoPlayerSetup::slotOf(const SeatDevices& devices) const {
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (players_[i] == devices) return i;
    return std::nullopt;
}

// Takes the first free place, not the next number: if player 1 leaves while player 2 stays, the
// next to join becomes player 1. With both places taken nothing happens.
void TwoPlayerSetup::join(const SeatDevices& devices) {
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (!players_[i]) {
            players_[i] = devices;
            ++joined;
            joinFrame_ = time().frameCount;
            note_.clear();
            log().info(playerName(i) + " joined: " + deviceName(devices));
            seatJoined();
            return;
        }
}

// The slot must be filled, as its device is read for the log before the reset. The other player
// keeps their place and number.
void TwoPlayerSetup::leave(std::size_t slot) {
    log().info(playerName(slot) + " left: " + deviceName(*players_[slot]));
    players_[slot].reset();
    --joined;
    joinFrame_ = time().frameCount;
    note_.clear();
    seatJoined();
}

// Seated as they join, so the menus answer a W/A/S/D player's E and Q at once.
void TwoPlayerSetup::seatJoined() {
    // Empty places are skipped, so with only player 2 in, their device is seated first. Once both
    // are in, the seats follow the player numbers.
    std::vector<SeatDevices> seated;
    for (const std::optional<SeatDevices>& p : players_)
        if (p) seated.push_back(*p);
    engine().shared<Seats>().seat(seated);
}

void TwoPlayerSetup::pollDevice(const SeatDevices& devices, const std::vector<std::string>& joinKeys,
                                const std::vector<std::string>& leaveKeys) {
    const Input& in = input();
    // 0 stands for half the keyboard, whose key names are used as they are; pads count from 1.
    const int pad = devices.pads ? devices.pad : 0;
    const auto down = [&](const std::vector<std::string>& keys) {
        for (const std::string& k : keys)
            if (in.getKeyDown(pad > 0 ? padInputOf(k, pad) : k)) return true;
        return false;
    };
    // Looked up once before acting: the branches below exclude each other, so a device cannot join
    // and leave on the same poll.
    const std::optional<std::size_t> slot = slotOf(devices);
    if (slot && down(leaveKeys)) leave(*slot);
    else if (!slot && down(joinKeys) && joined < static_cast<int>(Seats::kMaxPlayers)) join(devices);
    // A gamepad nobody plays with goes back as it does on every screen.
    else if (!slot && pad > 0 && down(leaveKeys)) Back();
}

void TwoPlayerSetup::Update() {
    // The flag is cleared whether or not it is used, and the panel is hidden only if the set-up is
    // still closed, so one reopened since Back stays visible.
    if (std::exchange(closing_, false) && step == TwoPlayerStep::Closed) setShown(panel.get(), false);
    if (step == TwoPlayerStep::Closed) return;
    const Input& in = input();
    // A controller pulled out leaves its player's place free; past the join screen the set-up
    // goes back there for them to join again.
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (players_[i] && players_[i]->pads && !in.padConnected(players_[i]->pad)) {
            // leave and go both clear note_, so the message has to be set after them. If both pads
            // go in one frame, player 2's message is the one that stays.
            leave(i);
            if (step != TwoPlayerStep::Join) go(TwoPlayerStep::Join);
            note_ = playerName(i) + "'s controller was pulled out: join again to go on.";
        }
    if (step != TwoPlayerStep::Join) return;
    pollDevice(SeatDevices::keyboardHalf(KeyboardSide::Left), leftJoin, leftLeave);
    pollDevice(SeatDevices::keyboardHalf(KeyboardSide::Right), rightJoin, rightLeave);
    // A pad's B can close the set-up from within pollDevice, so the step is checked again before
    // each further pad and before Escape.
    for (int slot = 1; slot <= Gamepads::kSlots && step == TwoPlayerStep::Join; ++slot)
        if (in.padConnected(slot)) pollDevice(SeatDevices::gamepad(slot), padJoin, padLeave);
    if (step == TwoPlayerStep::Join && in.getKeyDown("escape")) Back();
}

// Redraws from the current picks and prefs, so a lock that changes while its step is open shows on
// the next frame.
void TwoPlayerSetup::LateUpdate() {
    switch (step) {
    case TwoPlayerStep::Closed: return;
    case TwoPlayerStep::Join: showSlots(); return;
    case TwoPlayerStep::Player1Car:
    case TwoPlayerStep::Player2Car: showCars(); return;
    case TwoPlayerStep::Map: showMaps(); return;
    case TwoPlayerStep::Mode: showModes(); return;
    }
}

void TwoPlayerSetup::showSlots() {
    // Stops at the shorter of the two lists, so fewer cards than players do no harm.
    for (std::size_t i = 0; i < Slots.size() && i < players_.size(); ++i) {
        const std::optional<SeatDevices>& p = players_[i];
        setText(Slots[i].device, p ? deviceName(*p) : "Press a button to join");
        std::string status = "Not joined";
        // The keys named in these texts must be kept in step with leftLeave, rightLeave and
        // padLeave.
        if (p)
            status = p->pads                         ? "JOINED  -  B to leave"
                     : p->side == KeyboardSide::Left ? "JOINED  -  Q to leave"
                                                     : "JOINED  -  Backspace to leave";
        setText(Slots[i].status, status);
        if (Image* card = Slots[i].card.get()) card->color = p ? joinedColor : waitingColor;
    }
    setText(joinNote,
            !note_.empty() ? note_
            : joined == static_cast<int>(Seats::kMaxPlayers)
                ? "Both players are in: press CONTINUE."
                : "W/A/S/D side: E or Left Shift    Arrows side: Return or Right Ctrl    Gamepad: A or Start");
}

void TwoPlayerSetup::showCars() {
    const bool second = step == TwoPlayerStep::Player2Car;
    setText(carHeading, second ? "PLAYER 2: CHOOSE A CAR" : "PLAYER 1: CHOOSE A CAR");
    std::string note = "Locked cars stay locked: unlock them in the garage first.";
    // The title is looked up only when there is a pick, since -1 would index outside Cars.
    if (second && player1Car >= 0)
        note = "Player 1 drives the " + Cars[static_cast<std::size_t>(player1Car)].title +
               ". Any owned car can be borrowed.";
    setText(carNote, note);
    for (std::size_t i = 0; i < Cars.size(); ++i) {
        // The same test as in PickCar, so a greyed button and a refused pick go together.
        const bool open = carOpen(static_cast<int>(i));
        setInteractable(Cars[i].button, open);
        setText(Cars[i].label, open ? Cars[i].title : Cars[i].title + "  (LOCKED)");
    }
}

void TwoPlayerSetup::showMaps() {
    const MapCatalogue& catalogue = MapCatalogue::of(engine());
    for (const MapChoice& m : Maps) {
        const bool open = mapOpen(m.scene);
        // The title comes from the catalogue, not from the MapChoice, which holds only the scene.
        const std::string title = catalogue.title(m.scene);
        setInteractable(m.button, open);
        setText(m.label, open ? title : title + "  (LOCKED)");
    }
}

void TwoPlayerSetup::showModes() {
    // Until both cars are picked the title keeps its former text.
    if (player1Car >= 0 && player2Car >= 0)
        setText(modeTitle, "Player 1: " + Cars[static_cast<std::size_t>(player1Car)].title +
                               "    Player 2: " + Cars[static_cast<std::size_t>(player2Car)].title + "    on " +
                               MapCatalogue::of(engine()).title(scene));
    // drive makes the same check, so a Race call without the button is refused too.
    setInteractable(raceButton, hasRace());
}

}  // namespace revline

using revline::TwoPlayerSetup;
using revline::TwoPlayerStep;
// Registers the steps, the list records and the component under quoted names. Renaming a member in
// C++ should leave its quoted name alone, as whatever refers to it by that name depends on it.
REVLINE_ENUM(TwoPlayerStep, {"Closed", TwoPlayerStep::Closed}, {"Join", TwoPlayerStep::Join},
             {"Player1Car", TwoPlayerStep::Player1Car}, {"Player2Car", TwoPlayerStep::Player2Car},
             {"Map", TwoPlayerStep::Map}, {"Mode", TwoPlayerStep::Mode})
REVLINE_RECORD(TwoPlayerSetup::CarChoice, field(&TwoPlayerSetup::CarChoice::name, "name"),
               field(&TwoPlayerSetup::CarChoice::title, "title"), field(&TwoPlayerSetup::CarChoice::lockKey, "lockKey"),
               field(&TwoPlayerSetup::CarChoice::button, "button"), field(&TwoPlayerSetup::CarChoice::label, "label"))
REVLINE_RECORD(TwoPlayerSetup::MapChoice, field(&TwoPlayerSetup::MapChoice::scene, "scene"),
               field(&TwoPlayerSetup::MapChoice::button, "button"), field(&TwoPlayerSetup::MapChoice::label, "label"))
REVLINE_RECORD(TwoPlayerSetup::Slot, field(&TwoPlayerSetup::Slot::card, "card"),
               field(&TwoPlayerSetup::Slot::device, "device"), field(&TwoPlayerSetup::Slot::status, "status"))
REVLINE_COMPONENT(TwoPlayerSetup, field(&TwoPlayerSetup::panel, "panel"), field(&TwoPlayerSetup::joinStep, "joinStep"),
                  field(&TwoPlayerSetup::carStep, "carStep"), field(&TwoPlayerSetup::mapStep, "mapStep"),
                  field(&TwoPlayerSetup::modeStep, "modeStep"), field(&TwoPlayerSetup::Slots, "Slots"),
                  field(&TwoPlayerSetup::joinNote, "joinNote"), field(&TwoPlayerSetup::carHeading, "carHeading"),
                  field(&TwoPlayerSetup::carNote, "carNote"), field(&TwoPlayerSetup::modeTitle, "modeTitle"),
                  field(&TwoPlayerSetup::carScreen, "carScreen"), field(&TwoPlayerSetup::mapScreen, "mapScreen"),
                  field(&TwoPlayerSetup::Cars, "Cars"), field(&TwoPlayerSetup::Maps, "Maps"),
                  field(&TwoPlayerSetup::timeTrialButton, "timeTrialButton"),
                  field(&TwoPlayerSetup::raceButton, "raceButton"), field(&TwoPlayerSetup::joinedColor, "joinedColor"),
                  field(&TwoPlayerSetup::waitingColor, "waitingColor"), field(&TwoPlayerSetup::step, "step"),
                  field(&TwoPlayerSetup::joined, "joined"), field(&TwoPlayerSetup::player1Car, "player1Car"),
                  field(&TwoPlayerSetup::player2Car, "player2Car"), field(&TwoPlayerSetup::scene, "scene"),
                  op("Open", &TwoPlayerSetup::Open), op("OpenOn", &TwoPlayerSetup::OpenOn),
                  op("Back", &TwoPlayerSetup::Back), op("Continue", &TwoPlayerSetup::Continue),
                  op("PickCar", &TwoPlayerSetup::PickCar), op("PickMap", &TwoPlayerSetup::PickMap),
                  op("FreeRoam", &TwoPlayerSetup::FreeRoam), op("TimeTrial", &TwoPlayerSetup::TimeTrial),
                  op("Race", &TwoPlayerSetup::Race))

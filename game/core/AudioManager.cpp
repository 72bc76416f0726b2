/*
 * Keeps the panel and the stored sound switches in step, in both directions. A press writes the
 * store and repaints its switch, while a watch set up in Start repaints when either key changes
 * elsewhere. Both paths end in showMusic and showEffects, which do the painting.
 */
#include "game/core/AudioManager.h"

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/settings/SettingsService.h"
#include "game/core/ProgressKeys.h"

namespace revline {

namespace {
// An unset label is skipped, and text that does not parse as a colour gives the default Color.
void colour(const Ref<Text>& text, const char* html) {
    if (Text* t = text.get()) t->color = Color::parseHtml(html).value_or(Color{});
}
void show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}
}  // namespace

// With on true, the on label is highlighted, the off label dimmed, the on button shown and the off
// button hidden; with false the roles swap.
void AudioManager::showMusic(bool on) {
    colour(on ? musicOnLabel : musicOffLabel, kHighlight);
    colour(on ? musicOffLabel : musicOnLabel, kDim);
    show(on ? musicOnButton : musicOffButton, true);
    show(on ? musicOffButton : musicOnButton, false);
}

void AudioManager::showEffects(bool on) {
    colour(on ? effectsOnLabel : effectsOffLabel, kHighlight);
    colour(on ? effectsOffLabel : effectsOnLabel, kDim);
    show(on ? effectsOnButton : effectsOffButton, true);
    show(on ? effectsOffButton : effectsOnButton, false);
}

namespace {
// A sound turned on at no volume would still be silent: it gets the volume a fresh start has.
void audible(Engine& engine, int Settings::*volume) {
    // The member pointer lets music and effects share this check.
    SettingsService& service = engine.shared<SettingsService>();
    if (service.get().*volume > 0) return;
    // The settings are copied, one volume is changed and the whole is put back, so the other
    // settings keep their values. The new volume is the one a default-built Settings holds.
    Settings s = service.get();
    s.*volume = Settings{}.*volume;
    service.set(s);
}
}  // namespace

void AudioManager::MusicONPressed() {
    // Done before the switch is written, so whoever reacts to that write already finds a volume
    // above 0.
    audible(engine(), &Settings::musicVolume);
    prefs().setInt(keys::str(keys::IsMusic), 1);
    // Painted directly as well, because the store is watched only from Start on.
    showMusic(true);
    log().info("MusicON");
}

void AudioManager::MusicOFFPressed() {
    prefs().setInt(keys::str(keys::IsMusic), 0);
    showMusic(false);
    log().info("MusicOFF");
}

void AudioManager::SFXONPressed() {
    audible(engine(), &Settings::effectsVolume);
    prefs().setInt(keys::str(keys::IsSFX), 1);
    showEffects(true);
    log().info("SFXON");
}

void AudioManager::SFXOFFPressed() {
    prefs().setInt(keys::str(keys::IsSFX), 0);
    showEffects(false);
    log().info("SFXOFF");
}

void AudioManager::Start() {
    log().info("AudioManager Start");
    followStore();
    // The handler captures this, so the connection is kept in a member and must not outlive the
    // panel.
    storeWatched_ = prefs().watch([this](const std::string& key) {
        if (key == keys::IsMusic || key == keys::IsSFX) followStore();
    });
}

void AudioManager::followStore() {
    const PrefsStore& store = prefs();
    // With nothing stored, music counts as on; a value other than 0 or 1 repaints nothing.
    const int music = store.getInt(keys::str(keys::IsMusic), 1);
    if (music == 1) showMusic(true);
    else if (music == 0) showMusic(false);
    // The effects switch has no default: an absent or odd value keeps the panel as laid out.
    const std::string sfxKey = keys::str(keys::IsSFX);
    if (store.hasKey(sfxKey)) {
        // The fallback of -1 matches neither branch, so it can never pass for a real switch
        // position.
        const int effects = store.getInt(sfxKey, -1);
        if (effects == 1) showEffects(true);
        else if (effects == 0) showEffects(false);
    }
}

}  // namespace revline

using revline::AudioManager;
REVLINE_COMPONENT(
    AudioManager, field(&AudioManager::musicOffButton, "MusicOFFButton"),
    field(&AudioManager::musicOnButton, "MusicONButton"), field(&AudioManager::effectsOffButton, "SFXOFFButton"),
    field(&AudioManager::effectsOnButton, "SFXONButton"), field(&AudioManager::musicOffLabel, "MUSICOFFTEXT"),
    field(&AudioManager::musicOnLabel, "MUSICONTEXT"), field(&AudioManager::effectsOffLabel, "SFXOFFTEXT"),
    field(&AudioManager::effectsOnLabel, "SFXONTEXT"), op("MusicOFFPressed", &AudioManager::MusicOFFPressed),
    op("MusicONPressed", &AudioManager::MusicONPressed), op("SFXOFFPressed", &AudioManager::SFXOFFPressed),
    op("SFXONPressed", &AudioManager::SFXONPressed))

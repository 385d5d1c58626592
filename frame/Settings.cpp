/*
 * Ties the panel's switches, its exit button and the back key to the sound manager and the panel
 * object. Opening the panel first copies the manager's present state into the switches, so they
 * follow it.
 */
#include "frame/Settings.h"

#include "frame/AudioClipsSource_Gas.h"
#include "frame/SoundManager_Gas.h"
#include "frame/application_quit.h"
#include "frame/instance_rules.h"

namespace rs {

void Settings::Start() {
    RegisterKeepFirst(instance, *this);
}

void Settings::BackKey() {
    b = !b;
    Enable(b);
}

bool Settings::shown() const {
    return pannel && pannel->activeInHierarchy();
}

void Settings::Enable(bool shown) {
    if (shown)
        ShowSwitches();
    if (pannel)
        pannel->SetActive(shown);
}

void Settings::Exit() {
    RequestApplicationQuit();
}

void Settings::Music(bool on) {
    SoundManager_Gas* player = SoundManager_Gas::Instance();
    if (!player)
        return;
    // The channel is switched on before Play below starts a clip on it.
    player->MusicEnabled(on);
    if (!on)
        return;
    // The sound manager outlives scenes; the music is the scene's own clip.
    if (!player->DefaultBGClip())
        if (AudioClipsSource_Gas* clips = AudioClipsSource_Gas::Instance.get())
            player->DefaultBGClip(clips->GamePlayClip);
    player->Play();
}

void Settings::Sound(bool on) {
    SoundManager_Gas* player = SoundManager_Gas::Instance();
    if (!player)
        return;
    player->EnableSounds(on);
    player->PersistSetting();
}

void Settings::ShowSwitches() {
    SoundManager_Gas* player = SoundManager_Gas::Instance();
    if (!player)
        return;
    // Set without notifying, because a notification would run Music or Sound, and Music(true)
    // would start the clip again just from opening the panel.
    if (music)
        music->SetIsOnWithoutNotify(player->MusicEnabled());
    if (sound)
        sound->SetIsOnWithoutNotify(player->EnableSounds());
}

}  // namespace rs

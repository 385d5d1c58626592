/*
 * Adds two audio sources to its own object, then sends effects and vocals to one and background
 * music to the other. The sound setting gates one-shots, vocals and the start of music, while the
 * music flag mirrors whether the music source is enabled. The setting is read in Awake, and later
 * changes reach the store only through PersistSetting.
 */
#include "frame/SoundManager_Gas.h"

#include <algorithm>
#include <cctype>

#include "frame/saved_value.h"
#include "platform/prefs.h"

namespace rs {

bool ParseSoundSetting(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char matters, since tolower is undefined for negative values. "FALSE"
    // gives false, while "0" or an empty text gives true.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower != "false";
}

void SoundManager_Gas::Awake() {
    _FGAudioSource = &gameObject().AddComponent<AudioSource>();
    _BGAudioSource = &gameObject().AddComponent<AudioSource>();
    _BGAudioSource->setMusic(true);
    _soundEnabled =
        ParseSoundSetting(SavedText(kSoundsSettingKey, _soundEnabled ? "True" : "False"));
    _BGAudioSource->setVolume(1);
}

void SoundManager_Gas::PlayEffect(const AudioClipPtr& clip) {
    if (_soundEnabled && clip && _FGAudioSource)
        _FGAudioSource->PlayOneShot(clip);
}

void SoundManager_Gas::PlayEffect(const AudioClipPtr& clip, bool status) {
    if (!_FGAudioSource)
        return;
    _FGAudioSource->setClip(clip);
    _FGAudioSource->setLoop(status);
    _FGAudioSource->Play();
}

void SoundManager_Gas::PlayVocal(const AudioClipPtr& clip) {
    if (!_soundEnabled || !clip || !_FGAudioSource)
        return;
    _FGAudioSource->Stop();
    _FGAudioSource->setClip(clip);
    _FGAudioSource->Play();
}

// The clip is not looked at: the channel is shared, so stopping it ends whatever it plays.
void SoundManager_Gas::StopEffect(const AudioClipPtr&) {
    if (_FGAudioSource)
        _FGAudioSource->Stop();
}

void SoundManager_Gas::PlayBackgroundMusic(const AudioClipPtr& clip) {
    if (!_soundEnabled || !clip || !_BGAudioSource)
        return;
    _BGAudioSource->setClip(clip);
    _BGAudioSource->setLoop(true);
    _BGAudioSource->Play();
}

void SoundManager_Gas::Play() {
    if (!_defaultBGClip) {
        Log::Warning("Default Audio Clip is required for SoundManager ");
        return;
    }
    PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager_Gas::EnableSounds(bool enabled) {
    _soundEnabled = enabled;
    if (_FGAudioSource)
        _FGAudioSource->setEnabled(enabled);
}

void SoundManager_Gas::MusicEnabled(bool enabled) {
    _MusicEnabled = enabled;
    if (_BGAudioSource)
        _BGAudioSource->setEnabled(enabled);
}

void SoundManager_Gas::EffectsVolume(float volume) {
    // The field keeps values above 1 and only the source is capped: 1.5 is stored as 1.5 and
    // played at 1, while -0.2 becomes 0 in both.
    _effectsVolume = std::max(volume, 0.0f);
    if (_FGAudioSource)
        _FGAudioSource->setVolume(std::min(_effectsVolume, 1.0f));
}

void SoundManager_Gas::MusicVolume(float volume) {
    _musicVolume = std::max(volume, 0.0f);
    if (_BGAudioSource)
        _BGAudioSource->setVolume(std::min(_musicVolume, 1.0f));
}

bool SoundManager_Gas::IsEffectsPlaying() const {
    return _FGAudioSource && _FGAudioSource->isPlaying();
}

// Only the sound setting is written; the music flag is not, so it begins as true in a new run.
void SoundManager_Gas::PersistSetting() {
    Prefs::SetString(kSoundsSettingKey, _soundEnabled ? "True" : "False");
    Prefs::Save();
}

}  // namespace rs

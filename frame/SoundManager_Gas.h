#pragma once
// The music and effects player. One effects channel plays every game sound
// (one-shots overlap); one music channel loops the background music. The
// effects on/off setting is kept in the store as "True" or "False".

#include "frame/Singleton_Gas.h"
#include "frame/pref_keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace rs {

class SoundManager_Gas : public Singleton_Gas<SoundManager_Gas> {
  public:
    static constexpr const char* kSoundsSettingKey = Keys::SoundsSetting;

    AudioClipPtr _defaultBGClip;
    bool _soundEnabled = true;
    bool _MusicEnabled = true;
    bool _effectEnabled = true;  // kept for the settings screen; not consulted
    bool _musicEnabled = true;   // kept for the settings screen; not consulted
    Ref<AudioSource> _BGAudioSource;
    Ref<AudioSource> _FGAudioSource;
    float _effectsVolume = 0;
    float _musicVolume = 0;

    void Awake() override;

    void PlayEffect(const AudioClipPtr& clip);
    void PlayEffect(const AudioClipPtr& clip, bool status);
    void PlayVocal(const AudioClipPtr& clip);
    void StopEffect(const AudioClipPtr& clip);
    void PlayBackgroundMusic(const AudioClipPtr& clip);
    void Play();

    bool EnableSounds() const { return _soundEnabled; }
    void EnableSounds(bool enabled);
    bool EffectsEnabled() const { return _soundEnabled; }
    void EffectsEnabled(bool enabled) { EnableSounds(enabled); }
    bool MusicEnabled() const { return _MusicEnabled; }
    void MusicEnabled(bool enabled);
    float EffectsVolume() const { return _effectsVolume; }
    void EffectsVolume(float volume);
    float MusicVolume() const { return _musicVolume; }
    void MusicVolume(float volume);
    const AudioClipPtr& DefaultBGClip() const { return _defaultBGClip; }
    void DefaultBGClip(AudioClipPtr clip) { _defaultBGClip = std::move(clip); }

    void Pause() { EnableSounds(false); }
    void Resume() { EnableSounds(true); }
    bool IsEffectsPlaying() const;
    void PersistSetting();
};

// "True"/"False" in any letter case; anything else reads as true.
bool ParseSoundSetting(std::string_view text);

}  // namespace rs

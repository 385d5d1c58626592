#pragma once
// The scene's catalogue of sound clips, reached through its instance.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"

namespace rs {

class AudioClipsSource_Gas : public Behaviour {
  public:
    static inline Ref<AudioClipsSource_Gas> Instance;

    AudioClipPtr MainMenuClip;
    AudioClipPtr GamePlayClip;
    AudioClipPtr GenericButtonClip;
    AudioClipPtr LevelFailedClip;
    AudioClipPtr LevelSuccessClip;
    AudioClipPtr TrashPick;
    AudioClipPtr ComputerClip;
    AudioClipPtr CarGasFilling;
    AudioClipPtr TapOpen;
    AudioClipPtr SwitchOnOff;
    AudioClipPtr BarCodePickclip;
    AudioClipPtr ScanClip;
    AudioClipPtr Horn;
    AudioClipPtr MaleThankyou;
    AudioClipPtr FemaleThankyou;
    AudioClipPtr Water;

    void Awake() override;
    // Gives every clip the game's own synthesised sound (what the scenes use).
    void UseGameClips();
};

// The button-click player of the menu scenes; it survives scene changes.
class AudioHandler : public Behaviour {
  public:
    static inline Ref<AudioHandler> instance;

    Ref<AudioSource> sfxAudioSource;
    AudioClipPtr buttonPressed;

    void Awake() override;
    void PlaySound();
};

}  // namespace rs

namespace rs {
// Plays one clip of the scene's catalogue on the sound manager's effects
// channel; silently nothing when either is missing.
void PlayEffect(AudioClipPtr AudioClipsSource_Gas::*clip);
}  // namespace rs

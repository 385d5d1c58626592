/*
 * Keeps the scene's sound clips in one catalogue and plays them on request. PlayEffect takes a
 * pointer to a catalogue member, so a caller can name a clip without holding the catalogue, and
 * passes the clip to the sound manager. AudioHandler stands apart from that path and plays its one
 * click through its own source.
 */
#include "frame/AudioClipsSource_Gas.h"

#include "frame/instance_rules.h"
#include "platform/audio/game_clips.h"

namespace rs {

void AudioClipsSource_Gas::Awake() {
    RegisterKeepFirst(Instance, *this);
}

void AudioClipsSource_Gas::UseGameClips() {
    MainMenuClip = GameClip("Music");
    GamePlayClip = GameClip("Music");
    GenericButtonClip = GameClip("ButtonClick");
    LevelFailedClip = GameClip("FailureBuzz");
    LevelSuccessClip = GameClip("SuccessJingle");
    TrashPick = GameClip("TrashPick");
    ComputerClip = GameClip("ComputerBeep");
    CarGasFilling = GameClip("FuelGurgle");
    TapOpen = GameClip("TapSqueak");
    SwitchOnOff = GameClip("SwitchClunk");
    BarCodePickclip = GameClip("PickUp");
    ScanClip = GameClip("ScannerBeep");
    Horn = GameClip("CarHorn");
    MaleThankyou = GameClip("ThankYouMale");
    FemaleThankyou = GameClip("ThankYouFemale");
    Water = GameClip("WaterSpray");
}

void AudioHandler::Awake() {
    RegisterKeepFirstAndSurvive(instance, *this);
}

void AudioHandler::PlaySound() {
    if (sfxAudioSource && buttonPressed)
        sfxAudioSource->PlayOneShot(buttonPressed);
}

}  // namespace rs

#include "frame/SoundManager_Gas.h"

namespace rs {
// The member is looked up at the moment of the call, so a clip replaced by UseGameClips is the one
// used from then on.
void PlayEffect(AudioClipPtr AudioClipsSource_Gas::*clip) {
    AudioClipsSource_Gas* clips = AudioClipsSource_Gas::Instance.get();
    if (!clips)
        return;
    if (SoundManager_Gas* sound = SoundManager_Gas::Instance())
        sound->PlayEffect(clips->*clip);
}
}  // namespace rs

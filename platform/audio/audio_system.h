#pragma once
// The game's sound: every voice that is sounding, which source it belongs to,
// and a log of what was played. Voices move on with real (unscaled) time, so
// a pause of the game (time scale 0) does not pause them; the game silences
// its channels itself when it pauses.
//
// With no device attached (the default, and always in tests and headless
// runs) nothing is heard, but voices still advance at the end of every frame,
// so `isPlaying` and the voice list tell the truth. With a device attached the
// device's thread advances them while mixing. The voice list is shared with
// that thread under a mutex; the thread mixes a copy and only writes back
// positions, so it never waits on or calls into game code.
//
// Install a device once the window has opened one:
//   Engine::Current().System<AudioSystem>().AttachDevice(OpenSdlAudioDevice());
// (a null device pointer keeps the silent default).

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine.h"

namespace rs {

// One entry of the "what played" log.
struct PlayedClip {
    std::string clip;
    int64_t frame = 0;
    float volume = 0;  // as heard when it started
};

class AudioSystem : public EngineSystem, public AudioStream {
  public:
    // More voices than this and the oldest one-shot makes way for the new one.
    static constexpr size_t kMaxVoices = 64;
    // The played log keeps this many of the latest entries.
    static constexpr size_t kPlayedLogLimit = 4096;

    AudioSystem();
    ~AudioSystem() override;

    // Replaces the device (stopping the old one); nullptr returns to silence.
    void AttachDevice(std::unique_ptr<AudioDevice> device);
    bool hasDevice() const { return device_ != nullptr; }
    void Render(std::span<float> stereo, int sampleRate) override;

    // --- used by AudioSource ---
    // A main voice replaces the source's current main voice; one-shots add up.
    void StartVoice(ObjectId source, AudioClipPtr clip, float heardVolume, float volumeScale,
                    bool loop, bool main, bool music = false);
    void StopVoices(ObjectId source, bool mainOnly);
    // New volume (0 while muted) and loop flag for the source's voices.
    void UpdateSource(ObjectId source, float heardVolume, bool loop);
    bool IsPlaying(ObjectId source) const;
    // Seconds into the source's main voice; 0 when it has none.
    double MainVoiceTime(ObjectId source) const;
    void SeekMainVoice(ObjectId source, double seconds);

    // The player's two volumes, 0..1: music sources and every other one.
    // They apply at once to what sounds and to what starts after.
    void SetChannelVolumes(float music, float effects);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    // --- what tests and the trace look at ---
    std::vector<Voice> Voices() const;
    const std::deque<PlayedClip>& Played() const { return played_; }
    // Clip names in the order they were played since the last ClearPlayed.
    std::vector<std::string> PlayedClips() const;
    void ClearPlayed() { played_.clear(); }

    void EndFrame() override;
    void ComponentDestroyed(Component& component) override;

  private:
    void MakeRoomForVoice();
    float ChannelVolume(bool music) const { return music ? musicVolume_ : effectsVolume_; }

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // guarded by mutex_, in the order they started
    std::vector<Voice> mixing_;  // the device thread's copy
    std::unique_ptr<AudioDevice> device_;
    std::deque<PlayedClip> played_;
    uint64_t nextVoiceId_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace rs

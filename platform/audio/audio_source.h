#pragma once
// A sound emitter on a scene object: the pump's effects channel, the music
// channel, a car's engine. It has one main voice (Play, Stop, loop) and any
// number of one-shots on top (PlayOneShot) that neither stop each other nor
// the main voice. A disabled source, or one on an inactive object, is silent:
// switching it off stops its voices and `isPlaying` reads false; switching it
// back on plays its clip again when `playOnAwake` is set (how a car's engine
// comes back when the car drives on). All sound is 2D: position is ignored.

#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"

namespace rs {

class AudioSystem;

class AudioSource : public Behaviour {
  public:
    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops the main voice (one-shots play on).
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to the voices already sounding.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // A muted source plays on (and `isPlaying` stays true) without being heard.
    bool mute() const { return mute_; }
    void setMute(bool mute);
    // Play the clip whenever the source becomes active and enabled. Off by default.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    // Music sources follow the player's music volume, the others the sound volume.
    bool music() const { return music_; }
    void setMusic(bool music) { music_ = music; }

    // Starts the clip from the beginning on the main voice, replacing what it played.
    void Play();
    // Plays `clip` once over whatever sounds, at volume × `volumeScale` (0..1).
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    // Stops the main voice and every one-shot of this source.
    void Stop();
    // The main voice or any one-shot is still sounding.
    bool isPlaying() const;
    // Seconds into the main voice (0 when it is not playing); setting it seeks.
    float time() const;
    void setTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    float heardVolume() const { return mute_ ? 0.0f : volume_; }
    void PushLevel();

    AudioClipPtr clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool music_ = false;
};

}  // namespace rs

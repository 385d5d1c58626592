/*
 * Turns calls on a scene object's source into requests to the audio system, which keeps the voices
 * under the source's id. The source itself holds only settings, so whether it sounds and how far
 * in it is are asked of the system each time. Starting a sound goes through `Engine::Current`;
 * every other call looks for an existing system and, finding none, does nothing or reads as
 * silent.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace rs {
namespace {

// 0..1, with anything that is not a number read as silence.
float UnitRange(float value) {
    // NaN and negative values both fail the test: 1.5 gives 1, -0.2 gives 0.
    return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

// Queries and stops do not bring the audio system into being: with no system
// nothing can be sounding.
AudioSystem* ExistingSystem() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<AudioSystem>() : nullptr;
}

}  // namespace

void AudioSource::setClip(AudioClipPtr clip) {
    // Setting the clip it already has must not cut off the main voice.
    if (clip == clip_)
        return;
    clip_ = std::move(clip);
    if (AudioSystem* system = ExistingSystem())
        system->StopVoices(id(), true);
}

void AudioSource::setVolume(float volume) {
    volume_ = UnitRange(volume);
    PushLevel();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    PushLevel();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    PushLevel();
}

void AudioSource::PushLevel() {
    if (AudioSystem* system = ExistingSystem())
        system->UpdateSource(id(), heardVolume(), loop_);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled())
        return;
    Engine::Current().System<AudioSystem>().StartVoice(id(), clip_, heardVolume(), 1, loop_, true,
                                                       music_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on the audio source of '" + gameObject().name() +
                     "' was given no clip; nothing plays");
        return;
    }
    if (!isActiveAndEnabled())
        return;
    // A muted source still starts the voice, at volume 0, so unmuting midway through lets the rest
    // of it be heard.
    Engine::Current().System<AudioSystem>().StartVoice(
        id(), clip, heardVolume(), UnitRange(volumeScale), false, false, music_);
}

void AudioSource::Stop() {
    if (AudioSystem* system = ExistingSystem())
        system->StopVoices(id(), false);
}

bool AudioSource::isPlaying() const {
    if (!isActiveAndEnabled())
        return false;
    AudioSystem* system = ExistingSystem();
    return system && system->IsPlaying(id());
}

float AudioSource::time() const {
    AudioSystem* system = ExistingSystem();
    return system ? static_cast<float>(system->MainVoiceTime(id())) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    // With 0.0f as the first argument, a NaN loses the comparison and becomes 0, as negative times
    // do.
    if (AudioSystem* system = ExistingSystem())
        system->SeekMainVoice(id(), std::max(0.0f, seconds));
}

void AudioSource::OnEnable() {
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace rs

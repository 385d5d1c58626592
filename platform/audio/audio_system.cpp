/*
 * Keeps one list of sounding voices that the game changes and a single clock moves on: `Render` on
 * the device's thread when a device is attached, `EndFrame` otherwise. The mutex guards that list,
 * and mixing runs on a private copy outside the lock. Voice ids tie the copy back to the list, so
 * whatever the game stopped, replaced or sought during a mix is left alone. Finished voices are
 * marked first and swept out at the end of either clock's step.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"

namespace rs {

AudioSystem::AudioSystem() {
    // Reserved up front so the device thread's copy never allocates.
    voices_.reserve(kMaxVoices + 1);
    mixing_.reserve(kMaxVoices + 1);
}

AudioSystem::~AudioSystem() {
    // `Render` uses the mutex and both voice lists, so pulling must have ended before the members
    // go.
    if (device_)
        device_->Stop();
}

void AudioSystem::AttachDevice(std::unique_ptr<AudioDevice> device) {
    // The old device stops before the new one starts, so two threads never share `mixing_`, which
    // no lock guards during a mix.
    if (device_)
        device_->Stop();
    device_ = std::move(device);
    if (device_)
        device_->Start(*this);
}

void AudioSystem::Render(std::span<float> stereo, int sampleRate) {
    {
        std::lock_guard lock(mutex_);
        mixing_ = voices_;
    }
    // Mixing without the lock keeps the game from waiting for it; a level changed meanwhile is
    // heard from the next call.
    MixVoices(mixing_, stereo, sampleRate);
    std::lock_guard lock(mutex_);
    // Voices stopped, restarted or sought meanwhile have another id (or none) and keep theirs.
    for (const Voice& mixed : mixing_) {
        auto live = std::find_if(voices_.begin(), voices_.end(),
                                 [&mixed](const Voice& v) { return v.id == mixed.id; });
        if (live == voices_.end())
            continue;
        // Only progress is copied back, so a volume or loop flag the game set during the mix
        // survives.
        live->position = mixed.position;
        live->finished = mixed.finished;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

// Call with `mutex_` held. The list is in starting order, so the first one-shot found is the
// oldest; when every voice is a main one, the first of those goes.
void AudioSystem::MakeRoomForVoice() {
    if (voices_.size() < kMaxVoices)
        return;
    auto oldest =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.main; });
    voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
}

void AudioSystem::StartVoice(ObjectId source, AudioClipPtr clip, float heardVolume,
                             float volumeScale, bool loop, bool main, bool music) {
    if (!clip)
        return;
    Voice voice;
    voice.id = nextVoiceId_++;
    voice.source = source;
    voice.volumeScale = volumeScale;
    voice.sourceVolume = heardVolume;
    voice.music = music;
    // Source 0.5, scale 0.5 and channel 0.8 give 0.2. The factors are stored too, so the product
    // can be rebuilt when one changes.
    voice.volume = heardVolume * volumeScale * ChannelVolume(music);
    voice.loop = loop && main;
    voice.main = main;
    voice.startFrame = Time::frameCount();
    voice.clip = std::move(clip);

    // `Render` touches neither the log nor the id counter, so both are used before taking the
    // lock. The name comes from `voice.clip` because `clip` has been moved from.
    played_.push_back({voice.clip->name(), voice.startFrame, voice.volume});
    if (played_.size() > kPlayedLogLimit)
        played_.pop_front();

    std::lock_guard lock(mutex_);
    // Removing the old main voice before making room means a restart with 64 voices leaves 63 and
    // costs no one-shot.
    if (main) {
        std::erase_if(voices_, [source](const Voice& v) { return v.main && v.source == source; });
    }
    MakeRoomForVoice();
    voices_.push_back(std::move(voice));
}

void AudioSystem::StopVoices(ObjectId source, bool mainOnly) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_,
                  [&](const Voice& v) { return v.source == source && (v.main || !mainOnly); });
}

void AudioSystem::UpdateSource(ObjectId source, float heardVolume, bool loop) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.source != source)
            continue;
        voice.sourceVolume = heardVolume;
        voice.volume = heardVolume * voice.volumeScale * ChannelVolume(voice.music);
        if (voice.main)
            voice.loop = loop;
    }
}

void AudioSystem::SetChannelVolumes(float music, float effects) {
    auto unit = [](float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; };
    std::lock_guard lock(mutex_);
    musicVolume_ = unit(music);
    effectsVolume_ = unit(effects);
    // Rebuilt from the factors rather than rescaled, so a channel turned down to 0 can come back.
    for (Voice& voice : voices_)
        voice.volume = voice.sourceVolume * voice.volumeScale * ChannelVolume(voice.music);
}

bool AudioSystem::IsPlaying(ObjectId source) const {
    std::lock_guard lock(mutex_);
    // A voice sought to its end stays listed until the next sweep, hence the `finished` test.
    return std::any_of(voices_.begin(), voices_.end(),
                       [source](const Voice& v) { return v.source == source && !v.finished; });
}

double AudioSystem::MainVoiceTime(ObjectId source) const {
    std::lock_guard lock(mutex_);
    for (const Voice& voice : voices_) {
        if (voice.main && voice.source == source)
            return voice.position / voice.clip->sampleRate();
    }
    return 0;
}

void AudioSystem::SeekMainVoice(ObjectId source, double seconds) {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (!voice.main || voice.source != source)
            continue;
        const auto length = static_cast<double>(voice.clip->frames());
        // In a clip of 88200 frames at 44100, seeking to 3 s gives 132300, clamped to 88200, which
        // counts as the end.
        voice.position = std::clamp(seconds * voice.clip->sampleRate(), 0.0, length);
        // At the very end a looping voice starts over; any other one is done.
        if (voice.position >= length) {
            voice.position = 0;
            voice.finished = !voice.loop;
        }
        // A new id keeps a mix already under way from writing the old position back.
        voice.id = nextVoiceId_++;
    }
}

std::vector<Voice> AudioSystem::Voices() const {
    std::lock_guard lock(mutex_);
    return voices_;
}

std::vector<std::string> AudioSystem::PlayedClips() const {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const PlayedClip& entry : played_)
        names.push_back(entry.clip);
    return names;
}

void AudioSystem::EndFrame() {
    // The device's thread is already the clock; advancing here as well would move voices twice.
    if (device_)
        return;
    const double seconds = Time::unscaledDeltaTime();
    const int64_t frame = Time::frameCount();
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        // A voice started during this frame starts sounding now, not a frame ago.
        if (voice.startFrame == frame)
            continue;
        // Positions count the clip's own frames: 1/60 s at 44100 is 735.
        AdvanceVoice(voice, seconds * voice.clip->sampleRate());
    }
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void AudioSystem::ComponentDestroyed(Component& component) {
    // Voices hold only the source's id, so without this its one-shots could play on after it is
    // gone.
    if (dynamic_cast<AudioSource*>(&component))
        StopVoices(component.id(), false);
}

}  // namespace rs

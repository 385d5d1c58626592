/*
 * Sums voices into a stereo buffer and moves each along its clip as it is read. Mixing steps a
 * voice through AdvanceVoice once per output frame, so looping and finishing follow the same rule
 * as when a voice is moved without being heard. Finished voices are only marked; the caller
 * removes them.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace rs {

void AdvanceVoice(Voice& voice, double clipFrames) {
    if (voice.finished)
        return;
    const auto length = static_cast<double>(voice.clip ? voice.clip->frames() : 0);
    if (length <= 0) {
        voice.finished = true;
        return;
    }
    voice.position += clipFrames;
    if (voice.position < length)
        return;
    if (voice.loop) {
        // The remainder handles a step longer than the clip: in 100 frames, position 90 moved by
        // 250 gives 340 and lands on 40.
        voice.position = std::fmod(voice.position, length);
    } else {
        voice.position = length;
        voice.finished = true;
    }
}

namespace {

// Adds one voice into the stereo buffer, moving it along as it goes.
void MixVoice(Voice& voice, std::span<float> stereo, int outputRate) {
    const AudioClip& clip = *voice.clip;
    const int64_t length = clip.frames();
    // Clip frames per output frame: a 22050 Hz clip at 44100 Hz moves 0.5 at a time, so each clip
    // frame spans two output frames.
    const double step = static_cast<double>(clip.sampleRate()) / outputRate;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames && !voice.finished; ++i) {
        const auto index = static_cast<int64_t>(voice.position);
        if (index < 0 || index >= length) {
            voice.finished = true;
            break;
        }
        // Position 10.25 gives 0.25: three quarters of frame 10 and one quarter of frame 11.
        const auto t = static_cast<float>(voice.position - static_cast<double>(index));
        // Past the last frame a looping clip continues from its start, any other fades to zero.
        const int64_t next = index + 1 < length ? index + 1 : (voice.loop ? 0 : -1);
        for (int channel = 0; channel < 2; ++channel) {
            float a = clip.Sample(index, channel);
            float b = next >= 0 ? clip.Sample(next, channel) : 0.0f;
            stereo[i * 2 + static_cast<size_t>(channel)] += (a + (b - a) * t) * voice.volume;
        }
        AdvanceVoice(voice, step);
    }
}

}  // namespace

void MixVoices(std::span<Voice> voices, std::span<float> stereo, int outputRate) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    if (outputRate <= 0)
        return;
    for (Voice& voice : voices) {
        if (voice.finished)
            continue;
        if (!voice.clip || voice.clip->frames() == 0) {
            voice.finished = true;
            continue;
        }
        MixVoice(voice, stereo, outputRate);
    }
    // Clamped once after the whole sum, so voices can cancel: 0.8 + 0.7 - 0.6 stays 0.9.
    for (float& sample : stereo)
        sample = std::clamp(sample, -1.0f, 1.0f);
}

}  // namespace rs

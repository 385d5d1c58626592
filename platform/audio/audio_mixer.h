#pragma once
// Voices and the mixing of them: the arithmetic shared by the headless clock
// (which only moves voices along) and a real audio device (which also turns
// them into stereo samples). Nothing here knows about sources or the engine,
// so it runs unchanged on the device's thread.

#include <cstdint>
#include <span>

#include "platform/audio/audio_clip.h"
#include "platform/object.h"

namespace rs {

// One clip sounding: a source's main voice or one of its one-shots.
struct Voice {
    uint64_t id = 0;  // fresh for every start and every seek
    ObjectId source;
    AudioClipPtr clip;
    double position = 0;  // in frames of the clip, fractional while resampling
    float volume = 1;     // as heard: source volume × one-shot scale × channel, 0 while muted
    float volumeScale = 1;
    float sourceVolume = 1;  // the source's own, 0 while muted
    bool music = false;      // on the music channel, else on the effects channel
    bool loop = false;
    bool main = false;
    bool finished = false;
    int64_t startFrame = 0;  // the game frame it started in
};

// Moves a voice on by `clipFrames` frames of its clip: a looping voice wraps
// around, any other one is marked finished once it passes its last frame.
void AdvanceVoice(Voice& voice, double clipFrames);

// Overwrites `stereo` (interleaved left/right, `stereo.size() / 2` frames at
// `outputRate`) with the sum of the voices, each resampled from its clip's
// rate by linear interpolation and scaled by its volume, clamped to -1..1.
// The voices move on by what was mixed; finished ones are marked, not removed.
void MixVoices(std::span<Voice> voices, std::span<float> stereo, int outputRate);

}  // namespace rs

#pragma once
// Building blocks for the sounds the game makes itself instead of shipping
// recordings: tones that glide in pitch, noise, envelopes, filters, mixing.
// Every block works on mono samples at kSampleRate and is cheap enough that
// the whole game's set of clips is made at start in a few milliseconds.
// Noise is repeatable (its own seeded stream, never the game's shared one),
// so the same build always sounds the same.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace rs::synth {

constexpr int kSampleRate = 44100;

// Mono samples at kSampleRate.
using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

// The number of samples in `seconds` (rounded to the nearest sample, never negative).
size_t SampleCount(float seconds);

// A tone of `seconds` whose pitch glides from `fromHz` to `toHz`, evenly in
// musical steps (so an octave up takes as long whichever octave it starts in).
Samples Tone(Wave wave, float fromHz, float toHz, float seconds, float amplitude = 1);
// Tones sounding together, sharing `amplitude` between them.
Samples Chord(Wave wave, std::initializer_list<float> hz, float seconds, float amplitude = 1);
// White noise; the same seed gives the same noise.
Samples Noise(float seconds, uint64_t seed, float amplitude = 1);
Samples Silence(float seconds);

// Attack from 0 to full, decay to the sustain level, hold, release to 0 at
// the very end. Times are in seconds; a phase longer than the sound is cut.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.01f;
};
void Shape(Samples& samples, const Envelope& envelope);
// A fall to half every `halfLife` seconds: plucks, knocks and thumps.
void Fade(Samples& samples, float halfLife);
// Loudness swinging `depth` (0..1) below full, `hz` times a second.
void Tremolo(Samples& samples, float hz, float depth);
// One-pole filters: gentle, and free of ringing.
void LowPass(Samples& samples, float cutoffHz);
void HighPass(Samples& samples, float cutoffHz);
void Gain(Samples& samples, float gain);
// Scales so the loudest sample reaches `peak` (a silent sound stays silent).
void Normalize(Samples& samples, float peak);

// Adds `sound` (times `gain`) into `into` starting `atSeconds` in, growing `into` as needed.
void MixInto(Samples& into, const Samples& sound, float atSeconds, float gain = 1);
// `sound` played after what `into` holds.
void Append(Samples& into, const Samples& sound);
// Makes the sound loop without a seam: its last `seconds` are faded into its
// start and then dropped, so the result is that much shorter.
void CrossfadeLoop(Samples& samples, float seconds);

AudioClipPtr ToClip(std::string name, Samples samples);

}  // namespace rs::synth

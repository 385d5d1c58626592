/*
 * Generates and processes mono sample buffers. Tone and Chord run a phase counter, measured in
 * turns from 0 to 1, through a wave function, and Noise fills a buffer from a seeded generator.
 * The other blocks change a buffer in place or add one to another, and ToClip finally hands the
 * buffer over as a clip. No state is kept between calls: a filter, fade or tremolo starts afresh
 * at the first sample. Levels are not limited along the way, so a mix may pass 1 until Normalize
 * scales it.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"

namespace rs::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// sin(2π·phase) for phase in [0, 1), to about 0.1 %: a parabola with one
// correction term. Much cheaper than std::sin, and inaudibly different.
float FastSine(double phase) {
    // x is the position within the current half turn, and the second half is the first one
    // negated. At phase 1/12 (30 degrees) x is 1/6, the parabola gives 0.5556 and the correction
    // takes off 0.0556, leaving 0.5 as a true sine would.
    auto x = static_cast<float>(phase * 2.0);
    float sign = 1;
    if (x >= 1) {
        x -= 1;
        sign = -1;
    }
    float y = 4 * x * (1 - x);
    return sign * (0.225f * (y * y - y) + y);
}

// Back into [0, 1) for a phase at most one turn past it: cheaper than
// std::floor, which is a library call on the baseline x86-64 instruction set.
double Wrap(double phase) {
    // Subtracts one turn at most and leaves negative phases alone, so callers keep their step
    // within 0 to 0.5.
    return phase >= 1 ? phase - 1 : phase;
}

// Every wave starts at zero, so a tone never begins with a click.
template <Wave kWave>
float WaveAt(double phase) {
    if constexpr (kWave == Wave::Sine) {
        return FastSine(phase);
    } else if constexpr (kWave == Wave::Triangle) {
        // The quarter-turn shift puts the zero crossing at phase 0: the value is 0 there, 1 at
        // 0.25 and -1 at 0.75.
        return static_cast<float>(1.0 - 4.0 * std::abs(Wrap(phase + 0.25) - 0.5));
    } else if constexpr (kWave == Wave::Square) {
        return phase < 0.5 ? 1.0f : -1.0f;
    } else {
        return static_cast<float>(2.0 * Wrap(phase + 0.5) - 1.0);
    }
}

// One wave per instance, so the loop carries no choice of wave inside it.
template <Wave kWave>
void Oscillate(Samples& samples, double step, double ratio, float amplitude) {
    double phase = 0;
    // An exact comparison is enough, because Tone passes the literal 1.0 for a steady pitch.
    if (ratio == 1.0) {
        for (float& sample : samples) {
            sample = WaveAt<kWave>(phase) * amplitude;
            phase = Wrap(phase + step);
        }
        return;
    }
    // The phase is carried on from sample to sample while the step changes, so a glide bends the
    // pitch without a jump in the wave.
    for (float& sample : samples) {
        sample = WaveAt<kWave>(phase) * amplitude;
        phase = Wrap(phase + step);
        step = std::min(step * ratio, 0.5);
    }
}

}  // namespace

size_t SampleCount(float seconds) {
    // Written as a negated test so that NaN also gives 0.
    if (!(seconds > 0))
        return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * kSampleRate));
}

Samples Tone(Wave wave, float fromHz, float toHz, float seconds, float amplitude) {
    Samples samples(SampleCount(seconds));
    if (samples.empty())
        return samples;
    // Keeps both pitches above zero, since the glide divides one by the other and takes a root of
    // the result. The root is over size - 1 because that many steps lie between the first and last
    // sample; the last one then sounds at endHz.
    const double hz = std::max(fromHz, 0.01f);
    const double endHz = std::max(toHz, 0.01f);
    // A fixed ratio per sample is an even glide in pitch, and costs one multiply.
    const double ratio = samples.size() > 1 && endHz != hz
                             ? std::pow(endHz / hz, 1.0 / static_cast<double>(samples.size() - 1))
                             : 1.0;
    // Half a turn per sample is the highest pitch there is; the cap keeps Wrap valid.
    const double step = std::min(hz / kSampleRate, 0.5);
    switch (wave) {
        case Wave::Sine:
            Oscillate<Wave::Sine>(samples, step, ratio, amplitude);
            break;
        case Wave::Triangle:
            Oscillate<Wave::Triangle>(samples, step, ratio, amplitude);
            break;
        case Wave::Square:
            Oscillate<Wave::Square>(samples, step, ratio, amplitude);
            break;
        case Wave::Saw:
            Oscillate<Wave::Saw>(samples, step, ratio, amplitude);
            break;
    }
    return samples;
}

Samples Chord(Wave wave, std::initializer_list<float> hz, float seconds, float amplitude) {
    Samples samples(SampleCount(seconds));
    if (hz.size() == 0)
        return samples;
    // Two notes at amplitude 1 get 0.5 each, so even when their peaks coincide the sum stays
    // within the amplitude.
    const float share = amplitude / static_cast<float>(hz.size());
    for (float note : hz)
        MixInto(samples, Tone(wave, note, note, seconds, share), 0);
    return samples;
}

Samples Noise(float seconds, uint64_t seed, float amplitude) {
    Samples samples(SampleCount(seconds));
    RandomGenerator random(seed);
    for (float& sample : samples)
        sample = (random.Value() * 2 - 1) * amplitude;
    return samples;
}

Samples Silence(float seconds) {
    return Samples(SampleCount(seconds));
}

void Shape(Samples& samples, const Envelope& envelope) {
    const size_t attack = SampleCount(envelope.attack);
    const size_t decay = SampleCount(envelope.decay);
    const size_t release = SampleCount(envelope.release);
    const size_t count = samples.size();
    for (size_t i = 0; i < count; ++i) {
        float level = envelope.sustain;
        // A phase of zero length is never entered, which also keeps its division by zero from
        // happening.
        if (i < attack) {
            level = static_cast<float>(i) / static_cast<float>(attack);
        } else if (i < attack + decay) {
            float t = static_cast<float>(i - attack) / static_cast<float>(decay);
            level = 1 - (1 - envelope.sustain) * t;
        }
        // Counts the samples left including this one, so the last has left = 1 and gets level 0.
        // With a release of 4 samples the final factors are 3/4, 2/4, 1/4 and 0. The factor
        // multiplies the level, so a release that overlaps the attack still ends in silence.
        const size_t left = count - i;
        if (left <= release) {
            level *= static_cast<float>(left - 1) / static_cast<float>(release);
        }
        samples[i] *= level;
    }
}

void Fade(Samples& samples, float halfLife) {
    if (!(halfLife > 0))
        return;
    // The factor per sample that multiplies up to one half over a half-life: 0.08 s is 3528
    // samples, so step to the power 3528 is 0.5.
    const float step = std::pow(0.5f, 1.0f / (halfLife * kSampleRate));
    float level = 1;
    for (float& sample : samples) {
        sample *= level;
        level *= step;
    }
}

void Tremolo(Samples& samples, float hz, float depth) {
    const double step = std::clamp(static_cast<double>(hz) / kSampleRate, 0.0, 0.5);
    // Starts at full loudness: the swing is (1 - cos) / 2, a sine a quarter turn back.
    double phase = 0.75;
    for (float& sample : samples) {
        // The bracket runs from 0 to 1, so a depth of 0.3 moves the gain between 1 and 0.7.
        sample *= 1 - depth * (0.5f + 0.5f * WaveAt<Wave::Sine>(phase));
        phase = Wrap(phase + step);
    }
}

void LowPass(Samples& samples, float cutoffHz) {
    // The share of the remaining distance to the input that state covers per sample: about 0.30
    // for a 2500 Hz cutoff. Running the filter twice, as some recipes do, cuts the highs more
    // steeply.
    const auto a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate));
    float state = 0;
    for (float& sample : samples) {
        state += a * (sample - state);
        sample = state;
    }
}

void HighPass(Samples& samples, float cutoffHz) {
    const auto a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate));
    float low = 0;
    for (float& sample : samples) {
        // Tracks the low part just as LowPass does, then takes it away from the sample, leaving
        // the highs.
        low += a * (sample - low);
        sample -= low;
    }
}

void Gain(Samples& samples, float gain) {
    for (float& sample : samples)
        sample *= gain;
}

void Normalize(Samples& samples, float peak) {
    float loudest = 0;
    for (float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    // Skipping a silent buffer avoids dividing by zero, which would turn its samples into NaN.
    if (loudest > 0)
        Gain(samples, peak / loudest);
}

void MixInto(Samples& into, const Samples& sound, float atSeconds, float gain) {
    const size_t offset = SampleCount(atSeconds);
    // New room is filled with zeros, so a gap between sounds is silent. The two arguments must be
    // different vectors, because growing one would change the size the loop below runs to.
    if (into.size() < offset + sound.size())
        into.resize(offset + sound.size());
    for (size_t i = 0; i < sound.size(); ++i)
        into[offset + i] += sound[i] * gain;
}

void Append(Samples& into, const Samples& sound) {
    into.insert(into.end(), sound.begin(), sound.end());
}

void CrossfadeLoop(Samples& samples, float seconds) {
    // Capped at half the sound so the faded start and the tail never overlap.
    const size_t fade = std::min(SampleCount(seconds), samples.size() / 2);
    if (fade == 0)
        return;
    const size_t tail = samples.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        // The new first sample is almost wholly samples[tail], the one that used to follow the
        // sample that is now last, so wrapping round carries on where the end left off. A 2 s
        // sound with a 0.2 s fade goes from 88200 samples to 79380.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
        samples[i] = samples[i] * t + samples[tail + i] * (1 - t);
    }
    samples.resize(tail);
}

AudioClipPtr ToClip(std::string name, Samples samples) {
    return std::make_shared<const AudioClip>(std::move(name), kSampleRate, 1, std::move(samples));
}

}  // namespace rs::synth

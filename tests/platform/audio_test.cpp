/*
 * Tests the audio code from the bottom up: WAV reading and writing, synthesis, the game's built-in
 * clips, the mixer, and audio sources running in an engine. The early parts call plain functions
 * and compare samples with values worked out by hand. The engine tests start sounds through an
 * AudioSource, then inspect the voices held by the AudioSystem after a counted number of frames.
 * Without a device those frames move the voices forward; once a device is attached, its Render
 * calls do so instead. Clip lengths and frame counts are paired to land a little before or after a
 * clip's end, so changing one means recomputing the other.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/game_clips.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav.h"
#include "platform/log.h"
#include "support/engine_test.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- helpers

using testing::LogCapture;

// A fresh folder per test, removed afterwards.
struct TempDir : testing::TempDir {
    TempDir() : testing::TempDir("audio-test") {}
};

// A mono clip holding one value: its level in a mix is easy to predict. A low
// rate keeps the clips the engine tests play tiny.
AudioClipPtr Flat(std::string name, double seconds, float value = 0.5f, int rate = 1000) {
    // Rounds instead of truncating, so a length such as 0.2 s gives the full 200 frames even if
    // the product falls just below it. At the default rate 0.001 s is a single frame.
    auto frames = static_cast<size_t>(std::lround(seconds * rate));
    return std::make_shared<const AudioClip>(std::move(name), rate, 1,
                                             std::vector<float>(frames, value));
}

// Root mean square, the loudness measure of these tests. The sum is kept in double so that tens of
// thousands of small squares don't lose precision, and an empty buffer gives 0 rather than a
// division by zero.
float Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

// Largest distance from zero on either side, so a trough of -0.9 counts as 0.9. An empty buffer
// gives 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// Counts sign changes between neighbours within [from, to), with zero counted as positive. A full
// cycle changes sign twice, so the count over one second is about twice the frequency. The pair
// straddling `from` is left out, and `to` must not exceed the size.
int ZeroCrossings(const std::vector<float>& samples, size_t from, size_t to) {
    int count = 0;
    for (size_t i = from + 1; i < to; ++i)
        count += (samples[i - 1] < 0) != (samples[i] < 0);
    return count;
}

// How far a loop jumps where its end meets its start, against the largest
// step anywhere inside it: a seamless loop jumps no more than it moves anyway.
void ExpectSeamless(const std::vector<float>& samples) {
    // Needs at least one sample, because front() and back() are read below without a check.
    float largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // The 10% margin leaves room for a join that falls on the steepest part of the wave, where the
    // jump is about as large as the largest inner step.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep * 1.1f);
}

// ---------------------------------------------------------------- WAV files

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    // Low byte first, as WAV files store numbers. Bits above the lowest 16 are dropped by the
    // casts, which Put32 and the callers passing wider values rely on.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so 0x11223344 is written as 44 33 22 11.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
// Appends one chunk: a four-character tag, the size, then the body. The size is written as given
// and not checked against the body, which lets a test declare more data than it supplies.
void PutChunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body,
              uint32_t declaredSize) {
    out.insert(out.end(), tag, tag + 4);
    Put32(out, declaredSize);
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start on even offsets. The pad byte isn't counted in the declared size: a body of 3
    // bytes declares 3 but takes up 4.
    if (body.size() % 2)
        out.push_back(0);
}

// What a test WAV file holds; the defaults make a valid 16-bit mono file.
struct WavParts {
    // Designated initialisers in the tables below must name these fields in the order declared
    // here, so moving a field breaks the tables that use it.
    uint16_t encoding = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    // Two silent 16-bit mono samples. Cases that change the bit depth or the channel count supply
    // data to match when the size matters to them.
    std::vector<uint8_t> data = {0, 0, 0, 0};
    bool extensible = false;
    bool listChunkFirst = false;
    bool withFormat = true;
    bool withData = true;
    // The format chunk is cut or zero-filled to this many bytes. It has no effect when
    // `extensible` is set, as that layout has a fixed size of 40.
    uint32_t formatSize = 16;
    int dataSizeExtra = 0;  // declared data size minus the real one
    // Exactly four characters are copied from each of these two tags, so a replacement needs at
    // least that many, as in "AVI " with its trailing space.
    const char* riff = "RIFF";
    const char* kind = "WAVE";
};

// Built by hand, byte by byte, so the reader is checked against the format
// itself rather than against our own writer.
std::vector<uint8_t> BuildWav(const WavParts& p) {
    std::vector<uint8_t> fmt;
    // 0xFFFE announces the extensible layout; the real encoding then moves into the sub-format
    // written further down.
    Put16(fmt, p.extensible ? 0xFFFE : p.encoding);
    Put16(fmt, p.channels);
    Put32(fmt, p.rate);
    // Bytes per second, then bytes per frame. The defaults give 8000 * 1 * 16 / 8 = 16000 and 1 *
    // 16 / 8 = 2.
    Put32(fmt, p.rate * p.channels * p.bits / 8);
    Put16(fmt, p.channels * p.bits / 8);
    Put16(fmt, p.bits);
    if (p.extensible) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of speaker mask and 16 of
        // sub-format make 22. With the 16 basic bytes and this field itself the chunk comes to 40.
        Put16(fmt, 22);
        Put16(fmt, p.bits);
        // Speaker mask: front left and front right (1 + 2) for stereo, front centre (4) otherwise.
        Put32(fmt, p.channels == 2 ? 3 : 4);
        Put16(fmt, p.encoding);  // the sub-format GUID starts with the encoding
        const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                  0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), rest, rest + 14);
    }
    // A size of 12 cuts off the last two fields, the frame size and the bit depth. In the
    // extensible case the buffer already holds 40 bytes and stays as it is.
    fmt.resize(p.extensible ? 40 : p.formatSize);

    std::vector<uint8_t> body;
    body.insert(body.end(), p.kind, p.kind + 4);
    if (p.listChunkFirst)
        PutChunk(body, "LIST", {'a', 'b', 'c'}, 3);
    // The size given is that of the already resized buffer, so a short format chunk is honest
    // about being short and the reader has to object to the size itself.
    if (p.withFormat)
        PutChunk(body, "fmt ", fmt, static_cast<uint32_t>(fmt.size()));
    if (p.withData) {
        // With the default 4 bytes of data and an extra of 100 the chunk declares 104, the number
        // the `data_declares_more` case looks for in the message.
        PutChunk(body, "data", p.data, static_cast<uint32_t>(p.data.size() + p.dataSizeExtra));
    }
    std::vector<uint8_t> file(p.riff, p.riff + 4);
    // The outer size counts the four-character kind and the chunks after it, but not the 8 bytes
    // of tag and size in front.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The cast to unsigned keeps the two's complement bits: -32768 becomes 0x8000, written as 00 80.
std::vector<uint8_t> Int16Bytes(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> out;
    for (int16_t v : values)
        Put16(out, static_cast<uint16_t>(v));
    return out;
}

// Copies the bit pattern rather than converting the value, so 0.25 and even a NaN arrive in the
// file exactly as they are in memory.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> values) {
    std::vector<uint8_t> out;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Put32(out, bits);
    }
    return out;
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are flushed
    // before the caller opens the file for reading.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// One readable file and what must come out of it. `samples` is interleaved, left before right, and
// counts single samples rather than frames.
struct GoodWav {
    const char* name;
    WavParts parts;
    int channels;
    std::vector<float> samples;
};

class AudioWavReads : public ::testing::TestWithParam<GoodWav> {};

TEST_P(AudioWavReads, every_supported_layout_into_the_same_float_samples) {
    const GoodWav& c = GetParam();
    TempDir dir;
    WriteFile(dir / "sound.wav", BuildWav(c.parts));
    AudioClipPtr clip = LoadWav(dir / "sound.wav");
    ASSERT_NE(clip, nullptr);
    // The clip takes its name from the file name without the extension.
    EXPECT_EQ(clip->name(), "sound");
    EXPECT_EQ(clip->sampleRate(), static_cast<int>(c.parts.rate));
    EXPECT_EQ(clip->channels(), c.channels);
    // Fatal on a mismatch, because the loop below indexes the clip by the expected size.
    ASSERT_EQ(clip->samples().size(), c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) {
        EXPECT_NEAR(clip->samples()[i], c.samples[i], 1e-6) << "sample " << i;
    }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Expected values follow from the scaling. 8-bit samples are unsigned around 128, so 64 gives (64
// - 128) / 128 = -0.5. 16-bit ones are divided by 32768, so the lowest value reaches -1 exactly
// while the highest stops just short of 1.
INSTANTIATE_TEST_SUITE_P(
    AudioLayouts, AudioWavReads,
    ::testing::Values(
        GoodWav{"pcm8_mono",
                {.rate = 11025, .bits = 8, .data = {0, 128, 255, 64}},
                1,
                {-1.0f, 0.0f, 127 / 128.0f, -0.5f}},
        GoodWav{"pcm16_stereo",
                {.channels = 2, .rate = 44100, .data = Int16Bytes({-32768, 16384, 0, 32767})},
                2,
                {-1.0f, 0.5f, 0.0f, 32767 / 32768.0f}},
        // A NaN in a file must not reach the mix.
        GoodWav{
            "float32_mono",
            {.encoding = 3, .rate = 48000, .bits = 32, .data = FloatBytes({0.25f, -0.75f, kNaN})},
            1,
            {0.25f, -0.75f, 0.0f}},
        GoodWav{
            "extensible_pcm16_stereo",
            {.channels = 2, .rate = 22050, .data = Int16Bytes({8192, -8192}), .extensible = true},
            2,
            {0.25f, -0.25f}},
        // An odd-sized chunk before the format is followed by a pad byte.
        GoodWav{"odd_list_chunk_first",
                {.data = Int16Bytes({16384}), .listChunkFirst = true},
                1,
                {0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenWav {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* problem;  // part of the message that says what is wrong
};

class AudioWavRefuses : public ::testing::TestWithParam<BrokenWav> {};

// Exactly one error is required: a reader that reported a fault and then carried on to report its
// consequences would fail here.
TEST_P(AudioWavRefuses, a_broken_file_with_one_error_naming_the_file_and_the_fault) {
    const BrokenWav& c = GetParam();
    TempDir dir;
    const fs::path file = dir / "broken.wav";
    WriteFile(file, c.bytes);
    LogCapture log;
    EXPECT_EQ(LoadWav(file), nullptr);
    std::vector<std::string> errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken.wav"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
}

// Drops bytes from the end while the sizes in the headers stay as written, as if a copy had been
// interrupted. `cut` must not exceed the size, or the unsigned subtraction wraps around.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t cut) {
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// Each file has a fault the reader must name. In `cut_short` 8 bytes of data are declared but 5
// remain. In `half_a_frame` three 16-bit values make 6 bytes, while a stereo frame takes 4, so the
// data ends in the middle of the second frame.
INSTANTIATE_TEST_SUITE_P(
    AudioFaults, AudioWavRefuses,
    ::testing::Values(
        BrokenWav{"empty", {}, "too short"},
        BrokenWav{"text",
                  {'j', 'u', 's', 't', ' ', 's', 'o', 'm', 'e', ' ', 't', 'e', 'x', 't'},
                  "does not start with 'RIFF'"},
        BrokenWav{"riff_but_video", BuildWav({.kind = "AVI "}), "'AVI ', not WAVE"},
        BrokenWav{"no_format", BuildWav({.withFormat = false}), "no 'fmt ' chunk"},
        BrokenWav{"no_data", BuildWav({.withData = false}), "no 'data' chunk"},
        BrokenWav{"short_format", BuildWav({.formatSize = 12}), "at least 16"},
        BrokenWav{"compressed", BuildWav({.encoding = 2, .bits = 4}), "encoding 2"},
        BrokenWav{"pcm24", BuildWav({.bits = 24, .data = {0, 0, 0}}), "24-bit PCM"},
        BrokenWav{"float64", BuildWav({.encoding = 3, .bits = 64, .data = std::vector<uint8_t>(8)}),
                  "64-bit float"},
        BrokenWav{"six_channels", BuildWav({.channels = 6, .data = std::vector<uint8_t>(12)}),
                  "6 channels"},
        BrokenWav{"rate_zero", BuildWav({.rate = 0}), "sample rate 0"},
        BrokenWav{"empty_data", BuildWav({.data = {}}), "no samples"},
        BrokenWav{"cut_short", Truncated(BuildWav({.data = Int16Bytes({1, 2, 3, 4})}), 3),
                  "truncated"},
        BrokenWav{"data_declares_more", BuildWav({.dataSizeExtra = 100}), "declares 104 bytes"},
        BrokenWav{"half_a_frame", BuildWav({.channels = 2, .data = Int16Bytes({1, 2, 3})}),
                  "partway"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioWav, a_missing_file_is_an_error_naming_it) {
    TempDir dir;
    LogCapture log;
    EXPECT_EQ(LoadWav(dir / "horn.wav"), nullptr);
    std::vector<std::string> errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("horn.wav"), std::string::npos);
    EXPECT_NE(errors[0].find("no such file"), std::string::npos);
}

// The right side is the left one inverted at half level, so swapped or merged channels can't pass
// for a correct round trip.
TEST(AudioWav, a_saved_clip_reads_back_the_same_in_both_sample_formats) {
    synth::Samples tone = synth::Tone(synth::Wave::Triangle, 300, 900, 0.05f, 0.9f);
    std::vector<float> stereo;
    for (float s : tone)
        stereo.insert(stereo.end(), {s, -0.5f * s});
    AudioClip clip("sweep", synth::kSampleRate, 2, stereo);

    TempDir dir;
    // Rounding to 16 bits is off by at most half a step of 1/32768, plus a little for float
    // arithmetic. Float samples have to come back exactly, hence a tolerance of zero.
    for (auto [format, tolerance] : {std::pair{WavSampleFormat::Int16, 0.5f / 32768 + 1e-7f},
                                     std::pair{WavSampleFormat::Float32, 0.0f}}) {
        const fs::path file = dir / "sweep.wav";
        ASSERT_TRUE(SaveWav(clip, file, format));
        AudioClipPtr read = LoadWav(file);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->sampleRate(), clip.sampleRate());
        EXPECT_EQ(read->channels(), 2);
        ASSERT_EQ(read->frames(), clip.frames());
        for (size_t i = 0; i < stereo.size(); ++i) {
            ASSERT_NEAR(read->samples()[i], stereo[i], tolerance) << "sample " << i;
        }
    }
}

// ---------------------------------------------------------------- synthesis

TEST(AudioSynth, a_tone_has_the_length_pitch_and_loudness_asked_for) {
    // One second at 440 Hz crosses zero about 880 times, and a sine of amplitude 0.8 has an RMS of
    // 0.8 / sqrt(2), about 0.566.
    synth::Samples tone = synth::Tone(synth::Wave::Sine, 440, 440, 1.0f, 0.8f);
    ASSERT_EQ(tone.size(), static_cast<size_t>(synth::kSampleRate));
    EXPECT_NEAR(ZeroCrossings(tone, 0, tone.size()), 880, 2);
    EXPECT_NEAR(Rms(tone), 0.8f / std::sqrt(2.0f), 0.005f);
    EXPECT_NEAR(Peak(tone), 0.8f, 0.002f);
    EXPECT_EQ(synth::Tone(synth::Wave::Square, 440, 440, 0.25f).size(),
              static_cast<size_t>(synth::kSampleRate / 4));
}

TEST(AudioSynth, a_sweep_glides_evenly_in_pitch_not_in_hertz) {
    // 200 Hz to 800 Hz: two octaves, one per half. Rising evenly in pitch, the
    // first quarter holds about 120 half-cycles and the last about 338 (a
    // straight glide in hertz would give 138 and 362).
    synth::Samples sweep = synth::Tone(synth::Wave::Sine, 200, 800, 1.0f);
    // The frequency at time t is 200 * 4^t. Summed over the first quarter that is about 59.8
    // cycles, or 120 crossings; over the last quarter about 169 cycles, or 338.
    const size_t quarter = sweep.size() / 4;
    EXPECT_NEAR(ZeroCrossings(sweep, 0, quarter), 120, 3);
    EXPECT_NEAR(ZeroCrossings(sweep, 3 * quarter, sweep.size()), 338, 3);
}

TEST(AudioSynth, every_wave_starts_at_zero_and_stays_within_its_amplitude) {
    for (synth::Wave wave : {synth::Wave::Sine, synth::Wave::Triangle, synth::Wave::Saw}) {
        synth::Samples tone = synth::Tone(wave, 330, 330, 0.1f, 0.5f);
        EXPECT_NEAR(tone.front(), 0.0f, 1e-6);
        EXPECT_LE(Peak(tone), 0.5f + 1e-6);
        // At amplitude 0.5 a sine has an RMS of about 0.35, a triangle or saw about 0.29. The
        // floor of 0.2 sits below both and still catches a tone that is nearly silent.
        EXPECT_GT(Rms(tone), 0.2f);
    }
}

TEST(AudioSynth, an_envelope_rises_holds_at_sustain_and_ends_in_silence) {
    // Shaping a buffer of ones leaves the envelope itself in it, so the samples can be compared
    // with the curve directly.
    synth::Samples flat(synth::SampleCount(1.0f), 1.0f);
    synth::Shape(flat, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f});
    // Over one second the attack ends at 0.1, the decay at 0.2, and the release starts at 0.8.
    // Halfway through the decay the level is between 1 and 0.5, so 0.75; halfway through the
    // release it is half of 0.5, so 0.25.
    auto at = [&](float seconds) { return flat[synth::SampleCount(seconds)]; };
    EXPECT_EQ(flat.front(), 0.0f);
    EXPECT_NEAR(at(0.05f), 0.5f, 0.01f);
    EXPECT_NEAR(at(0.1f), 1.0f, 0.01f);
    EXPECT_NEAR(at(0.15f), 0.75f, 0.01f);
    EXPECT_NEAR(at(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(at(0.9f), 0.25f, 0.01f);
    EXPECT_EQ(flat.back(), 0.0f);
}

TEST(AudioSynth, noise_is_repeatable_per_seed_and_centred) {
    synth::Samples a = synth::Noise(0.5f, 7);
    EXPECT_EQ(a, synth::Noise(0.5f, 7));
    EXPECT_NE(a, synth::Noise(0.5f, 8));
    double sum = 0;
    for (float s : a)
        sum += s;
    // Values spread evenly over -1 to 1 average 0 and have an RMS of 1 / sqrt(3), about 0.577. The
    // two checks together catch noise that is off centre or bunched up.
    EXPECT_NEAR(sum / a.size(), 0.0, 0.02);
    EXPECT_LE(Peak(a), 1.0f);
    EXPECT_NEAR(Rms(a), 1.0f / std::sqrt(3.0f), 0.01f);
}

TEST(AudioSynth, mixing_adds_at_the_offset_and_grows_the_buffer) {
    synth::Samples into(synth::SampleCount(0.1f), 0.25f);
    synth::Samples sound(synth::SampleCount(0.1f), 1.0f);
    // The sound starts at 0.05 s and lasts 0.1 s, so the buffer grows to 0.15 s. The three probes
    // hit the old part alone (0.25), the overlap (0.25 + 1 * 0.5) and the new tail alone (0.5).
    synth::MixInto(into, sound, 0.05f, 0.5f);
    EXPECT_EQ(into.size(), synth::SampleCount(0.15f));
    EXPECT_EQ(into[synth::SampleCount(0.02f)], 0.25f);
    EXPECT_EQ(into[synth::SampleCount(0.07f)], 0.75f);
    EXPECT_EQ(into[synth::SampleCount(0.12f)], 0.5f);
}

TEST(AudioSynth, a_crossfaded_loop_joins_without_a_jump) {
    // 440 Hz for 1.013 s stops mid-cycle: looped as it is, it would click.
    synth::Samples tone = synth::Tone(synth::Wave::Sine, 440, 440, 1.013f);
    // Taken first because CrossfadeLoop works in place and shortens the buffer: the faded stretch
    // is laid over the other end, so the loop loses the length of the fade.
    const size_t before = tone.size();
    synth::CrossfadeLoop(tone, 0.05f);
    EXPECT_EQ(tone.size(), before - synth::SampleCount(0.05f));
    ExpectSeamless(tone);
}

// ---------------------------------------------------------------- the game's clips

TEST(AudioGameClips, every_clip_is_short_audible_and_never_clips) {
    ASSERT_FALSE(GameClipNames().empty());
    for (std::string_view name : GameClipNames()) {
        SCOPED_TRACE(std::string(name));
        AudioClipPtr clip = MakeGameClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.02);
        EXPECT_LT(clip->length(), name == "Music" ? 10.0 : 2.0);
        // A floor on loudness as well as a ceiling on the peak: a silent clip would pass every
        // other check here.
        EXPECT_GT(Rms(clip->samples()), 0.02f);
        EXPECT_LE(Peak(clip->samples()), 1.0f);
    }
}

// Covers the clips meant to be looped. A new looping clip has to be added to this list by hand to
// be checked.
TEST(AudioGameClips, the_loops_join_without_a_seam) {
    for (std::string_view name : {"FuelGurgle", "WaterSpray", "EngineIdle", "Music"}) {
        SCOPED_TRACE(std::string(name));
        AudioClipPtr clip = MakeGameClip(name);
        ASSERT_NE(clip, nullptr);
        ExpectSeamless(clip->samples());
    }
}

TEST(AudioGameClips, an_unknown_name_gives_no_clip_and_a_warning_naming_it) {
    LogCapture log;
    EXPECT_EQ(MakeGameClip("Kazoo"), nullptr);
    EXPECT_EQ(GameClip("Kazoo"), nullptr);
    std::vector<std::string> warnings = log.At(LogLevel::Warning);
    // One warning per call: both ways of asking for a clip report the unknown name.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("'Kazoo'"), std::string::npos);
}

TEST(AudioGameClips, the_shared_clip_is_made_once) {
    AudioClipPtr first = GameClip("ScannerBeep");
    ASSERT_NE(first, nullptr);
    // Compares pointers, not contents: the second request must return the very same clip object.
    EXPECT_EQ(GameClip("ScannerBeep"), first);
}

// ---------------------------------------------------------------- mixing

Voice VoiceOf(AudioClipPtr clip, float volume = 1, bool loop = false) {
    // A voice for calling the mixer directly, with no AudioSource behind it. Fields not set here
    // keep their defaults, including the starting position.
    Voice voice;
    voice.clip = std::move(clip);
    voice.volume = volume;
    voice.loop = loop;
    return voice;
}

struct MixCase {
    const char* name;
    std::vector<std::pair<float, float>> voices;  // clip value, volume
    float expected;
};

class AudioMixLevels : public ::testing::TestWithParam<MixCase> {};

// The buffer is 32 stereo frames and the clips last 1000 at the same rate, so no voice ends or
// needs interpolation and one expected value holds for the whole buffer.
TEST_P(AudioMixLevels, voices_add_up_by_volume_and_the_sum_is_clamped) {
    std::vector<Voice> voices;
    for (auto [value, volume] : GetParam().voices)
        voices.push_back(VoiceOf(Flat("v", 1, value), volume));
    std::vector<float> out(64, 9.0f);  // leftovers must not leak into the mix
    MixVoices(voices, out, 1000);
    for (float s : out)
        ASSERT_FLOAT_EQ(s, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    AudioSums, AudioMixLevels,
    ::testing::Values(MixCase{"none", {}, 0.0f},
                      MixCase{"one_at_half_volume", {{0.5f, 0.5f}}, 0.25f},
                      MixCase{"two_overlapping", {{0.25f, 1}, {0.5f, 0.5f}}, 0.5f},
                      MixCase{"loud_sum_clamps_high", {{0.6f, 1}, {0.6f, 1}, {0.6f, 1}}, 1.0f},
                      MixCase{"loud_sum_clamps_low", {{-0.8f, 1}, {-0.8f, 1}}, -1.0f},
                      MixCase{"opposites_cancel", {{0.7f, 1}, {-0.7f, 1}}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMix, a_stereo_clip_keeps_its_sides_and_a_mono_one_feeds_both) {
    auto stereo = std::make_shared<const AudioClip>("s", 1000, 2, std::vector<float>{0.5f, -0.25f});
    // Both clips are one frame long. The mono value 0.1 is added to each side, giving 0.5 + 0.1 on
    // the left and -0.25 + 0.1 on the right.
    std::vector<Voice> voices = {VoiceOf(stereo, 1), VoiceOf(Flat("m", 0.001, 0.1f), 1)};
    std::vector<float> out(2);
    MixVoices(voices, out, 1000);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], -0.15f);
}

TEST(AudioMix, a_clip_at_half_the_output_rate_is_interpolated_and_lasts_as_long) {
    // A ramp of 100 frames at 24 kHz played at 48 kHz: 200 output frames, each
    // odd one half-way between two clip frames.
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i) / 100;
    std::vector<Voice> voices = {
        VoiceOf(std::make_shared<const AudioClip>("ramp", 24000, 1, ramp))};
    std::vector<float> out(2 * 256);
    MixVoices(voices, out, 48000);
    // Output is interleaved, so `2 * n` is the left sample of frame n. Each output frame moves
    // half a clip frame: frame 10 reads position 5 (0.05), frame 11 reads 5.5 (0.055), and frame
    // 200 reaches position 100, past the end, where silence starts.
    EXPECT_FLOAT_EQ(out[2 * 10], 0.05f);
    EXPECT_FLOAT_EQ(out[2 * 11], 0.055f);
    EXPECT_GT(out[2 * 197], 0.0f);
    EXPECT_EQ(out[2 * 200], 0.0f);
    EXPECT_TRUE(voices[0].finished);
}

TEST(AudioMix, a_looping_voice_wraps_around_and_never_finishes) {
    std::vector<float> steps = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    std::vector<Voice> voices = {
        VoiceOf(std::make_shared<const AudioClip>("steps", 1000, 1, steps), 1, true)};
    // 35 output frames over a clip of 10 go round three times and stop 5 into the fourth. The
    // position is kept wrapped, so it ends at 5 rather than 35, and the last frame written is clip
    // frame 4.
    std::vector<float> out(2 * 35);
    MixVoices(voices, out, 1000);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.9f);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 34], 0.4f);
    EXPECT_FALSE(voices[0].finished);
    EXPECT_DOUBLE_EQ(voices[0].position, 5.0);
}

// ---------------------------------------------------------------- sources in the engine

class AudioSourceTest : public testing::EngineTest {
  protected:
    AudioSystem& audio() { return engine().System<AudioSystem>(); }

    // Makes an object with a source on it, optionally under a parent. The reference is valid only
    // as long as that object, so tests that destroy it must not use it afterwards.
    AudioSource& source(const std::string& name = "Speaker", Transform* parent = nullptr) {
        return make(name, parent).AddComponent<AudioSource>();
    }

    // Matches voices by the source's id and counts the main voice and one-shots alike. Tests that
    // need to tell them apart look at `Voice::main`.
    size_t voicesOf(const AudioSource& s) {
        size_t count = 0;
        for (const Voice& v : audio().Voices())
            count += v.source == s.id();
        return count;
    }

    // Kept as members so a test can recognise a voice by its clip pointer.
    AudioClipPtr half_ = Flat("Half", 0.5);
    AudioClipPtr whole_ = Flat("Whole", 1.0);
};

TEST_F(AudioSourceTest, one_shots_overlap_and_each_ends_at_its_own_length) {
    AudioSource& s = source();
    s.PlayOneShot(half_);
    // Frames last 1/60 s here. The second sound starts at frame 15, so after 33 frames the first
    // has had 0.55 s of its 0.5 and the second 0.3 s of its 1.
    runFrames(15);
    s.PlayOneShot(whole_);
    runFrames(10);
    EXPECT_EQ(voicesOf(s), 2u);
    runFrames(8);  // 33 frames: the half-second one is over
    ASSERT_EQ(voicesOf(s), 1u);
    EXPECT_EQ(audio().Voices()[0].clip, whole_);
    EXPECT_TRUE(s.isPlaying());
    runFrames(39);  // 72 frames, 57 into the whole second
    EXPECT_TRUE(s.isPlaying());
    // Now 63 frames into the whole second, 1.05 s, so it has run out too.
    runFrames(6);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(voicesOf(s), 0u);
}

TEST_F(AudioSourceTest, one_shots_neither_stop_the_main_voice_nor_are_stopped_by_play) {
    AudioSource& s = source();
    s.setClip(whole_);
    s.setLoop(true);
    s.Play();
    runFrames(10);
    s.PlayOneShot(half_);
    s.PlayOneShot(half_, 0.5f);
    EXPECT_EQ(voicesOf(s), 3u);
    const float before = s.time();
    EXPECT_GT(before, 0.1f);
    // Play again restarts the one main voice and leaves the one-shots alone.
    s.Play();
    EXPECT_EQ(voicesOf(s), 3u);
    EXPECT_EQ(s.time(), 0.0f);
    // 40 frames are about 0.67 s, enough for both half-second one-shots to end while the looping
    // main voice goes on.
    runFrames(40);
    EXPECT_EQ(voicesOf(s), 1u);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, a_looping_main_voice_keeps_playing_until_it_stops_looping) {
    AudioSource& s = source();
    s.setClip(Flat("Short", 0.2));
    s.setLoop(true);
    s.Play();
    // Three seconds are many passes through a 0.2 s clip, so a time below 0.2 shows that the
    // position wraps instead of growing.
    runFor(3);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_LT(s.time(), 0.2f);
    // Turning looping off lets the current pass finish. At most 0.2 s of it can be left, so 0.25 s
    // is enough.
    s.setLoop(false);
    runFor(0.25);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, a_main_voice_that_does_not_loop_ends_with_its_clip) {
    AudioSource& s = source();
    s.setClip(half_);
    s.Play();
    // 28 frames are 0.467 s and 32 are 0.533 s, one on each side of the half-second end.
    runFrames(28);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 28 / 60.0, 1e-3);
    runFrames(4);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, seeking_moves_the_main_voice) {
    AudioSource& s = source();
    s.setClip(half_);
    s.Play();
    s.setTime(0.4f);
    EXPECT_NEAR(s.time(), 0.4f, 1e-6);
    // From 0.4 s only 0.1 s is left, and 7 frames are about 0.117 s. Without the seek the clip
    // would still be sounding.
    runFrames(7);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, stop_ends_the_main_voice_and_the_one_shots_of_that_source_only) {
    AudioSource& pump = source("Pump");
    AudioSource& radio = source("Radio");
    pump.setClip(whole_);
    pump.Play();
    pump.PlayOneShot(half_);
    radio.PlayOneShot(half_);
    // Takes effect at once: the voices are checked without running a frame in between.
    pump.Stop();
    EXPECT_FALSE(pump.isPlaying());
    EXPECT_EQ(voicesOf(pump), 0u);
    EXPECT_TRUE(radio.isPlaying());
}

TEST_F(AudioSourceTest, a_new_clip_stops_the_main_voice_but_not_the_one_shots) {
    AudioSource& s = source();
    s.setClip(whole_);
    s.Play();
    s.PlayOneShot(half_);
    s.setClip(half_);
    // Fatal, because the next line reads the first voice. The survivor must be the one-shot, as
    // the main voice went with its old clip.
    ASSERT_EQ(voicesOf(s), 1u);
    EXPECT_FALSE(audio().Voices()[0].main);
}

TEST_F(AudioSourceTest, a_disabled_source_is_silent_and_switching_off_stops_it) {
    AudioSource& s = source();
    s.setClip(whole_);
    s.setEnabled(false);
    s.Play();
    s.PlayOneShot(half_);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(voicesOf(s), 0u);
    // Refused sounds don't enter the played log either, so the log shows what really started.
    EXPECT_TRUE(audio().PlayedClips().empty());

    s.setEnabled(true);
    EXPECT_FALSE(s.isPlaying()) << "nothing plays by itself without playOnAwake";
    s.Play();
    s.PlayOneShot(half_);
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(voicesOf(s), 0u);
}

TEST_F(AudioSourceTest, play_on_awake_starts_the_clip_whenever_the_source_comes_on) {
    // How a car's engine sound returns: the car enables it when it drives on.
    AudioSource* engineSound = nullptr;
    {
        // While the scope is open the new source isn't woken yet, which leaves time to set its
        // clip and flags. The end of the block wakes it, and that is when playOnAwake acts.
        Engine::BuildScope build;
        engineSound = &source("Car");
        engineSound->setClip(whole_);
        engineSound->setLoop(true);
        engineSound->setPlayOnAwake(true);
        EXPECT_FALSE(engineSound->isPlaying()) << "not before the build wakes it";
    }
    EXPECT_TRUE(engineSound->isPlaying());
    engineSound->setEnabled(false);
    EXPECT_FALSE(engineSound->isPlaying());
    engineSound->setEnabled(true);
    EXPECT_TRUE(engineSound->isPlaying());
    // One entry for waking and one for being enabled again: each start is logged, not just the
    // first.
    EXPECT_EQ(audio().PlayedClips(), (std::vector<std::string>{"Whole", "Whole"}));
}

// The parameter is true when the parent is switched off and false when it is the source's own
// object; both must have the same effect.
class AudioDeactivation : public AudioSourceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AudioDeactivation, an_inactive_object_silences_its_voices_and_stays_silent) {
    const bool viaParent = GetParam();
    GameObject& parent = make("Truck");
    AudioSource& s = source("Tap", &parent.transform());
    GameObject& switchedOff = viaParent ? parent : s.gameObject();
    s.setClip(whole_);
    s.setLoop(true);
    s.setPlayOnAwake(true);
    s.Play();
    s.PlayOneShot(half_);

    switchedOff.SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(voicesOf(s), 0u);
    // Asking for a sound while the object is inactive has no effect, and the request isn't saved
    // up for later.
    s.PlayOneShot(half_);
    EXPECT_EQ(voicesOf(s), 0u);
    runFrames(5);
    EXPECT_FALSE(s.isPlaying());

    // Back on, the main clip starts over; the one-shots are gone for good.
    switchedOff.SetActive(true);
    // Exactly one voice: playOnAwake brings back the main clip, while nothing restarts the
    // one-shots, neither the one cut off nor the one refused.
    ASSERT_EQ(voicesOf(s), 1u);
    EXPECT_TRUE(audio().Voices()[0].main);
}

INSTANTIATE_TEST_SUITE_P(AudioObjects, AudioDeactivation, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "parent" : "own_object"; });

TEST_F(AudioSourceTest, destroying_the_object_drops_its_voices) {
    AudioSource& s = source();
    s.setClip(whole_);
    s.setLoop(true);
    s.Play();
    s.PlayOneShot(half_);
    Destroy(s.gameObject());
    // One frame is run for the destruction to be carried out. The check then looks at the whole
    // voice list, since `s` must no longer be used.
    runFrames(1);
    EXPECT_TRUE(audio().Voices().empty());
}

TEST_F(AudioSourceTest, sound_runs_on_real_time_while_the_game_is_paused) {
    AudioSource& s = source();
    // A scale of 0 stops game time. The half-second clip still ends between frames 28 and 32, as
    // it does at normal speed.
    Time::setTimeScale(0);
    s.PlayOneShot(half_);
    runFrames(28);
    EXPECT_TRUE(s.isPlaying());
    runFrames(4);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, volume_and_mute_reach_the_voices_already_sounding) {
    AudioSource& s = source();
    s.setClip(whole_);
    s.setVolume(0.5f);
    s.Play();
    s.PlayOneShot(half_, 0.5f);
    // Reads the volumes in list order: the main voice, started first, then the one-shot.
    auto volumes = [&] {
        std::vector<float> found;
        for (const Voice& v : audio().Voices())
            found.push_back(v.volume);
        return found;
    };
    // A voice's volume is the source's volume times the scale given to PlayOneShot: 0.5 * 0.5 =
    // 0.25. The scale outlives later changes, so raising the source to 1 gives 0.5, and unmuting
    // restores the same values.
    EXPECT_EQ(volumes(), (std::vector<float>{0.5f, 0.25f}));
    s.setVolume(1);
    EXPECT_EQ(volumes(), (std::vector<float>{1.0f, 0.5f}));
    s.setMute(true);
    EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(s.isPlaying()) << "a muted source plays on unheard";
    s.setMute(false);
    EXPECT_EQ(volumes(), (std::vector<float>{1.0f, 0.5f}));
}

TEST_F(AudioSourceTest, volumes_out_of_range_are_brought_into_it) {
    AudioSource& s = source();
    // The 0.3 case must stay last, because the one-shot below plays at whatever volume the loop
    // leaves behind.
    for (auto [given, kept] :
         {std::pair{3.0f, 1.0f}, std::pair{-1.0f, 0.0f},
          std::pair{std::numeric_limits<float>::quiet_NaN(), 0.0f}, std::pair{0.3f, 0.3f}}) {
        s.setVolume(given);
        EXPECT_EQ(s.volume(), kept) << given;
    }
    // The scale is limited to 1 as well, so the voice gets 0.3 * 1 and not 2.1.
    s.PlayOneShot(half_, 7.0f);
    EXPECT_FLOAT_EQ(audio().Voices()[0].volume, 0.3f);
}

TEST_F(AudioSourceTest, the_played_log_keeps_name_frame_and_volume_in_order) {
    AudioSource& s = source();
    s.setVolume(0.8f);
    s.PlayOneShot(half_);
    runFrames(2);
    s.setClip(whole_);
    s.Play();
    s.PlayOneShot(half_, 0.5f);
    ASSERT_EQ(audio().PlayedClips(), (std::vector<std::string>{"Half", "Whole", "Half"}));
    const PlayedClip& last = audio().Played().back();
    EXPECT_EQ(last.frame, 2);
    // The logged volume is the one heard, source times scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(last.volume, 0.4f);
    audio().ClearPlayed();
    EXPECT_TRUE(audio().PlayedClips().empty());
}

TEST_F(AudioSourceTest, a_one_shot_without_a_clip_warns_and_plays_nothing) {
    AudioSource& s = source("Pump");
    LogCapture log;
    s.PlayOneShot(nullptr);
    EXPECT_FALSE(s.isPlaying());
    ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.At(LogLevel::Warning)[0].find("'Pump'"), std::string::npos);
}

TEST_F(AudioSourceTest, too_many_one_shots_make_the_oldest_give_way) {
    AudioSource& s = source();
    s.setClip(whole_);
    s.Play();
    // With the main voice this asks for 11 voices more than the limit, so one-shots have to be
    // dropped although the main voice is the oldest of all.
    for (size_t i = 0; i < AudioSystem::kMaxVoices + 10; ++i)
        s.PlayOneShot(half_);
    std::vector<Voice> voices = audio().Voices();
    EXPECT_EQ(voices.size(), AudioSystem::kMaxVoices);
    EXPECT_TRUE(voices.front().main) << "the main voice is kept";
}

// ---------------------------------------------------------------- with a device

// Pulls only when the test says so, on the test's thread.
class ManualDevice : public AudioDevice {
  public:
    // The counter belongs to the test, so it can still be read after the device and its owner are
    // gone. It must outlive the device.
    explicit ManualDevice(int* stops) : stops_(stops) {}
    void Start(AudioStream& stream) override { stream_ = &stream; }
    void Stop() override {
        // Forgetting the stream turns later pulls into silence instead of calls to a stream that
        // may no longer exist.
        stream_ = nullptr;
        ++*stops_;
    }
    int sampleRate() const override { return 48000; }
    // Asks the stream for that many seconds of interleaved stereo, and so moves the voices on by
    // the same time. The buffer starts at zero, which is what comes back when no stream is
    // attached.
    std::vector<float> Pull(double seconds) {
        std::vector<float> out(2 * static_cast<size_t>(seconds * 48000));
        if (stream_)
            stream_->Render(out, 48000);
        return out;
    }

  private:
    AudioStream* stream_ = nullptr;
    int* stops_;
};

TEST_F(AudioSourceTest, with_a_device_the_device_moves_the_voices_as_it_mixes_them) {
    int stops = 0;
    auto owned = std::make_unique<ManualDevice>(&stops);
    // Taken before the pointer is moved away, so the test can still reach the device once the
    // audio system owns it.
    ManualDevice& device = *owned;
    audio().AttachDevice(std::move(owned));

    AudioSource& s = source();
    s.setVolume(0.5f);
    s.PlayOneShot(Flat("Beep", 0.1, 0.8f));
    // Half a second of frames, five times the length of the beep, so a voice still moved by frames
    // would be over by now.
    runFrames(30);
    EXPECT_TRUE(s.isPlaying()) << "frames no longer move voices; the device does";

    // Two pulls of 0.06 s cover the 0.1 s beep. The first lies wholly inside it at 0.8 * 0.5 =
    // 0.4; the second starts inside and ends in silence.
    std::vector<float> first = device.Pull(0.06);
    EXPECT_FLOAT_EQ(first[100], 0.4f);
    EXPECT_TRUE(s.isPlaying());
    std::vector<float> second = device.Pull(0.06);
    EXPECT_FLOAT_EQ(second[0], 0.4f);
    EXPECT_EQ(second.back(), 0.0f);
    EXPECT_FALSE(s.isPlaying());

    // Destroys the engine along with the source and the system owning the device, so from here on
    // only `stops` may be read.
    engine_.reset();
    EXPECT_EQ(stops, 1) << "the engine stops its device before it goes";
}

TEST_F(AudioSourceTest, with_a_device_time_follows_the_mix_and_play_and_seek_still_apply) {
    AudioSource& s = source();
    s.setClip(whole_);
    s.Play();
    int stops = 0;
    auto owned = std::make_unique<ManualDevice>(&stops);
    ManualDevice& device = *owned;
    // Attached while a voice is already playing: the voice carries on, now moved by the device.
    audio().AttachDevice(std::move(owned));
    device.Pull(0.3);
    EXPECT_NEAR(s.time(), 0.3f, 1e-3);
    s.Play();
    EXPECT_EQ(s.time(), 0.0f);
    s.setTime(0.1f);
    // From the seek position, 0.1 + 0.2 = 0.3 s. Had the seek been lost, the time would be 0.2.
    device.Pull(0.2);
    EXPECT_NEAR(s.time(), 0.3f, 1e-3);
    audio().AttachDevice(nullptr);
    EXPECT_EQ(stops, 1);
    // Six frames add 0.1 s to the 0.3 reached by the device, so the position carries over when it
    // is detached.
    runFrames(6);
    EXPECT_NEAR(s.time(), 0.4f, 1e-3) << "without a device the frames move it again";
}

TEST_F(AudioSourceTest, a_device_thread_mixing_throughout_never_touches_a_clip_that_is_gone) {
    // Each clip lives only as long as its voice: a mix reading a dropped clip
    // would show up under the address sanitizer.
    class PullingThread : public AudioDevice {
      public:
        void Start(AudioStream& stream) override {
            // The thread uses both the device and the stream by reference, so both must stay alive
            // until Stop has joined it.
            thread_ = std::thread([this, &stream] {
                std::vector<float> out(2 * 256);
                while (!stop_) {
                    stream.Render(out, 48000);
                    // Counted after the mix, so a value of 1 means that one Render call has
                    // returned.
                    ++pulls;
                }
            });
        }
        void Stop() override {
            // The flag must be set before joining, or the loop would never end and join would wait
            // forever. The joinable check allows Stop to be called again or without a Start.
            stop_ = true;
            if (thread_.joinable())
                thread_.join();
        }
        int sampleRate() const override { return 48000; }
        std::atomic<int> pulls{0};

      private:
        // Starts out empty; the thread itself begins in Start, when the members it reads are fully
        // constructed.
        std::thread thread_;
        std::atomic<bool> stop_{false};
    };
    auto owned = std::make_unique<PullingThread>();
    PullingThread& device = *owned;
    audio().AttachDevice(std::move(owned));
    // Waits for the first finished mix, so the changes below really do overlap with a running
    // thread.
    while (device.pulls < 1)
        std::this_thread::yield();

    AudioSource& s = source();
    for (int i = 0; i < 200; ++i) {
        // The test keeps no pointer to these clips, so they go as soon as the audio code lets go
        // of them. Their lengths, 480 and 960 frames at the device's rate, are short enough to run
        // out during the loop too.
        s.PlayOneShot(Flat("Burst", 0.01, 0.5f, 48000));
        s.setClip(Flat("Main", 0.02, 0.5f, 48000));
        s.Play();
        // The uneven steps of 3 and 7 vary the order of events: some rounds stop just after
        // starting, some seek close to the end, and every 21st seeks right after a stop.
        if (i % 3 == 0)
            s.Stop();
        if (i % 7 == 0)
            s.setTime(0.015f);
        runFrames(1);
    }
    EXPECT_GT(device.pulls.load(), 1);
    // Stops and joins the thread while the test is still in control. The counter is read before
    // this because the device belongs to the audio system, not to the test.
    audio().AttachDevice(nullptr);
}

}  // namespace
}  // namespace rs

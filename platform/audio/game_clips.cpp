/*
 * Builds the game's sounds in code: a recipe function per sound strings synth blocks together and
 * returns mono samples at whatever level they come out. MakeGameClip finds the recipe by name in
 * kRecipes, runs it, scales the result to the row's peak and wraps it as a clip. GameClip keeps
 * finished clips in a cache behind a mutex, and GameClipNames reads the same table, so a new sound
 * needs a function and a row. Order matters within a recipe: a filter or tremolo acts on what has
 * been mixed in so far, and CrossfadeLoop comes last because it shortens the sound.
 */
#include "platform/audio/game_clips.h"

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/log.h"
#include "platform/random.h"

namespace rs {
namespace {

using namespace synth;

// A struck, falling blip: the body of clicks, knocks and picks.
Samples Blip(float fromHz, float toHz, float seconds, float halfLife) {
    Samples blip = Tone(Wave::Sine, fromHz, toHz, seconds);
    Fade(blip, halfLife);
    return blip;
}

// The bright tick at the start of a mechanical sound.
Samples Tick(float seconds, uint64_t seed) {
    // The half-life is a quarter of the length, so the tick has fallen to a sixteenth by its end
    // and can stop without a release.
    Samples tick = Noise(seconds, seed);
    HighPass(tick, 2500);
    Fade(tick, seconds / 4);
    return tick;
}

// Takes the samples by value so a recipe can shape a temporary inside a MixInto call. With decay 0
// and sustain 1 the level goes from the attack straight to full and holds until the release.
Samples Shaped(Samples samples, float attack, float release) {
    Shape(samples, {.attack = attack, .decay = 0, .sustain = 1, .release = release});
    return samples;
}

Samples ButtonClick() {
    Samples click = Blip(2200, 1400, 0.03f, 0.006f);
    MixInto(click, Tick(0.004f, 11), 0, 0.4f);
    return click;
}

Samples SuccessJingle() {
    Samples jingle;
    const float notes[] = {523.25f, 659.25f, 783.99f};  // C, E, G, rising
    for (int i = 0; i < 3; ++i) {
        Samples note = Tone(Wave::Triangle, notes[i], notes[i], 0.25f);
        Fade(note, 0.08f);
        // The notes start at 0, 0.1 and 0.2 s and last 0.25 s, so neighbours overlap. MixInto
        // grows the empty jingle as they arrive.
        MixInto(jingle, Shaped(std::move(note), 0.004f, 0.02f), 0.1f * static_cast<float>(i));
    }
    Samples last = Chord(Wave::Triangle, {1046.5f, 1318.5f}, 0.55f);
    Fade(last, 0.25f);
    MixInto(jingle, Shaped(std::move(last), 0.006f, 0.3f), 0.32f);
    return jingle;
}

Samples FailureBuzz() {
    Samples buzz;
    MixInto(buzz, Shaped(Tone(Wave::Square, 196, 185, 0.22f), 0.01f, 0.04f), 0);
    // Starts 0.05 s after the first tone has ended at 0.22 s; that gap is what makes two separate
    // buzzes.
    MixInto(buzz, Shaped(Tone(Wave::Square, 147, 130, 0.42f), 0.01f, 0.12f), 0.27f);
    LowPass(buzz, 1500);
    Tremolo(buzz, 12, 0.3f);
    return buzz;
}

Samples CarHorn() {
    // Two notes a major third apart, as car horns are tuned.
    Samples horn = Chord(Wave::Square, {370, 466}, 0.7f);
    LowPass(horn, 2500);
    return Shaped(std::move(horn), 0.015f, 0.06f);
}

Samples FuelGurgle() {
    Samples flow = Noise(2.0f, 21);
    LowPass(flow, 500);
    LowPass(flow, 500);
    // The two filters take away much of the noise's level, so it is set to a known 0.3 here; the
    // bubble gains below are chosen against that.
    Normalize(flow, 0.3f);
    Tremolo(flow, 6, 0.5f);
    // Bubbles at uneven times, each a quick rising pop.
    RandomGenerator bubbles(22);
    // A bubble lasts 0.05 s and starts before 1.95 s, so none runs past the 2 s of flow and makes
    // MixInto lengthen it.
    for (float at = 0.02f; at < 1.95f; at += bubbles.Range(0.05f, 0.15f)) {
        float hz = bubbles.Range(250.0f, 450.0f);
        MixInto(flow, Blip(hz, hz * 1.8f, 0.05f, 0.015f), at, bubbles.Range(0.25f, 0.5f));
    }
    // Comes after the bubbles so that those in the last 0.2 s are folded into the start too. The
    // loop ends up 1.8 s long.
    CrossfadeLoop(flow, 0.2f);
    return flow;
}

Samples WaterSpray() {
    Samples spray = Noise(2.0f, 31);
    HighPass(spray, 1500);
    LowPass(spray, 7000);
    // Five swings a second make nine whole swings in the 1.8 s left after the crossfade, so the
    // loudness is at the same point of its swing when the loop wraps.
    Tremolo(spray, 5, 0.15f);
    CrossfadeLoop(spray, 0.2f);
    return spray;
}

Samples TapSqueak() {
    Samples squeak;
    MixInto(squeak, Shaped(Tone(Wave::Triangle, 1100, 1700, 0.14f), 0.02f, 0.02f), 0);
    MixInto(squeak, Shaped(Tone(Wave::Triangle, 1700, 1250, 0.2f), 0.02f, 0.06f), 0.13f);
    Tremolo(squeak, 30, 0.4f);
    HighPass(squeak, 600);
    return squeak;
}

Samples ScannerBeep() {
    return Shaped(Tone(Wave::Sine, 2400, 2400, 0.12f), 0.003f, 0.01f);
}

Samples SwitchClunk() {
    Samples clunk = Blip(160, 45, 0.2f, 0.04f);
    Samples snap = Noise(0.03f, 41);
    LowPass(snap, 2500);
    Fade(snap, 0.006f);
    MixInto(clunk, snap, 0, 0.5f);
    return clunk;
}

Samples TrashPick() {
    Samples rustle;
    const float starts[] = {0.0f, 0.09f, 0.2f};
    const float gains[] = {1.0f, 0.7f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        // Each burst has its own seed; with one seed the three would be the same noise repeated.
        Samples burst = Noise(0.09f, 51 + static_cast<uint64_t>(i));
        HighPass(burst, 900);
        LowPass(burst, 5000);
        MixInto(rustle, Shaped(std::move(burst), 0.01f, 0.05f), starts[i], gains[i]);
    }
    MixInto(rustle, Blip(120, 70, 0.1f, 0.03f), 0.22f, 0.8f);
    return rustle;
}

Samples PickUp() {
    Samples pick = Blip(650, 380, 0.07f, 0.02f);
    MixInto(pick, Tick(0.01f, 61), 0, 0.3f);
    return pick;
}

Samples ComputerBeep() {
    Samples beep;
    MixInto(beep, Shaped(Tone(Wave::Square, 880, 880, 0.06f), 0.003f, 0.01f), 0);
    MixInto(beep, Shaped(Tone(Wave::Square, 1320, 1320, 0.07f), 0.003f, 0.015f), 0.065f);
    LowPass(beep, 3000);
    return beep;
}

// "Thank you" as two voiced syllables, the second higher: a buzz through a
// soft filter, with a slow wobble of loudness like a voice.
Samples ThankYou(float pitchHz, float brightnessHz) {
    Samples words;
    Samples thank = Tone(Wave::Saw, pitchHz, pitchHz * 1.05f, 0.2f);
    Samples you = Tone(Wave::Saw, pitchHz * 1.15f, pitchHz * 1.35f, 0.3f);
    // The list holds pointers so the loop changes the syllables themselves; a list of Samples
    // would hold copies.
    for (Samples* syllable : {&thank, &you}) {
        LowPass(*syllable, brightnessHz);
        LowPass(*syllable, brightnessHz);
        Tremolo(*syllable, 5.5f, 0.15f);
        Shape(*syllable, {.attack = 0.03f, .decay = 0, .sustain = 1, .release = 0.08f});
    }
    MixInto(words, thank, 0);
    MixInto(words, you, 0.26f);
    return words;
}

Samples EngineIdle() {
    // The length is 1 s plus the 0.15 s crossfade. In the 1 s that remains, 48 Hz, 96 Hz and the
    // 24 Hz tremolo all complete whole cycles, so the faded tail lines up with the start instead
    // of partly cancelling it. Keep whole numbers of cycles when changing a pitch or a length.
    Samples engine = Tone(Wave::Saw, 48, 48, 1.15f);
    MixInto(engine, Tone(Wave::Square, 96, 96, 1.15f, 0.3f), 0);
    MixInto(engine, Noise(1.15f, 71, 0.2f), 0);
    LowPass(engine, 350);
    LowPass(engine, 350);
    // The cylinders' firing, as a fast pulse of loudness.
    Tremolo(engine, 24, 0.5f);
    CrossfadeLoop(engine, 0.15f);
    return engine;
}

// Eight seconds at 120 beats a minute: C, Am, F, G, one bar each, with a
// soft pad, a bass on beats one and three and an arpeggio on top. Every note
// ends inside the loop, so it wraps around without a seam.
Samples Music() {
    struct Bar {
        float bass;
        std::array<float, 3> chord;
    };
    const Bar bars[] = {
        {130.81f, {261.63f, 329.63f, 392.00f}},
        {110.00f, {220.00f, 261.63f, 329.63f}},
        {87.31f, {174.61f, 220.00f, 261.63f}},
        {98.00f, {196.00f, 246.94f, 293.66f}},
    };
    const int arpeggio[] = {0, 1, 2, 1, 2, 1, 0, 1};
    // At 120 beats a minute a beat is 0.5 s, so four beats fill a 2 s bar and an eighth note is
    // half a beat.
    constexpr float kBar = 2.0f;
    constexpr float kEighth = 0.25f;

    // Reserves the full 8 s. The latest sounds in a bar end at 2 s (pad), 1.9 s (bass) and 1.97 s
    // (arpeggio), so nothing makes MixInto grow the loop and upset its timing.
    Samples music = Silence(kBar * 4);
    for (int b = 0; b < 4; ++b) {
        const Bar& bar = bars[b];
        const float start = kBar * static_cast<float>(b);
        Samples pad = Chord(Wave::Triangle, {bar.chord[0], bar.chord[1], bar.chord[2]}, kBar);
        LowPass(pad, 1500);
        MixInto(music, Shaped(std::move(pad), 0.3f, 0.4f), start, 0.3f);
        for (int beat = 0; beat < 2; ++beat) {
            Samples bass = Tone(Wave::Sine, bar.bass, bar.bass, 0.9f);
            Fade(bass, 0.4f);
            MixInto(music, Shaped(std::move(bass), 0.01f, 0.1f), start + 1.0f * beat, 0.5f);
        }
        for (int step = 0; step < 8; ++step) {
            // The indices in arpeggio pick one of the bar's three chord notes and must stay below
            // 3; doubling the frequency lifts the note an octave above the pad.
            float hz = bar.chord[static_cast<size_t>(arpeggio[step])] * 2;
            Samples note = Tone(Wave::Triangle, hz, hz, 0.22f);
            Fade(note, 0.08f);
            MixInto(music, Shaped(std::move(note), 0.005f, 0.05f),
                    start + kEighth * static_cast<float>(step), 0.2f);
        }
    }
    return music;
}

// make is a plain function pointer, so a recipe with parameters goes in through a lambda without
// captures, as the two ThankYou rows do.
struct Recipe {
    std::string_view name;
    Samples (*make)();
    // How loud it ends up: the set sits together in a mix, with room for a few at once.
    float peak;
};

const Recipe kRecipes[] = {
    {"ButtonClick", ButtonClick, 0.5f},
    {"SuccessJingle", SuccessJingle, 0.5f},
    {"FailureBuzz", FailureBuzz, 0.45f},
    {"CarHorn", CarHorn, 0.45f},
    {"FuelGurgle", FuelGurgle, 0.45f},
    {"WaterSpray", WaterSpray, 0.35f},
    {"TapSqueak", TapSqueak, 0.4f},
    {"ScannerBeep", ScannerBeep, 0.4f},
    {"SwitchClunk", SwitchClunk, 0.6f},
    {"TrashPick", TrashPick, 0.45f},
    {"PickUp", PickUp, 0.45f},
    {"ComputerBeep", ComputerBeep, 0.3f},
    {"ThankYouMale", [] { return ThankYou(120, 900); }, 0.45f},
    {"ThankYouFemale", [] { return ThankYou(220, 1400); }, 0.45f},
    {"EngineIdle", EngineIdle, 0.35f},
    {"Music", Music, 0.35f},
};

}  // namespace

// The list is built on the first call and not changed afterwards, so the returned span stays valid
// for the rest of the run.
std::span<const std::string_view> GameClipNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> list;
        for (const Recipe& recipe : kRecipes)
            list.push_back(recipe.name);
        return list;
    }();
    return names;
}

AudioClipPtr MakeGameClip(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.name != name)
            continue;
        Samples samples = recipe.make();
        // Only the balance inside a recipe matters, since the finished sound is scaled up or down
        // to the row's peak.
        Normalize(samples, recipe.peak);
        return ToClip(std::string(name), std::move(samples));
    }
    Log::Warning("there is no game sound named '" + std::string(name) +
                 "'; see GameClipNames() for the ones there are");
    return nullptr;
}

AudioClipPtr GameClip(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, AudioClipPtr, std::less<>> made;
    // Held while the clip is being made, so two threads asking for the same name cannot both
    // synthesise it; the second waits and finds it in the map.
    std::lock_guard lock(mutex);
    if (auto found = made.find(name); found != made.end())
        return found->second;
    AudioClipPtr clip = MakeGameClip(name);
    // An unknown name is not remembered, so asking for it again searches the table and logs the
    // warning again.
    if (clip)
        made.emplace(std::string(name), clip);
    return clip;
}

}  // namespace rs

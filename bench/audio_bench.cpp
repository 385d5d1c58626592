// What the game's sound costs: making every clip at start, and one device
// buffer of mixing with a busy forecourt's worth of voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/game_clips.h"

namespace rs {
namespace {

void BM_MakeEveryGameClip(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view name : GameClipNames())
            benchmark::DoNotOptimize(MakeGameClip(name));
    }
}
BENCHMARK(BM_MakeEveryGameClip)->Unit(benchmark::kMillisecond);

void BM_MixOneDeviceBuffer(benchmark::State& state) {
    std::vector<Voice> voices;
    for (std::string_view name : GameClipNames()) {
        if (voices.size() == static_cast<size_t>(state.range(0)))
            break;
        Voice voice;
        voice.clip = GameClip(name);
        voice.loop = true;
        voice.volume = 0.5f;
        voices.push_back(voice);
    }
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        MixVoices(voices, out, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneDeviceBuffer)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();

// What the end-of-frame commit costs, against the naive way of keeping progress: rewriting one
// whole text file on every change (or once per frame). Each case is {changed keys per frame, keys
// held}; per_key is the wall time per changed key.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// A scratch folder for one benchmark, removed afterwards.
class ScratchDir {
  public:
    // The process id and the benchmark's name keep runs at the same time out of each other's
    // folder. Whatever is already at the path is deleted first, so a store opened here starts with
    // no old file.
    explicit ScratchDir(const char* name)
        : path_(fs::temp_directory_path() /
                ("roadstop-prefs-bench-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor ends the program. Declare the folder before the store that uses it, so
    // that the store is destroyed first.
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

std::vector<std::string> ShelfKeys(int64_t count) {
    std::vector<std::string> keys;
    for (int64_t i = 0; i < count; ++i) {
        keys.push_back("Shelf Slot " + std::to_string(i));
    }
    return keys;
}

// The flags multiply the value by the iteration count, divide by the elapsed time and invert the
// result, giving seconds per key. With 10 keys and 50 microseconds an iteration, per_key is 5
// microseconds.
void CountPerKey(benchmark::State& state, int64_t keysPerIteration) {
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keysPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The level goes back to Info whatever it was before the call.
std::unique_ptr<PrefsStore> OpenQuietly(const fs::path& file) {
    Log::SetConsoleLevel(LogLevel::Warning);
    auto store = PrefsStore::Open(file);
    Log::SetConsoleLevel(LogLevel::Info);
    return store;
}

// The first argument must not exceed the second, because the changed keys are taken from the front
// of the held ones.
void BM_PrefsCommitFrame(benchmark::State& state) {
    ScratchDir dir("commit");
    auto store = OpenQuietly(dir.path() / kPrefsFileName);
    const std::vector<std::string> keys = ShelfKeys(state.range(1));
    for (const std::string& key : keys) {
        store->SetInt(key, 0);
    }
    // Commits the starting zeros untimed, so the first timed commit carries only that frame's
    // changes.
    store->CommitFrame();
    const int64_t changed = state.range(0);
    int frame = 0;
    for (auto _ : state) {
        // Counting from 1 makes each write differ from the value already held, 0 at first and then
        // the previous frame's number.
        ++frame;
        for (int64_t i = 0; i < changed; ++i) {
            store->SetInt(keys[i], frame);
        }
        store->CommitFrame();
    }
    CountPerKey(state, changed);
}

void BM_PrefsCommitIdleFrame(benchmark::State& state) {
    ScratchDir dir("idle");
    auto store = OpenQuietly(dir.path() / kPrefsFileName);
    for (const std::string& key : ShelfKeys(1000)) {
        store->SetInt(key, 1);
    }
    // Leaves nothing pending, so the timed commits have no new change to write.
    store->CommitFrame();
    for (auto _ : state) {
        store->CommitFrame();
    }
}

void BM_PrefsGetInt(benchmark::State& state) {
    auto store = PrefsStore::InMemory();
    const std::vector<std::string> keys = ShelfKeys(1000);
    for (const std::string& key : keys) {
        store->SetInt(key, 1);
    }
    size_t i = 0;
    for (auto _ : state) {
        // The index wraps after the last key, so 1,000 lookups visit each key once before
        // repeating. The view avoids copying the key's text inside the timed loop.
        const std::string_view key = keys[i++ % keys.size()];
        benchmark::DoNotOptimize(store->GetInt(key));
    }
}

// The naive store: every key in one text file, written to a temporary and renamed over the old.
void RewriteWholeFile(const fs::path& file, const std::map<std::string, int>& values) {
    fs::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename. Otherwise the
        // renamed file could still lack its last lines.
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [key, value] : values) {
            out << key << '\t' << value << '\n';
        }
    }
    fs::rename(temporary, file);
}

std::map<std::string, int> HeldValues(const std::vector<std::string>& keys) {
    std::map<std::string, int> values;
    for (const std::string& key : keys) {
        values[key] = 0;
    }
    return values;
}

void BM_RewriteWholeFilePerChange(benchmark::State& state) {
    ScratchDir dir("rewrite-change");
    const fs::path file = dir.path() / "prefs.txt";
    const std::vector<std::string> keys = ShelfKeys(state.range(1));
    std::map<std::string, int> values = HeldValues(keys);
    const int64_t changed = state.range(0);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int64_t i = 0; i < changed; ++i) {
            values[keys[i]] = frame;
            // The rewrite sits inside the key loop: with 1,000 changes and 1,000 held keys, one
            // iteration writes the file 1,000 times, a million lines.
            RewriteWholeFile(file, values);
        }
    }
    CountPerKey(state, changed);
}

void BM_RewriteWholeFilePerFrame(benchmark::State& state) {
    ScratchDir dir("rewrite-frame");
    const fs::path file = dir.path() / "prefs.txt";
    const std::vector<std::string> keys = ShelfKeys(state.range(1));
    std::map<std::string, int> values = HeldValues(keys);
    const int64_t changed = state.range(0);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int64_t i = 0; i < changed; ++i) {
            values[keys[i]] = frame;
        }
        // One rewrite covers all of the frame's changes, so with 10 changes among 1,000 keys each
        // change bears a tenth of a 1,000-line write.
        RewriteWholeFile(file, values);
    }
    CountPerKey(state, changed);
}

// {changed, held}: the two sizes a frame sees, and the common frame that touches a few keys of
// many.
void FrameCases(benchmark::internal::Benchmark* bench) {
    bench->Args({10, 10})->Args({1000, 1000})->Args({10, 1000});
    // Real time includes waiting for the disk, which CPU time would leave out, and per_key is
    // computed from the same clock.
    bench->MinTime(0.2)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PrefsCommitFrame)->Apply(FrameCases);
BENCHMARK(BM_RewriteWholeFilePerChange)->Apply(FrameCases);
BENCHMARK(BM_RewriteWholeFilePerFrame)->Apply(FrameCases);
// This case and the next read no arguments, so they do without FrameCases.
BENCHMARK(BM_PrefsCommitIdleFrame)->MinTime(0.1);
BENCHMARK(BM_PrefsGetInt)->MinTime(0.1);

}  // namespace
}  // namespace rs

BENCHMARK_MAIN();

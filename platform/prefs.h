#pragma once
// The game's persistent key-value store. Every bit of progress (money, unlocks, tutorial steps) is
// a text key holding one int, float or text. Behaviours write a key the moment its value changes
// and never save by hand: reads and writes touch memory only, and the engine commits each frame's
// writes to SQLite in one transaction at the end of the frame.
//
// Everything here is main-thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rs {

enum class PrefType { Int = 0, Float = 1, Text = 2 };
// The alternatives are in PrefType order, so a value's index() is its type.
using PrefValue = std::variant<int32_t, float, std::string>;

const char* PrefTypeName(PrefType type);  // "int", "float", "text"
inline PrefType PrefTypeOf(const PrefValue& value) {
    return static_cast<PrefType>(value.index());
}

// Called on every Set*, after memory holds the new value (the engine's trace writes one line each).
using PrefWriteObserver =
    std::function<void(std::string_view key, PrefType type, const PrefValue& value)>;

// The store's file name inside the data folder.
inline constexpr const char* kPrefsFileName = "roadstop.db";

// The user's data folder: $XDG_DATA_HOME/roadstop, or ~/.local/share/roadstop when XDG_DATA_HOME is
// unset (or not an absolute path). The executable's --data-dir replaces it.
std::filesystem::path DefaultDataDir();

class PrefsTable;

// One open store. Reading a key that was never written, or that holds another type than the one
// asked for, gives the default. Floats keep NaN and the infinities, also across a restart.
class PrefsStore {
  public:
    // Opens the store at `file`, creating it and its folder when missing. Never fails: a file
    // that SQLite reads and finds damaged, not a database, or with a prefs table of other columns
    // is moved aside next to itself (never deleted) and a new empty store starts there. A file
    // that cannot be read at all (a full disk, a read error, no permission, in use elsewhere) is
    // left where it is, opening is tried a few times, and then the store lives in memory for this
    // session with saveProblem() saying why. Each case is logged, naming the file.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    // A store with no file, for tests and as the fallback of the Prefs facade.
    static std::unique_ptr<PrefsStore> InMemory();

    // Commits what is still pending and checkpoints the file. If the commit keeps failing (another
    // program holds the lock) it waits a little, then logs which values were lost.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    // The value as it is held, of whatever type; null when the key does not exist. Valid until
    // the key is written again.
    const PrefValue* Value(std::string_view key) const;
    // Counts every write to any store and every store made or loaded: a value read from a store
    // at one count is still its value while the count stays, so a reader of a key it reads every
    // frame need not search for it again.
    static uint64_t changeCount() { return changes_; }
    // True the first time a problem with the key's value is reported, and again only after the
    // key was written: a value read every frame is warned about once, not every frame.
    bool FirstReport(std::string_view key);

    // A write replaces the key's value (and type) at once; the file follows at CommitFrame.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // End of a frame: commits the frame's writes in one transaction; a no-op when nothing changed.
    // A failed commit keeps everything pending, is logged once, and is retried at the next call.
    void CommitFrame();
    // Commits now and checkpoints the write-ahead log into the main file.
    void Save();
    bool HasPendingWrites() const { return !pending_.empty(); }

    // Why this session's progress is not reaching the file, for the player; empty while it does
    // (and for a store made in memory on purpose).
    const std::string& saveProblem() const { return saveProblem_; }

    // The file in use; empty when the store lives in memory only.
    const std::filesystem::path& file() const { return file_; }

    void SetWriteObserver(PrefWriteObserver observer) { observer_ = std::move(observer); }

    // Every entry, sorted by key.
    std::vector<std::pair<std::string, PrefValue>> Entries() const;

  private:
    struct Entry {
        PrefValue value;
        bool pending = false;
    };
    using EntryMap = std::map<std::string, Entry, std::less<>>;

    // Opened: the file is in use. LeftAlone: it must not be touched (in use elsewhere, or cannot
    // be created) and the store stays in memory. Unreadable: the disk or the permissions failed,
    // not the file; it stays where it is and opening may be tried again. Broken: it should be
    // moved aside. `problem` says why.
    enum class AttachResult { Opened, LeftAlone, Unreadable, Broken };

    PrefsStore();
    AttachResult AttachFile(const std::filesystem::path& file, std::string& problem);
    template <typename T>
    const T* Find(std::string_view key) const;
    template <typename T, typename V>
    void Write(std::string_view key, const V& value);
    void ClearPending();

    static inline uint64_t changes_ = 0;
    EntryMap entries_;
    // Entries written since the last successful commit; map iterators stay valid as keys are
    // never removed.
    std::vector<EntryMap::iterator> pending_;
    std::unique_ptr<PrefsTable> table_;
    std::filesystem::path file_;
    PrefWriteObserver observer_;
    bool commitFailing_ = false;
    bool checkpointFailing_ = false;
    std::string saveProblem_;
    std::set<std::string, std::less<>> reported_;
};

// The static face the game code calls. It forwards to the current store; with none set it uses a
// process-wide in-memory store, so plain unit tests need no setup.
namespace Prefs {

// Not owned. A current store that is destroyed stops being current (the fallback takes over).
void SetCurrent(PrefsStore* store);
PrefsStore* Current();

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void Save();

}  // namespace Prefs
}  // namespace rs

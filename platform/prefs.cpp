/*
 * Keeps typed key-value settings in memory and saves the changed ones to an SQLite file. Reads are
 * answered from the entries_ map; a write changes the map and queues the entry in pending_, which
 * CommitFrame writes out in one transaction and Save follows with a checkpoint. If the file cannot
 * be used, the store still works for the session, with the reason in saveProblem_ and nothing
 * saved. The Prefs functions forward to the store set as current, or to an in-memory one when none
 * is set.
 */
#include "platform/prefs.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <thread>
#include <type_traits>

#include "platform/log.h"
#include "platform/prefs_file.h"
#include "platform/prefs_table.h"

namespace rs {
namespace {

// On close, a commit may wait this long for another program to release the file; a frame never
// waits, but losing the last writes at quit would lose real progress.
constexpr int kCloseWaitMs = 2000;
// How many keys a "could not be saved" message lists before it stops.
constexpr size_t kListedKeys = 10;
// A file that cannot be read at start is tried this many times, this far apart, before the
// session gives up saving.
constexpr int kOpenAttempts = 3;
// The pause blocks the caller of Open; three attempts have two pauses between them, 300 ms in all.
constexpr int kOpenRetryMs = 150;

// The store the Prefs facade forwards to; null means the in-memory fallback.
PrefsStore* currentStore = nullptr;

// A value of another type never matches: an int 1 overwritten by a float 1.0 counts as a change
// and is saved with its new type.
template <typename T, typename V>
bool Holds(const PrefValue& current, const V& value) {
    const T* held = std::get_if<T>(&current);
    if constexpr (std::is_same_v<T, float>) {
        // Bitwise, so rewriting the same NaN is no change and 0.0f after -0.0f is one.
        return held && std::bit_cast<uint32_t>(*held) == std::bit_cast<uint32_t>(value);
    } else {
        return held && *held == value;
    }
}

// "1 value", "3 values".
std::string Values(size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values");
}

std::string Quoted(std::string_view text) {
    std::string result = "\"";
    result += text;
    result += '"';
    return result;
}

}  // namespace

const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::Text:
            return "text";
    }
    // Reached only by a value outside the enum. With no default in the switch, compilers can still
    // warn when a new type is not handled.
    return "unknown";
}

PrefsStore::PrefsStore() {
    ++changes_;
}

PrefsStore::~PrefsStore() {
    // Detaches first, so the Prefs functions go to the fallback rather than to a destroyed store.
    if (currentStore == this) {
        currentStore = nullptr;
    }
    if (!table_) {
        return;
    }
    // The longer wait must be set before Save, whose commit is the last chance for the pending
    // values.
    table_->SetBusyTimeout(kCloseWaitMs);
    Save();
    // A commit that succeeded has emptied the list; whatever is still in it is lost, and gets
    // named in the log.
    if (pending_.empty()) {
        return;
    }
    std::string keys;
    for (size_t i = 0; i < pending_.size() && i < kListedKeys; ++i) {
        keys += (i ? ", " : "") + Quoted(pending_[i]->first);
    }
    // With 12 values left, ten keys are listed, followed by "and 2 more".
    if (pending_.size() > kListedKeys) {
        keys += " and " + std::to_string(pending_.size() - kListedKeys) + " more";
    }
    Log::Error("Prefs: " + Values(pending_.size()) + " could not be saved to " + file_.string() +
               " before closing: " + keys + ".");
}

// Without a table the store behaves the same towards its callers, but CommitFrame merely forgets
// what was pending.
std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

// Returns a store in every outcome it handles, so callers need no null check; saveProblem_ tells
// whether saving works. Only a file judged broken is moved aside. One that is busy or unreadable
// stays in place, because its contents may be fine.
std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::error_code error;
    // A bare file name has no folder to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (error) {
        store->saveProblem_ = "cannot create the folder " + file.parent_path().string();
        Log::Error("Prefs: cannot create the folder " + file.parent_path().string() + " (" +
                   error.message() + "); this session's progress will not be saved.");
        return store;
    }
    std::string problem;
    AttachResult result = store->AttachFile(file, problem);
    // A full disk or a read error can pass in a moment; it is no reason to give up on the save.
    for (int attempt = 1; result == AttachResult::Unreadable && attempt < kOpenAttempts;
         ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kOpenRetryMs));
        result = store->AttachFile(file, problem);
    }
    if (result == AttachResult::Unreadable) {
        store->saveProblem_ = "cannot read " + file.string();
        Log::Error("Prefs: cannot read " + file.string() + " (" + problem +
                   "); it was left where it is, untouched, and this session's progress will not "
                   "be saved.");
        return store;
    }
    // Both Opened and LeftAlone end here; for LeftAlone, AttachFile has already logged the reason
    // and set saveProblem_.
    if (result != AttachResult::Broken) {
        return store;
    }
    std::filesystem::path movedTo;
    try {
        // The old file has to be out of the way before a new store is opened under the same name.
        // If the move fails, nothing is opened there, so the old data is not written over.
        movedTo = MoveStoreAside(file);
    } catch (const std::filesystem::filesystem_error& e) {
        store->saveProblem_ = "cannot move the broken " + file.string() + " aside";
        Log::Error("Prefs: " + file.string() + " cannot be used (" + problem +
                   ") and moving it aside failed (" + e.what() +
                   "); nothing was deleted and this session's progress will not be saved.");
        return store;
    }
    Log::Error("Prefs: " + file.string() + " cannot be used (" + problem + "); it was moved to " +
               movedTo.string() + " and the game starts with a new empty store.");
    // LeftAlone is not handled here because AttachFile has reported it already. After a failure
    // the store is still returned and works in memory.
    if (const AttachResult fresh = store->AttachFile(file, problem);
        fresh == AttachResult::Unreadable || fresh == AttachResult::Broken) {
        store->saveProblem_ = "cannot start a new store at " + file.string();
        Log::Error("Prefs: cannot start a new store at " + file.string() + " (" + problem +
                   "); this session's progress will not be saved.");
    }
    return store;
}

// Opens the table and loads its rows, and turns errors into what Open should do next: retry, move
// the file aside or leave it alone. problem is filled only for Broken and Unreadable, the two
// results that Open reports itself.
PrefsStore::AttachResult PrefsStore::AttachFile(const std::filesystem::path& file,
                                                std::string& problem) {
    try {
        // Loaded rows go straight into the map rather than through Write, so they are not queued
        // for saving again and the observer is not called for them.
        table_ = PrefsTable::Open(file, [this](std::string_view key, PrefValue value) {
            entries_.insert_or_assign(std::string(key), Entry{std::move(value)});
            ++changes_;
        });
    } catch (const SqliteError& e) {
        // The failure may come after some rows were loaded; clearing them keeps a retry or a new
        // store from starting with half of the old data.
        entries_.clear();
        ++changes_;
        if (e.IsBusy()) {
            // Most likely a second copy of the game: its file is fine, so leave it alone.
            saveProblem_ = file.string() + " is in use by another program";
            Log::Error("Prefs: " + file.string() + " is in use by another program (" + e.what() +
                       "); it was left untouched and this session's progress will not be saved.");
            return AttachResult::LeftAlone;
        }
        // symlink_status does not follow links, so a link whose target is gone still counts as an
        // existing file and is not reported as one that could not be created.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file))) {
            saveProblem_ = "cannot create " + file.string();
            Log::Error("Prefs: cannot create " + file.string() + " (" + e.what() +
                       "); this session's progress will not be saved.");
            return AttachResult::LeftAlone;
        }
        problem = e.what();
        return e.IsDamage() ? AttachResult::Broken : AttachResult::Unreadable;
    }
    file_ = file;
    Log::Info("Prefs: opened " + file.string() + " with " + Values(entries_.size()) + ".");
    return AttachResult::Opened;
}

// Returns null both for a missing key and for a value of another type. The getters therefore give
// the default for a type mismatch and never convert: GetInt on a stored float 2.0 returns
// defaultValue.
template <typename T>
const T* PrefsStore::Find(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : std::get_if<T>(&it->second.value);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const int32_t* value = Find<int32_t>(key);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

// Unlike the typed getters, this finds a value of any type. The pointer leads into the store
// itself, so a later write to the key changes what it points at.
const PrefValue* PrefsStore::Value(std::string_view key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.value;
}

// True the first time a key is reported and false after that, until a write to the key removes it
// from reported_.
bool PrefsStore::FirstReport(std::string_view key) {
    return reported_.emplace(key).second;
}

// The path shared by all setters: it updates the map, queues the entry if its value changed, and
// then tells the observer. T is the stored type and V the type passed in, so a string_view can be
// compared before any string is built.
template <typename T, typename V>
void PrefsStore::Write(std::string_view key, const V& value) {
    // Every write counts, an unchanged value too: it makes a problem with the key reportable again.
    ++changes_;
    if (!reported_.empty()) {
        if (auto found = reported_.find(key); found != reported_.end())
            reported_.erase(found);
    }
    auto it = entries_.find(key);
    bool changed = true;
    if (it == entries_.end()) {
        it = entries_.try_emplace(std::string(key), Entry{PrefValue(std::in_place_type<T>, value)})
                 .first;
    } else if (Holds<T>(it->second.value, value)) {
        // Behaviours often rewrite an unchanged value every frame; that costs no commit.
        changed = false;
    } else {
        // emplace replaces the type along with the value, so a key may change from int to text.
        it->second.value.template emplace<T>(value);
    }
    // The flag keeps a key in the list once however often it changes before the commit, and the
    // last value is what gets saved. pending_ holds iterators into entries_, so an entry must not
    // be erased while it is queued.
    if (changed && !it->second.pending) {
        it->second.pending = true;
        pending_.push_back(it);
    }
    // The observer hears unchanged writes too, and by then the map already holds the value.
    if (observer_) {
        observer_(it->first, PrefTypeOf(it->second.value), it->second.value);
    }
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Write<int32_t>(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Write<float>(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Write<std::string>(key, value);
}

// The flags and the list must be reset together: an entry left flagged but not listed would never
// be queued again.
void PrefsStore::ClearPending() {
    for (EntryMap::iterator it : pending_) {
        it->second.pending = false;
    }
    pending_.clear();
}

void PrefsStore::CommitFrame() {
    if (pending_.empty()) {
        return;
    }
    // With no file to write to, the queue is emptied so it does not grow through the session.
    if (!table_) {
        ClearPending();
        return;
    }
    try {
        // All pending values go into one transaction. If any step throws, pending_ is left as it
        // was and the next call writes the whole batch again, with any newer values.
        SqliteTransaction transaction = table_->BeginWrite();
        for (EntryMap::iterator it : pending_) {
            table_->Upsert(it->first, it->second.value);
        }
        transaction.Commit();
    } catch (const SqliteError& e) {
        // Once per run of failures: a locked or full disk would otherwise log every frame.
        if (!commitFailing_) {
            commitFailing_ = true;
            saveProblem_ = "cannot save to " + file_.string();
            Log::Error("Prefs: could not save " + Values(pending_.size()) + " to " +
                       file_.string() + " (" + e.what() +
                       "); they are kept in memory and saving is retried every frame.");
        }
        return;
    }
    // The first commit to succeed after failures clears the problem. It is logged before
    // ClearPending, while the count of saved values is still known.
    if (commitFailing_) {
        commitFailing_ = false;
        saveProblem_.clear();
        Log::Info("Prefs: saving to " + file_.string() + " works again; " +
                  Values(pending_.size()) + " saved.");
    }
    ClearPending();
}

void PrefsStore::Save() {
    CommitFrame();
    // Values still pending here mean that the commit failed, so the checkpoint is skipped.
    if (!table_ || !pending_.empty()) {
        return;
    }
    try {
        // Moves the contents of the write-ahead log into the main file. A success also re-arms the
        // warning below for the next failure.
        table_->Checkpoint();
        checkpointFailing_ = false;
    } catch (const SqliteError& e) {
        // Closing saves twice (the game, then the store itself); one line says it.
        if (std::exchange(checkpointFailing_, true)) {
            return;
        }
        Log::Warning("Prefs: could not checkpoint " + file_.string() + " (" + e.what() +
                     "); the values are saved in its write-ahead log.");
    }
}

// Returns copies, so the caller can keep or change the list without touching the store.
std::vector<std::pair<std::string, PrefValue>> PrefsStore::Entries() const {
    std::vector<std::pair<std::string, PrefValue>> result;
    result.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) {
        result.emplace_back(key, entry.value);
    }
    return result;
}

namespace {

PrefsStore& FallbackStore() {
    // Created on first use and kept until the program ends; what is written to it is never saved.
    static std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    return *store;
}

}  // namespace

namespace Prefs {

// Does not take ownership: the caller keeps the store alive, and its destructor undoes this
// setting. Null selects the fallback. No values are carried over from one store to the next.
void SetCurrent(PrefsStore* store) {
    currentStore = store;
}
// Never null, so the functions below use the result unchecked. The store is looked up on each
// call, so a switch takes effect at once.
PrefsStore* Current() {
    return currentStore ? currentStore : &FallbackStore();
}

int GetInt(std::string_view key, int defaultValue) {
    return Current()->GetInt(key, defaultValue);
}
float GetFloat(std::string_view key, float defaultValue) {
    return Current()->GetFloat(key, defaultValue);
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Current()->GetString(key, defaultValue);
}
void SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
}
void SetFloat(std::string_view key, float value) {
    Current()->SetFloat(key, value);
}
void SetString(std::string_view key, std::string_view value) {
    Current()->SetString(key, value);
}
bool HasKey(std::string_view key) {
    return Current()->HasKey(key);
}
void Save() {
    Current()->Save();
}

}  // namespace Prefs
}  // namespace rs

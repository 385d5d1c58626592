/*
 * Checks PrefsStore against real files in temporary folders: which type a read honours, when
 * writes reach the file, what happens to a damaged, locked or unwritable store, and where the
 * Prefs facade and DefaultDataDir lead. Many tests take one path: write through a store, commit or
 * destroy it, open the same file again and compare. To see the file apart from the store's memory,
 * they open a second SQLite connection or read raw bytes. Sudden deaths and file size limits are
 * played out in forked children, which report back through their exit status. The fixture gives
 * each test its own folder and log capture.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sqlite.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

using testing::LogCapture;

// A fresh folder per test, removed afterwards.
struct TempDir : testing::TempDir {
    // Fixes the folder prefix so that the type can be default-constructed, both as a fixture
    // member and once per case inside a loop.
    TempDir() : testing::TempDir("prefs-test") {}
};

// Picks the setter from the type the variant holds at run time, so that tables of mixed values can
// be written in one loop.
void Write(PrefsStore& store, std::string_view key, const PrefValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branch is chosen at compile time for each alternative; with a plain if, every
            // setter call would have to compile for every type.
            if constexpr (std::is_same_v<T, int32_t>) {
                store.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(key, v);
            } else {
                store.SetString(key, v);
            }
        },
        value);
}

// Equal type and value; NaN equals NaN and the sign of a zero counts.
void ExpectSameValue(const PrefValue& actual, const PrefValue& expected) {
    // A fatal failure leaves only this helper, not the test that called it. It must come first,
    // because std::get<float> below throws when the types differ.
    ASSERT_EQ(actual.index(), expected.index());
    if (const float* f = std::get_if<float>(&expected)) {
        const float a = std::get<float>(actual);
        if (std::isnan(*f)) {
            EXPECT_TRUE(std::isnan(a));
        } else {
            EXPECT_EQ(a, *f);
            // -0.0f == 0.0f is true, so the comparison above would miss a lost minus sign.
            EXPECT_EQ(std::signbit(a), std::signbit(*f));
        }
    } else {
        EXPECT_EQ(actual, expected);
    }
}

// Counts through a connection of its own, so it sees only what has been committed to the file and
// nothing a store still holds in memory.
int64_t RowCount(const fs::path& file) {
    SqliteHandle db = SqliteOpen(file);
    SqliteStatement count(db.get(), "SELECT count(*) FROM prefs");
    auto use = count.Use();
    count.Step();
    return count.ColumnInt(0);
}

// A missing file counts as empty. The error must be checked because file_size reports failure as
// the largest uintmax_t, which would pass for a huge file.
uintmax_t SizeOr0(const fs::path& file) {
    std::error_code error;
    uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// SQLite appends "-wal" to the whole file name, so the suffix is added to the string and does not
// replace the extension.
fs::path Wal(const fs::path& file) {
    return fs::path(file.string() + "-wal");
}

std::vector<fs::path> MovedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(dir)) {
        const std::string name = item.path().filename().string();
        // The log and shared-memory files that travel with a moved store share its prefix. Leaving
        // them out makes one moved store count as one, whether or not it had a log.
        if (name.starts_with(std::string(kPrefsFileName) + ".broken-") && !name.ends_with("-wal") &&
            !name.ends_with("-shm")) {
            found.push_back(item.path());
        }
    }
    return found;
}

// Shared by the file tests under several alias names. GoogleTest builds a new object for each
// test, so no test sees another's folder or captured log lines.
class PrefsFileTest : public ::testing::Test {
  protected:
    fs::path file() const { return dir_.path() / kPrefsFileName; }
    // Takes the caller's pointer by reference so that the old store is destroyed, and its last
    // writes saved, before the same file is opened again. The caller's pointer is null until it is
    // given the result.
    std::unique_ptr<PrefsStore> Reopen(std::unique_ptr<PrefsStore>& store) {
        store.reset();
        return PrefsStore::Open(file());
    }

    TempDir dir_;
    LogCapture log_;
};

// --- types and defaults -------------------------------------------------------------------------

struct TypeCase {
    const char* key;  // also says what the case is
    // Applied in order, so the last one decides the type; an empty list means the key is never
    // written.
    std::vector<PrefValue> writes;
    int asInt;
    // The columns with a second default tell a stored zero from an absent value: "a zero int"
    // gives 0 here, while "never written" gives 7.
    int asIntOr7;
    float asFloat;
    float asFloatOr2_5;
    std::string asText;
    std::string asTextOrX;
};

// Each key is used by one row only, so all cases can live in the same store. The int 3 read as a
// float gives 0.0 or the default 2.5, never 3.0: reads do not convert between types, and neither
// is the text "42" parsed.
const TypeCase kTypeCases[] = {
    {"never written", {}, 0, 7, 0.0f, 2.5f, "", "x"},
    {"an int", {3}, 3, 3, 0.0f, 2.5f, "", "x"},
    {"a zero int", {0}, 0, 0, 0.0f, 2.5f, "", "x"},
    {"a float", {1.5f}, 0, 7, 1.5f, 1.5f, "", "x"},
    {"a zero float", {0.0f}, 0, 7, 0.0f, 0.0f, "", "x"},
    {"a text", {std::string("hi")}, 0, 7, 0.0f, 2.5f, "hi", "hi"},
    {"an empty text", {std::string()}, 0, 7, 0.0f, 2.5f, "", ""},
    {"a text that reads like a number", {std::string("42")}, 0, 7, 0.0f, 2.5f, "42", "42"},
    {"an int rewritten as a text", {3, std::string("x y")}, 0, 7, 0.0f, 2.5f, "x y", "x y"},
    {"a text rewritten as a float", {std::string("a"), 4.0f}, 0, 7, 4.0f, 4.0f, "", "x"},
};

// Reads only, so the same expectations can be run on the live store and again on the reopened one.
void ExpectTypeRules(const PrefsStore& store) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.HasKey(c.key), !c.writes.empty());
        EXPECT_EQ(store.GetInt(c.key), c.asInt);
        EXPECT_EQ(store.GetInt(c.key, 7), c.asIntOr7);
        EXPECT_EQ(store.GetFloat(c.key), c.asFloat);
        EXPECT_EQ(store.GetFloat(c.key, 2.5f), c.asFloatOr2_5);
        EXPECT_EQ(store.GetString(c.key), c.asText);
        EXPECT_EQ(store.GetString(c.key, "x"), c.asTextOrX);
    }
}

using PrefsTypes = PrefsFileTest;

TEST_F(PrefsTypes, reads_follow_the_written_type_or_give_the_default_before_and_after_reopening) {
    auto store = PrefsStore::Open(file());
    for (const TypeCase& c : kTypeCases) {
        for (const PrefValue& value : c.writes) {
            Write(*store, c.key, value);
            // Committing after each write makes the rewritten cases replace a row of another type
            // already in the file, instead of being merged in memory first.
            store->CommitFrame();
        }
    }
    {
        // The inner block ends this trace before the store is reopened, so later failures do not
        // carry both labels.
        SCOPED_TRACE("in memory");
        ExpectTypeRules(*store);
    }
    store = Reopen(store);
    SCOPED_TRACE("after reopening");
    ExpectTypeRules(*store);
}

TEST_F(PrefsTypes, extreme_values_and_odd_keys_round_trip_exactly_through_the_file) {
    // The two "first time buy" keys differ only in case and must stay apart, and the empty key is
    // a valid one. The text with a nul byte is given its length, 3, because a plain literal would
    // end after "a".
    const std::vector<std::pair<std::string, PrefValue>> values = {
        {"", 1},
        {"First Time Buy", 1},
        {"first time buy", 2},
        {"Int Min", std::numeric_limits<int32_t>::min()},
        {"Int Max", std::numeric_limits<int32_t>::max()},
        {"Float Max", std::numeric_limits<float>::max()},
        {"Float Tiny", std::numeric_limits<float>::denorm_min()},
        {"Float Third", 1.0f / 3.0f},
        {"Minus Zero", -0.0f},
        {"Plus Inf", std::numeric_limits<float>::infinity()},
        {"Minus Inf", -std::numeric_limits<float>::infinity()},
        {"Not A Number", std::numeric_limits<float>::quiet_NaN()},
        {"Unicode \xE2\x9C\x93", std::string("Caf\xC3\xA9 \xE2\x9B\xBD")},
        {"Embedded Nul", std::string("a\0b", 3)},
        {"Long Text", std::string(20000, 'q')},
    };
    auto store = PrefsStore::Open(file());
    for (const auto& [key, value] : values) {
        Write(*store, key, value);
    }
    store->CommitFrame();
    store = Reopen(store);

    std::vector<std::pair<std::string, PrefValue>> entries = store->Entries();
    // Equal counts show that no key was dropped or merged; together with the lookups below, the
    // file holds exactly these entries.
    ASSERT_EQ(entries.size(), values.size());
    for (size_t i = 1; i < entries.size(); ++i) {
        EXPECT_LT(entries[i - 1].first, entries[i].first) << "entries come sorted by key";
    }
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& entry) { return entry.first == key; });
        ASSERT_NE(found, entries.end());
        // Plain equality would fail for the NaN entry and would accept a plus zero for the minus
        // zero.
        ExpectSameValue(found->second, value);
    }
}

// --- commits ------------------------------------------------------------------------------------

using PrefsCommit = PrefsFileTest;

TEST_F(PrefsCommit, a_frames_writes_reach_the_file_at_commit_in_one_transaction) {
    auto store = PrefsStore::Open(file());
    constexpr int kKeys = 1000;
    for (int i = 0; i < kKeys; ++i) {
        store->SetInt("Slot " + std::to_string(i), i);
    }
    EXPECT_TRUE(store->HasPendingWrites());
    // The table already exists with no rows, and the store's 1000 values are visible only through
    // the store itself.
    EXPECT_EQ(RowCount(file()), 0) << "writes must wait for the end of the frame";

    store->CommitFrame();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(RowCount(file()), kKeys);
    // Each transaction appends at least one page to the log; a thousand small rows in one fit in a
    // handful of pages.
    const uintmax_t walBytes = SizeOr0(Wal(file()));
    // The upper bound is 100 log frames of a 4096-byte page plus a 24-byte frame header, 412,000
    // bytes. A transaction per key would need at least 1000 frames, over 4,000,000 bytes, so it
    // could not pass.
    EXPECT_GT(walBytes, 0u);
    EXPECT_LT(walBytes, 100u * (4096 + 24));

    // Rewriting unchanged values is not a change, and an idle frame writes nothing.
    store->SetInt("Slot 5", 5);
    // Slot 5 already holds 5, so the store compares with the current value before it marks a key
    // as pending.
    EXPECT_FALSE(store->HasPendingWrites());
    store->CommitFrame();
    EXPECT_EQ(SizeOr0(Wal(file())), walBytes);

    store->SetInt("Slot 5", 6);
    store->Save();
    // Holds whether the log is cut to zero length or removed, since SizeOr0 gives 0 for both.
    EXPECT_EQ(SizeOr0(Wal(file())), 0u) << "Save checkpoints the log into the main file";
    store = Reopen(store);
    EXPECT_EQ(store->GetInt("Slot 5"), 6);
    EXPECT_EQ(store->GetInt("Slot 999"), 999);
}

TEST_F(PrefsCommit, a_process_killed_between_frames_loses_nothing_it_committed) {
    for (bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGKILL" : "_exit");
        // Each round needs a new store, or the second would find the values of the first. The log
        // goes with the main file so that SQLite cannot replay old frames; errors are ignored
        // because the first round has nothing to remove.
        std::error_code ignored;
        fs::remove(file(), ignored);
        fs::remove(Wal(file()), ignored);
        fs::remove(file().string() + "-shm", ignored);

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // No destructor may run here: the point is a death with no chance to clean up.
            auto store = PrefsStore::Open(file());
            store->SetInt("Money", 1250);
            store->SetString("Station Name", "Rosa's");
            store->CommitFrame();
            // Set after the commit, so these two writes exist only in the child's memory and must
            // die with it: the parent expects 1250, not 99.
            store->SetInt("Money", 99);
            store->SetInt("Never Committed", 1);
            if (bySignal) {
                // SIGKILL cannot be caught, so nothing after this line runs; in the other round
                // _exit ends the process without destructors or exit handlers.
                raise(SIGKILL);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(bySignal ? WIFSIGNALED(status) : WIFEXITED(status));

        auto store = PrefsStore::Open(file());
        EXPECT_EQ(store->GetInt("Money"), 1250);
        EXPECT_EQ(store->GetString("Station Name"), "Rosa's");
        EXPECT_FALSE(store->HasKey("Never Committed"));
    }
}

// --- a store that cannot be used ----------------------------------------------------------------

using PrefsRecovery = PrefsFileTest;

// Overwrites bytes in place. Opening for both reading and writing keeps the existing content but
// fails when the file is missing, and only then does the second, write-only open create it.
void WriteBytes(const fs::path& file, std::string_view bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) {
        out.open(file, std::ios::binary | std::ios::out);
    }
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that does not exist reads as an empty string, which the test below uses to tell whether a
// breakage left a log.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PrefsRecovery, a_broken_file_is_moved_aside_with_its_log_and_a_new_store_starts) {
    struct Breakage {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*make)(const fs::path& file);
    };
    const Breakage breakages[] = {
        {"garbage bytes with a stray log",
         [](const fs::path& file) {
             WriteBytes(file, std::string(5000, '\x5a'));
             WriteBytes(Wal(file), "not a log either");
         }},
        {"a damaged page",
         [](const fs::path& file) {
             {
                 // The inner block closes the store before the damage is done. The overwrite then
                 // covers bytes 4096 to 16383, leaving the first page with the SQLite header
                 // intact, so the file still looks like a database when it is opened.
                 auto store = PrefsStore::Open(file);
                 for (int i = 0; i < 2000; ++i) {
                     store->SetString("Shelf " + std::to_string(i), "Crisps");
                 }
             }
             WriteBytes(file, std::string(3 * 4096, '\xff'), 4096);
         }},
        {"a table of another shape",
         [](const fs::path& file) {
             // A sound database whose prefs table has other columns: nothing is corrupt, yet the
             // store cannot use it.
             SqliteHandle db = SqliteOpen(file);
             SqliteExec(db.get(), "CREATE TABLE prefs (name TEXT, data BLOB)", "test setup");
         }},
    };
    for (const Breakage& breakage : breakages) {
        SCOPED_TRACE(breakage.what);
        // A folder for each case, hiding nothing from the count below: exactly one moved file is
        // expected per breakage.
        TempDir dir;
        const fs::path file = dir.path() / kPrefsFileName;
        breakage.make(file);
        // Must be read before Open, which moves the log away along with the broken file.
        const std::string wal = ReadBytes(Wal(file));

        auto store = PrefsStore::Open(file);
        std::vector<fs::path> moved = MovedAside(dir.path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(log_.Count(LogLevel::Error, {file.string(), moved[0].string()}), 1)
            << "one line names the broken file and where it went";
        if (!wal.empty()) {
            EXPECT_EQ(ReadBytes(Wal(moved[0])), wal) << "the log goes along as it was";
        }
        EXPECT_EQ(store->file(), file);
        EXPECT_TRUE(store->Entries().empty());

        store->SetInt("Money", 10);
        // The first store has to be closed before the second opens, so that the value read back
        // comes from the new file.
        store.reset();
        store = PrefsStore::Open(file);
        EXPECT_EQ(store->GetInt("Money"), 10);
        EXPECT_TRUE(fs::exists(moved[0]));
    }
}

// Runs `body` in a child process whose files may not grow past `maxBytes` (as on a full disk;
// unlike a read-only file this stops root too) and returns its exit code.
int InChildWithFileLimit(rlim_t maxBytes, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // Going past the limit raises SIGXFSZ, which would kill the child by default. Ignored, it
        // turns into a failed write, which is the error the store has to handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{maxBytes, maxBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        // The body's own objects, such as its store, are destroyed when it returns. _exit then
        // keeps the child from running the exit handlers it inherited from the test runner.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A death by signal is mapped above 128, for example 137 for signal 9, so it cannot be taken
    // for the small codes the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Makes no commit of its own: the store is destroyed on return, and that saves the value and
// closes the file before the caller goes on.
void SaveMoney(const fs::path& file, int money) {
    auto store = PrefsStore::Open(file);
    store->SetInt("Money", money);
}

TEST_F(PrefsRecovery, a_file_that_cannot_be_read_is_left_where_it_is_and_the_player_is_told) {
    // A folder in the file's place: SQLite cannot even open it, which says nothing of a save.
    fs::create_directory(file());
    fs::path kept = file() / "keep.txt";
    // A file inside the folder shows that its content survives, not just the folder itself.
    WriteBytes(kept, "mine");
    auto store = PrefsStore::Open(file());
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
    EXPECT_EQ(ReadBytes(kept), "mine");
    EXPECT_TRUE(store->file().empty()) << "the session runs in memory";
    EXPECT_NE(store->saveProblem(), "");
    EXPECT_EQ(log_.Count(LogLevel::Error, {file().string(), "left where it is"}), 1)
        << "one line, after the retries";
}

TEST_F(PrefsRecovery, a_full_disk_at_start_moves_nothing_and_the_save_is_whole_afterwards) {
    SaveMoney(file(), 500);
    // Taken while no store is open, so the bytes can be compared once the child is done.
    const std::string before = ReadBytes(file());
    // Opening a WAL store must make its -shm file, which a full disk refuses.
    const int code = InChildWithFileLimit(0, [&] {
        auto store = PrefsStore::Open(file());
        if (!store->file().empty() || store->saveProblem().empty())
            return 3;
        // Goes to the in-memory session only; the byte comparison in the parent would show it if
        // it reached the file.
        store->SetInt("Money", 1);
        return 0;
    });
    EXPECT_EQ(code, 0) << "3: the store did not say that it cannot save";
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
    EXPECT_EQ(ReadBytes(file()), before);
    auto store = PrefsStore::Open(file());
    EXPECT_EQ(store->GetInt("Money"), 500);
    EXPECT_EQ(store->saveProblem(), "");
}

TEST_F(PrefsRecovery, a_disk_that_fills_during_play_is_told_and_saving_resumes_when_it_empties) {
    SaveMoney(file(), 1);
    // The child fills its own limit with one big frame, then frees it by writing small ones.
    const int code = InChildWithFileLimit(64 * 1024, [&] {
        auto store = PrefsStore::Open(file());
        // 2000 texts of 100 bytes make 200,000 bytes, well past the limit of 65,536, so the commit
        // has to fail.
        for (int i = 0; i < 2000; ++i)
            store->SetString("Shelf " + std::to_string(i), std::string(100, 'x'));
        store->CommitFrame();
        // A failed commit must keep its writes pending and set the message for the player; either
        // one missing gives code 3.
        if (!store->HasPendingWrites() || store->saveProblem().empty())
            return 3;
        store->SetInt("Money", 2);
        // Reads come from memory, so the new value must be visible even though the frame before it
        // could not be saved.
        return store->GetInt("Money") == 2 ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
    auto store = PrefsStore::Open(file());
    EXPECT_EQ(store->GetInt("Money"), 1) << "what was saved before the disk filled is there";
}

TEST_F(PrefsRecovery, a_store_of_another_shape_is_kept_aside_exactly_as_it_was_found) {
    {
        // A rollback-journal file: switching it to WAL would change its header.
        SqliteHandle db = SqliteOpen(file());
        SqliteExec(db.get(),
                   "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', 1)",
                   "test setup");
    }
    // Read after the setup connection has closed and before the store opens, so any change made by
    // opening would show.
    const std::string before = ReadBytes(file());
    auto store = PrefsStore::Open(file());
    std::vector<fs::path> moved = MovedAside(dir_.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), before);
    // The log line has to name the columns that were found, so the reason for the move can be read
    // from it.
    EXPECT_EQ(log_.Count(LogLevel::Error, {"(name, data)"}), 1);
}

TEST_F(PrefsRecovery, a_failed_integrity_check_is_one_log_line) {
    {
        // The rows carry at least 26,000 bytes of text, so the file is sure to reach past offset
        // 20,483, where the bytes are changed.
        auto store = PrefsStore::Open(file());
        for (int i = 0; i < 2000; ++i)
            store->SetString("Shelf " + std::to_string(i), "Crisps");
    }
    // A wrong free-block pointer in a page's header: the file opens, and only the check finds it.
    WriteBytes(file(), std::string("\x00\x01", 2), 5 * 4096 + 3);
    auto store = PrefsStore::Open(file());
    ASSERT_EQ(log_.Count(LogLevel::Error, {"integrity check failed"}), 1);
    // An integrity check can report many problems, one per row; none may bring a line break into
    // the log.
    for (const std::string& line : log_.At(LogLevel::Error))
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

TEST_F(PrefsRecovery, rows_that_do_not_fit_their_type_are_skipped_by_name_and_kept_in_the_file) {
    // The returned store is destroyed at the end of this statement, which leaves an empty file
    // with the right table.
    PrefsStore::Open(file());
    {
        SqliteHandle db = SqliteOpen(file());
        // The second column is the type code, 0 for int, 1 for float and 2 for text. 4294967296 is
        // 2 to the power 32, which cut to 32 bits would pass as 0, and 1e300 is far above the
        // largest float, about 3.4e38.
        SqliteExec(db.get(),
                   "INSERT INTO prefs VALUES ('Good', 0, 5), ('Unknown Type', 7, 1),"
                   "('Int As Text', 0, 'x'), ('Int Too Big', 0, 4294967296),"
                   "('Text As Int', 2, 5), ('Float As Blob', 1, x'00'),"
                   "('Float Too Big', 1, 1e300), ('Type As Text', 'int', 1),"
                   "('Float As Int', 1, 3)",
                   "test setup");
    }
    auto store = PrefsStore::Open(file());
    EXPECT_EQ(store->GetInt("Good"), 5);
    // A whole number in a float row is accepted and converted; it is the one mismatch in storage
    // class that is no error.
    EXPECT_EQ(store->GetFloat("Float As Int"), 3.0f);
    for (const char* key : {"Unknown Type", "Int As Text", "Int Too Big", "Text As Int",
                            "Float As Blob", "Float Too Big", "Type As Text"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->HasKey(key));
        EXPECT_EQ(log_.Count(LogLevel::Warning, {"\"" + std::string(key) + "\""}), 1);
    }
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
    store.reset();
    // Two rows were read and seven skipped, and all nine remain: closing the store must not remove
    // what it could not read.
    EXPECT_EQ(RowCount(file()), 9);
}

TEST_F(PrefsRecovery, a_locked_file_keeps_values_logs_once_and_saves_when_the_lock_goes) {
    auto store = PrefsStore::Open(file());
    SqliteHandle other = SqliteOpen(file());
    // Taken after the store has opened, so only its writes are blocked from here on.
    SqliteExec(other.get(), "BEGIN EXCLUSIVE", "test lock");

    store->SetInt("Money", 100);
    store->CommitFrame();
    store->SetInt("Level", 2);
    store->CommitFrame();
    // The third failed attempt in a row, after two commits, yet the log may hold only one error
    // for the file.
    store->Save();
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("Money"), 100);
    EXPECT_EQ(log_.Count(LogLevel::Error, {file().string()}), 1);

    SqliteExec(other.get(), "ROLLBACK", "test unlock");
    // No value was set since the lock went, so this shows that a commit retries the writes left
    // over from earlier frames.
    store->CommitFrame();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(log_.Count(LogLevel::Info, {file().string(), "again"}), 1);

    store = Reopen(store);
    EXPECT_EQ(store->GetInt("Money"), 100);
    EXPECT_EQ(store->GetInt("Level"), 2);
}

TEST_F(PrefsRecovery, closing_waits_for_a_short_lock_instead_of_losing_the_last_writes) {
    auto store = PrefsStore::Open(file());
    SqliteHandle other = SqliteOpen(file());
    SqliteExec(other.get(), "BEGIN EXCLUSIVE", "test lock");
    // Never committed by a frame, so saving it is left to the destructor.
    store->SetInt("Last Sale", 7);
    // The lock has to be released from another thread because reset below blocks this one while it
    // waits.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SqliteExec(other.get(), "COMMIT", "test unlock");
    });
    store.reset();
    // Joined before the file is opened again, so the lock is certainly gone and its connection is
    // no longer in use by the thread.
    release.join();
    store = PrefsStore::Open(file());
    EXPECT_EQ(store->GetInt("Last Sale"), 7);
}

TEST_F(PrefsRecovery, a_file_another_program_holds_at_start_is_left_alone) {
    {
        // A rollback-journal file, where an exclusive lock keeps readers out.
        SqliteHandle db = SqliteOpen(file());
        // The same table layout the store itself reads, so the lock is the only reason it cannot
        // be used; the last check reads its 500 back.
        SqliteExec(db.get(),
                   "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                   "value) WITHOUT ROWID; INSERT INTO prefs VALUES ('Money', 0, 500)",
                   "test setup");
    }
    SqliteHandle other = SqliteOpen(file());
    SqliteExec(other.get(), "BEGIN EXCLUSIVE", "test lock");

    auto store = PrefsStore::Open(file());
    EXPECT_TRUE(store->file().empty()) << "the session runs in memory";
    EXPECT_TRUE(MovedAside(dir_.path()).empty());
    EXPECT_EQ(log_.Count(LogLevel::Error, {file().string()}), 1);

    SqliteExec(other.get(), "ROLLBACK", "test unlock");
    // The lock is gone, but this session never read the file, so it must not write to it either:
    // the reopened store still has 500, not 1.
    store->SetInt("Money", 1);
    store = Reopen(store);
    EXPECT_EQ(store->GetInt("Money"), 500);
}

// --- observer, facade, folder -------------------------------------------------------------------

TEST(PrefsObserver, sees_every_write_with_its_type_and_value) {
    auto store = PrefsStore::InMemory();
    std::vector<std::tuple<std::string, PrefType, PrefValue>> seen;
    store->SetWriteObserver([&](std::string_view key, PrefType type, const PrefValue& value) {
        // The key arrives as a view, so it is copied into a string that can outlive the call.
        seen.emplace_back(std::string(key), type, value);
    });
    store->SetInt("Money", 5);
    store->SetFloat("Fuel Price", 1.5f);
    store->SetString("Station Name", "Rosa's");
    // The same value again. It is no change for the file, but the observer must still be called,
    // so four entries are expected.
    store->SetInt("Money", 5);
    const std::vector<std::tuple<std::string, PrefType, PrefValue>> expected = {
        {"Money", PrefType::Int, 5},
        {"Fuel Price", PrefType::Float, 1.5f},
        {"Station Name", PrefType::Text, std::string("Rosa's")},
        {"Money", PrefType::Int, 5},
    };
    EXPECT_EQ(seen, expected);
}

TEST(PrefsFacade, forwards_to_the_current_store_and_falls_back_to_memory) {
    // Without a current store the facade uses an in-memory one, which keeps its values between
    // calls.
    Prefs::SetCurrent(nullptr);
    Prefs::SetInt("Facade Fallback", 1);
    EXPECT_EQ(Prefs::GetInt("Facade Fallback"), 1);

    auto store = PrefsStore::InMemory();
    Prefs::SetCurrent(store.get());
    EXPECT_EQ(Prefs::Current(), store.get());
    // The fallback is not consulted while a store is current, so keys do not leak from one to the
    // other.
    EXPECT_FALSE(Prefs::HasKey("Facade Fallback"));
    Prefs::SetString("Facade Name", "Rosa's");
    Prefs::SetFloat("Facade Price", 2.25f);
    EXPECT_EQ(store->GetString("Facade Name"), "Rosa's");
    EXPECT_EQ(Prefs::GetFloat("Facade Price"), 2.25f);

    store.reset();  // a destroyed store stops being current
    // The value set at the start is still there, so the same fallback comes back and not a new
    // one.
    EXPECT_EQ(Prefs::GetInt("Facade Fallback"), 1);
    EXPECT_FALSE(Prefs::HasKey("Facade Name"));
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because a later setenv or unsetenv may invalidate the pointer
            // from getenv.
            old_ = old;
        }
        Apply(value);
    }
    // An empty old_ means the variable was not set before, so it is unset again and not left as an
    // empty string.
    ~ScopedEnv() { Apply(old_); }

  private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            // An empty string sets the variable to nothing, which differs from unsetting it; the
            // folder test needs both cases. The last argument lets an existing value be replaced.
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object, as a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefsDataDir, follows_xdg_data_home_and_falls_back_to_the_home_folder) {
    const fs::path home = fs::temp_directory_path() / "roadstop-home";
    const fs::path xdg = fs::temp_directory_path() / "roadstop-xdg";
    const fs::path fromHome = home / ".local" / "share" / "roadstop";
    struct Case {
        const char* what;
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {"set", xdg.string(), xdg / "roadstop"},
        {"unset", std::nullopt, fromHome},
        {"empty", std::string(), fromHome},
        {"relative, so ignored", std::string("relative/data"), fromHome},
    };
    ScopedEnv homeEnv("HOME", home.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undone at the end of each round, while HOME stays replaced for the whole loop, so no
        // case sees the real user's folders.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DefaultDataDir(), c.expected);
    }
}

TEST_F(PrefsFileTest, opening_creates_missing_folders) {
    const fs::path nested = dir_.path() / "a" / "b" / kPrefsFileName;
    auto store = PrefsStore::Open(nested);
    // A store that had fallen back to memory would report an empty path here.
    EXPECT_EQ(store->file(), nested);
    store->SetInt("Money", 3);
    store.reset();
    store = PrefsStore::Open(nested);
    EXPECT_EQ(store->GetInt("Money"), 3);
}

}  // namespace
}  // namespace rs

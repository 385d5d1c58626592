/*
 * Keeps the key-value store in one SQLite table: opening turns its rows into typed values, and
 * later writes turn typed values back into rows. Open runs the helpers in a fixed order: the two
 * checks read the file before the journal mode or the table is touched, then each row is decoded
 * and passed to the caller's sink. A row that does not decode is only logged, while a failed check
 * throws and ends the opening. After that the object holds the connection and one prepared upsert,
 * which each write reuses.
 */
#include "platform/prefs_table.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "platform/log.h"

namespace rs {
namespace {

// Opening may wait for a moment for another program to finish with the file; frames never wait.
constexpr int kOpenWaitMs = 1000;

const char* StorageClassName(int storageClass) {
    switch (storageClass) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "a NULL";
    }
}

// Decodes a (key, type, value) row; when the value does not fit its type, says what is wrong.
std::optional<PrefValue> DecodeValue(const SqliteStatement& row, std::string& problem) {
    // The type column can hold something other than an integer despite its declaration: SQLite
    // column types are only a preference, and CheckShape compares column names, not types.
    if (row.ColumnType(1) != SQLITE_INTEGER) {
        problem =
            std::string("the type column holds ") + StorageClassName(row.ColumnType(1)) + " value";
        return std::nullopt;
    }
    const int64_t type = row.ColumnInt(1);
    const int stored = row.ColumnType(2);
    // Fills `problem` and returns the empty result, so a case can return it directly. A text
    // stored under type 0 gives "type 0 (int) holds a text value".
    auto mismatch = [&](PrefType expected) {
        problem = "type " + std::to_string(type) + " (" + PrefTypeName(expected) + ") holds " +
                  StorageClassName(stored) + " value";
        return std::nullopt;
    };
    switch (type) {
        case static_cast<int64_t>(PrefType::Int): {
            if (stored != SQLITE_INTEGER) {
                return mismatch(PrefType::Int);
            }
            const int64_t value = row.ColumnInt(2);
            // Compared while still 64 bits wide, as narrowing first would hide the overflow:
            // 2147483648 is refused here instead of turning into a negative int.
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                problem = "the int " + std::to_string(value) + " is outside the 32-bit range";
                return std::nullopt;
            }
            return PrefValue(std::in_place_type<int32_t>, static_cast<int32_t>(value));
        }
        case static_cast<int64_t>(PrefType::Float): {
            if (stored == SQLITE_NULL) {
                return PrefValue(std::numeric_limits<float>::quiet_NaN());
            }
            if (stored == SQLITE_INTEGER) {
                return PrefValue(static_cast<float>(row.ColumnInt(2)));
            }
            if (stored != SQLITE_FLOAT) {
                return mismatch(PrefType::Float);
            }
            const double value = row.ColumnDouble(2);
            // Infinities pass this test and convert unchanged. A finite value beyond the float
            // range, such as 1e39, is refused because converting it to float is undefined in C++.
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                problem = "the float " + std::to_string(value) + " is outside the 32-bit range";
                return std::nullopt;
            }
            return PrefValue(static_cast<float>(value));
        }
        case static_cast<int64_t>(PrefType::Text):
            if (stored != SQLITE_TEXT) {
                return mismatch(PrefType::Text);
            }
            return PrefValue(std::string(row.ColumnText(2)));
        default:
            problem = "unknown type " + std::to_string(type);
            return std::nullopt;
    }
}

// The SQLite option is a negative one ("no checkpoint on close"), so enabling the checkpoint
// passes 0 and disabling it passes 1.
void SetCheckpointOnClose(sqlite3* db, bool enabled) {
    SqliteCheck(db,
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr),
                "configuring the close");
}

// PRAGMA quick_check answers "ok", or one row per problem found.
void CheckIntegrity(sqlite3* db) {
    SqliteStatement check(db, "PRAGMA quick_check");
    auto use = check.Use();
    std::string problems;
    int count = 0;
    while (check.Step()) {
        std::string line(check.ColumnText(0));
        if (line == "ok") {
            continue;
        }
        // Every problem is counted but only the first three are quoted: five problems give three
        // texts and "; and 2 more".
        if (++count <= 3) {
            // One answer can span lines ("*** in database main ***\nPage 3: ..."); the log
            // keeps one line per message.
            std::replace(line.begin(), line.end(), '\n', ' ');
            problems += problems.empty() ? "" : "; ";
            problems += line;
        }
    }
    if (count > 0) {
        if (count > 3) {
            problems += "; and " + std::to_string(count - 3) + " more";
        }
        throw SqliteError(SQLITE_CORRUPT, "integrity check failed: " + problems);
    }
}

// A prefs table of other columns belongs to another program or another version of the save; it
// is found out before anything (the journal mode included) is written to the file.
void CheckShape(sqlite3* db) {
    // A file with no prefs table yields no rows here, so `found` stays empty and the check passes;
    // that is how a new file gets through. Order counts as well as names: "type, key, value" is
    // refused.
    SqliteStatement columns(db, "SELECT name FROM pragma_table_info('prefs')");
    auto use = columns.Use();
    std::string found;
    while (columns.Step()) {
        found += found.empty() ? "" : ", ";
        found += columns.ColumnText(0);
    }
    if (!found.empty() && found != "key, type, value") {
        throw SqliteError(SQLITE_NOTADB, "its prefs table has the columns (" + found +
                                             "), not (key, type, value)");
    }
}

void UseWriteAheadLog(sqlite3* db, const std::filesystem::path& file) {
    SqliteStatement mode(db, "PRAGMA journal_mode=WAL");
    auto use = mode.Use();
    // SQLite answers with the mode now in force and does not raise an error when it has to keep
    // the old one, so the answer must be read to notice.
    if (mode.Step() && mode.ColumnText(0) != "wal") {
        Log::Warning("Prefs: " + file.string() + " cannot use WAL journal mode (it stays in " +
                     std::string(mode.ColumnText(0)) + " mode); commits will be slower.");
    }
    SqliteExec(db, "PRAGMA synchronous=NORMAL", "setting synchronous mode");
}

void LoadRows(sqlite3* db, const std::filesystem::path& file, const PrefsTable::RowSink& sink) {
    SqliteStatement rows(db, "SELECT key, type, value FROM prefs");
    auto use = rows.Use();
    std::string problem;
    while (rows.Step()) {
        std::string_view key = rows.ColumnText(0);
        // `problem` is reused from row to row. Each path in DecodeValue that returns nothing sets
        // it first, so the warning cannot show an earlier row's reason.
        if (std::optional<PrefValue> value = DecodeValue(rows, problem)) {
            sink(key, std::move(*value));
        } else {
            Log::Warning("Prefs: skipped the saved value of \"" + std::string(key) + "\" in " +
                         file.string() + ": " + problem + ".");
        }
    }
}

}  // namespace

// The upsert is prepared here, so the prefs table must already exist. It also needs `db_`
// initialised first, which follows from the declaration order of the members; the reverse order of
// destruction drops the statement before the connection.
PrefsTable::PrefsTable(SqliteHandle db)
    : db_(std::move(db)),
      upsert_(db_.get(),
              "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") {}

std::unique_ptr<PrefsTable> PrefsTable::Open(const std::filesystem::path& file,
                                             const RowSink& sink) {
    SqliteHandle db = SqliteOpen(file);
    sqlite3_busy_timeout(db.get(), kOpenWaitMs);
    // Until the file has proved good, closing must not fold its log into it or delete the log:
    // a broken store is moved aside exactly as it was found.
    SetCheckpointOnClose(db.get(), false);
    CheckIntegrity(db.get());
    CheckShape(db.get());
    UseWriteAheadLog(db.get(), file);
    SqliteExec(db.get(),
               "CREATE TABLE IF NOT EXISTS prefs "
               "(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
               "creating the prefs table");
    // Rows reach the sink one at a time, so if a later step throws, the caller may already hold
    // some of them. The checkpoint on close is still off here, so a read error also leaves the log
    // as it was.
    LoadRows(db.get(), file, sink);
    SetCheckpointOnClose(db.get(), true);
    std::unique_ptr<PrefsTable> table(new PrefsTable(std::move(db)));
    table->SetBusyTimeout(0);
    return table;
}

void PrefsTable::Upsert(std::string_view key, const PrefValue& value) {
    auto use = upsert_.Use();
    upsert_.BindText(1, key);
    // The variant index is the stored type number, so reordering the alternatives of PrefValue
    // would change the meaning of saved files. An int 7 is written as type 0, value 7.
    upsert_.BindInt(2, static_cast<int64_t>(value.index()));
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        upsert_.BindInt(3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // A NaN becomes NULL here, which reads back as NaN.
        upsert_.BindDouble(3, static_cast<double>(*f));
    } else {
        upsert_.BindText(3, std::get<std::string>(value));
    }
    upsert_.Step();
}

void PrefsTable::Checkpoint() {
    SqliteCheck(
        db_.get(),
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr),
        "checkpointing");
}

// With 0, SQLite does not wait at all: a statement that meets another connection's lock fails at
// once as busy.
void PrefsTable::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_.get(), milliseconds);
}

}  // namespace rs

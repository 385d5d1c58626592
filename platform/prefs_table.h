#pragma once
// The store's SQLite file. One table, one row per key:
//
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID
//
//   type 0  int    value is an INTEGER in the 32-bit signed range
//   type 1  float  value is a REAL (an INTEGER is accepted); NULL means NaN, as SQLite stores a NaN
//                  as NULL; the infinities are REALs
//   type 2  text   value is TEXT (UTF-8, may hold any bytes)
//
// The file runs in WAL journal mode with synchronous=NORMAL: a commit survives the game being
// killed at any moment; a power cut can lose the last frames' commits but never damages the file.
// A row with an unknown type, or a value that does not fit its type, is skipped with a warning
// and left in the file untouched until the game writes that key again.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/prefs.h"
#include "platform/sqlite.h"

namespace rs {

class PrefsTable {
  public:
    using RowSink = std::function<void(std::string_view key, PrefValue value)>;

    // Opens the file, checks it (PRAGMA quick_check and the prefs table's columns), switches it to
    // WAL, creates the table if it is missing and hands every readable row to `sink`. Nothing is
    // written to the file before both checks pass. Throws SqliteError when the file is unusable:
    // IsDamage() means the file is broken (or of another shape); IsBusy() that another program
    // holds it; anything else is a fault of the disk or the permissions, not of the file.
    static std::unique_ptr<PrefsTable> Open(const std::filesystem::path& file, const RowSink& sink);

    // A write transaction; rows written with Upsert land when it commits.
    SqliteTransaction BeginWrite() { return SqliteTransaction(db_.get()); }
    void Upsert(std::string_view key, const PrefValue& value);

    // Copies the write-ahead log into the main file and truncates it.
    void Checkpoint();

    // How long a write waits for another connection's lock. Frames never wait; closing does.
    void SetBusyTimeout(int milliseconds);

  private:
    explicit PrefsTable(SqliteHandle db);

    SqliteHandle db_;
    SqliteStatement upsert_;
};

}  // namespace rs

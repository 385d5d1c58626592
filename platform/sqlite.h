#pragma once
// A thin RAII layer over the SQLite C API: a connection that closes itself, prepared statements
// that reset after each use, and a write transaction that rolls back unless it is committed.
// Failures are thrown as SqliteError carrying SQLite's result code, so callers can tell "someone
// else holds the lock" from "this file is broken".

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rs {

class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string& message);

    // The primary result code (SQLITE_BUSY, SQLITE_NOTADB, SQLITE_CORRUPT, ...).
    int code() const noexcept { return code_; }
    // Another connection holds a lock; trying again later may succeed.
    bool IsBusy() const noexcept { return code_ == SQLITE_BUSY || code_ == SQLITE_LOCKED; }
    // SQLite read the file and found it damaged or not a database. Any other failure (a full
    // disk, a read error, no permission) says nothing about the file itself.
    bool IsDamage() const noexcept { return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB; }

  private:
    int code_;
};

struct SqliteCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Opens (and creates, if missing) a database file for reading and writing. Throws SqliteError.
SqliteHandle SqliteOpen(const std::filesystem::path& file);

// Runs SQL that returns no rows. `what` says what the statement is for in the error message.
void SqliteExec(sqlite3* db, const char* sql, std::string_view what);

// Throws SqliteError built from the connection's last error when `rc` is not SQLITE_OK.
void SqliteCheck(sqlite3* db, int rc, std::string_view what);

// A prepared statement, owned; the connection must outlive it.
class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, std::string_view sql);

    // Resets the statement and clears its bindings when the scope ends, so a statement reused every
    // frame never keeps a read lock or a stale value, even when a step throws.
    class [[nodiscard]] ResetGuard {
      public:
        explicit ResetGuard(sqlite3_stmt* stmt) : stmt_(stmt) {}
        ~ResetGuard();
        ResetGuard(const ResetGuard&) = delete;
        ResetGuard& operator=(const ResetGuard&) = delete;

      private:
        sqlite3_stmt* stmt_;
    };
    ResetGuard Use() { return ResetGuard(stmt_.get()); }

    // Parameters are numbered from 1.
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view value);

    // True while a row is ready; false once the statement is done. Throws on failure.
    bool Step();

    // Columns are numbered from 0 and valid until the next Step or reset.
    int ColumnType(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
    };
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
    std::string what_;
};

// BEGIN IMMEDIATE on construction, so a writer that cannot get the lock fails here, before any row
// is touched. Rolled back on destruction unless Commit succeeded.
class SqliteTransaction {
  public:
    explicit SqliteTransaction(sqlite3* db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

  private:
    sqlite3* db_;
    bool committed_ = false;
};

}  // namespace rs

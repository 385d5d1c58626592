/*
 * Turns SQLite result codes into exceptions and ties connections, statements and transactions to
 * scopes. SqliteCheck throws on anything but SQLITE_OK, so Step sorts out the row and done codes
 * before calling it. A statement is used by taking a guard from Use(), binding, then stepping and
 * reading columns; the end of the guard readies it for the next round.
 */
#include "platform/sqlite.h"

namespace rs {

// The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 517 & 0xff = 5, which is
// SQLITE_BUSY, so IsBusy() recognises it.
SqliteError::SqliteError(int code, const std::string& message)
    : std::runtime_error(message), code_(code & 0xff) {}

void SqliteCheck(sqlite3* db, int rc, std::string_view what) {
    if (rc == SQLITE_OK) {
        return;
    }
    std::string message(what);
    message += ": ";
    message += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw SqliteError(rc, message);
}

SqliteHandle SqliteOpen(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite hands out a handle even when opening fails; owning it at once closes it on the throw.
    SqliteHandle db(raw);
    SqliteCheck(db.get(), rc, "opening the file");
    return db;
}

void SqliteExec(sqlite3* db, const char* sql, std::string_view what) {
    SqliteCheck(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), what);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db), what_(sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    stmt_.reset(raw);
    SqliteCheck(db, rc, what_);
}

// sqlite3_reset keeps the bindings, so they are cleared separately. Its result repeats the error
// of a failed step, which Step has already thrown.
SqliteStatement::ResetGuard::~ResetGuard() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void SqliteStatement::BindInt(int index, int64_t value) {
    SqliteCheck(db_, sqlite3_bind_int64(stmt_.get(), index, value), what_);
}

void SqliteStatement::BindDouble(int index, double value) {
    SqliteCheck(db_, sqlite3_bind_double(stmt_.get(), index, value), what_);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so `value` need not outlive the call.
void SqliteStatement::BindText(int index, std::string_view value) {
    SqliteCheck(db_,
                sqlite3_bind_text(stmt_.get(), index, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT),
                what_);
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    SqliteCheck(db_, rc, what_);
    return false;
}

int SqliteStatement::ColumnType(int column) const {
    return sqlite3_column_type(stmt_.get(), column);
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_.get(), column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_.get(), column);
}

std::string_view SqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_.get(), column);
    // SQL NULL reads as an empty view; ColumnType, asked before the text is read, tells it from
    // empty text.
    if (!text) {
        return {};
    }
    // Ask for the length after the text, as SQLite may convert the value to produce it.
    int bytes = sqlite3_column_bytes(stmt_.get(), column);
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(bytes)};
}

SqliteTransaction::SqliteTransaction(sqlite3* db) : db_(db) {
    SqliteExec(db_, "BEGIN IMMEDIATE", "starting a write");
}

SqliteTransaction::~SqliteTransaction() {
    // A failed COMMIT can leave the transaction open; a successful one has already ended it.
    if (!committed_ && !sqlite3_get_autocommit(db_)) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqliteTransaction::Commit() {
    SqliteExec(db_, "COMMIT", "committing");
    // Reached only if COMMIT succeeded; otherwise the throw leaves the flag false for the
    // destructor.
    committed_ = true;
}

}  // namespace rs

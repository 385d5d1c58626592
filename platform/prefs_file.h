#pragma once
// Where the store's file lives (DefaultDataDir, declared in prefs.h, is defined next to this), and
// what happens to one that cannot be used.

#include <filesystem>

namespace rs {

// Moves a broken store out of the way without deleting anything: `file` becomes
// `file.broken-YYYYMMDD-HHMMSS` (local time, with -2, -3, ... if that name is taken) and its -wal,
// -shm and -journal companions follow under the new name. Moving the log with the file keeps the
// old store readable for a rescue and keeps a stale log from being replayed into the new store.
// Returns the new path. Throws std::filesystem::filesystem_error when a rename fails.
std::filesystem::path MoveStoreAside(const std::filesystem::path& file);

}  // namespace rs

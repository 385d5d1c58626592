// The saved-entry reader: a sound store file whose rows hold any type and any value. Each row is
// read or skipped with a warning, never taken for damage, and the same rows are read at the next
// start; a saved object's fields read from those rows (SavedEntry) change none of them.
//
// Input, row after row: a type byte (as a signed number), a value kind (integer, real, text,
// blob, null), the value's length and bytes, the key's length and bytes.
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/prefs.h"
#include "platform/sqlite.h"
#include "store/saved_entry.h"

namespace {

namespace fs = std::filesystem;

struct Reader {
    const uint8_t* at;
    const uint8_t* end;
    bool More() const { return at < end; }
    uint8_t Byte() { return at < end ? *at++ : 0; }
    std::string_view Bytes() {
        const size_t wanted = Byte();
        const size_t length = std::min<size_t>(wanted, static_cast<size_t>(end - at));
        std::string_view bytes(reinterpret_cast<const char*>(at), length);
        at += length;
        return bytes;
    }
};

void InsertRows(const fs::path& file, Reader in) {
    rs::SqliteHandle db = rs::SqliteOpen(file);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db.get(), "INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", -1, &insert,
                       nullptr);
    while (in.More()) {
        const int type = static_cast<int8_t>(in.Byte());
        const int kind = in.Byte() % 5;
        const std::string_view value = in.Bytes();
        const std::string_view key = in.Bytes();
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, type);
        int64_t integer = 0;
        double real = 0;
        std::memcpy(&integer, value.data(), std::min(value.size(), sizeof integer));
        std::memcpy(&real, value.data(), std::min(value.size(), sizeof real));
        switch (kind) {
            case 0:
                sqlite3_bind_int64(insert, 3, integer);
                break;
            case 1:
                sqlite3_bind_double(insert, 3, real);
                break;
            case 2:
                sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            case 3:
                sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, 3);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

bool SameValue(const rs::PrefValue& a, const rs::PrefValue& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb && std::isnan(*fa) && std::isnan(*fb))
        return true;
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rs;
    fuzz::QuietLog();
    static const fs::path folder = fuzz::ScratchFolder("saved-entry");
    fs::remove_all(folder / kPrefsFileName);
    fs::remove_all(folder / (std::string(kPrefsFileName) + "-wal"));
    fs::remove_all(folder / (std::string(kPrefsFileName) + "-shm"));
    const fs::path file = folder / kPrefsFileName;
    PrefsStore::Open(file);
    InsertRows(file, Reader{data, data + size});

    std::vector<std::pair<std::string, PrefValue>> first;
    {
        std::unique_ptr<PrefsStore> store = PrefsStore::Open(file);
        if (store->file().empty() || !store->saveProblem().empty())
            fuzz::Broken("a sound file was not used: " + store->saveProblem());
        first = store->Entries();
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find("broken") != std::string::npos)
            fuzz::Broken("a sound file with odd rows was moved aside");
    }
    std::unique_ptr<PrefsStore> again = PrefsStore::Open(file);
    Prefs::SetCurrent(again.get());
    for (const auto& [key, value] : first) {
        // Every split of the key into a prefix and a field, as the store's objects name theirs.
        for (size_t cut = 0; cut <= key.size(); cut += std::max<size_t>(1, key.size() / 4)) {
            SavedEntry entry(key.substr(0, cut), "fuzzed entry");
            const std::string field = key.substr(cut);
            entry.Int(field);
            entry.Float(field);
            entry.Text(field);
            entry.Has(field);
            if (!entry.ok() && entry.problem().empty())
                fuzz::Broken("an unusable entry with no reason");
        }
    }
    Prefs::SetCurrent(nullptr);
    const auto second = again->Entries();
    if (first.size() != second.size())
        fuzz::Broken("the next start read other rows");
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i].first != second[i].first || !SameValue(first[i].second, second[i].second))
            fuzz::Broken("the next start read \"" + first[i].first + "\" otherwise");
    }
    return 0;
}

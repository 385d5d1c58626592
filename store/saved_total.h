#pragma once
// How many saved entries of one kind the loader reads back: the furniture
// ("TotalContainers", entries "C0", "C1"…) or the delivery boxes
// ("TotalBoxes", "Box0"…).
//
// The stored total is trusted only as far as the save bears it out. A total
// that is no whole number is read as well as it can be, so nothing saved is
// dropped: a float with a whole value is the count; any other float, a text or
// a negative number counts the entries the save holds. A total past the last
// entry the save holds stops there, so a huge count never walks millions of
// absent entries. Each case logs one warning naming the key.

#include <span>
#include <string_view>

namespace rs {

struct SavedKind {
    std::string_view totalKey;                 // "TotalBoxes"
    std::string_view prefix;                   // "Box": entry i is prefix + i
    std::span<const std::string_view> fields;  // what follows an entry's prefix
    std::string_view what;                     // "saved delivery boxes", for the warning
};

int ReadSavedTotal(const SavedKind& kind);

// One past the highest index whose entry has any of its keys in the save; 0 for none.
int SavedEntriesHeld(const SavedKind& kind);

}  // namespace rs

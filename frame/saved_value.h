#pragma once
// The game's reads of the key-value store. A save can hold anything: a value
// from an older game, one typed by hand, one at the end of a whole number's
// range. Each read gives a value the game can work with, in the key's range
// (frame/pref_keys.h), and never rewrites the stored row: the file keeps what
// it holds until the game itself changes that key.
//
// A number stored as the other kind of number, or as a text that reads wholly
// as a number, is taken at its value (rounded for a whole number); any other
// text, or NaN, reads as the key's absent value. A value outside the range is
// taken at the nearer end of it. Each case logs one warning naming the key and
// what it holds, once until the key is written again.

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/pref_keys.h"

namespace rs {

class PrefsStore;

// Within the key's own range; a key with none takes any whole number.
int SavedInt(std::string_view key);
// Within a range the caller knows, for keys whose range depends on the data
// (the stage a store has grown to, a licence's purchase flag).
int SavedInt(std::string_view key, SavedRange range);
// A finite number within the key's range; a key with none takes any finite number.
float SavedFloat(std::string_view key);
// Within a range the caller knows (a setting's slider).
float SavedFloat(std::string_view key, SavedRange range);
// The text, or `absent` when the key is missing or holds a number.
std::string SavedText(std::string_view key, std::string_view absent = "");

// A key that a behaviour reads every frame (a gauge, a sign, the store's cash): read as SavedInt
// or SavedFloat reads it, with its range and its warnings, but searched for again only after
// something was written to the store, so the many frames without a write cost no search by name.
template <class Number>
class SavedNumberWatch {
  public:
    // Within the key's own range.
    explicit SavedNumberWatch(std::string key);
    SavedNumberWatch(std::string key, SavedRange range);

    Number read();
    const std::string& key() const { return key_; }

  private:
    std::string key_;
    SavedRange range_;
    Number value_ = 0;
    const PrefsStore* readFrom_ = nullptr;
    uint64_t readAt_ = 0;
};
using SavedIntWatch = SavedNumberWatch<int>;
using SavedFloatWatch = SavedNumberWatch<float>;

// Adds to a whole-number entry, stopping at the ends of its range instead of
// wrapping round: a saved count at the limit stays at the limit.
void AddToSavedInt(std::string_view key, int amount);

}  // namespace rs

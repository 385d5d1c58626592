#pragma once
// Reads and checks the store's sections file: the stages the store grows
// through, in order, entry 0 being the shop a new game starts with. A broken
// file is refused with a std::runtime_error naming the file, the entry and
// the problem, e.g.
//   sections.json: section 2 "Back Hall": field "price" must be a whole number, not text
//
// Besides the shape of every field, the file must keep these promises:
// - entry 0 is free, needs nothing and adds no floor;
// - each later stage needs the one before it (requriedSectionLevel = its
//   index - 1), so stages are bought in order and the store never shrinks
//   back around furniture standing on a later stage's floor;
// - each stage reaches further west than the one before, and no further
//   than the land the station keeps clear (kMostWestwardGrowth);
// - titles are unique, are not keys the game already stores and are not
//   licence titles (a title is the key of the section's purchase flag).

#include <string>
#include <string_view>
#include <vector>

namespace rs {

inline constexpr std::string_view kSectionsFile = "sections.json";

// Metres the store may grow west of the starting shop: the land beyond is
// wooded.
inline constexpr float kMostWestwardGrowth = 14;

struct SectionEntry {
    std::string title;
    int price = 0;
    int requriedShopLevel = 0;
    int requriedSectionLevel = 0;
    // How far the stage's west wall stands west of the starting shop's, metres.
    float westwardGrowth = 0;
};

// Parses sections text; `fileName` is only used in messages. `licenceTitles`
// are the keys the licences' purchase flags already use.
std::vector<SectionEntry> ParseSections(std::string_view text, std::string_view fileName,
                                        const std::vector<std::string>& licenceTitles);

// The game's stages, read from data/sections.json and checked against the
// game's catalogue on first use. A broken file throws std::runtime_error and
// is read again on the next call. Main thread only.
const std::vector<SectionEntry>& GameSections();

}  // namespace rs

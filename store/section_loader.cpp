/*
 * Parses the shop's expansion stages and rejects the whole file at the first mistake, since Fail
 * throws. Each entry passes through ReadSection for its fields, CheckTitle for key clashes and
 * CheckStage for its place in the sequence. The checks lean on the entries before it: the titles
 * seen so far and the last accepted section. A returned list therefore has unique titles, and its
 * growth rises from 0 without passing kMostWestwardGrowth.
 */
#include "store/section_loader.h"

#include <algorithm>
#include <map>

#include "frame/pref_keys.h"
#include "platform/format.h"
#include "store/data_entry_reader.h"

namespace rs {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

void CheckTitle(const DataEntryReader& entry, const std::string& title,
                const std::vector<std::string>& licenceTitles,
                std::map<std::string, std::string>& seen) {
    // The title doubles as a saved key, so a clash would make two things share one stored value.
    if (GameKeyType(title)) {
        entry.Fail("title " + Quoted(title) +
                   " is already a key of the saved game; a section's title is the key of its "
                   "purchase flag, so choose another");
    }
    if (std::find(licenceTitles.begin(), licenceTitles.end(), title) != licenceTitles.end()) {
        entry.Fail("title " + Quoted(title) +
                   " is already the title of a licence in the catalogue; both are keys of "
                   "purchase flags, so choose another");
    }
    // emplace leaves an existing title alone, so on a duplicate `first` still points to the
    // earlier entry's label and the message can name it.
    auto [first, added] = seen.emplace(title, entry.entry());
    if (!added)
        entry.Fail("the title " + Quoted(title) + " is already the title of " + first->second);
}

SectionEntry ReadSection(const DataEntryReader& entry) {
    // Checked before the reads, so a misspelt field is reported as unknown rather than as the
    // correct one missing.
    entry.AllowOnly(
        {"title", "price", "requriedShopLevel", "requriedSectionLevel", "westwardGrowth"});
    SectionEntry section;
    section.title = entry.String("title");
    section.price = entry.Integer("price", 0);
    section.requriedShopLevel = entry.Integer("requriedShopLevel", 0);
    section.requriedSectionLevel = entry.Integer("requriedSectionLevel", 0);
    section.westwardGrowth = entry.Number("westwardGrowth", 0);
    return section;
}

// Where a stage stands among the others.
void CheckStage(const DataEntryReader& entry, size_t index, const SectionEntry& section,
                const SectionEntry* previous) {
    // No previous section means entry 0, whose zero growth is the base for the comparisons that
    // follow.
    if (!previous) {
        if (section.price != 0 || section.requriedShopLevel != 0 ||
            section.requriedSectionLevel != 0 || section.westwardGrowth != 0) {
            entry.Fail(
                "entry 0 is the shop a new game starts with: its price, requirements and "
                "westwardGrowth must all be 0");
        }
        return;
    }
    // Entry 1 needs level 0, entry 2 needs level 1, and so on.
    const int needed = static_cast<int>(index) - 1;
    if (section.requriedSectionLevel != needed) {
        entry.Fail("requriedSectionLevel is " + std::to_string(section.requriedSectionLevel) +
                   " but must be " + std::to_string(needed) +
                   ": stages are bought in order, each after the one before it");
    }
    // Equal growth fails as well, because such a stage would add no floor.
    if (section.westwardGrowth <= previous->westwardGrowth) {
        entry.Fail("westwardGrowth is " + ShortestFloat(section.westwardGrowth) +
                   " but must be more than the previous stage's " +
                   ShortestFloat(previous->westwardGrowth) + ": each stage adds floor");
    }
    if (section.westwardGrowth > kMostWestwardGrowth) {
        entry.Fail("westwardGrowth is " + ShortestFloat(section.westwardGrowth) +
                   " but the land west of the store is clear for " +
                   ShortestFloat(kMostWestwardGrowth) + " m only");
    }
}

}  // namespace

std::vector<SectionEntry> ParseSections(std::string_view text, std::string_view fileName,
                                        const std::vector<std::string>& licenceTitles) {
    const std::string file(fileName);
    // Must stay alive for the whole function: the readers keep a reference to their JSON value,
    // and `list` points into it.
    const nlohmann::json root = ParseDataFile(text, file);
    const DataEntryReader top(root, file, "top level");
    top.AllowOnly({"sections"});
    const nlohmann::json& list = top.List("sections");
    std::vector<SectionEntry> sections;
    std::map<std::string, std::string> titles;
    for (size_t i = 0; i < list.size(); ++i) {
        // The label adds the title when there is one, so messages can name the section as well as
        // its position.
        const DataEntryReader entry(list[i], file,
                                    EntryLabel("section " + std::to_string(i), list[i], "title"));
        SectionEntry section = ReadSection(entry);
        CheckTitle(entry, section.title, licenceTitles, titles);
        // The pointer to the last section is used only during this call; the push_back below may
        // move the vector's elements.
        CheckStage(entry, i, section, sections.empty() ? nullptr : &sections.back());
        sections.push_back(std::move(section));
    }
    return sections;
}

}  // namespace rs

/*
 * Checks how a text trace of store writes is compared with the entries found in a store file.
 * ReadTrace parses the text, CompareWithTrace lists the keys that disagree, and MismatchedKeys
 * cuts that list down to names so a table of cases can state its result in one line. A commit line
 * makes the writes above it binding, while those after the last commit may have reached the file
 * or not.
 */
#include "tools/checks/store_trace.h"

#include <gtest/gtest.h>

namespace rs {
namespace {

using Entries = std::vector<std::pair<std::string, PrefValue>>;

std::vector<std::string> MismatchedKeys(std::string_view trace, const Entries& file) {
    std::vector<std::string> keys;
    for (const StoreMismatch& mismatch : CompareWithTrace(ReadTrace(trace), file))
        keys.push_back(mismatch.key);
    return keys;
}

TEST(StoreTrace, only_writes_above_the_last_commit_line_must_be_in_the_file) {
    // The quoted name itself contains " int 5", so its text must not be taken for a type and a
    // value. Coins is committed twice, first 500 and then 520, which leaves 520 as the only right
    // value.
    const std::string committed =
        "0.000 pref Coins int 500\n"
        "0.000 pref Station Name text \"Rosa's int 5\"\n"
        "0.000 commit\n"
        "0.017 log info a line\n"
        "0.017 pref cash float 17.5\n"
        "0.017 pref Coins int 520\n"
        "0.017 commit\n";
    struct Case {
        const char* what;
        std::string trace;
        Entries file;
        std::vector<std::string> mismatched;
    };
    // In the frame-in-progress case the file has the uncommitted Coins 530 but lacks Level, and
    // both are accepted. In the cut case "comm" commits nothing, so 500 is still the binding
    // value.
    const Case cases[] = {
        {"all there",
         committed,
         {{"Coins", 520}, {"Station Name", std::string("Rosa's int 5")}, {"cash", 17.5f}},
         {}},
        {"a committed write missing",
         committed,
         {{"Coins", 520}, {"Station Name", std::string("Rosa's int 5")}},
         {"cash"}},
        {"an older frame's value where a newer one was committed",
         committed,
         {{"Coins", 500}, {"Station Name", std::string("Rosa's int 5")}, {"cash", 17.5f}},
         {"Coins"}},
        {"the frame in progress may be there or not",
         committed + "0.033 pref Coins int 530\n0.033 pref Level int 2\n",
         {{"Coins", 530}, {"Station Name", std::string("Rosa's int 5")}, {"cash", 17.5f}},
         {}},
        {"a commit line cut by the kill does not count",
         "0.000 pref Coins int 500\n0.000 commit\n0.017 pref Coins int 520\n0.017 comm",
         {{"Coins", 500}},
         {}},
        {"a value the trace never wrote",
         committed,
         {{"Coins", 520},
          {"Station Name", std::string("Rosa's int 5")},
          {"cash", 17.5f},
          {"Ghost", 1}},
         {"Ghost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MismatchedKeys(c.trace, c.file), c.mismatched);
    }
}

TEST(StoreTrace, a_lost_write_names_what_was_committed_and_what_the_file_holds) {
    const std::vector<StoreMismatch> lost =
        CompareWithTrace(ReadTrace("0.5 pref Coins int 520\n0.5 commit\n"), {});
    // An assertion rather than an expectation, because the next lines index the first element.
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].expected, "520");
    EXPECT_EQ(lost[0].found, "(absent)");
    EXPECT_EQ(ReadTrace("0.5 pref Coins int 520\n0.5 commit\n").commits, 1);
}

}  // namespace
}  // namespace rs

// The settings file is checked whole when the game starts: a broken one stops
// it with a message naming the file, the entry and what is wrong.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "frame/game_settings.h"
#include "support/data_folder.h"
#include "support/temp_dir.h"

namespace rs::testing {
namespace {

// Holds all five entries and, between them, an https address, an http address and empty texts, so
// each of these must be accepted.
constexpr const char* kSound = R"({"dateServiceUrl": "", "privacyPolicyUrl": "https://a.example/p",
  "storePageUrl": "http://a.example/s", "makerPageUrl": "", "moreAppsUrl": ""})";

// One state of the file and the words the refusal must contain.
struct SettingsCase {
    const char* name;
    std::optional<std::string> file;  // none: a folder stands in its place
    std::string problem;              // empty: the file is sound
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class GameSettingsCheck : public ::testing::TestWithParam<SettingsCase> {
  protected:
    // Declared before the override, which is built from its path. Members go in reverse order, so
    // the override ends while the folder still exists.
    TempDir folder{"settings-check"};
    DataFolderOverride data{folder.path().string()};
};

TEST_P(GameSettingsCheck, refuses_a_broken_file_naming_it_and_the_entry) {
    const SettingsCase& c = GetParam();
    const std::filesystem::path file = folder / "settings.json";
    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the check reads it.
    if (c.file)
        std::ofstream(file) << *c.file;
    else
        std::filesystem::create_directory(file);
    if (c.problem.empty()) {
        EXPECT_NO_THROW(CheckGameSettings());
        return;
    }
    // Only a runtime_error is caught. Another kind of exception leaves the test body and fails it,
    // and so does a check that returns quietly.
    try {
        CheckGameSettings();
        FAIL() << "the broken settings were accepted";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // The message needs both parts: the path says which file to mend, the problem says what to
        // mend in it.
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

// Each broken row gets past the checks of the rows before it: it is a file, then not blank, then
// JSON, then an object, then complete. The names use letters, digits and underscores, since they
// become test names.
INSTANTIATE_TEST_SUITE_P(
    Files, GameSettingsCheck,
    ::testing::Values(
        SettingsCase{"sound", kSound, ""},
        SettingsCase{"a_folder", std::nullopt, "is a folder, not a file"},
        SettingsCase{"empty", "\n  \n", "is empty"},
        SettingsCase{"not_json", "dateServiceUrl = x", "is not valid JSON"},
        SettingsCase{"a_list", "[]", "is not an object of settings"},
        SettingsCase{"an_entry_missing", R"({"dateServiceUrl": ""})",
                     "has no entry \"privacyPolicyUrl\""},
        SettingsCase{"an_address_of_no_text",
                     R"({"dateServiceUrl": 8471, "privacyPolicyUrl": "", "storePageUrl": "",
                         "makerPageUrl": "", "moreAppsUrl": ""})",
                     "has \"dateServiceUrl\" as 8471, not a text"},
        SettingsCase{"an_address_of_another_kind",
                     R"({"dateServiceUrl": "", "privacyPolicyUrl": "", "storePageUrl": "",
                         "makerPageUrl": "file:///etc/passwd", "moreAppsUrl": ""})",
                     "has \"makerPageUrl\" as \"file:///etc/passwd\", not an http or https"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rs::testing

#pragma once
// Points the game's data folder somewhere else for one test (nullptr: back to
// the source tree's), and puts the old one back at the end.

#include <cstdlib>
#include <optional>
#include <string>

namespace rs::testing {

class DataFolderOverride {
  public:
    explicit DataFolderOverride(const char* folder) {
        if (const char* old = std::getenv(kVariable))
            previous_ = old;
        if (folder)
            setenv(kVariable, folder, 1);
        else
            unsetenv(kVariable);
    }
    explicit DataFolderOverride(const std::string& folder) : DataFolderOverride(folder.c_str()) {}
    ~DataFolderOverride() {
        if (previous_)
            setenv(kVariable, previous_->c_str(), 1);
        else
            unsetenv(kVariable);
    }
    DataFolderOverride(const DataFolderOverride&) = delete;

  private:
    static constexpr const char* kVariable = "ROADSTOP_DATA_DIR";
    std::optional<std::string> previous_;
};

}  // namespace rs::testing

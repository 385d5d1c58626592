/*
 * Creates a uniquely named folder in the system's temporary directory and deletes it with its
 * contents when the object is destroyed; path() and operator/ only name places in it.
 */
#pragma once
// A fresh folder for one test, removed afterwards.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

namespace rs::testing {

class TempDir {
  public:
    explicit TempDir(const std::string& purpose = "test") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("roadstop-" + purpose + "-" + std::to_string(getpid()) + "-" +
                 std::to_string(counter++) + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // Takes the error as a value, because an exception leaving a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace rs::testing

// A save the process may read but not write (a read-only file): it is a sound save, so it is
// never moved aside or changed, and the player is told that progress cannot be saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/log.h"
#include "platform/prefs.h"
#include "support/temp_dir.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Root may write any file, so as root the child runs as the unprivileged user owning the folder.
constexpr uid_t kNobody = 65534;

TEST(PrefsReadOnly, a_read_only_save_is_never_moved_or_changed_and_the_player_is_told) {
    testing::TempDir dir("prefs-read-only");
    const fs::path file = dir / kPrefsFileName;
    {
        auto store = PrefsStore::Open(file);
        store->SetInt("Money", 500);
    }
    const std::string before = ReadBytes(file);
    chmod(file.c_str(), 0444);
    const bool root = getuid() == 0;
    if (root) {
        ASSERT_EQ(chown(dir.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    }

    const pid_t child = fork();
    if (child == 0) {
        Log::SetConsoleEnabled(false);
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(5);
        auto store = PrefsStore::Open(file);
        if (store->GetInt("Money") != 500)
            _exit(4);  // the save was not read
        // The player hears of it at the first save that does not reach the file.
        store->SetInt("Money", 1);
        store->CommitFrame();
        if (store->saveProblem().empty())
            _exit(3);
        store.reset();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "3: the store did not say that it cannot save; 4: it did not read the save";

    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos)
            << entry.path() << ": a readable save was moved aside";
    EXPECT_EQ(ReadBytes(file), before);
    chmod(file.c_str(), 0644);
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("Money"), 500);
}

}  // namespace
}  // namespace rs

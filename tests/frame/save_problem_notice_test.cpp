/*
 * Starts the station on a store path where a folder stands, takes the problem text the prefs store
 * reports, and follows the banner that shows it: present at the start, gone after five seconds,
 * back by 31 seconds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/save_problem_notice.h"
#include "support/log_capture.h"
#include "support/station_test.h"
#include "support/temp_dir.h"

namespace rs {
namespace {

// The station on a save file it cannot use: a folder stands where the file should be.
class SaveProblemStation : public testing::StationTest {
  protected:
    SaveProblemStation() {
        std::filesystem::create_directories(dir_ / kPrefsFileName);
        // The old engine is destroyed here; without this line make_unique would build the new one
        // while the old one still lived.
        engine_.reset();
        EngineOptions options = testing::TestEngineOptions();
        options.storeFile = dir_ / kPrefsFileName;
        engine_ = std::make_unique<Engine>(options);
        RegisterScenes(engine().scenes());
    }

    testing::TempDir dir_{"save-problem"};
    testing::LogCapture log_;
};

TEST_F(SaveProblemStation, the_banner_says_progress_cannot_be_saved_and_says_it_again_later) {
    start();
    const std::string problem = Prefs::Current()->saveProblem();
    ASSERT_NE(problem, "");
    EXPECT_TRUE(shown("t_MessageLog"));
    EXPECT_EQ(text("t_MessageLog"), SaveProblemNotice::MessageFor(problem));

    runFor(5);
    EXPECT_FALSE(shown("t_MessageLog")) << "the banner fades as any message does";
    runFor(26);
    EXPECT_TRUE(shown("t_MessageLog"));
    EXPECT_EQ(text("t_MessageLog"), SaveProblemNotice::MessageFor(problem));
}

}  // namespace
}  // namespace rs

// The minimap's guiding line in a new game's opening: the player, and with
// him the agent that finds the line's way, is hidden for the whole tour, and
// nobody sends a hidden agent anywhere.

#include <gtest/gtest.h>

#include "support/log_capture.h"
#include "support/station_test.h"

namespace rs {
namespace {

using MinimapLineTest = testing::StationTest;

TEST_F(MinimapLineTest, the_opening_sends_the_hidden_agent_nowhere) {
    testing::LogCapture log;
    start();
    ASSERT_FALSE(shown("Player"));
    runFor(5);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"NavMeshAgent", "cannot be sent anywhere"}), 0);
}

}  // namespace
}  // namespace rs

/*
 * Checks that a message appears at once, fades over a set time and then hides its banner, and that
 * a new message starts that fade from the beginning. The fixture builds the banner, its text and
 * its canvas group by hand.
 */
#include <gtest/gtest.h>

#include "frame/MessageSystem.h"
#include "support/engine_test.h"

namespace rs {
namespace {

class MessageSystemTest : public testing::EngineTest {
  protected:
    MessageSystemTest() {
        Engine::BuildScope build;
        GameObject& banner = make("c_MessageLog");
        banner.SetActive(false);
        messages.c_MessageLog = &banner;
        messages.t_MessageLog = &make("t_MessageLog", &banner.transform()).AddComponent<Text>();
        messages.canvas = &banner.AddComponent<CanvasGroup>();
        messages.timeTillActive = 2;
    }
    MessageSystem& messages = make("MessageSystem").AddComponent<MessageSystem>();
};

TEST_F(MessageSystemTest, a_message_fades_out_and_a_second_one_restarts_the_fade) {
    runFrames(1);
    EXPECT_EQ(MessageSystem::instance.get(), &messages);
    messages.Message(MessageSystem::MessageType::Warning, "Not Enough Capicty");
    EXPECT_TRUE(messages.c_MessageLog->activeSelf());
    EXPECT_EQ(messages.t_MessageLog->text(), "Not Enough Capicty");
    runFor(1.0);
    EXPECT_NEAR(messages.canvas->alpha(), 0.5f, 0.02f);

    messages.Message(MessageSystem::MessageType::Log, "Order Placed");
    EXPECT_FLOAT_EQ(messages.canvas->alpha(), 1.0f);
    runFor(1.0);
    EXPECT_NEAR(messages.canvas->alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(messages.c_MessageLog->activeSelf());
    // The second message is now 2.05 s old, just past timeTillActive. Had it not restarted the
    // fade, the alpha would already have been 0 instead of 0.5 one second earlier.
    runFor(1.05);
    EXPECT_FALSE(messages.c_MessageLog->activeSelf());
}

}  // namespace
}  // namespace rs

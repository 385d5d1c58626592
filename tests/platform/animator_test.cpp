/*
 * Steps small animator graphs through engine frames and checks which state they reach, when clip
 * events fire and how far the clip has run. Two builders supply the graphs that several tests
 * share; the fixture puts an Animator on a new object, hands it a graph and collects the fired
 * events in one list. A test sets parameters or calls Play, then runs frames before it looks. The
 * run times land a little before or after a clip's end or an event, so results do not hang on a
 * single frame.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"
#include "support/engine_test.h"

namespace rs {
namespace {

// The driver of a car at the pumps, as the forecourt uses it.
std::shared_ptr<const AnimatorController> DriverGraph() {
    auto driver = std::make_shared<AnimatorController>("Driver");
    driver->AddTrigger("GetOut");
    driver->AddTrigger("GetIn");
    driver->AddState("Drive", 1.0f, true);
    // The second event sits at 2.0 s, the very end of the clip, so it has to fire before the
    // exit-time transition below leaves the state.
    driver->AddState("GetOut", 2.0f, false).Event(0.5f, "OpenDoor").Event(2.0f, "Idle");
    driver->AddState("Stand", 3.0f, true);
    driver->AddState("GetIn", 1.5f, false).Event(0.0f, "OpenDoor").Event(1.2f, "CloseDoor");
    driver->AddTransition("Drive", "GetOut").WhenTrigger("GetOut");
    driver->AddTransition("GetOut", "Stand").AtExitTime();
    driver->AddTransition("Stand", "GetIn").WhenTrigger("GetIn");
    driver->AddTransition("GetIn", "Drive").AtExitTime();
    return driver;
}

// Speed and a trigger move the shopper between Idle, Walk and PickUp, while Paying pulls it into
// HoldOutPayment from whichever state it is in. From there it returns to Idle once Paying is
// false.
std::shared_ptr<const AnimatorController> ShopperGraph() {
    auto shopper = std::make_shared<AnimatorController>("Shopper");
    shopper->AddFloat("Speed");
    shopper->AddBool("Paying");
    shopper->AddTrigger("PickUp");
    shopper->AddState("Idle", 2.0f, true);
    shopper->AddState("Walk", 1.0f, true);
    shopper->AddState("PickUp", 1.2f, false).Event(0.6f, "TakeItem");
    shopper->AddState("HoldOutPayment", 1.0f, true);
    shopper->AddTransitionFromAnyState("HoldOutPayment").WhenBool("Paying", true);
    shopper->AddTransition("HoldOutPayment", "Idle").WhenBool("Paying", false);
    shopper->AddTransition("Idle", "Walk").WhenFloatAbove("Speed", 0.1f);
    shopper->AddTransition("Walk", "Idle").WhenFloatBelow("Speed", 0.1f);
    shopper->AddTransition("Idle", "PickUp").WhenTrigger("PickUp");
    shopper->AddTransition("PickUp", "Idle").AtExitTime();
    return shopper;
}

class AnimatorTest : public testing::EngineTest {
  protected:
    Animator& animator(std::shared_ptr<const AnimatorController> graph) {
        Animator& made = make("Character").AddComponent<Animator>();
        made.SetController(std::move(graph));
        return made;
    }

    // Records each event with the game time it fired at.
    void record(Animator& a, const std::string& handler) {
        // The name is captured by value, since the handler runs after record has returned. The
        // time kept is that of the frame that fires the event, which can lie a little past the
        // event's own time.
        a.AddEventHandler(handler, [this, handler] { fired.push_back({handler, Time::time()}); });
    }

    struct Fired {
        std::string handler;
        float time;
    };
    std::vector<Fired> fired;
    // The unit of the time tolerances: 1.5 frames are 0.025 s.
    const float frame = 1.0f / 60.0f;
};

TEST_F(AnimatorTest, events_fire_at_their_time_in_the_clip) {
    Animator& driver = animator(DriverGraph());
    record(driver, "OpenDoor");
    record(driver, "Idle");
    runFrames(10);
    driver.SetTrigger("GetOut");
    runFrames(1);
    ASSERT_EQ(driver.currentStateName(), "GetOut");
    float entered = Time::time();

    runFor(3.0);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].handler, "OpenDoor");
    EXPECT_NEAR(fired[0].time - entered, 0.5f, frame * 1.5f);
    EXPECT_EQ(fired[1].handler, "Idle");
    EXPECT_NEAR(fired[1].time - entered, 2.0f, frame * 1.5f);
    EXPECT_EQ(driver.currentStateName(), "Stand")
        << "the clip ends by calling Idle and then moves on";

    // An event at time 0 fires on entering; every clip plays its events once.
    fired.clear();
    record(driver, "CloseDoor");
    driver.SetTrigger("GetIn");
    // 1.4 s lies between CloseDoor at 1.2 s and the end of the clip at 1.5 s.
    runFor(1.4);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].handler, "OpenDoor");
    EXPECT_EQ(fired[1].handler, "CloseDoor");
}

TEST_F(AnimatorTest, looping_clips_fire_their_events_every_loop) {
    auto walker = std::make_shared<AnimatorController>("Walker");
    // In 2 s the event comes round at 0.25, 0.75, 1.25 and 1.75 s, four times, and none is near
    // the end, where one frame could change the count. Normalized time is 2.0 / 0.5 = 4.
    walker->AddState("Walk", 0.5f, true).Event(0.25f, "Footstep");
    Animator& a = animator(walker);
    record(a, "Footstep");
    runFor(2.0);
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_NEAR(a.normalizedTime(), 4.0f, 0.05f) << "the loops count in the normalized time";
}

TEST_F(AnimatorTest, a_trigger_is_consumed_by_the_transition_it_fires) {
    auto box = std::make_shared<AnimatorController>("Box");
    box->AddTrigger("Open");
    box->AddTrigger("Shake");
    // A clip of zero length must still hold its state until the trigger comes.
    box->AddState("Closed", 0, false);
    box->AddState("Opened", 0.5f, false);
    box->AddTransition("Closed", "Opened").WhenTrigger("Open");
    Animator& a = animator(box);

    runFrames(5);
    EXPECT_EQ(a.currentStateName(), "Closed");
    a.SetTrigger("Open");
    a.SetTrigger("Shake");
    EXPECT_TRUE(a.GetBool("Open"));
    runFrames(1);
    EXPECT_EQ(a.currentStateName(), "Opened");
    EXPECT_FALSE(a.GetBool("Open")) << "consumed by the transition";
    EXPECT_TRUE(a.GetBool("Shake")) << "no transition took it: it stays set";
    a.ResetTrigger("Shake");
    EXPECT_FALSE(a.GetBool("Shake"));

    // A trigger waits for a state that takes it.
    Animator& driver = animator(DriverGraph());
    // Both are set in Drive, which has a way out for GetOut alone, so GetIn stays set through the
    // 2 s clip. After one frame and 2.1 s more the driver has passed through Stand and is in
    // GetIn, whose 1.5 s have not run out.
    driver.SetTrigger("GetOut");
    driver.SetTrigger("GetIn");
    runFrames(1);
    EXPECT_EQ(driver.currentStateName(), "GetOut");
    EXPECT_TRUE(driver.GetBool("GetIn"));
    runFor(2.1);
    EXPECT_EQ(driver.currentStateName(), "GetIn") << "Stand took the waiting trigger";
    EXPECT_FALSE(driver.GetBool("GetIn"));
}

TEST_F(AnimatorTest, an_exit_time_transition_waits_for_the_clip_to_end) {
    Animator& driver = animator(DriverGraph());
    // Play enters the state without a trigger. At 1.9 s the clip is at 1.9 / 2.0 = 0.95; another
    // 0.15 s makes 2.05 s, just past its end.
    driver.Play("GetOut");
    runFor(1.9);
    EXPECT_EQ(driver.currentStateName(), "GetOut");
    EXPECT_NEAR(driver.normalizedTime(), 0.95f, 0.02f);
    runFor(0.15);
    EXPECT_EQ(driver.currentStateName(), "Stand");
    EXPECT_LT(driver.stateTime(), 0.1f) << "the next state starts its clip from the beginning";

    // On a loop, an exit-time transition waits for the end of the loop it is in.
    auto walker = std::make_shared<AnimatorController>("Walker");
    walker->AddBool("Tired");
    walker->AddState("Walk", 1.0f, true);
    walker->AddState("Rest", 1.0f, true);
    walker->AddTransition("Walk", "Rest").WhenBool("Tired", true).AtExitTime();
    Animator& a = animator(walker);
    // The first loop ends at 1.0 s with Tired still false. Set at 1.3 s, Tired has to wait for the
    // second loop to end: still Walk at 1.9 s, Rest at 2.1 s.
    runFor(1.3);
    a.SetBool("Tired", true);
    runFor(0.6);
    EXPECT_EQ(a.currentStateName(), "Walk");
    runFor(0.2);
    EXPECT_EQ(a.currentStateName(), "Rest");
}

TEST_F(AnimatorTest, conditions_on_floats_bools_and_any_state) {
    Animator& shopper = animator(ShopperGraph());
    struct Step {
        const char* set;
        float speed;
        bool paying;
        const char* expected;
    };
    // The rows build on each other, each starting in the state the one before it left. Paying
    // while walking shows that the any-state transition needs no stop in Idle.
    const Step steps[] = {
        {"start", 0.0f, false, "Idle"},
        {"walk off", 1.4f, false, "Walk"},
        {"hands over cash", 1.4f, true, "HoldOutPayment"},
        {"paid", 0.0f, false, "Idle"},
        {"barely moving", 0.05f, false, "Idle"},
    };
    for (const Step& step : steps) {
        shopper.SetFloat("Speed", step.speed);
        shopper.SetBool("Paying", step.paying);
        runFrames(2);
        EXPECT_EQ(shopper.currentStateName(), step.expected) << step.set;
    }
    EXPECT_FLOAT_EQ(shopper.GetFloat("Speed"), 0.05f);

    record(shopper, "TakeItem");
    shopper.SetTrigger("PickUp");
    runFor(1.3);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(shopper.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, time_stands_still_at_time_scale_zero) {
    Animator& driver = animator(DriverGraph());
    record(driver, "OpenDoor");
    driver.Play("GetOut");
    runFor(0.3);
    float before = driver.stateTime();
    Time::setTimeScale(0);
    driver.SetTrigger("GetIn");
    // At 60 frames a second this would be 2 s, enough to pass the event at 0.5 s if time moved.
    runFrames(120);
    EXPECT_FLOAT_EQ(driver.stateTime(), before);
    EXPECT_TRUE(fired.empty());
    Time::setTimeScale(1);
    runFor(0.3);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(AnimatorTest, a_handler_that_changes_state_ends_the_frame_cleanly) {
    Animator& driver = animator(DriverGraph());
    // The door jams: the game puts the driver straight back in.
    driver.AddEventHandler("OpenDoor", [&] { driver.Play("Drive"); });
    record(driver, "Idle");
    // The transition consumes this trigger, so once the handler has called Play nothing leads out
    // of Drive again. The 3 s run past 2.0 s, where GetOut's Idle event would show up had the old
    // clip played on.
    driver.SetTrigger("GetOut");
    runFor(3.0);
    EXPECT_EQ(driver.currentStateName(), "Drive");
    EXPECT_TRUE(fired.empty()) << "the rest of GetOut's clip never played";
}

// The animator holds the only copy of the driver's graph, so the handler's new graph frees the
// old one while its events are being walked: nothing of it may be read after the handler.
TEST_F(AnimatorTest, a_handler_that_hands_over_another_graph_ends_the_old_ones_frame) {
    struct Case {
        const char* trigger;  // into a state whose "OpenDoor" is at 0.5 s, or at its start
        float seconds;
    };
    // GetOut's event comes in mid-clip and GetIn's on entry, so the graph is replaced once while a
    // clip plays and once while a state is being entered.
    for (const Case& c : {Case{"GetOut", 1.0f}, Case{"GetIn", 0.2f}}) {
        SCOPED_TRACE(c.trigger);
        Animator& driver = animator(DriverGraph());
        driver.AddEventHandler("OpenDoor", [&] { driver.SetController(ShopperGraph()); });
        record(driver, "Idle");
        record(driver, "CloseDoor");
        // GetIn is entered from Stand, and a new driver starts in Drive.
        if (std::string(c.trigger) == "GetIn")
            driver.Play("Stand");
        driver.SetTrigger(c.trigger);
        runFor(c.seconds);
        ASSERT_EQ(driver.controller()->name(), "Shopper");
        EXPECT_EQ(driver.currentStateName(), "Idle") << "the new graph starts in its own state";
        driver.SetFloat("Speed", 1.0f);
        runFrames(2);
        EXPECT_EQ(driver.currentStateName(), "Walk") << "and runs on";
        EXPECT_TRUE(fired.empty()) << "nothing more of the old graph played";
    }
}

TEST_F(AnimatorTest, mistakes_in_graphs_and_names_are_reported) {
    std::vector<std::string> lines;
    Log::SetConsoleEnabled(false);
    // Each line is copied into a string, since the view need not outlive the call. The sink refers
    // to the local list, so it has to be removed before the test returns.
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });

    auto graph = std::make_shared<AnimatorController>("Clerk");
    graph->AddBool("Busy");
    // The graph holds an event past the end of its clip (3.0 s in a 1 s clip), a transition to a
    // state that was not added and a trigger test on a bool.
    graph->AddState("Idle", 1.0f, true).Event(3.0f, "TooLate");
    graph->AddTransition("Idle", "Serve").WhenBool("Busy", true);
    graph->AddTransition("Idle", "Idle").WhenTrigger("Busy");
    Animator& clerk = animator(graph);
    clerk.SetBool("Bussy", true);
    clerk.SetTrigger("Busy");
    clerk.Play("Serve");
    runFor(1.5);

    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
    auto mentions = [&](const char* word) {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(word) != std::string::npos;
        return count;
    };
    EXPECT_EQ(mentions("TooLate"), 1);
    EXPECT_GE(mentions("'Serve'"), 2) << "the transition and the Play";
    EXPECT_EQ(mentions("Bussy"), 1);
    EXPECT_GE(mentions("'Busy'"), 2) << "tested and set as a trigger";
    EXPECT_EQ(clerk.currentStateName(), "Idle");
    // Setting a bool as a trigger is reported and leaves it false.
    EXPECT_FALSE(clerk.GetBool("Busy"));
}

}  // namespace
}  // namespace rs

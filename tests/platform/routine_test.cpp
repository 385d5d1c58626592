/*
 * Exercises coroutines and delayed calls owned by a component, on an engine advanced frame by
 * frame. The component's routines suspend on waits and leave marks in its counters and log; a test
 * starts some of them, runs a stretch of frames and reads the marks back. Checks of a due time
 * stop a little before or after it, so that frame rounding does not decide the result. The last
 * test builds its own engines, to vary the frame length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

class Ticker : public Behaviour {
  public:
    int ticks = 0;
    bool finished = false;
    std::vector<std::string> log;

    Routine CountSeconds(int times) {
        for (int i = 0; i < times; ++i) {
            // Each pass starts a new wait after the tick before it, so three passes tick at about
            // 1, 2 and 3 seconds. With times at 0 the routine finishes without waiting.
            co_await Wait(1);
            ++ticks;
        }
        finished = true;
    }
    Routine CountUnscaled() {
        for (;;) {
            co_await WaitUnscaled(1);
            ++ticks;
        }
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await Wait(0.5);
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end");
    }
    // Sums the steps of a routine that steps every hundredth of a second.
    Routine StepShort(float& stepped) {
        // Lives in the coroutine's frame, so it keeps its state across the waits and each step
        // counts from the one before.
        StepClock clock;
        for (;;) {
            stepped += clock.Step();
            co_await Wait(0.01);
        }
    }
    Routine StopsItself() {
        ++ticks;
        // Stopping does not unwind the running body: it goes on to its next co_await and is not
        // resumed from there.
        StopAllRoutines();
        co_await NextFrame();
        ++ticks;  // never reached
    }
};

class RoutineTest : public EngineTest {
  protected:
    // The base class is constructed before this initializer runs, so make() has its engine. Each
    // test gets a new fixture, and so a ticker with zero ticks.
    Ticker& ticker = make("ticker").AddComponent<Ticker>();
};

TEST_F(RoutineTest, a_game_time_wait_resumes_once_its_seconds_have_passed) {
    ticker.StartRoutine(ticker.CountSeconds(3));
    runFor(0.95);
    EXPECT_EQ(ticker.ticks, 0);
    // 0.95 + 0.06 = 1.01 seconds, just past the first wait.
    runFor(0.06);
    EXPECT_EQ(ticker.ticks, 1);
    runFor(2.0);
    EXPECT_EQ(ticker.ticks, 3);
    EXPECT_TRUE(ticker.finished);
    EXPECT_EQ(engine().routines().RunningCount(ticker), 0);
}

TEST_F(RoutineTest, time_scale_zero_freezes_game_time_routines_but_not_unscaled_ones) {
    Ticker& realTime = make("real").AddComponent<Ticker>();
    ticker.StartRoutine(ticker.CountSeconds(5));
    realTime.StartRoutine(realTime.CountUnscaled());
    runFor(1.01);
    EXPECT_EQ(ticker.ticks, 1);

    Time::setTimeScale(0);
    engine().RunFrames(180);  // three real seconds
    EXPECT_EQ(ticker.ticks, 1);
    // One tick from the 1.01 seconds before the freeze and three from the 180 frames under it.
    EXPECT_EQ(realTime.ticks, 4);

    Time::setTimeScale(1);
    // The frozen wait keeps the game time it had already gathered: 1.01 + 1.0 passes the tick due
    // at 2 seconds.
    runFor(1.0);
    EXPECT_EQ(ticker.ticks, 2);
}

TEST_F(RoutineTest, awaiting_another_routine_continues_when_it_ends) {
    ticker.StartRoutine(ticker.Outer());
    // No frame has run yet: StartRoutine itself runs the body, and the awaited one inside it, up
    // to the first wait.
    EXPECT_EQ(ticker.log, (std::vector<std::string>{"outer start", "inner start"}));
    runFor(0.6);
    EXPECT_EQ(ticker.log,
              (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, routines_end_with_their_object_and_never_resume_on_it) {
    ticker.StartRoutine(ticker.CountSeconds(10));
    runFor(1.01);
    ticker.gameObject().SetActive(false);
    runFor(2.0);
    ticker.gameObject().SetActive(true);
    runFor(2.0);
    EXPECT_EQ(ticker.ticks, 1);  // deactivation ended the routine for good

    Ticker& doomed = make("doomed").AddComponent<Ticker>();
    doomed.StartRoutine(doomed.CountSeconds(10));
    Destroy(doomed.gameObject());
    runFor(2.0);  // the sanitizers would catch a resume on the destroyed owner
    EXPECT_EQ(engine().routines().RunningCount(), 0);
}

TEST_F(RoutineTest, a_routine_that_stops_its_own_owner_ends_at_its_next_wait) {
    ticker.StartRoutine(ticker.StopsItself());
    runFrames(3);
    EXPECT_EQ(ticker.ticks, 1);
    EXPECT_EQ(engine().routines().RunningCount(), 0);
}

TEST_F(RoutineTest, next_frame_and_wait_until_resume_on_later_frames) {
    int frames = 0;
    bool flag = false;
    struct Local {
        // Takes a reference, which the suspended routine holds on to: the variable must live as
        // long as the routine can still resume.
        static Routine FrameCounter(int& frames) {
            for (;;) {
                co_await NextFrame();
                ++frames;
            }
        }
        static Routine Waiter(bool& flag, bool& done) {
            co_await WaitUntil([&] { return flag; });
            done = true;
        }
    };
    bool done = false;
    ticker.StartRoutine(Local::FrameCounter(frames));
    ticker.StartRoutine(Local::Waiter(flag, done));
    runFrames(5);
    // The wait begun inside StartRoutine ends on the first frame after it, so five frames give
    // exactly five.
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(done);
    flag = true;
    runFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, a_delayed_call_runs_on_game_time_and_is_cancelled_with_its_owner) {
    int calls = 0;
    ticker.Invoke([&] { ++calls; }, 2.0, "Spawn");
    EXPECT_TRUE(ticker.IsInvoking("Spawn"));
    runFor(1.9);
    EXPECT_EQ(calls, 0);
    runFor(0.2);
    EXPECT_EQ(calls, 1);

    Ticker& doomed = make("doomed").AddComponent<Ticker>();
    doomed.Invoke([&] { ++calls; }, 1.0);
    Destroy(doomed.gameObject());
    runFor(2.0);
    EXPECT_EQ(calls, 1);

    ticker.Invoke([&] { ++calls; }, 1.0, "Spawn");
    ticker.CancelInvoke("Spawn");
    runFor(2.0);
    EXPECT_EQ(calls, 1);
}

// A box's unit flying to the shelf steps on such a wait: drawn at 60 or 240 frames a second, it
// must cover the same game time, though at 240 one wait spans three frames.
TEST(StepClockTest, a_short_stepping_routine_covers_the_game_time_at_any_frame_rate) {
    for (const double frame : {1.0 / 60.0, 1.0 / 240.0}) {
        EngineOptions options = testing::TestEngineOptions();
        options.fixedFrameTime = false;
        Engine engine(options);
        float stepped = 0;
        Ticker& ticker = GameObject::Create("ticker").AddComponent<Ticker>();
        engine.Frame(frame);
        ticker.StartRoutine(ticker.StepShort(stepped));
        // The routine takes its first step inside StartRoutine, during a frame whose time has
        // already been added, so the count begins one frame back.
        const double start = Time::timeAsDouble() - Time::deltaTime();
        for (int i = 0; i < static_cast<int>(1.0 / frame); ++i)
            engine.Frame(frame);
        // At 240 frames a second a wait of 0.01 s lasts three frames (0.0125 s), so up to two
        // frames, about 0.0083 s, may not be summed yet at the end. The tolerance leaves room for
        // that.
        EXPECT_NEAR(stepped, Time::timeAsDouble() - start, 0.011) << "frames of " << frame << " s";
    }
}

}  // namespace
}  // namespace rs

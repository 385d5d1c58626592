/*
 * Plays tweens and sequences through the engine's frame loop and checks values, callbacks and
 * handles at chosen moments. Most tests share the fixture's badge as target and its completion
 * counter: they start a tween, advance time with runFor or runFrames, then look at the result.
 * Frames last 1/60 s unless a test builds its own engine, so half a second is 30 frames. End
 * values are mostly compared exactly, since a tween must land on its target, while midway values
 * get a tolerance or just bounds.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

// Wider than the default of ExpectNearVec, for directions that come out of quaternion maths in
// float.
constexpr float kAngleTolerance = 1e-3f;

void ExpectNearVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public EngineTest {
  protected:
    // Member initialisers run after the EngineTest base is built, which make depends on. Each test
    // gets a fresh fixture and so a fresh badge.
    Transform& badge = make("badge").transform();
    int completions = 0;
    // -1 means no completion yet; framesUntilComplete returns it when its limit runs out.
    int64_t completedInFrame = -1;

    // The callback captures this, so tweens given one add to the same total, and it must not be
    // called after the fixture is gone.
    std::function<void()> countCompletion() {
        return [this] {
            ++completions;
            completedInFrame = Time::frameCount();
        };
    }
    // Runs frames until the completion callback ran (or `limit` frames passed).
    int64_t framesUntilComplete(int limit = 600) {
        // The loop watches the shared counter and not a particular tween, so a completion counted
        // earlier would end it before any frame ran.
        for (int i = 0; i < limit && completions == 0; ++i)
            runFrames(1);
        return completedInFrame;
    }
};

// --- timing ---

struct TimingCase {
    float seconds;
    float delay;
    int64_t completesInFrame;  // at 60 frames a second
};

// Runs one test body over each pairing of duration and delay.
class TweenTiming : public TweenTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, completes_once_in_the_frame_its_time_is_reached_exactly_on_the_end_value) {
    const TimingCase& c = GetParam();
    Tweens::Scale(badge, 1.5f, c.seconds).SetDelay(c.delay).OnComplete(countCompletion());
    EXPECT_EQ(framesUntilComplete(), c.completesInFrame);
    EXPECT_EQ(badge.localScale(), Vec3(1.5f));
    // A further second of frames would reveal a callback that fires again.
    runFor(1);
    EXPECT_EQ(completions, 1);
}

// The expected frame is (delay + duration) * 60, rounded up: 0.51 s is 30.6 frames and so ends in
// frame 31, and 0.25 + 0.5 s gives 45. With no time at all the tween still waits for frame 1 and
// does not finish inside the call that creates it.
INSTANTIATE_TEST_SUITE_P(Tween, TweenTiming,
                         ::testing::Values(TimingCase{0, 0, 1}, TimingCase{1 / 60.0f, 0, 1},
                                           TimingCase{0.4f, 0, 24}, TimingCase{0.5f, 0, 30},
                                           TimingCase{0.51f, 0, 31}, TimingCase{0.5f, 0.25f, 45},
                                           TimingCase{0, 0.5f, 30}));

TEST_F(TweenTest, a_negative_duration_is_reported_by_target_and_plays_as_an_instant_tween) {
    std::vector<std::string> warnings;
    // Other log levels are dropped so that they cannot upset the count of one below.
    int sink = Log::AddSink([&warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning)
            warnings.emplace_back(line);
    });
    Log::SetConsoleEnabled(false);
    // The warning has to come from this statement, because the sink is removed before any frame
    // runs.
    Tweens::Scale(badge, 2.0f, -1).OnComplete(countCompletion());
    Log::SetConsoleEnabled(true);
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'badge'"), std::string::npos) << warnings[0];
    EXPECT_EQ(framesUntilComplete(), 1);
}

TEST_F(TweenTest, the_start_value_is_read_when_the_delay_ends_so_chained_tweens_follow_on) {
    // Both tweens are created at the origin, but the second waits until the first has reached x =
    // 10. Had it read its start at creation, x would be halfway from 0 to 10, at 5, when the test
    // looks.
    Tweens::Move(badge, {10, 0, 0}, 0.5f);
    Tweens::Move(badge, {10, 20, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    runFor(0.75);
    // Half way from where the first one left it, not from the origin.
    ExpectNearVec(badge.position(), {10, 10, 0});
    runFor(0.25);
    EXPECT_EQ(badge.position(), Vec3(10, 20, 0));
}

TEST_F(TweenTest, plays_on_an_inactive_object) {
    // A tween's progress does not depend on its target being active, so a hidden object still
    // reaches its end value and reports completion.
    badge.gameObject().SetActive(false);
    Tweens::MoveLocalY(badge, 3, 0.5f).OnComplete(countCompletion());
    runFor(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(badge.localPosition().y, 3);
}

TEST_F(TweenTest, from_jumps_to_the_given_value_and_plays_back_to_the_current_one) {
    badge.setLocalScale(Vec3(1));
    // From swaps the ends: the scale at this moment, 1, becomes the goal and 0 the start. The jump
    // happens inside the call, before any frame, so no frame shows the old scale.
    Tween pop = Tweens::Scale(badge, 0.0f, 0.3f).From();
    EXPECT_EQ(badge.localScale(), Vec3(0));
    runFor(0.3);
    EXPECT_EQ(badge.localScale(), Vec3(1));
    EXPECT_FALSE(pop.IsActive());
}

// --- loops ---

TEST_F(TweenTest, an_endless_yoyo_pulse_swings_there_and_back_and_never_completes) {
    int swings = 0;
    // Each 0.4 s swing counts as one step, so the scale is 0.9 after the first, 1 again after the
    // second at 0.8 s, and the step callback has run twice.
    Tween pulse = Tweens::Scale(badge, 0.9f, 0.4f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&swings] { ++swings; })
                      .OnComplete(countCompletion());
    runFor(0.2);
    // The tween keeps the default ease, so only bounds are checked midway.
    EXPECT_LT(badge.localScale().x, 1.0f);
    EXPECT_GT(badge.localScale().x, 0.9f);
    runFor(0.2);
    EXPECT_FLOAT_EQ(badge.localScale().x, 0.9f);
    runFor(0.4);
    EXPECT_FLOAT_EQ(badge.localScale().x, 1.0f);
    EXPECT_EQ(swings, 2);
    runFor(30);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(pulse.IsPlaying());
    pulse.Complete();  // there is no end to jump to
    EXPECT_TRUE(pulse.IsActive());
}

TEST_F(TweenTest, finite_loops_end_on_the_right_value_for_each_loop_type) {
    struct Case {
        LoopType type;
        int loops;
        float endsAt;
    };
    // Moving from 0 to 2, Restart ends every round at 2. Yoyo ends back at 0 after an even number
    // of loops and at 2 after an odd one. Incremental adds 2 each round, so three rounds give 6.
    for (const Case& c : {Case{LoopType::Restart, 3, 2}, Case{LoopType::Yoyo, 2, 0},
                          Case{LoopType::Yoyo, 3, 2}, Case{LoopType::Incremental, 3, 6}}) {
        // The previous case leaves the badge elsewhere, and the tween starts from wherever it
        // stands, so position and counters are reset.
        badge.setLocalPosition({0, 0, 0});
        int steps = 0;
        completions = 0;
        Tweens::MoveLocalX(badge, 2, 0.25f)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&steps] { ++steps; })
            .OnComplete(countCompletion());
        // A loop of 0.25 s is 15 frames, so the run stops on the frame in which the last loop
        // ends.
        runFor(0.25 * c.loops);
        EXPECT_EQ(badge.localPosition().x, c.endsAt) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completions, 1);
    }
}

// Frame times other than the test default: float sums must still land on the duration.
class TweenFrameRate : public ::testing::Test {
  protected:
    // The frame length goes in through the options when the engine is built, so a test must call
    // this before it creates objects. The fixture owns the engine, and the returned reference
    // lasts as long as engine_ is not replaced.
    Engine& useFrameSeconds(double seconds) {
        EngineOptions options = rs::testing::TestEngineOptions();
        options.frameSeconds = seconds;
        engine_ = std::make_unique<Engine>(options);
        return *engine_;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(TweenFrameRate, a_tween_completes_in_the_frame_the_sum_of_frame_times_reaches_it) {
    // Three 0.1 s frames sum (in float steps) to a hair under 0.3 s.
    Engine& engine = useFrameSeconds(0.1);
    Transform& gauge = GameObject::Create("gauge").transform();
    int64_t completedInFrame = -1;
    Tweens::MoveLocalX(gauge, 1, 0.3f).OnComplete([&] { completedInFrame = Time::frameCount(); });
    engine.RunFrames(3);
    // Comparing the summed time strictly with the duration would put the completion in frame 4.
    EXPECT_EQ(completedInFrame, 3);
    EXPECT_EQ(gauge.localPosition().x, 1);
}

TEST_F(TweenFrameRate, a_long_frame_carries_the_spare_time_into_the_next_loop) {
    Engine& engine = useFrameSeconds(0.25);
    Transform& bar = GameObject::Create("bar").transform();
    Tweens::MoveLocalX(bar, 1, 0.2f).SetEase(Ease::Linear).SetLoops(2);
    engine.RunFrames(1);  // the first loop and 0.05 s of the second
    // The spare 0.05 s is a quarter of a 0.2 s loop, and the second loop starts again from 0.
    EXPECT_NEAR(bar.localPosition().x, 0.25f, 1e-5f);
}

// --- easing ---

TEST(TweenEase, every_curve_starts_at_0_and_ends_at_exactly_1) {
    // Walking the enum by number relies on its values being consecutive from 0 with InOutBounce
    // last. An ease added after that one would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseValue(ease, 0), 0) << e;
        EXPECT_EQ(EaseValue(ease, 1), 1) << e;
        // Input past 1 is held at the end, so a frame that oversteps the duration cannot push the
        // value beyond its target.
        EXPECT_EQ(EaseValue(ease, 1.5f), 1) << e;
    }
}

TEST(TweenEase, curves_have_their_known_values) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The numbers follow from the usual formulas: InQuad is t * t = 0.25 at 0.5, and InOutQuad is
    // 2 * t * t = 0.125 at 0.25. Out curves mirror their In curves, so OutBack at 0.5 is 1 -
    // (-0.0876975) = 1.0876975.
    for (const Case& c :
         {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f},
          Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
          Case{Ease::InOutQuad, 0.75f, 0.875f}, Case{Ease::InCubic, 0.5f, 0.125f},
          Case{Ease::OutCubic, 0.5f, 0.875f}, Case{Ease::InOutCubic, 0.25f, 0.0625f},
          Case{Ease::InOutSine, 0.5f, 0.5f}, Case{Ease::InOutSine, 0.25f, 0.1464466f},
          Case{Ease::OutBack, 0.5f, 1.0876975f}, Case{Ease::InBack, 0.5f, -0.0876975f},
          Case{Ease::InOutBack, 0.5f, 0.5f}, Case{Ease::OutBounce, 0.5f, 0.765625f},
          Case{Ease::OutBounce, 0.9f, 0.988125f}}) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST_F(TweenTest, in_out_back_dips_below_the_start_and_overshoots_the_end_then_lands) {
    float value = 0;
    // Both extremes begin at the start value 0, so lowest changes only if the curve really goes
    // below it.
    float lowest = 0;
    float highest = 0;
    // The badge is just the target here. The animated number lives in a local, and the setter
    // records the extremes of each step on the way.
    Tweens::To(
        badge, [&value] { return value; },
        [&](float v) {
            value = v;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        },
        10.0f, 1.0f)
        .SetEase(Ease::InOutBack);
    runFor(1);
    // The standard curve (overshoot 1.70158 * 1.525) goes about 10 % past each end.
    EXPECT_NEAR(lowest, -1.0f, 0.01f);
    EXPECT_NEAR(highest, 11.0f, 0.01f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, vec3_and_color_values_tween_through_getter_and_setter) {
    Color tint = Color::White();
    Vec3 offset{0, 0, 0};
    // Getter and setter work on locals captured by reference, so they must stay alive while the
    // tween plays.
    Tweens::To(
        badge, [&tint] { return tint; }, [&tint](Color c) { tint = c; }, Color::Clear(), 0.5f)
        .SetEase(Ease::Linear);
    Tweens::To(
        badge, [&offset] { return offset; }, [&offset](Vec3 v) { offset = v; }, Vec3(2, 4, 6), 0.5f)
        .SetEase(Ease::Linear);
    runFor(0.25);
    // Halfway on a linear ease, alpha is midway from 1 to 0 and the offset is half of (2, 4, 6).
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
    ExpectNearVec(offset, {1, 2, 3});
    runFor(0.25);
    EXPECT_EQ(tint, Color::Clear());
    EXPECT_EQ(offset, Vec3(2, 4, 6));
}

// --- time ---

TEST_F(TweenTest, game_time_tweens_freeze_at_time_scale_0_while_unscaled_ones_play_on) {
    Transform& panel = make("pause panel").transform();
    Tweens::MoveLocalX(badge, 1, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveLocalX(panel, 1, 0.5f).SetEase(Ease::Linear).SetUnscaled(true);
    runFor(0.25);
    Time::setTimeScale(0);
    // At scale 0 these 15 frames are still 0.25 s of unscaled time: the panel covers its second
    // half and finishes, while the badge stays halfway.
    runFrames(15);
    EXPECT_NEAR(badge.localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(panel.localPosition().x, 1.0f);
    Time::setTimeScale(1);
    // The badge needs its whole remaining 0.25 s, as the frozen time is not made up.
    runFor(0.25);
    EXPECT_EQ(badge.localPosition().x, 1.0f);
}

// --- targets ---

TEST_F(TweenTest, destroying_the_target_kills_its_tween_silently) {
    Tween grow = Tweens::Scale(badge, 2.0f, 0.5f).OnComplete(countCompletion());
    runFor(0.25);
    Destroy(badge.gameObject());
    // Runs well past the planned end, so that a late completion would be counted.
    runFor(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(grow.IsActive());
    grow.Kill(true);  // a handle of a dead tween does nothing
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, destroying_a_parent_kills_the_tweens_of_its_children_that_frame) {
    // Destroy is never called on the child itself; its tween has to end because the child goes
    // with its parent.
    Transform& child = make("coin", &badge).transform();
    int updatesAfterDestroy = 0;
    bool destroyed = false;
    Tweens::MoveLocal(child, {0, 5, 0}, 0.5f).OnUpdate([&] {
        if (destroyed)
            ++updatesAfterDestroy;
    });
    runFor(0.25);
    Destroy(badge.gameObject());
    // Raised before the next frame runs, so even one update in the frame that carries out the
    // destruction is counted.
    destroyed = true;
    runFor(0.5);
    EXPECT_EQ(updatesAfterDestroy, 0);
}

TEST_F(TweenTest, a_completion_that_destroys_another_tweens_target_stops_that_tween) {
    Transform& coin = make("coin").transform();
    // Both tweens are due in the same frame. This completion destroys the coin first, and the
    // coin's tween must then end without running its own callback, although its time is up.
    Tweens::Scale(badge, 2.0f, 0.5f).OnComplete([&coin] { Destroy(coin.gameObject()); });
    Tween fly = Tweens::Move(coin, {0, 3, 0}, 0.5f).OnComplete(countCompletion());
    runFor(0.5);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(fly.IsActive());
    runFor(0.5);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, kill_by_target_stops_or_completes_every_tween_of_it) {
    Transform& other = make("other").transform();
    Tween grow = Tweens::Scale(badge, 2.0f, 1).OnComplete(countCompletion());
    Tweens::MoveX(badge, 3, 1).OnComplete(countCompletion());
    Tween untouched = Tweens::MoveX(other, 3, 1);
    runFor(0.5);

    // Passing true sends each tween to its end value and runs its completion, though only half the
    // time has passed. The return value counts the tweens that were hit.
    EXPECT_EQ(Tweens::Kill(badge, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(badge.localScale(), Vec3(2));
    EXPECT_EQ(badge.position().x, 3);
    EXPECT_FALSE(grow.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(badge));

    // Killing by the object reaches the tweens of its transform.
    EXPECT_EQ(Tweens::Kill(other.gameObject()), 1);
    runFor(1);
    // Without true a killed tween stops where it is, so x stays short of 3 even after the planned
    // end.
    EXPECT_LT(other.position().x, 3);
}

// --- rotation ---

TEST_F(TweenTest, beyond_360_counts_the_angles_literally_and_spins_a_full_turn) {
    // A spinning sign turns once about its own up axis: from y 0 to y -360.
    Tween spin = Tweens::RotateLocal(badge, {0, -360, 0}, 2, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear);
    runFor(0.5);
    // After 0.5 s of 2 s a quarter is done: y is -90, which turns forward to -x.
    ExpectNearVec(badge.forward(), {-1, 0, 0}, kAngleTolerance);
    runFor(0.5);
    ExpectNearVec(badge.forward(), {0, 0, -1}, kAngleTolerance);  // facing backwards
    runFor(1);
    ExpectNearVec(badge.forward(), {0, 0, 1}, kAngleTolerance);
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, adding_to_the_local_axes_spins_a_full_turn_too) {
    badge.setLocalEulerAngles({0, 90, 0});
    // Here -360 is an amount added to the starting yaw of 90. Halfway that gives 90 - 180 = -90,
    // facing -x, and at the end 90 - 360 faces +x as at the start.
    Tweens::RotateLocal(badge, {0, -360, 0}, 2, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    runFor(1);
    ExpectNearVec(badge.forward(), {-1, 0, 0}, kAngleTolerance);
    runFor(1);
    ExpectNearVec(badge.forward(), {1, 0, 0}, kAngleTolerance);
}

TEST_F(TweenTest, fast_rotation_takes_the_shortest_way_round) {
    // A lever from 350 to 10 degrees passes 0, not 180.
    badge.setEulerAngles({0, 350, 0});
    Tweens::Rotate(badge, {0, 10, 0}, 1).SetEase(Ease::Linear);
    runFor(0.5);
    // DeltaAngle measures across the wrap, so a reading of 359.999 counts as close to 0 instead of
    // almost a full turn away.
    EXPECT_NEAR(DeltaAngle(badge.eulerAngles().y, 0), 0, 0.01f);
    runFor(0.5);
    EXPECT_NEAR(badge.eulerAngles().y, 10, 0.01f);

    // The same full turn as above stands still in the shortest-way mode.
    Tweens::RotateLocal(badge, {0, 10 - 360.0f, 0}, 1).SetEase(Ease::Linear);
    runFor(0.5);
    // The goal of -350 is the same facing as 10. A literal turn would stand at 10 - 180 = -170 by
    // now, so halfway is the moment that tells the modes apart.
    EXPECT_NEAR(badge.localEulerAngles().y, 10, 0.01f);
}

TEST_F(TweenTest, world_rotation_under_a_turned_parent_lands_on_the_world_angles) {
    badge.setEulerAngles({0, 45, 0});
    Transform& lever = make("lever", &badge).transform();
    Tweens::Rotate(lever, {0, 0, -40}, 0.3f);
    runFor(0.3);
    // The lever's local rotation has to cancel the parent's yaw of 45 for this to hold. Writing
    // the goal into the local angles would leave it 45 degrees off.
    EXPECT_LT(AngleBetween(lever.rotation(), QuatFromEuler({0, 0, -40})), 0.01f);
}

// --- sequences ---

TEST_F(TweenTest, a_sequence_scales_up_waits_and_scales_back_down) {
    std::vector<std::string> events;
    // The parts run end to end: growth until 0.5 s, a wait until 2 s, the callback, then shrinking
    // until 2.5 s. The checks fall at 0.5, 1.9, 2.25 and 2.5 s. The second Scale is created while
    // the scale is still 1 but must start from 1.3.
    Sequence pop = Tweens::NewSequence()
                       .Append(Tweens::Scale(badge, 1.3f, 0.5f))
                       .AppendInterval(1.5f)
                       .AppendCallback([&events] { events.push_back("shrink"); })
                       .Append(Tweens::Scale(badge, 1.0f, 0.5f))
                       .OnComplete([&events] { events.push_back("done"); });
    runFor(0.5);
    EXPECT_EQ(badge.localScale(), Vec3(1.3f));
    runFor(1.4);
    EXPECT_EQ(badge.localScale(), Vec3(1.3f));
    EXPECT_TRUE(events.empty());
    runFor(0.35);
    EXPECT_EQ(events, std::vector<std::string>{"shrink"});
    EXPECT_LT(badge.localScale().x, 1.3f);
    runFor(0.25);
    EXPECT_EQ(badge.localScale(), Vec3(1.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"shrink", "done"}));
    EXPECT_FALSE(pop.IsActive());
}

TEST_F(TweenTest, joined_tweens_play_together_and_restart_loops_wind_back) {
    int rounds = 0;
    int starts = 0;
    // Join runs the scale beside the move appended just before it, so a round takes 1 s and not
    // 1.5 s. The next Append waits for that pair to end.
    Tweens::NewSequence()
        .AppendCallback([&starts] { ++starts; })
        .Append(Tweens::MoveLocalX(badge, 4, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(badge, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveLocalY(badge, 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnStepComplete([&rounds] { ++rounds; });
    runFor(0.25);
    ExpectNearVec(badge.localPosition(), {2, 0, 0});
    EXPECT_NEAR(badge.localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(starts, 1);
    runFor(1);  // the second round, a quarter in
    // At 1.25 s y is 0 again, so the restart also undid the second half of the first round. The
    // leading callback has run again as well.
    ExpectNearVec(badge.localPosition(), {2, 0, 0});
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(starts, 2);
    runFor(0.75);
    EXPECT_EQ(badge.localPosition(), Vec3(4, 1, 0));
    EXPECT_EQ(rounds, 2);
}

TEST_F(TweenTest, a_yoyo_sequence_plays_back_to_its_start) {
    Sequence bob = Tweens::NewSequence()
                       .Append(Tweens::MoveLocalY(badge, 1, 0.5f))
                       .Append(Tweens::MoveLocalX(badge, 1, 0.5f))
                       .SetLoops(2, LoopType::Yoyo);
    runFor(1);
    ExpectNearVec(badge.localPosition(), {1, 1, 0});
    // The way back plays the parts in reverse order: x returns first, which leaves (0, 1, 0) at
    // 1.5 s, and y follows.
    runFor(0.5);
    ExpectNearVec(badge.localPosition(), {0, 1, 0});
    runFor(0.5);
    EXPECT_EQ(badge.localPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(bob.IsActive());
}

TEST_F(TweenTest, a_sequence_dies_with_the_target_of_any_tween_in_it) {
    Transform& coin = make("coin").transform();
    Sequence fly = Tweens::NewSequence()
                       .Append(Tweens::Scale(badge, 2.0f, 0.5f))
                       .Append(Tweens::Move(coin, {0, 5, 0}, 0.5f))
                       .OnComplete(countCompletion());
    runFor(0.25);
    // The coin's tween is not due until 0.5 s, yet losing its target already ends the whole
    // sequence, without a completion.
    Destroy(coin.gameObject());
    runFor(1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(fly.IsActive());
}

TEST_F(TweenTest, a_tween_inside_a_sequence_is_controlled_through_the_sequence) {
    Log::SetConsoleEnabled(false);
    Tween grow = Tweens::Scale(badge, 2.0f, 0.5f);
    Sequence sequence = Tweens::NewSequence().Append(grow);
    // Once appended, a tween ignores Kill on its own handle and plays on until the sequence has
    // finished with it.
    grow.Kill();
    EXPECT_TRUE(grow.IsActive());
    runFor(0.5);
    EXPECT_EQ(badge.localScale(), Vec3(2));
    EXPECT_FALSE(grow.IsActive());
    // Nothing joins a sequence once it played.
    sequence = Tweens::NewSequence().Append(Tweens::Scale(badge, 1.0f, 0.5f));
    runFrames(1);
    Tween late = Tweens::MoveX(badge, 1, 0.5f);
    sequence.Append(late);
    // Had the late tween been accepted, the length would be 1 s.
    EXPECT_NEAR(sequence.Duration(), 0.5f, 1e-6f);
    Log::SetConsoleEnabled(true);
}

// --- callbacks and handles ---

TEST_F(TweenTest, a_completion_callback_may_start_another_tween_and_kill_itself) {
    // Declared before it is assigned, so that the lambda can capture the handle by reference and
    // find the finished value in it when the callback runs.
    Tween first;
    first = Tweens::Scale(badge, 2.0f, 0.5f).OnComplete([&] {
        // Killing a tween from its own completion must not keep the rest of the callback from
        // running or harm the tween started next.
        first.Kill();
        Tweens::Scale(badge, 1.0f, 0.5f).OnComplete(countCompletion());
    });
    runFor(0.5);
    // The follow-up tween exists by now but has not yet moved the scale off 2.
    EXPECT_EQ(badge.localScale(), Vec3(2));
    EXPECT_FALSE(first.IsActive());
    runFor(0.5);
    EXPECT_EQ(badge.localScale(), Vec3(1));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, an_update_callback_that_kills_its_own_tween_stops_it_at_once) {
    Tween grow;
    int updates = 0;
    grow = Tweens::Scale(badge, 2.0f, 0.5f)
               .OnUpdate([&] {
                   // The kill counts within the same step: no fourth update follows, and neither
                   // does the completion.
                   if (++updates == 3)
                       grow.Kill();
               })
               .OnComplete(countCompletion());
    runFor(1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(badge.localScale().x, 2);
}

TEST_F(TweenTest, a_callback_killing_every_tween_of_its_target_midway_through_the_step_is_safe) {
    for (int i = 0; i < 20; ++i)
        Tweens::MoveX(badge, 1, 0.5f).OnComplete(countCompletion());
    // This runs while the tweens are being stepped, and it completes the twenty moves as well as
    // its own tween. Each move must report once, so the count is exactly 20, with none lost or
    // doubled.
    Tweens::Scale(badge, 2.0f, 0.5f).OnUpdate([this] { Tweens::Kill(badge, true); });
    runFor(1);
    EXPECT_EQ(completions, 20);
    EXPECT_EQ(badge.localScale(), Vec3(2));
}

TEST_F(TweenTest, pause_holds_a_tween_and_play_resumes_it) {
    Tween slide = Tweens::MoveLocalX(badge, 1, 0.5f).SetEase(Ease::Linear);
    runFor(0.25);
    // Paused time is not made up later: x holds at 0.5 for a second, and after Play the tween
    // still needs its last 0.25 s.
    slide.Pause();
    EXPECT_FALSE(slide.IsPlaying());
    runFor(1);
    EXPECT_NEAR(badge.localPosition().x, 0.5f, 1e-4f);
    slide.Play();
    runFor(0.25);
    EXPECT_EQ(badge.localPosition().x, 1.0f);
}

TEST_F(TweenTest, an_old_handle_never_reaches_a_newer_tween_in_the_same_slot) {
    // With no duration this tween is over within the two frames below, which frees its place for
    // the next one. The old handle must then not affect its successor.
    Tween old = Tweens::Scale(badge, 2.0f, 0);
    runFrames(2);
    Tween current = Tweens::Scale(badge, 3.0f, 0.5f);
    old.Kill();
    EXPECT_TRUE(current.IsActive());
    // A default-constructed handle refers to no tween and reads as inactive.
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, a_delayed_call_runs_once_after_its_seconds_unless_its_target_is_gone) {
    Tweens::DelayedCall(badge, 0.5f, countCompletion());
    Transform& gone = make("gone").transform();
    bool ranForGone = false;
    Tweens::DelayedCall(gone, 0.5f, [&ranForGone] { ranForGone = true; });
    Destroy(gone.gameObject());
    // Both calls fall due in frame 30, so by the time the first has run, the one for the destroyed
    // target has had its chance too.
    EXPECT_EQ(framesUntilComplete(), 30);
    EXPECT_FALSE(ranForGone);
}

// Backends that appear only when something first needs them (a sound when a coin lands).
class AudioLikeSystem : public EngineSystem {};
// Requested only from inside the completion callback, so it first comes up in the middle of a
// frame.
class LateSystem : public EngineSystem {};

TEST_F(TweenTest, a_callback_may_bring_up_a_new_engine_system_mid_frame) {
    Tweens::Scale(badge, 2.0f, 0.1f).OnComplete([this] {
        // The engine is going through its systems when this adds one, and that pass must carry on
        // undisturbed.
        engine().System<LateSystem>();
        ++completions;
    });
    engine().System<AudioLikeSystem>();  // after the tween system, still to animate this frame
    runFor(0.5);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace rs

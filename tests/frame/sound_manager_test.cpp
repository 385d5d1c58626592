/*
 * Covers how the sound manager comes into being and how its on/off setting works. The accessor
 * creates a surviving instance on first use, reuses one that exists and gives null once it has
 * been destroyed. The setting is read from the store, gates the effects and is written back as
 * text. The fixture records the log lines, since some outcomes show only there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/SoundManager_Gas.h"
#include "platform/audio/audio_system.h"
#include "support/engine_test.h"

namespace rs {
namespace {

using testing::EngineTest;

class SoundManagerTest : public EngineTest {
  protected:
    std::vector<std::pair<LogLevel, std::string>> said;
    // The sink captures this and writes to said, so said is declared first and the destructor
    // removes the sink before the members go.
    int token = Log::AddSink([this](LogLevel l, std::string_view m) { said.emplace_back(l, m); });
    ~SoundManagerTest() override { Log::RemoveSink(token); }
    // 800 samples at 8000 per second on one channel, a tenth of a second of sound.
    AudioClipPtr beep = std::make_shared<AudioClip>("beep", 8000, 1, std::vector<float>(800, 0.5f));
};

TEST_F(SoundManagerTest, first_use_makes_a_named_surviving_instance_and_reuses_it_quietly) {
    SoundManager_Gas* made = SoundManager_Gas::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "(singleton) SoundManager_Gas");
    EXPECT_EQ(&made->gameObject().scene(), &engine().scenes().persistentScene());
    said.clear();
    EXPECT_EQ(SoundManager_Gas::Instance(), made);
    EXPECT_TRUE(said.empty());
}

TEST_F(SoundManagerTest, two_managers_in_the_scene_log_the_error_and_one_is_used) {
    // Keeps the expected error off the console; the fixture's sink still receives it.
    Log::SetConsoleEnabled(false);
    SoundManager_Gas& first = make("a").AddComponent<SoundManager_Gas>();
    make("b").AddComponent<SoundManager_Gas>();
    SoundManager_Gas* found = SoundManager_Gas::Instance();
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(found, &first);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().first, LogLevel::Error);
    EXPECT_EQ(said.back().second,
              "[Singleton] Something went really wrong  - there should never be more than 1 "
              "singleton! Reopening the scene might fix it.");
}

TEST_F(SoundManagerTest, after_its_destruction_the_accessor_returns_nothing) {
    SoundManager_Gas* made = SoundManager_Gas::Instance();
    Destroy(made->gameObject());
    // The destruction takes effect with this frame, after which the accessor must warn and return
    // null instead of making a second manager.
    runFrames(1);
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(SoundManager_Gas::Instance(), nullptr);
    Log::SetConsoleEnabled(true);
    EXPECT_NE(said.back().second.find("already destroyed on application quit"), std::string::npos);
}

TEST_F(SoundManagerTest, the_sound_setting_reads_true_false_in_any_case_and_else_true) {
    for (auto [text, on] : std::vector<std::pair<std::string, bool>>{{"True", true},
                                                                     {"false", false},
                                                                     {"FALSE", false},
                                                                     {"tRuE", true},
                                                                     {"off", true},
                                                                     {"", true}}) {
        EXPECT_EQ(ParseSoundSetting(text), on) << text;
    }
    // Stored before the first Instance() call, because the manager created there starts from this
    // setting.
    Prefs::SetString(Keys::SoundsSetting, "fAlSe");
    EXPECT_FALSE(SoundManager_Gas::Instance()->_soundEnabled);
}

TEST_F(SoundManagerTest, effects_play_only_while_enabled_and_stop_always_stops) {
    SoundManager_Gas& sound = *SoundManager_Gas::Instance();
    auto& audio = engine().System<AudioSystem>();
    sound.PlayEffect(beep);
    EXPECT_TRUE(sound.IsEffectsPlaying());
    sound.StopEffect(beep);
    EXPECT_FALSE(sound.IsEffectsPlaying());

    // Forgets the beep played above, so that an empty list proves the disabled manager played
    // nothing.
    audio.ClearPlayed();
    sound.EnableSounds(false);
    sound.PlayEffect(beep);
    EXPECT_TRUE(audio.PlayedClips().empty());

    sound.PersistSetting();
    EXPECT_EQ(Prefs::GetString(Keys::SoundsSetting), "False");
}

}  // namespace
}  // namespace rs

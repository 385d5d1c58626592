// The settings panel on the real station: the back key opens it over the
// game, its switches really switch the music, the sound (kept in the store)
// and slow motion, its pause stops the game, and its exit closes it.

#include <gtest/gtest.h>

#include "frame/AudioClipsSource_Gas.h"
#include "frame/Settings.h"
#include "frame/SoundManager_Gas.h"
#include "frame/application_quit.h"
#include "frame/pref_keys.h"
#include "platform/time.h"
#include "support/station_test.h"

namespace rs {
namespace {

using testing::StationTest;

class SettingsStationTest : public StationTest {
  protected:
    void SetUp() override {
        FinishTasks();
        ClearApplicationQuitRequest();
        start();
        sound = SoundManager_Gas::Instance();
        ASSERT_NE(sound, nullptr);
        sound->EnableSounds(true);
    }
    void TearDown() override {
        ClearApplicationQuitRequest();
        Time::setTimeScale(1);
    }

    void back() {
        pressKey(KeyCode::Escape);
        runFrames(2);
    }
    bool panelShown() const {
        Settings* settings = Settings::instance.get();
        return settings && settings->pannel && settings->pannel->activeInHierarchy();
    }
    bool isOn(const std::string& name) { return object(name).GetComponent<Toggle>()->isOn(); }
    bool musicPlaying() const {
        return sound->_BGAudioSource->enabled() && sound->_BGAudioSource->isPlaying();
    }

    SoundManager_Gas* sound = nullptr;
};

TEST_F(SettingsStationTest, the_back_key_and_the_back_button_open_and_close_the_panel) {
    ASSERT_NE(Settings::instance.get(), nullptr);
    EXPECT_EQ(Settings::instance->pannel->name(), "pannel");
    EXPECT_EQ(Settings::instance->pannel->transform().parent()->gameObject().name(), "Settings");
    EXPECT_FALSE(panelShown());
    back();
    EXPECT_TRUE(panelShown());
    back();
    EXPECT_FALSE(panelShown());

    tap("BackButton");
    EXPECT_TRUE(panelShown());
    tap("BackButton");
    EXPECT_FALSE(panelShown());
}

TEST_F(SettingsStationTest, the_sound_switch_is_kept_in_the_store_and_the_music_switch_plays) {
    back();
    // The station starts without music; the sound is on.
    EXPECT_FALSE(isOn("music"));
    EXPECT_TRUE(isOn("sound"));

    tap("sound");
    EXPECT_FALSE(sound->EnableSounds());
    EXPECT_EQ(Prefs::GetString(Keys::SoundsSetting), "False");
    tap("sound");
    EXPECT_TRUE(sound->EnableSounds());
    EXPECT_EQ(Prefs::GetString(Keys::SoundsSetting), "True");

    tap("music");
    EXPECT_TRUE(sound->MusicEnabled());
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(sound->_BGAudioSource->clip(), AudioClipsSource_Gas::Instance->GamePlayClip);
    tap("music");
    EXPECT_FALSE(sound->MusicEnabled());
    EXPECT_FALSE(musicPlaying());

    // Reopened, the switches show what the sound manager does now.
    sound->EnableSounds(false);
    back();
    back();
    EXPECT_FALSE(isOn("sound"));
}

TEST_F(SettingsStationTest, slow_motion_pause_and_exit) {
    back();
    tap("slowmo");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    tap("slowmo");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    tap("PauseGameBtn");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(shown("pausePanel"));
    tap("ResumeGameBtn");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(shown("pausePanel"));

    EXPECT_FALSE(ApplicationQuitRequested());
    tap("ExitBtn");
    EXPECT_TRUE(ApplicationQuitRequested());
}

}  // namespace
}  // namespace rs

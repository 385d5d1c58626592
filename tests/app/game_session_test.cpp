// What a run sets up before its first scene: the comfort settings that hold
// off the station (the volumes, the keys) come from the store at once, so
// the main menu already plays at the chosen volumes.

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "frame/pref_keys.h"
#include "platform/audio/audio_system.h"
#include "support/temp_dir.h"

namespace rs {
namespace {

TEST(GameSession, the_menu_plays_at_the_stored_volumes_and_takes_the_stored_keys) {
    testing::TempDir dir("session-comfort");
    GameOptions options;
    options.headless = true;
    options.fixedDt = true;
    options.dataDir = dir.path().string();
    options.scene = "Menu";
    options.storeSettings = {std::string(Keys::MusicVolume) + "=0.25",
                             std::string(Keys::SoundVolume) + "=0.5",
                             std::string(Keys::KeyBindingPrefix) + "101=102"};
    int exitCode = -1;
    std::unique_ptr<GameSession> session = GameSession::Open(options, "test", exitCode);
    ASSERT_TRUE(session) << exitCode;
    EXPECT_EQ(session->RunHeadless(1), 0);

    const AudioSystem& audio = session->engine().System<AudioSystem>();
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_EQ(session->engine().input().BoundKey(KeyCode::E), KeyCode::F);
}

}  // namespace
}  // namespace rs

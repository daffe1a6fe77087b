/*
 * Checks the sound helpers from a table row to a playing sound, and from a volume or mute call to
 * the settings file. The fixture gives each of its tests a new game with the music, sound and UI
 * sound tables loaded. Results are read back from the sound manager, from a second settings
 * manager on the same folder, or from the captured log. The last test builds its own game without
 * a sound manager to cover the null case.
 */
#include "game/entry/SoundExtension.h"

#include "engine/core/Log.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundManager.h"
#include "game/data/DRMusic.h"
#include "game/data/DRSound.h"
#include "game/data/DRUISound.h"
#include "tests/game/support/GameFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace Quorvane;
using GameTests::GameFixture;
using GameTests::GameFixtureOptions;

class SoundExtensionFixture : public ::testing::Test
{
  protected:
    // The option turns on the asset store, without which the game has no sound manager. The tables
    // must be added before a test plays anything by row id.
    SoundExtensionFixture() : game(GameFixtureOptions{true})
    {
        game.AddAuthoredTable<DRMusic>("Music");
        game.AddAuthoredTable<DRSound>("Sound");
        game.AddAuthoredTable<DRUISound>("UISound");
        // That id is kept by SoundExtension and not by a game, so it outlives the fixture that set
        // it.
        SoundExtension::StopMusic(Sound()); // the music id of an earlier test's game
    }

    // Static so that the lambdas in the case table can call it without capturing the fixture.
    static Framework::SoundManager* Sound() { return GameEntry::Sound(); }

    GameFixture game;
};

TEST_F(SoundExtensionFixture, TheGameHasTheFourSoundGroups)
{
    ASSERT_NE(Sound(), nullptr);
    for (const char* group : {"Music", "Sound", "UISound", "TooltipSound"})
    {
        EXPECT_TRUE(Sound()->HasSoundGroup(group)) << group;
    }
}

struct MissingRowCase
{
    const char* Name;
    std::function<std::optional<int>()> Play;
    const char* Warning;
};

TEST_F(SoundExtensionFixture, AMissingRowIsWarnedAboutAndPlaysNothing)
{
    // Each case uses an id of its own, so a warning can be traced to the call that made it, even
    // where the wording is shared.
    const MissingRowCase cases[] = {
        {"music", [] { return SoundExtension::PlayMusic(Sound(), 99); },
         "Can not load music '99' from data table."},
        {"wav", [] { return SoundExtension::PlaySoundWav(Sound(), 98); },
         "Can not load sound '98' from data table."},
        {"mp3", [] { return SoundExtension::PlaySoundMp3(Sound(), 97); },
         "Can not load sound '97' from data table."},
        {"tooltip", [] { return SoundExtension::PlayTooltipSoundWav(Sound(), 96); },
         "Can not load sound '96' from data table."},
        {"ui", [] { return SoundExtension::PlayUISound(Sound(), 95); },
         "Can not load UI sound '95' from data table."},
    };
    for (const MissingRowCase& c : cases)
    {
        // A new capture for each case keeps the count of exactly one from picking up earlier
        // warnings.
        Engine::LogCapture log;
        EXPECT_FALSE(c.Play().has_value()) << c.Name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.Warning), 1) << c.Name;
        // An empty result alone would not show that no load was left running.
        EXPECT_EQ(Sound()->LoadingSoundCount(), 0) << c.Name;
    }
}

TEST_F(SoundExtensionFixture, ASoundPlaysItsRowInItsGroupWithTheRowsParameters)
{
    const std::optional<int> id = SoundExtension::PlaySoundWav(Sound(), 6);
    ASSERT_TRUE(id.has_value());
    // The sound is loaded first, so its agent is looked up after two frames and not right after
    // the call.
    game.Frame(2);
    const Framework::SoundAgent* agent = Sound()->GetSoundAgent(*id);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->SoundAssetName(), "Assets/GameMain/Sounds/sfx_explosion.wav");
    EXPECT_EQ(agent->Priority(), 64);
    EXPECT_FLOAT_EQ(agent->Params().SpatialBlend, 0.8f);
    EXPECT_EQ(Sound()->GetSoundGroup("Sound")->PlayingSoundCount(), 1);
}

TEST_F(SoundExtensionFixture, ASecondMusicStopsTheFirst)
{
    const std::optional<int> first = SoundExtension::PlayMusic(Sound(), 1);
    ASSERT_TRUE(first.has_value());
    game.Frame(2);
    EXPECT_TRUE(Sound()->IsPlayingSound(*first));

    const std::optional<int> second = SoundExtension::PlayMusic(Sound(), 2);
    ASSERT_TRUE(second.has_value());
    // No frame has run since the second call, so the first music must be stopped within PlayMusic
    // itself.
    EXPECT_FALSE(Sound()->IsPlayingSound(*first));
    EXPECT_EQ(SoundExtension::MusicSerialId(), second);
    game.Frame(2);
    const Framework::SoundAgent* agent = Sound()->GetSoundAgent(*second);
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->Params().Loop);
    EXPECT_FLOAT_EQ(agent->Params().FadeInSeconds, 1.0f);
    EXPECT_EQ(agent->Priority(), 64);
}

TEST_F(SoundExtensionFixture, SetVolumeOfMusicWritesTheSettingAndSavesAtOnce)
{
    SoundExtension::SetVolume(Sound(), "Music", 0.6f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), "Music"), 0.6f);
    // The test never calls Save, so a value found by this second manager was written by SetVolume.
    // The key is the group name between "Setting." and "Volume".
    Framework::SettingManager saved(game.SettingsFolder);
    ASSERT_TRUE(saved.Load());
    EXPECT_FLOAT_EQ(saved.GetFloat("Setting.MusicVolume"), 0.6f);
}

TEST_F(SoundExtensionFixture, MuteWritesTheSettingAndSavesAtOnce)
{
    SoundExtension::Mute(Sound(), "UISound", true);
    EXPECT_TRUE(SoundExtension::IsMuted(Sound(), "UISound"));
    Framework::SettingManager saved(game.SettingsFolder);
    ASSERT_TRUE(saved.Load());
    EXPECT_TRUE(saved.GetBool("Setting.UISoundMuted"));
}

TEST_F(SoundExtensionFixture, AGroupThatDoesNotExistReadsMutedAndSilentAndStoresNothing)
{
    Engine::LogCapture log;
    EXPECT_TRUE(SoundExtension::IsMuted(Sound(), "Voices"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume(Sound(), "Voices"), 0.0f);
    SoundExtension::SetVolume(Sound(), "Voices", 0.5f);
    SoundExtension::Mute(Sound(), "Voices", true);
    // Two reads and two writes, each warning once, make four.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Sound group 'Voices' is invalid."), 4);
    // A bad group name must not leave keys behind in the player's settings.
    EXPECT_FALSE(GameEntry::Setting().HasSetting("Setting.VoicesVolume"));
    EXPECT_FALSE(GameEntry::Setting().HasSetting("Setting.VoicesMuted"));
}

TEST_F(SoundExtensionFixture, AnEmptyGroupNameIsInvalid)
{
    Engine::LogCapture log;
    EXPECT_TRUE(SoundExtension::IsMuted(Sound(), ""));
    SoundExtension::SetVolume(Sound(), "", 0.5f);
    // One warning from the read and one from the write; an empty name has a message of its own,
    // without quotes.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Sound group is invalid."), 2);
}

TEST(SoundExtension, AGameWithoutSoundPlaysNothingAndHasNoGroups)
{
    GameFixture game; // no asset store: no sound manager
    // With the table present, a missing row can not be the reason that nothing plays.
    game.AddAuthoredTable<DRMusic>("Music");
    ASSERT_EQ(GameEntry::Sound(), nullptr);
    EXPECT_FALSE(SoundExtension::PlayMusic(GameEntry::Sound(), 1).has_value());
    // Started after the PlayMusic call, so only the warning from IsMuted is counted.
    Engine::LogCapture log;
    EXPECT_TRUE(SoundExtension::IsMuted(GameEntry::Sound(), "Music"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Sound group 'Music' is invalid."), 1);
}
} // namespace

/*
 * Presses the main menu's buttons and checks what they set off: the mode and start flag on the
 * procedure, video requests, the level select, host pages, the store and the exit. The survival
 * button subscribes one handler to the unlock event, and either the answer or closing the menu
 * ends that subscription. The gift strip offers three gifts in turn, each with a request of its
 * own. Parameterised suites cover what differs by channel and who carries out the quit.
 */
#include "game/forms/MenuForm.h"

#include "framework/event/EventManager.h"
#include "framework/referencepool/ReferencePool.h"
#include "framework/sound/SoundGroup.h"
#include "framework/sound/SoundManager.h"
#include "game/economy/DressingComponent.h"
#include "game/entry/GameEntry.h"
#include "game/entry/SoundExtension.h"
#include "game/forms/LevelForm.h"
#include "game/forms/TipsForm.h"
#include "game/modes/EventUnlockSurvivalGameArgs.h"
#include "tests/game/forms/MenuFormsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Quorvane;
using Engine::LogLevel;

class MenuFormTest : public ::testing::Test, protected FormTests::MenuFormsFixture
{
  protected:
    MenuForm* OpenMenu()
    {
        // The form gets the procedure as user data; the tests then read the chosen mode and the
        // start flag from that same object.
        auto* form = Open<MenuForm>(UIFormId::MenuForm, &Procedure);
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Counted at the event manager, so a doubled or leftover subscription cannot hide.
    int SurvivalHandlers() { return Root.Event().Count(EventUnlockSurvivalGameArgs::EventId); }
    bool MusicPlays()
    {
        const auto music = SoundExtension::MusicSerialId();
        // Music that is still loading counts as playing, because the tests ask right after
        // PlayMusic() or a press, with no frame in between for the file to arrive.
        return music && (Root.Sound()->IsLoadingSound(*music) || Root.Sound()->IsPlayingSound(*music));
    }

    Engine::LogCapture log;
};

TEST_F(MenuFormTest, StartSetsTheLevelGameOpensTheLevelSelectAndClosesAtOnce)
{
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ErrorCount(log), 0);
    // Starts from the other mode, so the check below proves that StartBtn writes Simple and did
    // not just find it there.
    Procedure.SetCurrentGameMode(GameMode::Survival);
    EXPECT_EQ(Press(*menu, "StartBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(Procedure.CurrentGameMode(), GameMode::Simple);
    EXPECT_FALSE(menu->Available()); // no fade-out
    // StartBtn only picks the mode. The start flag waits for EnterBtn in the level select.
    EXPECT_FALSE(Procedure.IsStartGame());

    LoadAndFrame();
    auto* levels = Find<LevelForm>(UIFormId::LevelForm);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Procedure(), &Procedure);
    EXPECT_EQ(ErrorCount(log), 0);
}

TEST_F(MenuFormTest, SurvivalAsksForTheVideoListensOnceAndTheAnswerStartsTheSurvivalGame)
{
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Press(*menu, "SurvivalBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(Press(*menu, "SurvivalBtn"), Engine::UIClickResult::Delivered);
    // Both presses ask for a video, but one subscription serves them; a second one would handle
    // the same answer twice.
    EXPECT_EQ(RewardRequests(), (std::vector<std::string>{"UnlockSurvivalGame", "UnlockSurvivalGame"}));
    EXPECT_EQ(SurvivalHandlers(), 1);
    EXPECT_TRUE(menu->Available());

    // As the host's answer comes: queued, delivered on the next frame.
    Root.Event().Fire(nullptr, Framework::ReferencePool::Acquire<EventUnlockSurvivalGameArgs>());
    Frame();
    EXPECT_EQ(Procedure.CurrentGameMode(), GameMode::Survival);
    EXPECT_TRUE(Procedure.IsStartGame());
    // The answer closes the menu by itself, with no further press.
    EXPECT_FALSE(menu->Available());
    EXPECT_EQ(SurvivalHandlers(), 0);
}

TEST_F(MenuFormTest, ClosingStopsListeningForTheSurvivalVideo)
{
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->OnSurvivalGameBtnClick();
    ASSERT_EQ(SurvivalHandlers(), 1);
    // Starting the level game serves here as the way to close the menu.
    menu->OnStartGameBtnClick();
    EXPECT_EQ(SurvivalHandlers(), 0);
    // An answer that comes after closing must not start a survival game behind the level select.
    Root.Event().FireNow(nullptr, Framework::ReferencePool::Acquire<EventUnlockSurvivalGameArgs>());
    EXPECT_FALSE(Procedure.IsStartGame());
}

TEST_F(MenuFormTest, TheGiftStripAsksForItsThreeGiftsInOrderAndClosesAfterTheThird)
{
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(Active(*menu, "Gifts"));
    EXPECT_EQ(Press(*menu, "StartGiftBtn"), Engine::UIClickResult::Delivered);
    // The button and the strip swap places: the strip was hidden until this press.
    EXPECT_FALSE(Active(*menu, "StartGiftBtn"));
    EXPECT_TRUE(Active(*menu, "Gifts"));

    // The text and picture name of each gift, in the order the strip offers them.
    const std::vector<std::pair<std::string, std::string>> gifts = {
        {"惊雷斩", "icon_skill1"}, {"雷霆万钧", "icon_skill2"}, {"装甲变身", "icon_transform2_usable"}};
    for (std::size_t i = 0; i < gifts.size(); ++i)
    {
        // Gift ids start at 1, so index 0 is gift 1 and index 2 is gift 3.
        EXPECT_EQ(menu->CurrentGiftId(), static_cast<int>(i) + 1);
        EXPECT_EQ(Text(*menu, "Gifts/GiftText"), gifts[i].first);
        EXPECT_EQ(Picture(*menu, "Gifts/GiftContent"), gifts[i].second);
        // Checked before each press, so the strip may close on the third press but not earlier.
        EXPECT_TRUE(Active(*menu, "Gifts"));
        // The strip moves on at once and does not wait for the video: no answer comes in this
        // test, yet the id goes from 1 to 2 to 3.
        EXPECT_EQ(Press(*menu, "Gifts/OpenBtn"), Engine::UIClickResult::Delivered);
    }
    EXPECT_FALSE(Active(*menu, "Gifts"));
    EXPECT_EQ(RewardRequests(),
              (std::vector<std::string>{"Setting.Skill1", "Setting.Skill2", "Setting.Deformation"}));
}

TEST_F(MenuFormTest, AGiftWatchedInTheMenuIsStoredForTheNextRunsGameForm)
{
    // Lets the host's video run and answer, which the test needs for the gift to be stored.
    Ad->Init();
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->OnStartGiftBtnClick();
    EXPECT_EQ(Press(*menu, "Gifts/OpenBtn"), Engine::UIClickResult::Delivered);
    // Asking is not enough: the gift is stored when the video has ended.
    EXPECT_FALSE(Root.Setting().GetBool(Constant::Setting::Skill1, false));
    Frame(65); // the host's video
    EXPECT_TRUE(Root.Setting().GetBool(Constant::Setting::Skill1, false));
    // The strip already shows the second gift by now, but only the watched one may be stored.
    EXPECT_FALSE(Root.Setting().GetBool(Constant::Setting::Skill2, false));
}

TEST_F(MenuFormTest, ClosingAGiftSkipsToTheNextWithoutAVideo)
{
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->OnStartGiftBtnClick();
    EXPECT_EQ(Press(*menu, "Gifts/CloseBtn"), Engine::UIClickResult::Delivered);
    // Closing the first gift brought up the second without a request, so the list below holds the
    // second gift's request alone.
    EXPECT_EQ(Text(*menu, "Gifts/GiftText"), "雷霆万钧");
    EXPECT_EQ(Press(*menu, "Gifts/OpenBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(RewardRequests(), (std::vector<std::string>{"Setting.Skill2"}));
    // The first gift was skipped and the second opened, so this closes the third and with it the
    // strip.
    EXPECT_EQ(Press(*menu, "Gifts/CloseBtn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(Active(*menu, "Gifts"));
}

TEST_F(MenuFormTest, TheMusicToggleSilencesMusicAndSoundsAndBringsThemBackWithoutStoringAnything)
{
    ASSERT_NE(Root.Sound(), nullptr);
    Framework::SoundGroup* sounds = Root.Sound()->GetSoundGroup("Sound");
    ASSERT_NE(sounds, nullptr);
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    SoundExtension::PlayMusic(Root.Sound(), 1);
    // Without music running first, its silence after the press would prove nothing.
    ASSERT_TRUE(MusicPlays());
    EXPECT_TRUE(menu->IsPlayMusic());
    EXPECT_EQ(Picture(*menu, "MusicBtn"), "music_on");

    EXPECT_EQ(Press(*menu, "MusicBtn"), Engine::UIClickResult::Delivered);
    EXPECT_FALSE(menu->IsPlayMusic());
    EXPECT_FALSE(MusicPlays());
    // The music no longer plays or loads, while the sound group stays in place with its volume at
    // 0.
    EXPECT_FLOAT_EQ(sounds->Volume(), 0.0f);
    EXPECT_EQ(Picture(*menu, "MusicBtn"), "music_off");

    EXPECT_EQ(Press(*menu, "MusicBtn"), Engine::UIClickResult::Delivered);
    EXPECT_TRUE(menu->IsPlayMusic());
    // The toggle brings the music back itself; PlayMusic() is not called again here.
    EXPECT_TRUE(MusicPlays());
    EXPECT_FLOAT_EQ(sounds->Volume(), 1.0f);
    EXPECT_EQ(Picture(*menu, "MusicBtn"), "music_on");

    // The toggle changes the running sound only. Neither volume is stored, so these settings carry
    // no silence into a later run.
    EXPECT_FALSE(Root.Setting().HasSetting(Constant::Setting::SoundVolume));
    EXPECT_FALSE(Root.Setting().HasSetting(Constant::Setting::MusicVolume));
}

struct ChannelCase
{
    PlatformType Channel;
    // The picture name expected at the Title control.
    const char* Title;
    bool MoreGames;
};

class MenuFormChannels : public MenuFormTest, public ::testing::WithParamInterface<ChannelCase>
{
};

TEST_P(MenuFormChannels, PickTheTitleAndTheMoreGamesButton)
{
    // Set before opening, because the title and the buttons are checked without a further refresh.
    SetChannel(GetParam().Channel);
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Picture(*menu, "Title"), GetParam().Title);
    EXPECT_EQ(Active(*menu, "MoreGameBtn"), GetParam().MoreGames);
    EXPECT_EQ(Active(*menu, "Tips"), GetParam().Channel == PlatformType::Oppo); // survival still locked
}

// HuaWei and Oppo share the channel title, but only Oppo adds the button for more games.
INSTANTIATE_TEST_SUITE_P(Channels, MenuFormChannels,
                         ::testing::Values(ChannelCase{PlatformType::Vivo, "menu_title", false},
                                           ChannelCase{PlatformType::HuaWei, "menu_title_channel", false},
                                           ChannelCase{PlatformType::Oppo, "menu_title_channel", true}));

TEST_F(MenuFormTest, OnOppoTheSurvivalHintAndTheMoreGamesButtonCoverNoButton)
{
    SetChannel(PlatformType::Oppo);
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Both controls must be on show, since a hidden one could cover nothing.
    ASSERT_TRUE(Active(*menu, "Tips"));
    ASSERT_TRUE(Active(*menu, "MoreGameBtn"));
    EXPECT_EQ(CoveredButtons(*menu), std::vector<std::string>{});
}

TEST_F(MenuFormTest, OnHuaWeiTheVideoRefreshOffersSurvivalInAPromptWhoseSureButtonAsksForTheVideo)
{
    SetChannel(PlatformType::HuaWei);
    Host->SetAppType(1); // not the free app: the channel's own prompts are allowed
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->RefreshVideoIcon();
    // On this build the refresh hides the video badge and offers survival in a prompt instead.
    EXPECT_FALSE(Active(*menu, "StartGiftBtn/VideoBadge"));
    LoadAndFrame(); // the prompt loads
    Frame();        // its open is reported
    auto* prompt = Find<TipsForm>(UIFormId::TipsForm);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Text(*prompt, "Panel/TipsText"), "生存模式还未解锁，观看视频后解锁该模式(观看后永久解锁哦~)");
    EXPECT_EQ(Text(*prompt, "Panel/SureBtn/Text"), "确认观看");
    EXPECT_EQ(Text(*prompt, "Panel/CancelBtn/Text"), "无需解锁");

    EXPECT_EQ(Press(*prompt, "Panel/SureBtn"), Engine::UIClickResult::Delivered);
    // The sure button does the same as SurvivalBtn: one request of the same name and one handler
    // waiting for the answer.
    EXPECT_EQ(RewardRequests(), (std::vector<std::string>{"UnlockSurvivalGame"}));
    EXPECT_EQ(SurvivalHandlers(), 1);
}

TEST_F(MenuFormTest, OnAnOppoFreeAppTheVideoRefreshShowsTheBadgesUntilSurvivalIsUnlocked)
{
    SetChannel(PlatformType::Oppo);
    // The app type is left alone here, since the host starts out as the free app.
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->RefreshVideoIcon();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "白包，未解锁，显示视频角标"));
    EXPECT_TRUE(Active(*menu, "SurvivalBtn/VideoBadge"));
    EXPECT_TRUE(Active(*menu, "Gifts/OpenBtn/VideoBadge"));

    Root.Setting().SetBool(Constant::Setting::IsUnlock, true);
    // The unlock goes straight into the settings, so the refresh is called again to read it.
    menu->RefreshVideoIcon();
    EXPECT_FALSE(Active(*menu, "SurvivalBtn/VideoBadge"));
    EXPECT_FALSE(Active(*menu, "StartGiftBtn/VideoBadge"));
}

TEST_F(MenuFormTest, HostPagesGoToTheHostAndTheStoreButtonEntersTheStoreInTheMenusPlace)
{
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Press(*menu, "PrivacyBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(Press(*menu, "ServiceBtn"), Engine::UIClickResult::Delivered);
    // The host counts calls by name. at() throws when a name was never called, so a page that was
    // not asked for fails the test as well.
    EXPECT_EQ(Host->CallCounts().at("PrivacyPolicy"), 1);
    EXPECT_EQ(Host->CallCounts().at("ShowContact"), 1);
    EXPECT_EQ(ErrorCount(log), 0);

    // The store itself, with its fighter, is the store form's test (this fixture has no fighter rows).
    EXPECT_EQ(Press(*menu, "StoreBtn"), Engine::UIClickResult::Delivered);
    EXPECT_TRUE(GameEntry::Dressing().InStore());
    // The menu is hidden but not closed, so it can still be asked for its state.
    EXPECT_FALSE(menu->Visible()); // the store form brings it back when it closes
}

struct ExitCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    // With 0 the game quits by itself; with 1 the quit goes to the host.
    int AllowVorelQuit;
    bool GameQuits;
    int HostQuits;
};

class MenuExitTest : public MenuFormTest, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(MenuExitTest, ExitQuitsTheGameOrHandsTheQuitToTheHostWithTheLanguageNumber)
{
    // Keeps this value unless the Quit callback runs.
    int handedLanguage = -2;
    Corvath::DesktopHostActivity::Settings settings;
    settings.AllowVorelQuit = GetParam().AllowVorelQuit;
    settings.Quit = [&](int language) { handedLanguage = language; };
    // The settings go in when the host is built, so the test makes another host on the same
    // messages. Host must be replaced along with the one in Ad, because the call counts are read
    // from it below.
    Host = std::make_shared<Corvath::DesktopHostActivity>(settings, Ad->Messages());
    Ad->SetHostActivity(Host);
    MenuForm* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);

    EXPECT_EQ(Press(*menu, "ExitGameBtn"), Engine::UIClickResult::Delivered);
    EXPECT_EQ(App.IsQuitRequested(), GetParam().GameQuits);
    const auto counts = Host->CallCounts();
    // A call never made has no entry, and at() would throw on it, so a missing Quit counts as 0.
    EXPECT_EQ(counts.contains("Quit") ? counts.at("Quit") : 0, GetParam().HostQuits);
    EXPECT_EQ(counts.at("AllowVorelQuit"), 2) << "asked by the button, and again by the quit";
    // When the game quits by itself, no language number is handed over and there is nothing to
    // compare.
    if (GetParam().HostQuits > 0)
    {
        EXPECT_EQ(handedLanguage, static_cast<int>(Root.Localization().GetLanguage()));
    }
}

// In each row exactly one side quits, the game or the host.
INSTANTIATE_TEST_SUITE_P(Menu, MenuExitTest,
                         ::testing::Values(ExitCase{"GameMayQuit", 0, true, 0},
                                           ExitCase{"HostQuits", 1, false, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });
} // namespace

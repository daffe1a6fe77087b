/*
 * Checks the texts of the overlay shown during a rewarded video, using dictionaries read from the
 * content folder. A test loads a translator, asks a host for a video through ShowingVideo, and
 * hands both to Prepare before it reads any text. Video time and the choice of translator reach
 * the texts through Prepare, so it is called again after either one changes.
 */
#include "app/VideoOverlay.h"

#include "engine/ui/UITextTranslator.h"
#include "game/data/AssetUtility.h"
#include "game/forms/UiTextLanguage.h"
#include "game/hostservices/DesktopHostActivity.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using Framework::Language;

// Parse errors go through EXPECT because ASSERT needs a function that returns void. After a
// failure the translator is still returned and the test runs on.
Engine::UITextTranslator Dictionary(Language language)
{
    const std::filesystem::path path =
        std::filesystem::path(QUORVANE_CONTENT_DIR) /
        Quorvane::AssetUtility::GetDictionaryAsset(language, Quorvane::UiTextLanguage::DictionaryName);
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    Engine::UITextTranslator translator;
    std::string error;
    EXPECT_TRUE(Quorvane::UiTextLanguage::Parse(text.str(), language, translator, error)) << error;
    return translator;
}

// Han ideographs left in a text: a piece the dictionary did not translate.
bool HasHan(std::string_view text)
{
    // U+4E00..U+9FFF are E4 B8 80 .. E9 BF BF in UTF-8.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
    {
        // Han characters up to U+9FFF have lead bytes E4 to E9, but E4 also starts characters
        // below U+4E00, hence the look at the second byte. 解 is E8 A7 A3 and counts; Hangul
        // syllables start with EA to ED and do not.
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xE4 && lead <= 0xE9 && (lead != 0xE4 || static_cast<unsigned char>(text[i + 1]) >= 0xB8))
            return true;
    }
    return false;
}

struct ShowingVideo
{
    Corvath::DesktopHostActivity Host;
    static Corvath::DesktopHostActivity::Settings WithOverlay()
    {
        Corvath::DesktopHostActivity::Settings settings;
        settings.Overlay = true;
        return settings;
    }
    explicit ShowingVideo(const std::string& key)
        : Host(WithOverlay(), std::make_shared<Corvath::HostMessageQueue>())
    {
        Host.CallMethod("ShowRewardedVideoAd", {key}, Corvath::HostResult::None);
    }
};

TEST(VideoOverlay, DrawsTheOfferAndTheCountdownInThePlayersLanguage)
{
    const Engine::UITextTranslator korean = Dictionary(Language::Korean);
    ShowingVideo video("Setting.Skill1");
    ASSERT_TRUE(video.Host.IsVideoShowing());
    App::VideoOverlay overlay;
    overlay.Prepare(video.Host, &korean, nullptr);
    EXPECT_EQ(overlay.Title(), "보상형 동영상");
    EXPECT_EQ(overlay.Offer(), "잠금 해제: 천둥 베기"); // the skill's own name, looked up in its slot
    EXPECT_EQ(overlay.Countdown(), "5초 후 보상 지급");
    // 5 - 3.5 leaves 1.5 s, which shows as 2; a countdown cut to whole seconds would show 1.
    video.Host.AdvanceVideo(3.5);
    overlay.Prepare(video.Host, &korean, nullptr);
    EXPECT_EQ(overlay.Countdown(), "2초 후 보상 지급");
    EXPECT_EQ(overlay.Close(), "닫고 보상 받기");

    // Without translations (Simplified Chinese) the texts show as written.
    overlay.Prepare(video.Host, nullptr, nullptr);
    EXPECT_EQ(overlay.Offer(), "解锁：惊雷斩");
    EXPECT_EQ(overlay.Countdown(), "2 秒后发放奖励");
}

TEST(VideoOverlay, EveryOfferReadsWhollyInEnglishAndKorean)
{
    for (Language language : {Language::English, Language::Korean})
    {
        const Engine::UITextTranslator translator = Dictionary(language);
        std::vector<std::string> keys(App::VideoOverlay::OfferKeys().begin(),
                                      App::VideoOverlay::OfferKeys().end());
        keys.emplace_back("Setting.PlayerDressing_Buied45005"); // a store item
        for (const std::string& key : keys)
        {
            // A new host for each key, so that every offer comes from its own video request.
            ShowingVideo video(key);
            App::VideoOverlay overlay;
            overlay.Prepare(video.Host, &translator, nullptr);
            EXPECT_FALSE(HasHan(overlay.Offer())) << Framework::LanguageToString(language) << ": " << key
                                                  << " shows \"" << overlay.Offer() << "\"";
            // Joining is harmless: each text is complete UTF-8, so no Han character can arise at a
            // seam.
            EXPECT_FALSE(HasHan(overlay.Title() + overlay.Countdown() + overlay.Close()));
        }
    }
}
} // namespace

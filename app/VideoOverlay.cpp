/*
 * Builds and draws the rewarded video's overlay in two steps that share the cached texts. Prepare
 * works out the whole seconds left, turns the key into a source text through OfferName, translates
 * the texts and asks the ImGui host for their glyphs. Draw only lays out what Prepare stored, so
 * Prepare has to run first in a frame: the seconds it left decide between the countdown and the
 * close button.
 */
#include "app/VideoOverlay.h"

#include "app/ImGuiHost.h"
#include "engine/ui/UITextTranslator.h"
#include "game/hostservices/DesktopHostActivity.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <imgui.h>
#include <utility>

namespace App
{
namespace
{
// With no translator, or when its lookup returns false, out gets the text as written, so it is
// filled on both paths.
void Translate(const Engine::UITextTranslator* translator, std::string_view text, std::string& out)
{
    if (translator == nullptr || !translator->Translate(text, out))
    {
        out.assign(text);
    }
}

// The game's own names where it has them ("解锁：{0}" is looked up with the name in its slot).
constexpr std::pair<std::string_view, const char*> Offers[] = {
    {"UnlockSurvivalGame", "解锁：生存模式"},
    {"RefereshLevelSelect", "解锁所选关卡"},
    {"GoToNextLevel", "继续下一关"},
    {"RestartBtnClick", "重新开始"},
    {"Setting.AddTime", "加时"},
    {"Setting.ReLife", "原地复活"},
    {"Setting.HpBuff", "生命加成"},
    {"Setting.AddCoin", "+2000金币"},
    {"Setting.Airdrop", "空投补给"},
    {"Setting.Skill1", "解锁：惊雷斩"},
    {"Setting.Skill2", "解锁：雷霆万钧"},
    {"Setting.Deformation", "解锁：装甲变身"},
    {"Setting.Deformation_Spd", "解锁：仿生变身"},
};

// Copies the first column of Offers at compile time; the size follows the table, so a new row
// there shows up in OfferKeys by itself.
constexpr std::array<std::string_view, std::size(Offers)> MakeOfferKeys()
{
    std::array<std::string_view, std::size(Offers)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        keys[i] = Offers[i].first;
    }
    return keys;
}
constexpr std::array<std::string_view, std::size(Offers)> OfferKeyList = MakeOfferKeys();
} // namespace

std::span<const std::string_view> VideoOverlay::OfferKeys()
{
    return OfferKeyList;
}

// Matches the key exactly; an unlisted one such as "abc" becomes "商店商品 abc". The result is still
// source text, to be passed through Translate.
std::string VideoOverlay::OfferName(std::string_view key)
{
    for (const auto& [id, name] : Offers)
    {
        if (key == id)
        {
            return name;
        }
    }
    return fmt::format("商店商品 {0}", key);
}

void VideoOverlay::Prepare(const Corvath::DesktopHostActivity& host,
                           const Engine::UITextTranslator* translator, ImGuiHost* imgui)
{
    const Corvath::DesktopHostActivity::Video* video = host.CurrentVideo();
    if (video == nullptr)
    {
        return;
    }
    const double left = Corvath::DesktopHostActivity::VideoSeconds - video->Elapsed;
    // Rounded up, so 4.2 seconds left reads 5, and 0 comes only once the full time has run; a
    // plain cast would reach 0, and with it the close button, up to a second early.
    const int secondsLeft = left > 0.0 ? static_cast<int>(std::ceil(left)) : 0;
    const std::uint32_t version = translator != nullptr ? translator->Version() : 0;
    // m_SecondsLeft starts at -1, which secondsLeft can't be, so the first call always gets past
    // this test.
    if (version == m_Version && secondsLeft == m_SecondsLeft && video->Key == m_Key && !m_Title.empty())
    {
        return;
    }
    m_Version = version;
    m_SecondsLeft = secondsLeft;
    m_Key = video->Key;
    Translate(translator, TitleText, m_Title);
    Translate(translator, OfferName(m_Key), m_Offer);
    // The number goes in before the lookup, so the translator is given the finished sentence, not
    // the {0} pattern.
    Translate(translator, fmt::format(CountdownText, secondsLeft), m_Countdown);
    Translate(translator, EscapeText, m_Escape);
    Translate(translator, CloseText, m_Close);
    if (imgui != nullptr)
    {
        for (const std::string* text : {&m_Title, &m_Offer, &m_Countdown, &m_Escape, &m_Close})
        {
            imgui->UseOverlayGlyphs(*text);
        }
    }
}

void VideoOverlay::Draw(Corvath::DesktopHostActivity& host) const
{
    const Corvath::DesktopHostActivity::Video* video = host.CurrentVideo();
    if (video == nullptr || m_Title.empty())
    {
        return;
    }
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::SetNextWindowBgAlpha(0.92f);
    ImGui::Begin("Rewarded video", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    // Done before any text is measured, since CalcTextSize follows the window's font scale.
    if (ImGui::GetFontSize() < ImGuiHost::OverlayFontPixels * 0.75f)
    {
        ImGui::SetWindowFontScale(2.0f); // ImGui's own small font: no overlay font here
    }
    const float centre = viewport->Size.x * 0.5f;
    // The window starts at the viewport's corner, so half its width is the middle: at 1280, a text
    // 200 wide starts at 640 - 100 = 540.
    auto centred = [centre](const std::string& text)
    {
        ImGui::SetCursorPosX(centre - ImGui::CalcTextSize(text.c_str()).x * 0.5f);
        ImGui::TextUnformatted(text.c_str());
    };
    ImGui::SetCursorPosY(viewport->Size.y * 0.3f);
    centred(m_Title);
    centred(m_Offer);
    ImGui::Dummy(ImVec2(0.0f, 24.0f));
    if (m_SecondsLeft > 0)
    {
        centred(m_Countdown);
        centred(m_Escape);
    }
    else
    {
        const float width = ImGui::CalcTextSize(m_Close.c_str()).x + 48.0f;
        ImGui::SetCursorPosX(centre - width * 0.5f);
        if (ImGui::Button(m_Close.c_str(), ImVec2(width, 0.0f)))
        {
            // The video pointer isn't read after this call; End below still has to run to match
            // Begin.
            host.CloseVideo();
        }
    }
    ImGui::End();
}
} // namespace App

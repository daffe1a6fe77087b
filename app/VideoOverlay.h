#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Corvath
{
class DesktopHostActivity;
}

namespace Engine
{
class UITextTranslator;
}

namespace App
{
class ImGuiHost;

// The desktop host's rewarded video, drawn with ImGui over the whole window: the offer, a
// countdown, then a close button. Its texts are written in Chinese like the rest of the game's and
// drawn in the player's language through the UI's translator (a text without an entry shows as
// written); they are translated again only when the translations, the offer or the countdown's
// second change, and the ImGui host's overlay font is asked for their glyphs then.
class VideoOverlay
{
  public:
    // What the overlay calls an offer (the key the game asked the video for), as written.
    static std::string OfferName(std::string_view key);
    // The keys it has a name of its own for (any other is a store item).
    static std::span<const std::string_view> OfferKeys();
    // The texts as written, with {0} for the countdown's seconds.
    static constexpr const char* TitleText = "激励视频";
    static constexpr const char* CountdownText = "{0} 秒后发放奖励";
    static constexpr const char* EscapeText = "按 Esc 关闭视频，不发放奖励";
    static constexpr const char* CloseText = "关闭并领取奖励";

    // Before the ImGui frame: this frame's texts of the host's current video, and their glyphs
    // for the ImGui host (when there is one).
    void Prepare(const Corvath::DesktopHostActivity& host, const Engine::UITextTranslator* translator,
                 ImGuiHost* imgui);
    // Inside it: draws the current video (nothing without one); the close button closes it.
    void Draw(Corvath::DesktopHostActivity& host) const;

    const std::string& Title() const { return m_Title; }
    const std::string& Offer() const { return m_Offer; }
    const std::string& Countdown() const { return m_Countdown; }
    const std::string& Close() const { return m_Close; }

    std::uint32_t m_Version = 0;
    std::string m_Key;
    int m_SecondsLeft = -1;
    std::string m_Title;
    std::string m_Offer;
    std::string m_Countdown;
    std::string m_Escape;
    std::string m_Close;
};
} // namespace App

#pragma once

#include "game/hostservices/HostMessageQueue.h"
#include "game/hostservices/IHostActivity.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvath
{
// The host of the desktop builds: answers every method of the host table from its own settings
// and plays rewarded videos itself. A video's key goes back to the receiver's object as the
// phone's host sends it ("OnRewardedVideoAdSuccess" with the key), through the message queue.
//
// Headless (no overlay), a video answers after RewardDelaySeconds of game time, counted by
// Update. With the overlay the shell draws the video over the game (the offer's name and a
// countdown of VideoSeconds, then a close button): CloseVideo after the countdown grants the
// reward, CancelVideo (Esc) before it grants nothing. Requests while a video plays wait their turn.
class DesktopHostActivity final : public IHostActivity
{
  public:
    static constexpr double VideoSeconds = 5.0;

    struct Settings
    {
        // What "GetAppType" answers (text, as the phone's host answers it): "0" is the free build.
        std::string AppType = "0";
        // What "AllowVorelQuit" answers: 0 lets the game quit by itself.
        int AllowVorelQuit = 0;
        // What "GetAppLanguage" answers: a language number.
        int AppLanguage = 0;
        double RewardDelaySeconds = 1.0;
        bool Overlay = false;
        // False in a replay: videos are asked for and counted, and the recording's messages answer.
        bool AnswersVideos = true;
        // The object the receiver lives on.
        std::string ReceiverObject = "GameFramework";
        // Opens a host page by name ("privacy-policy", "customer-service", "more-games").
        std::function<void(std::string_view page)> OpenPage;
        // The host's own quit, when the game hands the quit over.
        std::function<void(int language)> Quit;
    };

    // A video on screen or waiting for its delay.
    struct Video
    {
        std::string Method; // the request: "ShowRewardedVideoAd", "ShowFullScreenAd", "ShowBannerAd"
        std::string Key;
        double Elapsed = 0.0;
    };

    DesktopHostActivity(Settings settings, std::shared_ptr<HostMessageQueue> messages);

    HostAnswer CallMethod(std::string_view method, const HostArgs& args, HostResult result) override;
    HostAnswer CallStaticMethod(std::string_view method, const HostArgs& args, HostResult result) override;
    std::map<std::string, int> CallCounts() const override { return m_CallCounts; }
    // Headless videos count the game's time; with the overlay the shell drives AdvanceVideo.
    void Update(double seconds) override;

    // The video at the front, if any.
    const Video* CurrentVideo() const { return m_Videos.empty() ? nullptr : &m_Videos.front(); }
    bool IsVideoShowing() const
    {
        return m_Settings.Overlay && m_Settings.AnswersVideos && !m_Videos.empty();
    }
    void AdvanceVideo(double realSeconds);
    bool CanCloseVideo() const;
    // Grants the front video's key once its countdown is over; false (and nothing) before.
    bool CloseVideo();
    // Drops the front video without a reward.
    void CancelVideo();

    void SetAppType(int appType) { m_Settings.AppType = std::to_string(appType); }
    void SetAppTypeText(std::string text) { m_Settings.AppType = std::move(text); }
    void SetAllowVorelQuit(int answer) { m_Settings.AllowVorelQuit = answer; }
    void SetAppLanguage(int language) { m_Settings.AppLanguage = language; }
    void SetRewardDelaySeconds(double seconds) { m_Settings.RewardDelaySeconds = seconds; }
    void SetAnswersVideos(bool answers) { m_Settings.AnswersVideos = answers; }
    const Settings& GetSettings() const { return m_Settings; }
    // The reward key of every video asked for, in order.
    const std::vector<std::string>& RewardRequests() const { return m_RewardRequests; }

  private:
    void Answer(const Video& video);

    Settings m_Settings;
    std::shared_ptr<HostMessageQueue> m_Messages;
    std::deque<Video> m_Videos;
    std::map<std::string, int> m_CallCounts;
    std::vector<std::string> m_RewardRequests;
};
} // namespace Corvath

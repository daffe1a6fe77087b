/*
 * Answers host calls by comparing the method name with a fixed list and replying from the
 * settings. Advert requests with a key join one first-in, first-out queue, where only the front
 * video gains time, through Update or AdvanceVideo. A video leaves the queue either with its key
 * posted to the receiver's object or, when cancelled, with nothing posted. A successful reply to
 * an advert call therefore means that the request was taken, not that a reward was earned.
 */
#include "game/hostservices/DesktopHostActivity.h"

#include "engine/core/Log.h"
#include "game/hostservices/Constant.h"

#include <fmt/format.h>

namespace Corvath
{
namespace
{
using Names = Constant::AdMethodName;

// The receiver's entry point for each kind of advert.
std::string_view EntryPointOf(std::string_view method)
{
    if (method == Names::ShowFullScreenAd)
    {
        return "OnFullScreeAdSuccess";
    }
    if (method == Names::ShowBannerAd)
    {
        return "OnBannerAdSuccess";
    }
    // Serves ShowRewardedVideoAd, the only other method that CallMethod queues.
    return "OnRewardedVideoAdSuccess";
}

// Success with the other fields left empty or zero; the query methods then fill in Text or Int.
HostAnswer Done()
{
    return HostAnswer{true, {}, 0, {}};
}
} // namespace

DesktopHostActivity::DesktopHostActivity(Settings settings, std::shared_ptr<HostMessageQueue> messages)
    : m_Settings(std::move(settings)), m_Messages(std::move(messages))
{
}

HostAnswer DesktopHostActivity::CallMethod(std::string_view method, const HostArgs& args,
                                           HostResult /*result*/)
{
    // Counted before the name is matched, so calls to unknown methods are counted as well.
    ++m_CallCounts[std::string(method)];
    if (method == Names::GetAppType)
    {
        HostAnswer answer = Done();
        answer.Text = m_Settings.AppType;
        return answer;
    }
    if (method == Names::AllowVorelQuit)
    {
        HostAnswer answer = Done();
        answer.Int = m_Settings.AllowVorelQuit;
        return answer;
    }
    if (method == Names::GetAppLanguage)
    {
        HostAnswer answer = Done();
        answer.Int = m_Settings.AppLanguage;
        return answer;
    }
    if (method == Names::ShowRewardedVideoAd || method == Names::ShowFullScreenAd ||
        method == Names::ShowBannerAd)
    {
        // A request without a key is an advert nobody is rewarded for.
        const std::string* key = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
        // A first argument that is not a std::string also gives null here: nothing is queued, yet
        // the call succeeds.
        if (key != nullptr)
        {
            m_Videos.push_back(Video{std::string(method), *key, 0.0});
            // Full-screen and banner keys are queued but not recorded in this list.
            if (method == Names::ShowRewardedVideoAd)
            {
                m_RewardRequests.push_back(*key);
            }
        }
        return Done();
    }
    if (method == Names::ShowInterstitialAd || method == Names::ShowNativeAd)
    {
        return Done();
    }
    if (method == Names::PrivacyPolicy || method == Names::ContactCustomerService ||
        method == Names::MoreWonderful)
    {
        if (m_Settings.OpenPage)
        {
            m_Settings.OpenPage(method == Names::PrivacyPolicy            ? "privacy-policy"
                                : method == Names::ContactCustomerService ? "customer-service"
                                                                          : "more-games");
        }
        return Done();
    }
    if (method == Names::Quit)
    {
        const int* language = args.empty() ? nullptr : std::get_if<int>(&args.front());
        if (m_Settings.Quit)
        {
            // Passes -1 when the first argument is absent or is not an int.
            m_Settings.Quit(language != nullptr ? *language : -1);
        }
        return Done();
    }
    return HostAnswer::Failed(fmt::format("the desktop host has no method {0}", method));
}

HostAnswer DesktopHostActivity::CallStaticMethod(std::string_view method, const HostArgs& /*args*/,
                                                 HostResult /*result*/)
{
    ++m_CallCounts[std::string(method)];
    return HostAnswer::Failed(fmt::format("the desktop host has no static method {0}", method));
}

void DesktopHostActivity::Update(double seconds)
{
    // With the overlay, time comes from AdvanceVideo instead. With AnswersVideos off, queued
    // videos stay where they are and gain no time here.
    if (m_Settings.Overlay || !m_Settings.AnswersVideos || m_Videos.empty())
    {
        return;
    }
    Video& video = m_Videos.front();
    video.Elapsed += seconds;
    // At a delay of 1.0 and steps of 0.4, the video reaches 0.4, 0.8, then 1.2 and is answered on
    // the third call. One call answers at most one video, and the spare 0.2 is not carried over to
    // the next.
    if (video.Elapsed >= m_Settings.RewardDelaySeconds)
    {
        // Moved out first because video refers to the element that pop_front destroys.
        const Video done = std::move(video);
        m_Videos.pop_front();
        Answer(done);
    }
}

void DesktopHostActivity::AdvanceVideo(double realSeconds)
{
    // Only counts time: even past VideoSeconds the video stays at the front until CloseVideo or
    // CancelVideo removes it.
    if (!m_Videos.empty())
    {
        m_Videos.front().Elapsed += realSeconds;
    }
}

bool DesktopHostActivity::CanCloseVideo() const
{
    return !m_Videos.empty() && m_Videos.front().Elapsed >= VideoSeconds;
}

bool DesktopHostActivity::CloseVideo()
{
    if (!CanCloseVideo())
    {
        return false;
    }
    const Video done = std::move(m_Videos.front());
    m_Videos.pop_front();
    Answer(done);
    return true;
}

void DesktopHostActivity::CancelVideo()
{
    if (!m_Videos.empty())
    {
        // Logged before the pop, while the front video's key can still be read.
        Engine::Log::Info("The video for {0} was closed before its end: no reward.", m_Videos.front().Key);
        m_Videos.pop_front();
    }
}

void DesktopHostActivity::Answer(const Video& video)
{
    // Posts to the queue rather than calling the receiver directly, so the constructor must have
    // been given a non-null queue.
    m_Messages->Post(
        HostMessage{m_Settings.ReceiverObject, std::string(EntryPointOf(video.Method)), video.Key});
}
} // namespace Corvath

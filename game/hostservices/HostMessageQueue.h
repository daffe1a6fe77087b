#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace Corvath
{
// A text message from the host for a method of a named scene object ("GameEntry",
// "OnRewardedVideoAdSuccess", "Setting.ReLife").
struct HostMessage
{
    std::string ObjectName;
    std::string MethodName;
    std::string Message;
};

// Carries host messages from whichever thread the host sends them on to the main thread, which
// drains the queue once per frame. Post is safe on any thread; Drain belongs to the main thread.
class HostMessageQueue
{
  public:
    void Post(HostMessage message)
    {
        std::lock_guard lock(m_Lock);
        m_Pending.push_back(std::move(message));
    }

    // Moves every pending message into `out` (cleared first); both vectors keep their capacity, so
    // a steady stream of frames allocates nothing.
    void Drain(std::vector<HostMessage>& out)
    {
        out.clear();
        std::lock_guard lock(m_Lock);
        out.swap(m_Pending);
    }

    int PendingCount() const
    {
        std::lock_guard lock(m_Lock);
        return static_cast<int>(m_Pending.size());
    }

  private:
    mutable std::mutex m_Lock;
    std::vector<HostMessage> m_Pending;
};
} // namespace Corvath

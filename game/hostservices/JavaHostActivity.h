#pragma once

#include "game/hostservices/HostMessageQueue.h"
#include "game/hostservices/IHostActivity.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Corvath
{
// The host activity of a Java host, reached over JNI as an Android build reaches its activity:
// each call looks up the current activity afresh (the static field "currentActivity" of the host's
// player class org.quorvane.host.HostPlayer) and calls the named Java method on it, with the
// arguments as Java values (text as String, numbers as int) and the result type asked for. A
// missing method or a Java exception comes back as a failure with the exception's text.
//
// The host sends its answers from its own threads through the player's native SendMessage into
// the game's message queue; Shutdown (and the destructor) stop those threads before the queue may
// go. The Java VM is started in-process on first use and lives until the process ends: one VM per
// process, as JNI allows.
class JavaHostActivity final : public IHostActivity
{
  public:
    // Null (and the reason in `error`) when the VM or the host classes can not be had.
    static std::unique_ptr<JavaHostActivity> Start(const std::filesystem::path& hostJar,
                                                   std::shared_ptr<HostMessageQueue> messages,
                                                   std::string& error);
    ~JavaHostActivity() override;
    JavaHostActivity(const JavaHostActivity&) = delete;
    JavaHostActivity& operator=(const JavaHostActivity&) = delete;

    HostAnswer CallMethod(std::string_view method, const HostArgs& args, HostResult result) override;
    HostAnswer CallStaticMethod(std::string_view method, const HostArgs& args, HostResult result) override;
    // As the Java host counted them.
    std::map<std::string, int> CallCounts() const override;
    int PendingAnswers() const override;

    // A system property of the host's VM (the host reads its settings from them on each call).
    static void SetProperty(const std::string& name, const std::string& value);
    // The language number the host's last Quit was handed (-1 without one, -2 before any).
    int QuitLanguage() const;
    void Shutdown();

  private:
    struct State;
    explicit JavaHostActivity(std::unique_ptr<State> state);
    HostAnswer Invoke(bool isStatic, std::string_view method, const HostArgs& args, HostResult result) const;

    std::unique_ptr<State> m_State;
};
} // namespace Corvath

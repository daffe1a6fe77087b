#pragma once

#include "engine/core/Object.h"
#include "game/forms/UGuiForm.h"

#include <string>

namespace Engine
{
class GameObject;
class UIImage;
class UIText;
} // namespace Engine

namespace Quorvane
{
class ILoadingStatus;

// The loading screen: a bar and a percentage ("P2": two decimals, "37.50%") that follow the
// LoadProgress of the procedure that opened it, and, when that procedure can not go on, a line of
// our own that names the files that failed (FailureFormat, translated where it is drawn; the
// loader's own reason goes to the log). Opened with the loading procedure (an
// ILoadingStatus) as user data, kept until the form closes; it closes itself at once when the
// progress reaches 0.999. Pooled by the form manager.
//
// Layout paths (from the form's root): "LoadBar/Fill" (a filled image), "ProgressText",
// "FailureText" (hidden while all goes well).
class LoadForm final : public UGuiForm
{
  public:
    static constexpr float CloseProgress = 0.999f;
    static constexpr const char* FailureFormat = "加载失败：{0}";

    // The procedure that opened the form; null while closed or when its user data is none.
    const ILoadingStatus* LoadingStatus() const;

  protected:
    void OnInit(const Engine::UserData& userData) override;
    void OnOpen(const Engine::UserData& userData) override;
    void OnClose(bool isShutdown, const Engine::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  private:
    // Shows the procedure's progress and failure; the texts change only when their values do.
    void Refresh();

    Engine::Ref<Engine::UIImage> m_LoadProgressSlider;
    Engine::Ref<Engine::UIText> m_LoadProgressText;
    Engine::Ref<Engine::UIText> m_FailureText;
    Engine::UserData m_ProcedureChangeScene;
    float m_ShownProgress = -1.0f;
    std::string m_ShownFailedFiles;
};
} // namespace Quorvane

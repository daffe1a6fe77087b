#pragma once

#include "engine/core/Object.h"
#include "framework/localization/Language.h"

#include <functional>
#include <string>
#include <string_view>

namespace Framework
{
// The base service (the "Base" service): game speed with pause and resume, and the start-up facts
// other services ask about (editor resource mode, editor language, versions). Every speed change is
// applied at once through the time-scale setter given at construction (the engine's time scale).
class BaseService : public Engine::Object
{
  public:
    explicit BaseService(std::function<void(float timeScale)> applyTimeScale);

    float GameSpeed() const { return m_GameSpeed; }
    // Negative speeds are taken as 0 (paused).
    void SetGameSpeed(float gameSpeed);
    // Stops time; pausing a paused game does nothing.
    void PauseGame();
    // Back to the last speed above 0; does nothing unless paused.
    void ResumeGame();
    void ResetNormalGameSpeed();
    bool IsGamePaused() const { return m_GameSpeed <= 0.0f; }
    bool IsNormalGameSpeed() const { return m_GameSpeed == 1.0f; }

    // Resources are read straight from the content folder, without the resource list (developer runs).
    bool EditorResourceMode() const { return m_EditorResourceMode; }
    void SetEditorResourceMode(bool editorResourceMode) { m_EditorResourceMode = editorResourceMode; }
    // The language forced in editor resource mode; Unspecified when none.
    Language EditorLanguage() const { return m_EditorLanguage; }
    void SetEditorLanguage(Language language) { m_EditorLanguage = language; }

    // Set by start-up from the build info.
    const std::string& GameVersion() const { return m_GameVersion; }
    void SetGameVersion(std::string_view gameVersion) { m_GameVersion = gameVersion; }
    int InternalApplicationVersion() const { return m_InternalApplicationVersion; }
    void SetInternalApplicationVersion(int version) { m_InternalApplicationVersion = version; }

  private:
    void Apply(float gameSpeed);

    std::function<void(float)> m_ApplyTimeScale;
    float m_GameSpeed = 1.0f;
    float m_LastRunningSpeed = 1.0f;
    bool m_EditorResourceMode = false;
    Language m_EditorLanguage = Language::Unspecified;
    std::string m_GameVersion;
    int m_InternalApplicationVersion = 0;
};
} // namespace Framework

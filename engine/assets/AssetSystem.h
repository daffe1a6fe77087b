#pragma once

#include "engine/app/Subsystem.h"
#include "engine/assets/AssetStore.h"

#include <filesystem>

namespace Engine
{
class Application;

// The Application's asset store in the frame: starts each frame at OnInput and runs the load
// callbacks of earlier frames in OnUpdate (after the behaviours' Update, before the later
// framework services). Owned by the Application; the store lives as long as the Application.
class AssetSystem final : public Subsystem
{
  public:
    explicit AssetSystem(std::filesystem::path contentRoot) : m_Store(std::move(contentRoot)) {}

    AssetStore& Store() { return m_Store; }

    // The store of an application; nullptr when it has no AssetSystem.
    static AssetStore* Of(const Application& app);

    void OnInput() override { m_Store.BeginFrame(); }
    void OnUpdate(float /*dt*/, float /*unscaledDt*/) override { m_Store.Update(); }

  private:
    AssetStore m_Store;
};
} // namespace Engine

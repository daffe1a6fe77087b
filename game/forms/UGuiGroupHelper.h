#pragma once

#include "engine/core/Object.h"
#include "framework/ui/IUIGroupHelper.h"

namespace Engine
{
class Canvas;
class GameObject;
} // namespace Engine

namespace Quorvane
{
// The game's form-group helper: a canvas on the group's root, stretched over the screen, whose sort
// order is 10000 × the group depth, so that every form of a higher group draws and takes touches
// above every form of a lower one. Made on the group's root by the form manager through Create and
// owned by that object.
class UGuiGroupHelper final : public Framework::IUIGroupHelper
{
  public:
    static constexpr int DepthFactor = 10000;

    // The factory for UIManager::AddUIGroup.
    static Framework::IUIGroupHelper& Create(Engine::GameObject& groupRoot);

    int Depth() const { return m_Depth; }
    void SetDepth(int depth) override;
    Engine::Canvas* CachedCanvas() const { return m_CachedCanvas.Get(); }

    void Start() override;

  protected:
    void OnAddedToObject() override;

  private:
    Engine::Canvas& EnsureCanvas();

    int m_Depth = 0;
    Engine::Ref<Engine::Canvas> m_CachedCanvas;
};
} // namespace Quorvane

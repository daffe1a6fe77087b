#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace Engine
{
class Renderer;
}

namespace Quorvane
{
// Distance culling for a group of the city's objects (a block of buildings): when it starts it puts
// an OcclusionItem with its MaxViewerbleDistance on the object of every renderer below it (inactive
// ones included), one renderer per frame at the end of the frame, so that a large block spreads the
// set-up over many frames. Owned by the group's object; renderers destroyed before their turn are
// skipped.
class OcclusionHelper final : public Engine::Behaviour
{
  public:
    static constexpr float DefaultMaxViewerbleDistance = 80.0f;

    float MaxViewerbleDistance = DefaultMaxViewerbleDistance;

    // Renderers still waiting for their item.
    std::size_t PendingCount() const { return m_MeshRenderers.size() - m_Next; }

    void Start() override;
    // Field: "maxViewerbleDistance".
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override;

  private:
    Engine::Routine Init(float maxViewerbleDistance);

    std::vector<Engine::Ref<Engine::Renderer>> m_MeshRenderers;
    std::size_t m_Next = 0;
};
} // namespace Quorvane

#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Engine
{
// The minimap kit's component, on the object the minimap camera draws from. Each LateUpdate it
// hovers Height metres above its target looking straight down (north up, or turning with the
// target when RotateWithTarget), so that the renderer can draw the MapLayer objects around the
// target over ViewSize metres (half the height of the shown square) into the HUD's map.
// The target is a weak reference: a destroyed target leaves the map where it was.
// Owned by its object.
class Minimap final : public Behaviour
{
  public:
    static constexpr const char* DefaultMapLayer = "Map";

    float ViewSize = 40.0f;
    float Height = 80.0f;
    bool FollowTarget = true;
    bool RotateWithTarget = false;
    std::string MapLayer = DefaultMapLayer;

    void SetTarget(GameObject* target) { m_Target = target; }
    GameObject* Target() const { return m_Target.Get(); }
    // The point the map is centred on: the target's position, or this object's without a target.
    Vec3 ViewCenter() const;

    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  private:
    Ref<GameObject> m_Target;
};
} // namespace Engine

#pragma once

#include "engine/input/ICharacterMover.h"
#include "engine/physics/Collider.h"

namespace Engine
{
// An upright capsule moved by Move() with collision: it slides along walls, climbs steps up to
// StepOffset high and walks up slopes up to SlopeLimit degrees, keeping SkinWidth away from what
// it touches (so it rests that far above the ground). Owned by its GameObject; the touch-control
// kit drives it through ICharacterMover.
//
// Gravity is the caller's: IsGrounded() says whether the last Move ended standing on walkable
// ground (found by a short probe below the capsule, so a zero move keeps it). On ground too steep
// to stand on it slides down and is not grounded. It is also a solid
// collider for queries and for dynamic bodies (which it pushes aside without being pushed), and it
// sets off triggers. It ignores the object's rotation; the lossy scale applies (x/z to the radius,
// y to the height). Rigid bodies do not carry it.
class CharacterController final : public Collider, public ICharacterMover
{
  public:
    const Vec3& Center() const { return m_Center; }
    void SetCenter(const Vec3& center);
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    // End to end, caps included.
    float Height() const { return m_Height; }
    void SetHeight(float height);
    float StepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    float SlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    float SkinWidth() const { return m_SkinWidth; }
    void SetSkinWidth(float width);

    // World-space delta; returns how far it actually moved. A disabled controller does not move.
    // Outside a physics world it moves freely and is never grounded.
    Vec3 Move(const Vec3& delta) override;
    bool IsGrounded() const override { return m_Grounded; }
    bool MoverEnabled() const override;

    WorldShape ComputeWorldShape() const override;
    // Template fields: "center", "radius", "height", "stepOffset", "slopeLimit", "skinWidth",
    // "enabled".
    void Deserialize(const nlohmann::json& fields, TemplateContext& context) override;

  protected:
    bool IsCharacter() const override { return true; }

  private:
    struct Pass;
    void Recover(Pass& pass) const;
    // Moves the pass along `motion` up to the first surface; returns the distance travelled and
    // the surface's normal (zero when nothing was hit).
    float SweepAlong(Pass& pass, const Vec3& motion, Vec3& hitNormal) const;
    void Slide(Pass& pass, const Vec3& motion) const;
    void Descend(Pass& pass, float distance, float probe) const;
    void Travel(Pass& pass, const Vec3& delta, float stepUp) const;

    Vec3 m_Center{0.0f};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    float m_StepOffset = 0.3f;
    float m_SlopeLimit = 45.0f;
    float m_SkinWidth = 0.08f;
    bool m_Grounded = false;
};
} // namespace Engine

#pragma once

namespace Engine
{
class Transform;
}

namespace Quorvane
{
// Something that reacts to a player's blow without having hit points: civilians and street props.
// Implemented by components next to the collider on the "Monster" or "FreeMan" layer (or on an
// object below it); the area blow finds them by a cross-cast from the components it walks, so the
// implementing class must also derive from Engine::Component.
class ICanAttackedObject
{
  public:
    virtual ~ICanAttackedObject() = default;

    // Called once by the owner before the first blow can arrive.
    virtual void Init() = 0;
    // A player's blow reached this object. The attacker's transform is valid only during the call.
    virtual void OnAttacked(Engine::Transform& attackerTransform) = 0;
};
} // namespace Quorvane

#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace Engine
{
enum class Space
{
    Self,
    World,
};

// Position, rotation and scale of a GameObject, and its place in the hierarchy. Every GameObject
// has exactly one, made with it. Parents and children are raw pointers kept in step by SetParent and
// by destruction; the world matrix is cached and recomputed after any change up the chain.
class Transform final : public Component
{
  public:
    const Vec3& LocalPosition() const { return m_LocalPosition; }
    const Quat& LocalRotation() const { return m_LocalRotation; }
    const Vec3& LocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return Math::EulerAngles(m_LocalRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    void SetPositionAndRotation(const Vec3& p, const Quat& r);
    Vec3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Math::Euler(degrees)); }

    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const;

    // Turns so that forward points at the target and up is as near worldUp as it can be.
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Math::Up);
    void LookAt(const Transform& target, const Vec3& worldUp = Math::Up)
    {
        LookAt(target.Position(), worldUp);
    }
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void Translate(const Vec3& delta, Space space = Space::Self);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;

    Transform* Parent() const { return m_Parent; }
    // Re-parents; with worldPositionStays the object keeps its world pose. A null parent makes it a
    // root of its scene. Parenting under an object of another scene moves it to that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    std::size_t ChildCount() const { return m_Children.size(); }
    Transform* GetChild(std::size_t index) const { return m_Children[index]; }
    const std::vector<Transform*>& Children() const { return m_Children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;
    // Finds a descendant by a path of child names ("FlyRing/Body"), inactive ones included.
    Transform* Find(std::string_view path) const;

    // Bumped on every change of this transform or of a parent; lets systems notice moves cheaply.
    std::uint64_t ChangeVersion() const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class Application;
    friend class TemplateInstantiator;
    void MarkDirty();
    void RemoveChild(Transform* child);

    Vec3 m_LocalPosition{0.0f};
    Quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 m_LocalScale{1.0f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    mutable Mat4 m_LocalToWorld{1.0f};
    mutable bool m_Dirty = true;
    std::uint64_t m_Version = 0;
};
} // namespace Engine

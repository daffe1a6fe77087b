#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Quorvane
{
// The user data of every entity show request: which entity (id), made from which entity-table row
// (type id), and where it starts. Made per show request and owned by the shown entity (it travels as
// owned user data), so a logic may keep it for the length of its show. Abstract: each entity kind
// has its own data class.
class EntityData : public Engine::Object
{
  public:
    ~EntityData() override = 0;

    // Unique among live entities; from EntityExtension::GenerateSerialId.
    int Id() const { return m_Id; }
    // Row of the entity table that names the entity asset.
    int TypeId() const { return m_TypeId; }
    // Initial local position; (0, 0, 0) after construction.
    const Engine::Vec3& Position() const { return m_Position; }
    void SetPosition(const Engine::Vec3& position) { m_Position = position; }
    // Initial local rotation; identity after construction.
    const Engine::Quat& Rotation() const { return m_Rotation; }
    void SetRotation(const Engine::Quat& rotation) { m_Rotation = rotation; }

  protected:
    EntityData(int entityId, int typeId) : m_Id(entityId), m_TypeId(typeId) {}

  private:
    int m_Id = 0;
    int m_TypeId = 0;
    Engine::Vec3 m_Position{0.0f, 0.0f, 0.0f};
    Engine::Quat m_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

inline EntityData::~EntityData() = default;
} // namespace Quorvane

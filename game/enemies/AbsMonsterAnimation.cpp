/*
 * Turns animation events on a model into a strike by the owning monster or a push on its body.
 * Both handlers do nothing when their target is absent.
 */
#include "game/enemies/AbsMonsterAnimation.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/MonsterBase.h"

namespace Quorvane
{
void AbsMonsterAnimation::Attack()
{
    if (MonsterBase* monster = Monster())
    {
        monster->AttackPlayer();
    }
}

void AbsMonsterAnimation::AddForce(float force)
{
    const Engine::Transform& model = GetTransform();
    Engine::Transform* parent = model.Parent();
    if (parent == nullptr)
    {
        return;
    }
    if (Engine::Rigidbody* body = parent->GetGameObject().GetComponent<Engine::Rigidbody>())
    {
        // The two directions are perpendicular, so the push points 45 degrees up and backwards and
        // is about 1.41 times as strong as force: 100 gives roughly 141.
        body->AddForce((-model.Forward() + model.Up()) * force, Engine::ForceMode::Force);
    }
}
} // namespace Quorvane

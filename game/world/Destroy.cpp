/*
 * Starts a routine in Awake that waits out Lifetime and then destroys the whole object, not just
 * this component.
 */
#include "game/world/Destroy.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateContext.h"

namespace Quorvane
{
void Destroy::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    Behaviour::Deserialize(fields, context);
    Engine::Json::Read(fields, "lifetime", Lifetime, context);
}

void Destroy::Awake()
{
    StartRoutine(DestroyLater());
}

Engine::Routine Destroy::DestroyLater()
{
    // Lifetime is read once, as the wait is built, so changing it later does not move the removal.
    co_await Engine::WaitForSeconds{Lifetime};
    GetApplication().Destroy(GetGameObject());
}
} // namespace Quorvane

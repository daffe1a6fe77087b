/*
 * Creates one object in the application's don't-destroy scene and puts the service components on
 * it one after another.
 */
#include "bench/support/GameEntryObject.h"

#include "engine/scene/GameObject.h"
#include "game/economy/BuiltinDataComponent.h"
#include "game/economy/CoinComponent.h"
#include "game/economy/DressingComponent.h"
#include "game/economy/PlatformComponent.h"
#include "game/entry/GameEntry.h"
#include "game/hostservices/AdComponent.h"

namespace Bench
{
void AddGameEntryObject(Engine::Application& app)
{
    Engine::GameObject& entry = app.DontDestroyScene().CreateGameObject("GameEntry");
    entry.AddComponent<Quorvane::BuiltinDataComponent>();
    entry.AddComponent<Quorvane::PlatformComponent>();
    entry.AddComponent<Quorvane::DressingComponent>();
    entry.AddComponent<Quorvane::CoinComponent>();
    entry.AddComponent<Corvath::AdComponent>();
    // Added after the five services, so they are already on the object when the entry joins it.
    entry.AddComponent<Quorvane::GameEntry>();
}
} // namespace Bench

#pragma once

#include "engine/app/Application.h"

namespace Bench
{
// The game's entry object in the don't-destroy scene with the services a run reads: built-in data,
// platform, dressing, coins, adverts, and the entry itself.
void AddGameEntryObject(Engine::Application& app);
} // namespace Bench

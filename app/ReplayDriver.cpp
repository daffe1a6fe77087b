/*
 * Passes each Update on to the ReplayPlayer, when one is set.
 */
#include "app/ReplayDriver.h"

#include "app/ReplayPlayer.h"

namespace App
{
void ReplayDriver::Update()
{
    if (Player != nullptr)
    {
        Player->InFrame();
    }
}
} // namespace App

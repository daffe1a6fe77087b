/*
 * Passes show and hide straight to NormalEntityLogic, whose event handlers take the camera away.
 */
#include "game/entities/MapCamera.h"

namespace Quorvane
{
void MapCamera::OnShow(const Engine::UserData& userData)
{
    NormalEntityLogic::OnShow(userData);
}

void MapCamera::OnHide(bool isShutdown, const Engine::UserData& userData)
{
    NormalEntityLogic::OnHide(isShutdown, userData);
}
} // namespace Quorvane

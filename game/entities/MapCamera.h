#pragma once

#include "game/entities/NormalEntityLogic.h"

namespace Quorvane
{
// The minimap-camera entity (group "MapCamera", entity row 4). Its asset carries a child "MiniMap"
// with the minimap component that the game base points at the player, and an object tagged
// "MiniMapCamera" that the minimap markers measure from. It goes away with the run like every
// NormalEntityLogic.
class MapCamera : public NormalEntityLogic
{
  protected:
    void OnShow(const Engine::UserData& userData) override;
    void OnHide(bool isShutdown, const Engine::UserData& userData) override;
};
} // namespace Quorvane

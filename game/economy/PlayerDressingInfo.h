#pragma once

namespace Quorvane
{
// One outfit to put on a player.
struct PlayerDressingInfo
{
    int FineryId = 0;
};
} // namespace Quorvane

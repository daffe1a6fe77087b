#pragma once

#include "game/hostservices/EnumUtility.h"

namespace Quorvane
{
// The game's enumeration converters: the same ones the host-services library carries.
template <typename E> using EnumUtility = Corvath::EnumUtility<E>;
} // namespace Quorvane

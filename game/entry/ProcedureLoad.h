#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace Quorvane
{
// The procedure entered after a scene of row 2 has loaded; it does nothing of its own. Owned by the
// procedure manager.
class ProcedureLoad final : public Framework::ProcedureBase
{
};
} // namespace Quorvane

#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace Quorvane
{
// The splash procedure: on its first update it goes on to the preload procedure when resources are
// read straight from the content folder (editor resource mode), else to the version check. Owned
// by the procedure manager.
class ProcedureSplash final : public Framework::ProcedureBase
{
  protected:
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};
} // namespace Quorvane

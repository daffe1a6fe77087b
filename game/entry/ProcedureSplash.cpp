/*
 * Leaves the splash on its first update, with the editor resource mode deciding whether the
 * version check comes first or the preload starts straight away.
 */
#include "game/entry/ProcedureSplash.h"

#include "framework/base/BaseService.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedureCheckVersion.h"
#include "game/entry/ProcedurePreload.h"

namespace Quorvane
{
void ProcedureSplash::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Framework::ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (GameEntry::Base().EditorResourceMode())
    {
        ChangeState<ProcedurePreload>();
    }
    else
    {
        ChangeState<ProcedureCheckVersion>();
    }
}
} // namespace Quorvane

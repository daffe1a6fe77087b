#include "game/entry/ProcedureCheckVersion.h"

#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceInitCompleteEventArgs.h"
#include "framework/resource/ResourceInitFailureEventArgs.h"
#include "framework/resource/ResourceManager.h"
#include "framework/webrequest/WebRequestFailureEventArgs.h"
#include "framework/webrequest/WebRequestSuccessEventArgs.h"
#include "game/entry/GameEntry.h"
#include "game/entry/ProcedurePreload.h"

#include <fmt/format.h>

namespace Quorvane
{
void ProcedureCheckVersion::OnEnter()
{
    Framework::ProcedureBase::OnEnter();
    m_ResourceInitComplete = false;
    m_FailureText.clear();
    m_FailedFiles.clear();
    Framework::EventManager& events = GameEntry::Event();
    Subscriptions().Bind<&ProcedureCheckVersion::OnWebRequestSuccess>(events, this);
    Subscriptions().Bind<&ProcedureCheckVersion::OnWebRequestFailure>(events, this);
    Subscriptions().Bind<&ProcedureCheckVersion::OnResourceInitComplete>(events, this);
    Subscriptions().Bind<&ProcedureCheckVersion::OnResourceInitFailure>(events, this);

    if (Framework::ResourceManager* resources = GameEntry::Resource())
    {
        resources->InitResources();
    }
    else
    {
        // Without a resource loader there is nothing to initialise.
        m_ResourceInitComplete = true;
        Engine::Log::Info("Init resource complete.");
    }
}

void ProcedureCheckVersion::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    Framework::ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // The change is made here and not in OnEnter or the handler, so the path without a resource
    // manager also passes through one update before it leaves.
    if (m_ResourceInitComplete)
    {
        ChangeState<ProcedurePreload>();
    }
}

void ProcedureCheckVersion::OnLeave(bool isShutdown)
{
    Framework::ProcedureBase::OnLeave(isShutdown);
}

// No version request is ever sent, so no answer is this procedure's: requests of others are theirs.
void ProcedureCheckVersion::OnWebRequestSuccess(Engine::Object* /*sender*/,
                                                const Framework::WebRequestSuccessEventArgs& /*e*/)
{
}

void ProcedureCheckVersion::OnWebRequestFailure(Engine::Object* /*sender*/,
                                                const Framework::WebRequestFailureEventArgs& /*e*/)
{
}

void ProcedureCheckVersion::OnResourceInitComplete(Engine::Object* /*sender*/,
                                                   const Framework::ResourceInitCompleteEventArgs& /*e*/)
{
    m_ResourceInitComplete = true;
    Engine::Log::Info("Init resource complete.");
}

void ProcedureCheckVersion::OnResourceInitFailure(Engine::Object* /*sender*/,
                                                  const Framework::ResourceInitFailureEventArgs& failure)
{
    // The resource loader has logged the error; keep it for the loading screen.
    m_FailureText = fmt::format("Can not initialise the resources: {0}", failure.ErrorMessage);
    m_FailedFiles = "Assets/GameMain"; // the content folder that is not there
}
} // namespace Quorvane

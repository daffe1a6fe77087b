/*
 * Holds the start-up until the resources are initialised, then goes on to preload. OnEnter
 * subscribes its handlers and starts the initialisation; the completion handler sets a flag that
 * OnUpdate polls to change the procedure. A failure stores its text and leaves the flag false, so
 * the procedure stays where it is.
 */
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
using Framework::EventHandler;

void ProcedureCheckVersion::OnEnter()
{
    Framework::ProcedureBase::OnEnter();
    // Cleared before anything can set it; a flag left true from an earlier entry would skip the
    // wait.
    m_ResourceInitComplete = false;
    m_FailureText.clear();
    Framework::EventManager& events = GameEntry::Event();
    // The handlers are attached before InitResources is called, so a result reported during that
    // call still arrives.
    events.Subscribe(Framework::WebRequestSuccessEventArgs::EventId,
                     EventHandler::Bind<&ProcedureCheckVersion::OnWebRequestSuccess>(this));
    events.Subscribe(Framework::WebRequestFailureEventArgs::EventId,
                     EventHandler::Bind<&ProcedureCheckVersion::OnWebRequestFailure>(this));
    events.Subscribe(Framework::ResourceInitCompleteEventArgs::EventId,
                     EventHandler::Bind<&ProcedureCheckVersion::OnResourceInitComplete>(this));
    events.Subscribe(Framework::ResourceInitFailureEventArgs::EventId,
                     EventHandler::Bind<&ProcedureCheckVersion::OnResourceInitFailure>(this));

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
    Framework::EventManager& events = GameEntry::Event();
    // Mirrors the four subscriptions of OnEnter with the same method and object, so that no event
    // reaches this procedure once it has been left. The base class is called last here and first
    // in OnEnter.
    events.Unsubscribe(Framework::WebRequestSuccessEventArgs::EventId,
                       EventHandler::Bind<&ProcedureCheckVersion::OnWebRequestSuccess>(this));
    events.Unsubscribe(Framework::WebRequestFailureEventArgs::EventId,
                       EventHandler::Bind<&ProcedureCheckVersion::OnWebRequestFailure>(this));
    events.Unsubscribe(Framework::ResourceInitCompleteEventArgs::EventId,
                       EventHandler::Bind<&ProcedureCheckVersion::OnResourceInitComplete>(this));
    events.Unsubscribe(Framework::ResourceInitFailureEventArgs::EventId,
                       EventHandler::Bind<&ProcedureCheckVersion::OnResourceInitFailure>(this));
    Framework::ProcedureBase::OnLeave(isShutdown);
}

// No version request is ever sent, so no answer is this procedure's: requests of others are theirs.
void ProcedureCheckVersion::OnWebRequestSuccess(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/) {}

void ProcedureCheckVersion::OnWebRequestFailure(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/) {}

void ProcedureCheckVersion::OnResourceInitComplete(Engine::Object* /*sender*/, const Framework::GameEventArgs& /*e*/)
{
    // Just sets the flag; the next OnUpdate acts on it. The log line matches the one written when
    // there is no resource manager, so both paths read the same in the log.
    m_ResourceInitComplete = true;
    Engine::Log::Info("Init resource complete.");
}

void ProcedureCheckVersion::OnResourceInitFailure(Engine::Object* /*sender*/, const Framework::GameEventArgs& e)
{
    // The resource loader has logged the error; keep it for the loading screen.
    const auto& failure = static_cast<const Framework::ResourceInitFailureEventArgs&>(e);
    // With an error message of "disk full" the text reads "Can not initialise the resources: disk
    // full". The completion flag is not touched, so OnUpdate keeps waiting, and nothing here
    // starts the initialisation again.
    m_FailureText = fmt::format("Can not initialise the resources: {0}", failure.ErrorMessage);
}
} // namespace Quorvane

#pragma once

#include "framework/procedure/ProcedureBase.h"
#include "game/entry/ILoadingStatus.h"

#include <string>

namespace Engine
{
class Object;
}

namespace Framework
{
class ResourceInitCompleteEventArgs;
class ResourceInitFailureEventArgs;
class WebRequestFailureEventArgs;
class WebRequestSuccessEventArgs;
} // namespace Framework

namespace Quorvane
{
// The version check: asks the resource loader to initialise its resources and goes on to the
// preload procedure once it reports completion ("Init resource complete."). No version request is
// sent; its web request handlers only act on requests made with this procedure as user data, and it
// makes none. When the initialisation fails the procedure stays, with the reason as its failure text.
// Owned by the procedure manager.
//
// Handlers, subscribed on enter and removed on leave in this order: web request success, web
// request failure, resource initialisation complete, resource initialisation failure.
class ProcedureCheckVersion final : public Framework::ProcedureBase, public ILoadingStatus
{
  public:
    bool ResourceInitComplete() const { return m_ResourceInitComplete; }

    float LoadProgress() const override { return m_ResourceInitComplete ? 1.0f : 0.0f; }
    const std::string& FailureText() const override { return m_FailureText; }
    const std::string& FailedFiles() const override { return m_FailedFiles; }

  protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

  private:
    void OnWebRequestSuccess(Engine::Object* sender, const Framework::WebRequestSuccessEventArgs& e);
    void OnWebRequestFailure(Engine::Object* sender, const Framework::WebRequestFailureEventArgs& e);
    void OnResourceInitComplete(Engine::Object* sender, const Framework::ResourceInitCompleteEventArgs& e);
    void OnResourceInitFailure(Engine::Object* sender, const Framework::ResourceInitFailureEventArgs& e);

    bool m_ResourceInitComplete = false;
    std::string m_FailureText;
    std::string m_FailedFiles;
};
} // namespace Quorvane

/*
 * Fills the component registry with this library's component types and ties the methods the host
 * may call to their string names. A host message carries its method as text, so these strings, not
 * the C++ names, are what the host must match: a method can be renamed here as long as its string
 * stays.
 */
#include "game/hostservices/HostServicesSetup.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/hostservices/AdComponent.h"
#include "game/hostservices/AndroidAdHelper.h"
#include "game/hostservices/NativeMsgReceiver.h"

namespace Corvath
{
void HostServicesSetup::RegisterComponents(Engine::ComponentRegistry& registry)
{
    registry.Register<AdComponent>("AdComponent");
    registry.Register<NativeMsgReceiver>("NativeMsgReceiver")
        .Method<&NativeMsgReceiver::OnRewardedVideoAdSuccess>("OnRewardedVideoAdSuccess")
        .Method<&NativeMsgReceiver::OnBannerAdSuccess>("OnBannerAdSuccess")
        .Method<&NativeMsgReceiver::OnFullScreeAdSuccess>("OnFullScreeAdSuccess");
    registry.Register<AndroidAdHelper>("AndroidAdHelper")
        .Method<&AndroidAdHelper::OnVideoSuccess>("OnVideoSuccess")
        .Method<&AndroidAdHelper::OnUnlockAllLevelSuccess>("OnUnlockAllLevelSuccess")
        .Method<&AndroidAdHelper::UnActiveUnlockLevelButton>("UnActiveUnlockLevelButton")
        .Method<&AndroidAdHelper::OnEncourageVideoSuccess>("OnEncourageVideoSuccess");
}
} // namespace Corvath

/*
 * Keeps the build's channel, the count of games and two permissions for in-run adverts.
 * Deserialize takes the channel from scene data and has to run before Initialize, which works the
 * permissions out from it. Both setters and the reset go through AllowPlayPlatformAd, so neither
 * permission can be switched on outside the HuaWei channel or in a free-app build.
 */
#include "game/economy/PlatformComponent.h"

#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/hostservices/AdComponent.h"

#include <fmt/format.h>

namespace Quorvane
{
void PlatformComponent::Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context)
{
    GameComponent<PlatformComponent>::Deserialize(fields, context);
    auto it = fields.find("CurrentPlatformType");
    if (it == fields.end())
    {
        return;
    }
    if (it->is_number_integer())
    {
        // The number is accepted only if it survives the trip to PlatformType and back; one that
        // the conversion maps to another member falls through to the error.
        const PlatformType type = PlatformTypeFromValue(it->get<int>());
        if (ToValue(type) == it->get<int>())
        {
            m_CurrentPlatformType = type;
            return;
        }
    }
    else if (it->is_string())
    {
        const std::string text = it->get<std::string>();
        for (PlatformType type :
             {PlatformType::Unknown, PlatformType::Vivo, PlatformType::Oppo, PlatformType::HuaWei})
        {
            if (Name(type) == text)
            {
                m_CurrentPlatformType = type;
                return;
            }
        }
    }
    // Also reached by an unknown name and by other JSON types, such as null or 1.5; the channel
    // then keeps the value it had.
    context.Error(fmt::format("'CurrentPlatformType' is no channel: {0}", it->dump()));
}

void PlatformComponent::Initialize()
{
    Engine::Log::Info("当前运行平台是：{0}", Name(m_CurrentPlatformType));
    m_GameCount = GameEntry::Setting().GetInt(Constant::Setting::GameCount, 0);
    Engine::Log::Info("当前游戏次数是：{0}", m_GameCount);
    ResetCurrentGameState();
}

bool PlatformComponent::AllowPlayPlatformAd(PlatformType platformType) const
{
    return !GameEntry::Ad().IsFreeApp() && platformType == m_CurrentPlatformType;
}

void PlatformComponent::ResetCurrentGameState()
{
    const bool allowed = AllowPlayPlatformAd(PlatformType::HuaWei);
    m_IsAllowReLife = allowed;
    m_IsAllowAddTime = allowed;
}

void PlatformComponent::SetReLifeState(bool isAllowRefe)
{
    m_IsAllowReLife = isAllowRefe && AllowPlayPlatformAd(PlatformType::HuaWei);
}

void PlatformComponent::SetAddTimeState(bool isAllowAddTime)
{
    m_IsAllowAddTime = isAllowAddTime && AllowPlayPlatformAd(PlatformType::HuaWei);
}

void PlatformComponent::AddGameCount()
{
    ++m_GameCount;
    GameEntry::Setting().SetInt(Constant::Setting::GameCount, m_GameCount);
}
} // namespace Quorvane

/*
 * Each balance change follows one path: load the stored value if that has not happened yet, do
 * clamped arithmetic on the copy in memory, write the result through to the settings store and
 * return it. The per-frame update only drives the load.
 */
#include "game/economy/CoinComponent.h"

#include "engine/core/SaturatingInt.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"

namespace Quorvane
{
namespace
{
Framework::SettingManager* SettingsOf(Framework::FrameworkRoot* root)
{
    return root == nullptr ? nullptr : root->Services().Get<Framework::SettingManager>();
}
} // namespace

void CoinComponent::Update()
{
    EnsureLoaded();
}

void CoinComponent::EnsureLoaded()
{
    if (m_IsInitCompleted)
    {
        return;
    }
    // Without a root or a settings manager the flag stays false, so the next call tries again.
    if (Framework::SettingManager* settings = SettingsOf(Root()))
    {
        m_CoinCount = settings->GetInt(Constant::Setting::PlayerCoin, Constant::Setting::DefaultPlayerCoin);
        m_IsInitCompleted = true;
    }
}

int CoinComponent::AddCoin(int coinCount)
{
    EnsureLoaded();
    m_CoinCount = Engine::SaturatingInt::Add(m_CoinCount, coinCount);
    RefreshCount();
    return m_CoinCount;
}

int CoinComponent::ReduceCoin(int coinCount)
{
    EnsureLoaded();
    m_CoinCount = Engine::SaturatingInt::Subtract(m_CoinCount, coinCount);
    RefreshCount();
    return m_CoinCount;
}

int CoinComponent::AddPlayerCoin(int ranking)
{
    EnsureLoaded();
    // Ranking 1 adds 1090 - 40 = 1050; from ranking 28 on the amount is negative (1090 - 1120 =
    // -30) and the balance falls.
    m_CoinCount = Engine::SaturatingInt::Add(m_CoinCount, CalculatTheAmountOfCoin(ranking));
    RefreshCount();
    return m_CoinCount;
}

void CoinComponent::RefreshCount()
{
    if (Framework::SettingManager* settings = SettingsOf(Root()))
    {
        settings->SetInt(Constant::Setting::PlayerCoin, m_CoinCount);
    }
}
} // namespace Quorvane

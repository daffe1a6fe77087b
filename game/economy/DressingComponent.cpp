/*
 * Keeps three caches: bought flags by outfit id, the worn id by item type, and textures by name.
 * Putting on an outfit looks up its table row and asks SetModelTexture for two textures per body
 * renderer; that method answers from the cache, joins a running load or starts one. Trying an
 * outfit on changes only the current id, and SaveDressInfo records it as worn if it is bought. A
 * store visit runs from Enter to Exit and leaves the form and the fighter to the installed stage.
 */
#include "game/economy/DressingComponent.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/utility/TypeName.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRFinery.h"
#include "game/data/DRPlayer.h"
#include "game/data/DataTableUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"

namespace Quorvane
{
namespace Setting = Constant::Setting;

const Framework::DataTable<DRFinery>* DressingComponent::FineryTable()
{
    return GameEntry::DataTable().GetDataTable<DRFinery>();
}

const DRFinery* DressingComponent::MinIdRow()
{
    const Framework::DataTable<DRFinery>* table = FineryTable();
    return table == nullptr ? nullptr : table->GetMinIdDataRow();
}

void DressingComponent::InitDataTableAndConfigInfo()
{
    if (m_IsReadDataTable)
    {
        return;
    }
    const Framework::DataTable<DRFinery>* table = FineryTable();
    if (table == nullptr)
    {
        return;
    }
    // Nothing in this class resets the flag, so the stored flags are read at most once per
    // component.
    m_IsReadDataTable = true;
    Framework::SettingManager& settings = GameEntry::Setting();
    // Written before the loop so that the loop reads the default outfit back as bought. With ids
    // 1, 2 and 3 and nothing bought yet, the map becomes 1 true, 2 and 3 false.
    if (const DRFinery* minRow = table->GetMinIdDataRow())
    {
        settings.SetBool(Setting::PlayerDressingBuiedKey(minRow->Id()), true);
    }
    for (const DRFinery* row : table->GetAllDataRows())
    {
        // Id 0 is the answer for "no outfit" in GetCurrentDressingItem and GetMinIdByTableType, so
        // it gets no bought flag.
        if (row->Id() == 0)
        {
            continue;
        }
        // An id can be here already when a flag was added or updated before the table was read;
        // the flag in memory then wins over the stored one.
        if (m_AllDressItemCacheInfo.contains(row->Id()))
        {
            Engine::Log::Warning("已经含有Id为{0}的服饰.", row->Id());
            continue;
        }
        m_AllDressItemCacheInfo.emplace(row->Id(),
                                        settings.GetBool(Setting::PlayerDressingBuiedKey(row->Id()), false));
    }
    // Likewise, a worn outfit recorded before this first read is kept, and only a missing one is
    // taken from the settings.
    if (HasDressing(StoreItemType::Finery))
    {
        Engine::Log::Info("玩家已经穿戴{0}类型的服饰了.", Name(StoreItemType::Finery));
    }
    else
    {
        AddPlayerDressingInfoConfig(StoreItemType::Finery);
    }
}

void DressingComponent::RefreshPlayerDressingInfo(const IDressingTarget& player)
{
    InitDataTableAndConfigInfo();
    int id = GetCurrentDressingItem(StoreItemType::Finery);
    m_CurrentFineryId = id;
    // Zero or less means that no worn outfit is recorded, as when the table is not loaded yet. The
    // smallest id takes its place, which is itself 0 without rows.
    if (id <= 0)
    {
        id = GetMinIdByTableType(StoreItemType::Finery);
    }
    ChangeFinery(player, id);
}

void DressingComponent::RefreshPlayerDressingInfo(const IDressingTarget& player,
                                                  const PlayerDressingInfo& playerDressingInfo)
{
    ChangeFinery(player, playerDressingInfo.FineryId);
}

void DressingComponent::ChangeFinery(const IDressingTarget& player, int id)
{
    // Set before the lookups, so the id becomes current even without a table or a matching row.
    // With rows 1 to 3, asking for 9 shows the textures of 1, but CurrentFineryId returns 9 and
    // SaveDressInfo goes by the bought flag of 9.
    m_CurrentFineryId = id;
    const Framework::DataTable<DRFinery>* table = FineryTable();
    if (table == nullptr)
    {
        return;
    }
    const DRFinery* row = table->GetDataRow(id);
    if (row == nullptr)
    {
        row = table->GetMinIdDataRow();
    }
    if (row == nullptr)
    {
        return;
    }
    for (Engine::Renderer* renderer : player.BodyMeshRenderers())
    {
        if (renderer == nullptr)
        {
            continue;
        }
        // Two renderers make four requests here, but requests for the same name share one load
        // while it is under way.
        SetModelTexture(*renderer, 0, row->TextureName(), "_MainTex");
        SetModelTexture(*renderer, 0, row->MetallicTextureName(), "_MetallicGlossMap");
    }
}

PlayerDressingInfo DressingComponent::GetRandomDressingInfo()
{
    InitDataTableAndConfigInfo();
    PlayerDressingInfo info;
    const Framework::DataTable<DRFinery>* table = FineryTable();
    if (table == nullptr || table->Count() == 0)
    {
        return info;
    }
    // The count check above ensures that there is a smallest row to read. The scan then raises
    // maxId from that id to the largest one.
    int minId = table->GetMinIdDataRow()->Id();
    int maxId = minId;
    for (const DRFinery* row : table->GetAllDataRows())
    {
        maxId = std::max(maxId, row->Id());
    }
    // The draw is over numbers, not rows: ids 1, 2 and 5 give a number from 1 to 4, and a drawn 3
    // is shown by ChangeFinery with the default outfit's textures.
    info.FineryId = GameEntry::App().Random().Range(minId, maxId);
    return info;
}

// The pointers refer to the table's own rows, so a caller must not keep them beyond the table's
// life.
std::vector<const DRStoreItemBase*> DressingComponent::GetSotreItems()
{
    InitDataTableAndConfigInfo();
    std::vector<const DRStoreItemBase*> items;
    if (const Framework::DataTable<DRFinery>* table = FineryTable())
    {
        for (const DRFinery* row : table->GetAllDataRows())
        {
            items.push_back(row);
        }
    }
    return items;
}

int DressingComponent::GetMinIdByTableType(StoreItemType type) const
{
    if (type != StoreItemType::Finery)
    {
        return 0;
    }
    const DRFinery* row = MinIdRow();
    return row == nullptr ? 0 : row->Id();
}

// An unknown id counts as not bought. This lookup does not start the first read, so until then it
// knows only the flags set by hand.
bool DressingComponent::HasDress(int id) const
{
    auto it = m_AllDressItemCacheInfo.find(id);
    return it != m_AllDressItemCacheInfo.end() && it->second;
}

// Adds or overwrites the flag, and hands it to the settings store in the same step so that the
// next run's first read agrees with HasDress.
void DressingComponent::UpdatePlayerDressCacheInfo(int id, bool isHas)
{
    m_AllDressItemCacheInfo[id] = isHas;
    GameEntry::Setting().SetBool(Setting::PlayerDressingBuiedKey(id), isHas);
}

bool DressingComponent::AddPlayerDressCacheInfo(int id, bool isHas)
{
    return m_AllDressItemCacheInfo.emplace(id, isHas).second;
}

bool DressingComponent::RemovePlayerDressCacheInfo(int id)
{
    if (m_AllDressItemCacheInfo.erase(id) == 0)
    {
        Engine::Log::Warning("移除失败，集合中没有id为{0}的对象.", id);
        return false;
    }
    return true;
}

bool DressingComponent::HasDressing(StoreItemType type) const
{
    return m_PlayerDressingCacheInfo.contains(type);
}

int DressingComponent::GetCurrentDressingItem(StoreItemType type) const
{
    auto it = m_PlayerDressingCacheInfo.find(type);
    return it == m_PlayerDressingCacheInfo.end() ? 0 : it->second;
}

void DressingComponent::UpdatePlayerDressingCacheInfo(StoreItemType type, int id)
{
    m_PlayerDressingCacheInfo[type] = id;
    GameEntry::Setting().SetInt(Setting::PlayerDressingDressKey(type), id);
}

// The smallest id is only the answer for a missing key; nothing is written back to the settings.
void DressingComponent::AddPlayerDressingInfoConfig(StoreItemType type)
{
    m_PlayerDressingCacheInfo[type] =
        GameEntry::Setting().GetInt(Setting::PlayerDressingDressKey(type), GetMinIdByTableType(type));
}

bool DressingComponent::RemovePlayerDressingCacheInfo(StoreItemType type)
{
    if (m_PlayerDressingCacheInfo.erase(type) == 0)
    {
        const std::string_view name = Name(type);
        // A type without a name is logged by its number.
        Engine::Log::Warning("移除失败，穿戴集合中没有类型为{0}的对象.",
                             name.empty() ? std::to_string(ToValue(type)) : std::string(name));
        return false;
    }
    return true;
}

bool DressingComponent::SaveDressInfo()
{
    // The current outfit is the one tried on last and may not be bought. In that case the worn
    // record stays as it was.
    if (HasDress(m_CurrentFineryId))
    {
        UpdatePlayerDressingCacheInfo(StoreItemType::Finery, m_CurrentFineryId);
        return true;
    }
    Engine::Log::Warning("主角没有购买衣服：{0}", m_CurrentFineryId);
    return false;
}

// Tries three sources in order: the cache, a load under way for the same name, and a new load.
// Only the first sets the texture at once; the other two leave a waiter for OnModelTextureLoaded.
void DressingComponent::SetModelTexture(Engine::Renderer& meshRenderer, int materialsIndex,
                                        std::string_view textureName, std::string_view shaderMaterialName)
{
    if (textureName.empty())
    {
        Engine::Log::Info("加载图片{0}失败！！！！！！！", textureName);
        return;
    }
    if (Engine::TexturePtr cached = GetModelTexture(textureName))
    {
        if (Engine::Material* material = meshRenderer.GetMaterial(0))
        {
            material->SetTexture(shaderMaterialName, std::move(cached));
        }
        return;
    }
    if (auto loading = m_LoadingTextures.find(textureName); loading != m_LoadingTextures.end())
    {
        // Every body renderer asks for the same outfit textures in one go: one load serves them all.
        loading->second->push_back(
            {Engine::Ref<Engine::Renderer>(&meshRenderer), materialsIndex, std::string(shaderMaterialName)});
        return;
    }
    Framework::ResourceManager* resources = GameEntry::Resource();
    if (resources == nullptr)
    {
        Engine::Log::Warning("加载图片失败");
        return;
    }

    // Shared by the map, where later requests append to it, and by the callbacks, which still need
    // it after finish has erased the map entry.
    auto waiters = std::make_shared<TextureWaiters>();
    waiters->push_back(
        {Engine::Ref<Engine::Renderer>(&meshRenderer), materialsIndex, std::string(shaderMaterialName)});
    // An owned copy, because the view's text may be gone when the load completes.
    const std::string name(textureName);
    // Registered before LoadAsset is called, so a load that completes within the call still finds
    // its entry to erase.
    m_LoadingTextures.emplace(name, waiters);

    Engine::Ref<DressingComponent> self(this);
    // Ends the load's waiting list, unless the cache was cleared and a new load took the name.
    auto finish = [self, name, waiters]
    {
        DressingComponent* dressing = self.Get();
        if (dressing == nullptr)
        {
            return;
        }
        auto it = dressing->m_LoadingTextures.find(name);
        if (it != dressing->m_LoadingTextures.end() && it->second == waiters)
        {
            dressing->m_LoadingTextures.erase(it);
        }
    };
    Framework::LoadAssetCallbacks callbacks;
    callbacks.OnSuccess =
        [self, name, waiters, finish](const std::string& /*assetPath*/, const Framework::LoadedAsset& asset,
                                      float /*duration*/, const Engine::UserData& /*userData*/)
    {
        // Comes before the texture check, so that a load without a texture also frees the name and
        // a later request can start again.
        finish();
        if (!asset.Texture)
        {
            Engine::Log::Warning("加载图片失败");
            return;
        }
        Engine::Log::Info("{0}", Framework::TypeName<Engine::Texture>());
        if (DressingComponent* dressing = self.Get())
        {
            dressing->OnModelTextureLoaded(name, *waiters, asset.Texture);
        }
    };
    callbacks.OnFailure = [finish](const std::string& /*assetPath*/, std::string_view /*errorMessage*/,
                                   const Engine::UserData& /*userData*/)
    {
        // The waiting renderers keep what they had; with the entry gone, the next request for the
        // name starts a new load.
        finish();
        Engine::Log::Warning("加载图片失败");
    };
    resources->LoadAsset(AssetUtility::GetModelTexture(textureName), Framework::AssetKind::Texture,
                         std::move(callbacks));
}

void DressingComponent::OnModelTextureLoaded(const std::string& name, const TextureWaiters& waiters,
                                             const Engine::TexturePtr& texture)
{
    for (const TextureWaiter& waiter : waiters)
    {
        Engine::Renderer* target = waiter.Renderer.Get();
        Engine::Material* material = target == nullptr ? nullptr : target->GetMaterial(0);
        if (material == nullptr)
        {
            Engine::Log::Warning("{0},{1},{2},{3}",
                                 target == nullptr ? std::string("null") : target->GetGameObject().Name(),
                                 waiter.MaterialsIndex, name,
                                 target == nullptr ? "the renderer is gone" : "the renderer has no material");
            continue;
        }
        material->SetTexture(waiter.Property, texture);
    }
    // Cached even when no waiting renderer was left to take it, so the next request needs no load.
    AddColorTextures(name, texture);
}

bool DressingComponent::HasModelTextures(std::string_view name) const
{
    return m_ModelsTexturesDictionary.find(name) != m_ModelsTexturesDictionary.end();
}

Engine::TexturePtr DressingComponent::GetModelTexture(std::string_view name) const
{
    auto it = m_ModelsTexturesDictionary.find(name);
    return it == m_ModelsTexturesDictionary.end() ? nullptr : it->second;
}

void DressingComponent::AddColorTextures(std::string_view name, Engine::TexturePtr texture)
{
    if (!HasModelTextures(name))
    {
        m_ModelsTexturesDictionary.emplace(std::string(name), std::move(texture));
    }
}

// ---- the store ---------------------------------------------------------------------------------

void DressingComponent::FindStoreStage()
{
    Engine::Scene* scene = GameEntry::App().ActiveScene();
    if (scene == nullptr)
    {
        return;
    }
    // Each object is searched for only while its reference is empty, so one that was destroyed
    // with its scene is looked up again in the active scene.
    if (!m_DressingCamera)
    {
        m_DressingCamera = scene->Find("DressingCamera");
    }
    if (!m_BgItem)
    {
        m_BgItem = scene->Find("BgItem");
    }
}

void DressingComponent::SetStoreStageActive(bool active)
{
    if (Engine::GameObject* camera = m_DressingCamera.Get())
    {
        camera->SetActive(active);
    }
    if (Engine::GameObject* bg = m_BgItem.Get())
    {
        bg->SetActive(active);
    }
}

void DressingComponent::Enter()
{
    if (m_InStore)
    {
        return;
    }
    if (!m_Stage)
    {
        Engine::Log::Error("The store can not open: the game set up no store stage.");
        return;
    }
    // Set before the stage is called, so an Enter from within those calls returns at once.
    m_InStore = true;
    ++m_Account.Visits;
    m_Stage->OpenStoreForm();
    FindStoreStage();
    if (Engine::GameObject* camera = m_DressingCamera.Get())
    {
        // The fighter's minimap marker is no part of the store's picture.
        const int map = Constant::Layer::MapLayer();
        // The test for a negative layer protects the shift, which is undefined for a negative
        // count. For layer 9, the mask loses the bit 1 << 9 = 512 and keeps the others.
        if (auto* lens = camera->GetComponent<Engine::Camera>(); lens != nullptr && map >= 0)
        {
            lens->CullingMask &= ~(1u << map);
        }
        camera->SetActive(true);
    }
    // The stage must be in its visit before ShowFighter below asks it for the fighter.
    m_Stage->BeginVisit();
    // Must stay ahead of ShowFighter: afterwards it would also hide the store's own fighter while
    // that is loading.
    GameEntry::Entity().HideAllLoadingEntities();
    InitDataTableAndConfigInfo();

    const DRPlayer* row = DataTableUtility::GetData<DRPlayer>(GameEntry::DataTable(), StorePlayerTypeId);
    if (row == nullptr)
    {
        Engine::Log::Error("Can not load player '{0}' from data table; the store shows no fighter.",
                           StorePlayerTypeId);
        // The visit goes on without a fighter. The store still counts as entered, so Exit puts
        // everything away as usual.
        return;
    }
    m_Stage->ShowFighter(*row);
}

void DressingComponent::NoteBought(int id, int coins)
{
    // The id is replaced but the coins add up: purchases for 300 and 500 leave the second id and
    // 800 coins.
    m_Account.OutfitBought = id;
    m_Account.CoinsSpent += coins;
}

void DressingComponent::Exit()
{
    if (!m_InStore)
    {
        return;
    }
    // Cleared first, so an Exit called from within the steps below does nothing.
    m_InStore = false;
    SetStoreStageActive(false);
    if (m_Stage)
    {
        m_Stage->EndVisit();
    }
    Framework::EntityManager& entities = GameEntry::Entity();
    // Both calls are needed: the fighter may still be loading when the player leaves, and would
    // otherwise appear after the store has closed.
    entities.HideAllLoadingEntities();
    entities.HideAllLoadedEntities();
    // Bought and worn outfits and the coins spent reach the disk when the player leaves the store.
    GameEntry::Setting().SaveIfDirty();
}

void DressingComponent::SetStoreStage(std::unique_ptr<IStoreStage> stage)
{
    // Takes ownership and destroys the former stage, so pointers obtained from that stage must not
    // be used afterwards.
    m_Stage = std::move(stage);
}

void DressingComponent::SetDragItem(AbsDragObject* target)
{
    if (m_Stage)
    {
        m_Stage->SetDragItem(target);
    }
}

AbsDragObject* DressingComponent::DragObject() const
{
    // The stage holds the drag control and the fighter, so without a stage both getters return
    // null.
    return m_Stage ? m_Stage->DragObject() : nullptr;
}

Player* DressingComponent::MyPlayer() const
{
    return m_Stage ? m_Stage->Fighter() : nullptr;
}

Engine::GameObject* DressingComponent::DressingCamera() const
{
    return m_DressingCamera.Get();
}

Engine::GameObject* DressingComponent::BgItem() const
{
    return m_BgItem.Get();
}

void DressingComponent::OnDestroy()
{
    // The stage's subscriptions go with it (the bus is held weakly); the services may be gone by now.
    m_Stage.reset();
    // Only the state is reset. Unlike Exit, this calls neither the entity manager nor the settings
    // store.
    m_InStore = false;
    m_ModelsTexturesDictionary.clear();
    // Loads under way hold their waiting list themselves, so dropping the map entries leaves their
    // callbacks with a valid list.
    m_LoadingTextures.clear();
    m_AllDressItemCacheInfo.clear();
    m_PlayerDressingCacheInfo.clear();
}
} // namespace Quorvane

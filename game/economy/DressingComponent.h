#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Object.h"
#include "game/economy/IDressingTarget.h"
#include "game/economy/IStoreStage.h"
#include "game/economy/PlayerDressingInfo.h"
#include "game/entry/Enums.h"
#include "game/entry/GameComponent.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
class Renderer;
} // namespace Engine

namespace Framework
{
template <typename TRow> class DataTable;
} // namespace Framework

namespace Quorvane
{
class AbsDragObject;
class DRFinery;
class DRStoreItemBase;
class Player;

// What the player did in the store, over the whole process: the run's summary reports it, whoever
// played (a player, the autopilot, a replay of either).
struct StoreAccount
{
    int Visits = 0;
    int OutfitBought = 0; // the last outfit bought; 0 for none
    int OutfitWorn = 0;   // the last outfit put on in the store; 0 for none
    int CoinsSpent = 0;
};

// The wardrobe (GameEntry::Dressing()): which outfits are bought and which one is worn (persisted in
// the settings store), and how an outfit is put on a model by retexturing its body renderers. A
// component of the entry object for the whole process.
//
// The finery table and the stored flags are read once, on the first use after the table is loaded
// (a use before that changes nothing and tries again next time); the outfit with the smallest id is
// the default one and always bought. Textures load asynchronously and are cached by name for the
// whole process; while one loads, further requests for it wait on that one load, and when it
// arrives every waiting renderer gets it in request order (a renderer gone meanwhile is skipped).
//
// The store: Enter opens the store form over the menu scene's store stage ("DressingCamera" and
// "BgItem", found by name in the active scene and inactive outside the store) and shows a fighter
// there (myPlayer) that tries outfits on through PlayerDressingEvent; Exit puts the stage away,
// hides the fighter and saves the settings. The form, the fighter and the store's events are the
// stage's (IStoreStage, installed by the game's setup); the stage hears them from Enter to Exit.
class DressingComponent final : public GameComponent<DressingComponent>
{
  public:
    static constexpr int StorePlayerTypeId = 1;

    // Opens the store (once: a second Enter while inside does nothing).
    void Enter();
    // Leaves the store; nothing happens outside it.
    void Exit();
    bool InStore() const { return m_InStore; }
    const StoreAccount& Account() const { return m_Account; }
    // The store's slots tell of a purchase (its price in coins) and of an outfit put on.
    void NoteBought(int id, int coins);
    void NoteWorn(int id) { m_Account.OutfitWorn = id; }

    // The store's stage (form, fighter, drag area), which the game's setup installs; without one
    // Enter refuses with an error.
    void SetStoreStage(std::unique_ptr<IStoreStage> stage);
    // The store's drag control; it turns myPlayer once both exist, in either order.
    void SetDragItem(AbsDragObject* target);
    AbsDragObject* DragObject() const;
    // The fighter shown in the store; null outside it and until it has loaded.
    Player* MyPlayer() const;
    Engine::GameObject* DressingCamera() const;
    Engine::GameObject* BgItem() const;

    // Puts the worn outfit (the default one when none is recorded) on the model. Without outfit rows
    // or body renderers nothing changes.
    void RefreshPlayerDressingInfo(const IDressingTarget& player);
    void RefreshPlayerDressingInfo(const IDressingTarget& player,
                                   const PlayerDressingInfo& playerDressingInfo);
    // Puts outfit id on the model (the default outfit's textures when there is no such row) and makes
    // id the current outfit.
    void ChangeFinery(const IDressingTarget& player, int id);
    int CurrentFineryId() const { return m_CurrentFineryId; }

    // An outfit id drawn uniformly from the smallest id (included) to the largest (excluded).
    PlayerDressingInfo GetRandomDressingInfo();
    std::vector<const DRStoreItemBase*> GetSotreItems();
    // The smallest outfit id for Finery, 0 for any other type (or without rows).
    int GetMinIdByTableType(StoreItemType type) const;

    // Bought flags.
    bool HasDress(int id) const;
    // In memory and in the settings store.
    void UpdatePlayerDressCacheInfo(int id, bool isHas);
    // In memory only; false when the id is there already.
    bool AddPlayerDressCacheInfo(int id, bool isHas);
    // False, with the warning "移除失败，集合中没有id为{0}的对象.", for an unknown id.
    bool RemovePlayerDressCacheInfo(int id);

    // Worn outfits per item type.
    bool HasDressing(StoreItemType type) const;
    // 0 when none is recorded.
    int GetCurrentDressingItem(StoreItemType type) const;
    void UpdatePlayerDressingCacheInfo(StoreItemType type, int id);
    // Records the stored worn outfit of the type (default: the smallest id).
    void AddPlayerDressingInfoConfig(StoreItemType type);
    // False, with the warning "移除失败，穿戴集合中没有类型为{0}的对象.", for an unknown type.
    bool RemovePlayerDressingCacheInfo(StoreItemType type);

    // Makes the current outfit the worn one when it is bought; otherwise warns "主角没有购买衣服：{0}".
    bool SaveDressInfo();

    // Sets texture property shaderMaterialName of the renderer's own main material, loading
    // "Assets/GameMain/Textures/Roles/Player/{textureName}.png" when it is not cached.
    // materialsIndex only appears in messages.
    void SetModelTexture(Engine::Renderer& meshRenderer, int materialsIndex, std::string_view textureName,
                         std::string_view shaderMaterialName);

    bool HasModelTextures(std::string_view name) const;
    // Null when absent.
    Engine::TexturePtr GetModelTexture(std::string_view name) const;
    // Ignored when the name is cached already.
    void AddColorTextures(std::string_view name, Engine::TexturePtr texture);
    void ClearModelTexture() { m_ModelsTexturesDictionary.clear(); }

    bool IsReadDataTable() const { return m_IsReadDataTable; }

    void OnDestroy() override;

  private:
    void InitDataTableAndConfigInfo();
    void FindStoreStage();
    void SetStoreStageActive(bool active);
    // Read from the store at each use, so a table destroyed meanwhile is never touched.
    static const Framework::DataTable<DRFinery>* FineryTable();
    static const DRFinery* MinIdRow();

    // A renderer property waiting for a texture that is loading.
    struct TextureWaiter
    {
        Engine::Ref<Engine::Renderer> Renderer;
        int MaterialsIndex = 0;
        std::string Property;
    };
    using TextureWaiters = std::vector<TextureWaiter>;
    void OnModelTextureLoaded(const std::string& name, const TextureWaiters& waiters,
                              const Engine::TexturePtr& texture);

    std::map<std::string, Engine::TexturePtr, std::less<>> m_ModelsTexturesDictionary;
    // By texture name, the loads under way; shared with the load's callbacks.
    std::map<std::string, std::shared_ptr<TextureWaiters>, std::less<>> m_LoadingTextures;
    bool m_IsReadDataTable = false;
    int m_CurrentFineryId = 0;
    std::map<int, bool> m_AllDressItemCacheInfo;
    std::map<StoreItemType, int> m_PlayerDressingCacheInfo;

    Engine::Ref<Engine::GameObject> m_DressingCamera;
    Engine::Ref<Engine::GameObject> m_BgItem;
    std::unique_ptr<IStoreStage> m_Stage;
    bool m_InStore = false;
    StoreAccount m_Account;
};
} // namespace Quorvane

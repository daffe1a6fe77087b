#pragma once

#include "framework/datatable/IDataRow.h"
#include "game/entry/Enums.h"

#include <string>

namespace Quorvane
{
// The columns every store item row has; each item category is a subclass with its own table
// (DRFinery for outfits). The base parse reads nothing, subclasses fill every field. Rows are made
// and owned by the data table store and read-only once parsed.
class DRStoreItemBase : public Framework::IDataRow
{
  public:
    // Also the key of the bought flag "Setting.PlayerDressing_Buied" + id.
    int Id() const override { return m_Id; }
    // Main (colour) texture of the player's body materials.
    const std::string& TextureName() const { return m_TextureName; }
    // Metallic-gloss texture of the same materials.
    const std::string& MetallicTextureName() const { return m_MetallicTextureName; }
    // Store icon picture.
    const std::string& SpriteName() const { return m_SpriteName; }
    // Price in coins.
    int Coin() const { return m_Coin; }
    Quorvane::StoreItemType StoreItemType() const { return m_StoreItemType; }

    void ParseDataRow(std::string_view rowText) override;

  protected:
    DRStoreItemBase() = default;

    int m_Id = 0;
    std::string m_TextureName;
    std::string m_MetallicTextureName;
    std::string m_SpriteName;
    int m_Coin = 0;
    Quorvane::StoreItemType m_StoreItemType = static_cast<Quorvane::StoreItemType>(0);
};
} // namespace Quorvane

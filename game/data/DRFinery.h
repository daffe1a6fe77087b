#pragma once

#include "game/data/DRStoreItemBase.h"

namespace Quorvane
{
// Row of the Finery table: an outfit that retextures the fighter. The row with the lowest id is the
// default outfit, always owned. Made and owned by the data table store.
//
// Columns: 1 Id, 3 TextureName, 4 MetallicTextureName, 5 SpriteName, 6 Coin, 7 StoreItemType as its
// number (61005 for Finery; a number that is no member reads as 0).
class DRFinery final : public DRStoreItemBase
{
  public:
    void ParseDataRow(std::string_view rowText) override;
};
} // namespace Quorvane

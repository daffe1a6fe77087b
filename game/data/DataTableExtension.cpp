/*
 * Connects table names to row types for the data table store. Registration files each row class
 * under a prefixed class name, and loading rebuilds that same name from the part of the table name
 * before the underscore, so registration has to run first. A name that passes the checks is handed
 * to the manager with its row key and asset path. Row classes call back into the column splitter
 * while parsing.
 */
#include "game/data/DataTableExtension.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowText.h"
#include "framework/datatable/DataTableManager.h"
#include "game/data/AssetUtility.h"
#include "game/data/DRBoss.h"
#include "game/data/DRBossSkill.h"
#include "game/data/DREffect.h"
#include "game/data/DREntity.h"
#include "game/data/DRFinery.h"
#include "game/data/DRLevel.h"
#include "game/data/DRMonster.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRStageProperty.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRUISound.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvane
{
namespace
{
// LoadDataTable builds its lookup key with the same prefix and format, so a change here has to be
// made there too.
template <typename TRow>
void Register(Framework::DataTableManager& dataTableManager, std::string_view tableName)
{
    dataTableManager.RegisterDataRow<TRow>(
        fmt::format("{0}{1}", DataTableExtension::DataRowClassPrefixName, tableName));
}
} // namespace

// Each literal must equal the table name up to its underscore: "Level" serves both "Level" and
// "Level_Hard". A row type left out of this list makes LoadDataTable refuse its tables.
void DataTableExtension::RegisterDataRows(Framework::DataTableManager& dataTableManager)
{
    Register<DREntity>(dataTableManager, "Entity");
    Register<DRMusic>(dataTableManager, "Music");
    Register<DRScene>(dataTableManager, "Scene");
    Register<DRSound>(dataTableManager, "Sound");
    Register<DRUIForm>(dataTableManager, "UIForm");
    Register<DRUISound>(dataTableManager, "UISound");
    Register<DRLevel>(dataTableManager, "Level");
    Register<DRPlayer>(dataTableManager, "Player");
    Register<DRMonster>(dataTableManager, "Monster");
    Register<DREffect>(dataTableManager, "Effect");
    Register<DRBoss>(dataTableManager, "Boss");
    Register<DRBossSkill>(dataTableManager, "BossSkill");
    Register<DRStageProperty>(dataTableManager, "StageProperty");
    Register<DRFinery>(dataTableManager, "Finery");
}

bool DataTableExtension::LoadDataTable(Framework::DataTableManager& dataTableManager,
                                       std::string_view dataTableName, Engine::UserData userData)
{
    if (dataTableName.empty())
    {
        Engine::Log::Warning("Data table name is invalid.");
        return false;
    }
    const auto underscores = std::count(dataTableName.begin(), dataTableName.end(), '_');
    // "Level_Hard" has one underscore and passes; "Level_Hard_2" has two and is refused.
    if (underscores > 1)
    {
        Engine::Log::Warning("Data table name is invalid.");
        return false;
    }
    // Without an underscore find gives npos, and substr then takes the whole name, so "Level"
    // stays "Level" while "Level_Hard" becomes "Level".
    const std::string_view rowName = dataTableName.substr(0, dataTableName.find('_'));
    const std::string className = fmt::format("{0}{1}", DataRowClassPrefixName, rowName);
    const Framework::DataRowType* rowType = dataTableManager.RowTypes().Find(className);
    if (rowType == nullptr)
    {
        Engine::Log::Warning("Can not get data row type with class name '{0}'.", className);
        return false;
    }
    // The variant needs no handling of its own: the whole name is the table's name and its asset.
    return dataTableManager.LoadDataTable(
        rowType->Key, dataTableName, AssetUtility::GetDataTableAsset(dataTableName), std::move(userData));
}

std::vector<std::string_view> DataTableExtension::SplitDataRow(std::string_view rowText)
{
    return Framework::DataRowText::Split(rowText);
}
} // namespace Quorvane

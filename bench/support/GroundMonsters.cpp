/*
 * Spawns monsters by looking up a data row for each, wrapping it in shared monster data with a
 * fresh serial id and passing that to the entity manager, then raises the enemy count kept in the
 * data nodes.
 */
#include "bench/support/GroundMonsters.h"

#include "framework/datanode/DataNodeManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/root/FrameworkRoot.h"
#include "game/data/DRMonster.h"
#include "game/data/DataTableUtility.h"
#include "game/enemies/MonsterData.h"
#include "game/enemies/MonsterExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

#include <array>
#include <memory>

namespace Bench
{
using namespace Quorvane;

void ShowGroundMonsters(Framework::FrameworkRoot& root, int count)
{
    static constexpr std::array<int, 6> Kinds{10001, 10002, 10003, 10004, 10005, 10006};
    if (count <= 0)
    {
        return;
    }
    Framework::EntityManager& entities = root.Entity();
    for (int i = 0; i < count; ++i)
    {
        // The remainder wraps the index: i = 7 gives 7 % 6 = 1, which is kind 10002.
        const DRMonster* row = DataTableUtility::GetData<DRMonster>(
            root.DataTable(), Kinds[static_cast<std::size_t>(i) % Kinds.size()]);
        MonsterExtension::ShowMonster(
            entities, std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(entities), *row));
    }
    Framework::DataNodeManager& nodes = root.DataNode();
    // Adds to the stored count, taking a missing node as 0, so calls with 5 and then 3 leave 8.
    nodes.SetInt(Constant::DataNode::EnemyCount,
                 nodes.GetInt(Constant::DataNode::EnemyCount).value_or(0) + count);
}
} // namespace Bench

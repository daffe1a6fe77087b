// Data-table text: the first byte picks one of the game's row types, the rest is the table.
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "fuzz/FuzzSupport.h"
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

#include <array>
#include <functional>

namespace
{
using Create = std::function<void(Framework::DataTableManager&, std::string_view)>;

// Wraps one row type in a function of a common signature, so that types known at compile time can
// be picked by a number at run time.
template <typename TRow> Create Maker()
{
    return [](Framework::DataTableManager& tables, std::string_view text)
    {
        // Refused text gives a null table. The fixed name cannot clash, since each input brings
        // its own manager.
        if (auto* table = tables.CreateDataTableFromText<TRow>("Fuzz", text))
        {
            for (const TRow* row : table->GetAllDataRows())
            {
                (void)row->Id();
            }
        }
    };
}

// Built on the first call. The position in the array is what an input's first byte selects, so
// reordering or inserting entries makes a saved input test another row type.
const std::array<Create, 14>& Makers()
{
    static const std::array<Create, 14> makers = {
        Maker<Quorvane::DRBoss>(),    Maker<Quorvane::DRBossSkill>(), Maker<Quorvane::DREffect>(),
        Maker<Quorvane::DREntity>(),  Maker<Quorvane::DRFinery>(),    Maker<Quorvane::DRLevel>(),
        Maker<Quorvane::DRMonster>(), Maker<Quorvane::DRMusic>(),     Maker<Quorvane::DRPlayer>(),
        Maker<Quorvane::DRScene>(),   Maker<Quorvane::DRSound>(),     Maker<Quorvane::DRStageProperty>(),
        Maker<Quorvane::DRUIForm>(),  Maker<Quorvane::DRUISound>()};
    return makers;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no byte to choose a row type with.
    if (size == 0)
    {
        return 0;
    }
    Fuzz::NoTextLoader loader;
    Framework::EventManager events;
    Framework::DataTableManager tables(loader, events);
    // The remainder keeps the index in range: with 14 makers, a first byte of 15 gives 1,
    // DRBossSkill. A one-byte input parses empty text.
    Makers()[data[0] % Makers().size()](tables, Fuzz::Text(data + 1, size - 1));
    return 0;
}

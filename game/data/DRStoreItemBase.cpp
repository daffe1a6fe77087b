#include "game/data/DRStoreItemBase.h"

namespace Quorvane
{
void DRStoreItemBase::ParseDataRow(std::string_view /*rowText*/) {}
} // namespace Quorvane

/*
 * Gives bake settings an identity and a check. The hash runs over the fields one by one in a fixed
 * order, and the check returns the first problem it meets as text.
 */
#include "engine/navigation/NavMeshSettings.h"

#include "engine/navigation/NavHash.h"

#include <cmath>
#include <fmt/format.h>

namespace Engine
{
std::uint64_t NavMeshSettings::Hash() const
{
    // A new field that changes the mesh must be added here, or two different bakes would share one
    // hash.
    NavHash h;
    h.Value(AgentRadius);
    h.Value(AgentHeight);
    h.Value(AgentMaxClimb);
    h.Value(AgentMaxSlope);
    h.Value(CellSize);
    h.Value(CellHeight);
    h.Value(MinRegionSize);
    h.Value(MergeRegionSize);
    h.Value(EdgeMaxLength);
    h.Value(EdgeMaxError);
    h.Value(MaxVertsPerPoly);
    h.Value(DetailSampleDistance);
    h.Value(DetailSampleMaxError);
    h.Value(TileSize);
    h.Value(Partition);
    return h.Result();
}

std::string NavMeshSettings::Validate() const
{
    // Infinity passes a plain v > 0 test, hence isfinite.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!positive(CellSize) || !positive(CellHeight))
    {
        return fmt::format("cell size {0} and cell height {1} must be positive", CellSize, CellHeight);
    }
    // Radius and climb may be 0, height may not.
    if (!positive(AgentHeight) || !std::isfinite(AgentRadius) || AgentRadius < 0.0f ||
        !std::isfinite(AgentMaxClimb) || AgentMaxClimb < 0.0f)
    {
        return fmt::format("agent radius {0}, height {1} and climb {2} must not be negative (height above 0)",
                           AgentRadius, AgentHeight, AgentMaxClimb);
    }
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(AgentMaxSlope >= 0.0f && AgentMaxSlope < 90.0f))
    {
        return fmt::format("max slope {0} must lie in [0, 90) degrees", AgentMaxSlope);
    }
    // Three is the smallest polygon, and six is Detour's own limit per polygon.
    if (MaxVertsPerPoly < 3 || MaxVertsPerPoly > 6)
    {
        return fmt::format("max vertices per polygon {0} must lie in 3..6", MaxVertsPerPoly);
    }
    if (TileSize < 16 || TileSize > 1024)
    {
        return fmt::format("tile size {0} must lie in 16..1024 cells", TileSize);
    }
    // Zero is accepted for each of these; only negative or non-finite values fail.
    if (MinRegionSize < 0 || MergeRegionSize < 0 || !std::isfinite(EdgeMaxLength) || EdgeMaxLength < 0.0f ||
        !std::isfinite(EdgeMaxError) || EdgeMaxError < 0.0f || !std::isfinite(DetailSampleDistance) ||
        DetailSampleDistance < 0.0f || !std::isfinite(DetailSampleMaxError) || DetailSampleMaxError < 0.0f)
    {
        return "region sizes, edge limits and detail sampling must not be negative";
    }
    return {};
}
} // namespace Engine

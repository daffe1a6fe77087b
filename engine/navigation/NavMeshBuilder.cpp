/*
 * Bakes triangles into a tiled Detour mesh, or loads a saved one when its hash still matches.
 * Prepare checks the input, converts the settings to voxel units and sorts the triangles by tile;
 * its result is then read without locks by several threads. Each thread runs BuildTile, which
 * takes one tile through the Recast steps to a packed Detour block. After the threads have joined,
 * Bake hands the blocks to the mesh one by one. Errors travel as strings, where an empty one means
 * success.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavAllocator.h"
#include "engine/navigation/NavHash.h"
#include "engine/navigation/NavMeshImpl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fmt/format.h>
#include <thread>

namespace Engine
{
namespace
{
// Recast area ids. Obstacle voxels exist only while rasterising: a higher id wins when spans merge,
// then they are turned into solid, unwalkable voxels before any walkable test runs.
constexpr unsigned char GroundAreaId = 1;
constexpr unsigned char ObstacleAreaId = 2;

// Keeps the first error Recast logs, since later ones tend to follow from it, for use in the
// tile's message. Timers are off.
class BuildContext final : public rcContext
{
  public:
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string FirstError;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override
    {
        if (category == RC_LOG_ERROR && FirstError.empty())
        {
            // A negative length would turn into a huge size in the cast.
            FirstError.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
        }
    }
};

// Input made ready for Recast, shared read-only by the tile workers.
struct Prepared
{
    std::vector<float> Verts;
    std::vector<int> Tris;
    // One area id per triangle, in the order of Tris: triangle t has indices t * 3 to t * 3 + 2.
    std::vector<unsigned char> Areas;
    std::vector<std::vector<int>> TileTris; // triangles touching each tile (with its border)
    // The x and z bounds are not set here; BuildTile fills them in on its own copy.
    rcConfig Config{};
    float Origin[3] = {0, 0, 0};
    float TileWorld = 0.0f;
    int TilesX = 0;
    int TilesZ = 0;
    int MaxPolysPerTile = 0;
};

struct TileResult
{
    // Allocated by Detour and held as a raw pointer: Bake must either pass it to the mesh or free
    // it with dtFree.
    unsigned char* Data = nullptr;
    int Size = 0;
    std::string Error;
};

// One per worker. The vectors are cleared between tiles but keep their capacity, which saves
// allocations.
struct TileScratch
{
    std::vector<int> Tris;
    std::vector<unsigned char> Areas;
};

// Frees Recast's intermediate products at the end of a tile build, whichever step failed.
struct TileObjects
{
    rcHeightfield* Solid = nullptr;
    rcCompactHeightfield* Compact = nullptr;
    rcContourSet* Contours = nullptr;
    rcPolyMesh* Polys = nullptr;
    rcPolyMeshDetail* Detail = nullptr;
    // Recast's free functions accept null, so steps that were not reached need no check.
    ~TileObjects()
    {
        rcFreeHeightField(Solid);
        rcFreeCompactHeightfield(Compact);
        rcFreeContourSet(Contours);
        rcFreePolyMesh(Polys);
        rcFreePolyMeshDetail(Detail);
    }
};

// Returns an empty string on success, else the reason. The checks come first because the code
// below indexes vertices without testing and casts coordinates to int, which is undefined for NaN
// or infinity.
std::string Prepare(const NavMeshInput& input, const NavMeshSettings& s, Prepared& p)
{
    if (input.Empty())
    {
        return "the input has no triangles";
    }
    const auto& vertices = input.Vertices();
    const auto& indices = input.Indices();
    const auto& areas = input.Areas();
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        if (indices[i] >= vertices.size())
        {
            // Three indices make a triangle, so a bad index at position 7 is reported as triangle
            // 2.
            return fmt::format("triangle {0} uses vertex {1} of {2}", i / 3, indices[i], vertices.size());
        }
    }
    for (const Vec3& v : vertices)
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            return "the input has a vertex that is not a finite number";
        }
    }

    Vec3 bmin;
    Vec3 bmax;
    input.Bounds(bmin, bmax);

    rcConfig& c = p.Config;
    c.cs = s.CellSize;
    c.ch = s.CellHeight;
    c.walkableSlopeAngle = s.AgentMaxSlope;
    // Rounding favours clearance: height and radius go up, climb goes down. With cells 0.2 high, a
    // height of 1.9 becomes 10 voxels and a climb of 0.5 becomes 2; with cells 0.3 wide, a radius
    // of 0.5 becomes 2.
    c.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / s.CellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / s.CellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / s.CellSize));
    c.maxEdgeLen = static_cast<int>(s.EdgeMaxLength / s.CellSize);
    c.maxSimplificationError = s.EdgeMaxError;
    // The settings give the side of a square in cells, Recast wants its area: 8 becomes 64.
    c.minRegionArea = s.MinRegionSize * s.MinRegionSize;
    c.mergeRegionArea = s.MergeRegionSize * s.MergeRegionSize;
    c.maxVertsPerPoly = s.MaxVertsPerPoly;
    c.tileSize = s.TileSize;
    c.borderSize = c.walkableRadius + 3; // the sample's margin: erosion and region growth need it
    // The grid covers the tile and a border on both sides: tile size 64 with border 5 gives 74
    // cells.
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    // Zero turns off Recast's height sampling, which is what distances under 0.9 cells amount to.
    c.detailSampleDist = s.DetailSampleDistance < 0.9f ? 0.0f : s.CellSize * s.DetailSampleDistance;
    c.detailSampleMaxError = s.CellHeight * s.DetailSampleMaxError;

    // A span stores its height in a limited number of bits, so the input's height is capped, with
    // a tenth kept in reserve.
    const float heightLimit = static_cast<float>(RC_SPAN_MAX_HEIGHT) * s.CellHeight;
    if (bmax.y - bmin.y > heightLimit * 0.9f)
    {
        return fmt::format("the input is {0} units tall; at cell height {1} at most {2} fit", bmax.y - bmin.y,
                           s.CellHeight, heightLimit * 0.9f);
    }

    p.TileWorld = static_cast<float>(s.TileSize) * s.CellSize;
    // Input with no extent along an axis, such as a single upright wall, would give 0 tiles; it
    // gets one. A width of 100 with tiles of 19.2 gives 5.2, so 6 tiles.
    p.TilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / p.TileWorld)));
    p.TilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / p.TileWorld)));
    // Widened before multiplying, since the product of two large counts could overflow an int.
    const long long tileCount = static_cast<long long>(p.TilesX) * p.TilesZ;
    int tileBits = 0;
    // Finds the bits needed to number the tiles: 6 x 5 = 30 tiles need 5, because 16 is too few
    // and 32 is enough.
    while ((1ll << tileBits) < tileCount)
    {
        ++tileBits;
    }
    // With 32-bit polygon references Detour wants at least 10 bits for the salt, which leaves 22
    // for tile and polygon together. Up to 14 go to tiles (16384), so a tile keeps at least 8
    // bits, or 256 polygons. For 30 tiles the split is 5 and 17, giving 131072 polygons per tile.
    if (tileBits > 14)
    {
        return fmt::format("{0} x {1} tiles are too many; use larger tiles or cells", p.TilesX, p.TilesZ);
    }
    p.MaxPolysPerTile = 1 << (22 - tileBits);
    p.Origin[0] = bmin.x;
    p.Origin[1] = bmin.y;
    p.Origin[2] = bmin.z;
    // Voxel tops land at least one voxel boundary above a flat surface. Put the heightfield's floor
    // half a cell off the cell-height grid so that surfaces at multiples of the cell height sit in
    // the middle of a voxel, far from rounding either way; the tiles are lowered by the same half
    // cell below, so those surfaces come out exactly at their height.
    c.bmin[1] = std::floor(bmin.y / s.CellHeight) * s.CellHeight - 0.5f * s.CellHeight;
    c.bmax[1] = bmax.y + s.AgentHeight;

    p.Verts.resize(vertices.size() * 3);
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        p.Verts[i * 3 + 0] = vertices[i].x;
        p.Verts[i * 3 + 1] = vertices[i].y;
        p.Verts[i * 3 + 2] = vertices[i].z;
    }
    p.Tris.assign(indices.begin(), indices.end());
    p.Areas.resize(areas.size());
    const float walkableCos = std::cos(s.AgentMaxSlope * Math::Deg2Rad);
    p.TileTris.assign(static_cast<std::size_t>(tileCount), {});
    const float border = static_cast<float>(c.borderSize) * s.CellSize;
    for (std::size_t t = 0; t < areas.size(); ++t)
    {
        const Vec3& a = vertices[indices[t * 3 + 0]];
        const Vec3& b = vertices[indices[t * 3 + 1]];
        const Vec3& d = vertices[indices[t * 3 + 2]];
        // Obstacles get their id whatever their slope, so their flat tops do not count as ground
        // here.
        if (areas[t] == NavArea::Obstacle)
        {
            p.Areas[t] = ObstacleAreaId;
        }
        else
        {
            const Vec3 n = glm::cross(b - a, d - a);
            const float len = glm::length(n);
            // The normal's upward part is the cosine of the slope. At a limit of 45 degrees
            // (0.707) a 30 degree slope (0.866) is walkable and a 60 degree one (0.5) is not.
            // Triangles facing down or with almost no area fail as well; they are still
            // rasterised, as unwalkable solid.
            p.Areas[t] = (len > 1e-12f && n.y / len > walkableCos) ? GroundAreaId : RC_NULL_AREA;
        }
        const Vec3 lo = glm::min(a, glm::min(b, d));
        const Vec3 hi = glm::max(a, glm::max(b, d));
        // The triangle's bounds are widened by the border, because a tile must also see what lies
        // just outside it. With tiles of 19.2 and a border of 1.5, a triangle from x = 18 to 19
        // reaches 20.5 and is listed in tiles 0 and 1. Clamping brings indices past the outer edge
        // back in.
        const int x0 =
            std::clamp(static_cast<int>(std::floor((lo.x - border - bmin.x) / p.TileWorld)), 0, p.TilesX - 1);
        const int x1 =
            std::clamp(static_cast<int>(std::floor((hi.x + border - bmin.x) / p.TileWorld)), 0, p.TilesX - 1);
        const int z0 =
            std::clamp(static_cast<int>(std::floor((lo.z - border - bmin.z) / p.TileWorld)), 0, p.TilesZ - 1);
        const int z1 =
            std::clamp(static_cast<int>(std::floor((hi.z + border - bmin.z) / p.TileWorld)), 0, p.TilesZ - 1);
        for (int z = z0; z <= z1; ++z)
        {
            for (int x = x0; x <= x1; ++x)
            {
                p.TileTris[static_cast<std::size_t>(z * p.TilesX + x)].push_back(static_cast<int>(t));
            }
        }
    }
    return {};
}

// Builds one tile; empty tiles (nothing walkable) give no data and no error.
void BuildTile(const Prepared& p, const NavMeshSettings& s, int tx, int tz, TileScratch& scratch,
               TileResult& out)
{
    BuildContext ctx;
    // A copy, since the shared config must not change while other threads read it.
    rcConfig c = p.Config;
    // The bounds include the border, to agree with the grid's width. With tiles of 19.2, cells of
    // 0.3 and border 5, tile 1 runs from 17.7 to 39.9 past the origin: 22.2 units, or 74 cells.
    c.bmin[0] = p.Origin[0] + static_cast<float>(tx) * p.TileWorld - static_cast<float>(c.borderSize) * c.cs;
    c.bmin[2] = p.Origin[2] + static_cast<float>(tz) * p.TileWorld - static_cast<float>(c.borderSize) * c.cs;
    c.bmax[0] =
        p.Origin[0] + static_cast<float>(tx + 1) * p.TileWorld + static_cast<float>(c.borderSize) * c.cs;
    c.bmax[2] =
        p.Origin[2] + static_cast<float>(tz + 1) * p.TileWorld + static_cast<float>(c.borderSize) * c.cs;

    const std::vector<int>& tris = p.TileTris[static_cast<std::size_t>(tz * p.TilesX + tx)];
    if (tris.empty())
    {
        return;
    }
    // Recast takes contiguous arrays, so this tile's triangles are gathered here. Their indices
    // still refer to the full vertex array, which is passed along unchanged.
    scratch.Tris.clear();
    scratch.Areas.clear();
    for (int t : tris)
    {
        scratch.Tris.insert(scratch.Tris.end(), p.Tris.begin() + t * 3, p.Tris.begin() + t * 3 + 3);
        scratch.Areas.push_back(p.Areas[static_cast<std::size_t>(t)]);
    }

    // Only records the error; the caller returns right after, and TileObjects frees what was
    // built.
    auto fail = [&](const char* step)
    {
        out.Error = fmt::format("tile ({0}, {1}): {2} failed{3}{4}", tx, tz, step,
                                ctx.FirstError.empty() ? "" : ": ", ctx.FirstError);
    };

    TileObjects o;
    o.Solid = rcAllocHeightfield();
    if (!o.Solid || !rcCreateHeightfield(&ctx, *o.Solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
    {
        return fail("heightfield");
    }
    // The last argument is the merge threshold: where spans merge with tops at most that many
    // voxels apart, the higher area id is kept, so an obstacle wins over ground.
    if (!rcRasterizeTriangles(&ctx, p.Verts.data(), static_cast<int>(p.Verts.size() / 3), scratch.Tris.data(),
                              scratch.Areas.data(), static_cast<int>(scratch.Areas.size()), *o.Solid,
                              c.walkableClimb))
    {
        return fail("rasterising");
    }
    // Must come before the filters, as Recast takes any nonzero area id for walkable and would
    // treat obstacle voxels as ground.
    for (int i = 0; i < c.width * c.height; ++i)
    {
        for (rcSpan* span = o.Solid->spans[i]; span; span = span->next)
        {
            if (span->area == ObstacleAreaId)
            {
                span->area = RC_NULL_AREA;
            }
        }
    }
    // Runs before the ledge filter because it can make spans walkable again, which would undo that
    // filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *o.Solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *o.Solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *o.Solid);

    o.Compact = rcAllocCompactHeightfield();
    if (!o.Compact ||
        !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *o.Solid, *o.Compact))
    {
        return fail("compact heightfield");
    }
    // Not needed any more, so its memory goes back before the next steps. The pointer is cleared
    // to keep TileObjects from freeing it twice.
    rcFreeHeightField(o.Solid);
    o.Solid = nullptr;
    // Pulls the walkable area in from walls and edges by the agent's radius, so that paths can
    // later treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *o.Compact))
    {
        return fail("erosion");
    }
    // Stays false for a partition value without a case, which then fails like a Recast error.
    bool regions = false;
    switch (s.Partition)
    {
    case NavPartition::Watershed:
        // Watershed is the one partition that needs the distance field, built first; && skips the
        // regions if that fails.
        regions = rcBuildDistanceField(&ctx, *o.Compact) &&
                  rcBuildRegions(&ctx, *o.Compact, c.borderSize, c.minRegionArea, c.mergeRegionArea);
        break;
    case NavPartition::Monotone:
        regions = rcBuildRegionsMonotone(&ctx, *o.Compact, c.borderSize, c.minRegionArea, c.mergeRegionArea);
        break;
    case NavPartition::Layers:
        // This call takes no merge size, so MergeRegionSize has no effect with layers.
        regions = rcBuildLayerRegions(&ctx, *o.Compact, c.borderSize, c.minRegionArea);
        break;
    }
    if (!regions)
    {
        return fail("regions");
    }
    o.Contours = rcAllocContourSet();
    if (!o.Contours ||
        !rcBuildContours(&ctx, *o.Compact, c.maxSimplificationError, c.maxEdgeLen, *o.Contours))
    {
        return fail("contours");
    }
    // Nothing walkable was left. Returning with no data and no error marks the tile as empty, and
    // Bake skips it.
    if (o.Contours->nconts == 0)
    {
        return;
    }
    o.Polys = rcAllocPolyMesh();
    if (!o.Polys || !rcBuildPolyMesh(&ctx, *o.Contours, c.maxVertsPerPoly, *o.Polys))
    {
        return fail("polygons");
    }
    o.Detail = rcAllocPolyMeshDetail();
    if (!o.Detail || !rcBuildPolyMeshDetail(&ctx, *o.Polys, *o.Compact, c.detailSampleDist,
                                            c.detailSampleMaxError, *o.Detail))
    {
        return fail("detail mesh");
    }
    // Lower the surface onto the input's: half a cell for the voxel tops (see Prepare), and a whole
    // cell more for the detail mesh, which Recast lifts one cell above the polygon corners.
    for (int i = 0; i < o.Detail->nverts; ++i)
    {
        // Example with cell height 0.2 and ground at 0: the voxel top is at 0.1 and the detail
        // mesh at 0.3; taking off 1.5 x 0.2 gives 0 again.
        o.Detail->verts[i * 3 + 1] -= 1.5f * c.ch;
    }
    rcPolyMesh& pm = *o.Polys;
    if (pm.npolys == 0)
    {
        return;
    }
    // Detour's vertex indices have 16 bits, and the polygon count must fit the bits Prepare left
    // for it.
    if (pm.nverts >= 0xffff || pm.npolys > p.MaxPolysPerTile)
    {
        out.Error = fmt::format("tile ({0}, {1}) has {2} polygons and {3} vertices; use smaller tiles", tx,
                                tz, pm.npolys, pm.nverts);
        return;
    }
    // Recast leaves the flags at zero, and Detour's query filter rejects polygons without a flag,
    // so unset ones could not be walked on.
    for (int i = 0; i < pm.npolys; ++i)
    {
        pm.flags[i] = pm.areas[i] != RC_NULL_AREA ? NavDetail::WalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = o.Detail->meshes;
    params.detailVerts = o.Detail->verts;
    params.detailVertsCount = o.Detail->nverts;
    params.detailTris = o.Detail->tris;
    params.detailTriCount = o.Detail->ntris;
    // These three are in world units, unlike the voxel counts in the config.
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.AgentMaxClimb;
    params.tileX = tx;
    // Detour's tile y is the row along world z.
    params.tileY = tz;
    params.tileLayer = 0;
    std::copy(pm.bmin, pm.bmin + 3, params.bmin);
    // Polygon corners are stored as whole voxels above bmin, so moving bmin lowers them all. In
    // the example above they go from 0.1 to 0.
    params.bmin[1] -= 0.5f * c.ch;
    std::copy(pm.bmax, pm.bmax + 3, params.bmax);
    params.cs = c.cs;
    params.ch = c.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.Data, &out.Size))
    {
        out.Error = fmt::format("tile ({0}, {1}): Detour could not pack the tile", tx, tz);
        out.Data = nullptr;
        out.Size = 0;
    }
}
} // namespace

// Bake stores this value and LoadOrBake compares against it. Changing how it is computed makes
// saved meshes stale, and they are baked again.
std::uint64_t NavMeshBuilder::SourceHash(const NavMeshInput& input, const NavMeshSettings& settings)
{
    NavHash h;
    h.Value(input.Hash());
    h.Value(settings.Hash());
    return h.Result();
}

NavBakeResult NavMeshBuilder::Bake(const NavMeshInput& input, const NavMeshSettings& settings)
{
    // Comes before Recast or Detour allocates anything in this bake, and before the workers start.
    InstallNavAllocator();
    NavBakeResult result;
    auto failWith = [&](const std::string& why)
    {
        result.Error = "Navigation bake failed: " + why;
        return result;
    };
    if (std::string bad = settings.Validate(); !bad.empty())
    {
        return failWith(bad);
    }
    Prepared prepared;
    if (std::string bad = Prepare(input, settings, prepared); !bad.empty())
    {
        return failWith(bad);
    }

    // Fits an int, because Prepare refused anything above 16384 tiles.
    const int tileCount = prepared.TilesX * prepared.TilesZ;
    std::vector<TileResult> tiles(static_cast<std::size_t>(tileCount));
    int threads = settings.BuildThreads > 0
                      ? settings.BuildThreads
                      : std::min(8, static_cast<int>(std::thread::hardware_concurrency()));
    // hardware_concurrency may return 0, which is raised to 1 here; more threads than tiles would
    // be idle. 30 tiles on 16 cores with no set count use 8 threads.
    threads = std::clamp(threads, 1, tileCount);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&]
    {
        TileScratch scratch;
        // fetch_add gives each index to one worker, so results are written to separate elements
        // without a lock. After a failure no new tiles are started, but those under way finish.
        for (int i = next.fetch_add(1); i < tileCount && !failed.load(); i = next.fetch_add(1))
        {
            TileResult& tile = tiles[static_cast<std::size_t>(i)];
            BuildTile(prepared, settings, i % prepared.TilesX, i / prepared.TilesX, scratch, tile);
            if (!tile.Error.empty())
            {
                failed.store(true);
            }
        }
    };
    {
        // The inner scope matters: the jthreads join at its end, so the tiles are complete before
        // they are read below. The calling thread works too, hence one fewer is started.
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t)
        {
            workers.emplace_back(work);
        }
        work();
    }

    // Frees the blocks from the given index on. Null entries are harmless to dtFree.
    auto freeTiles = [&](std::size_t from)
    {
        for (std::size_t i = from; i < tiles.size(); ++i)
        {
            dtFree(tiles[i].Data);
            tiles[i].Data = nullptr;
        }
    };
    // Reports the failed tile with the lowest index, which need not be the one that failed first
    // in time.
    for (const TileResult& tile : tiles)
    {
        if (!tile.Error.empty())
        {
            freeTiles(0);
            return failWith(tile.Error);
        }
    }

    auto impl = std::make_unique<NavMesh::Impl>();
    impl->Settings = settings;
    impl->SourceHash = SourceHash(input, settings);
    impl->Mesh = dtAllocNavMesh();
    dtNavMeshParams params{};
    // Must be the origin the tile bounds were computed from, since Detour finds a tile from a
    // position by this origin and the tile size.
    std::copy(prepared.Origin, prepared.Origin + 3, params.orig);
    params.tileWidth = prepared.TileWorld;
    params.tileHeight = prepared.TileWorld;
    int tileBits = 0;
    // Must reach the same bit count as Prepare, so that tiles and polygons together use 22 bits:
    // 30 tiles give 32 slots of 131072 polygons.
    while ((1 << tileBits) < tileCount)
    {
        ++tileBits;
    }
    params.maxTiles = 1 << tileBits;
    params.maxPolys = prepared.MaxPolysPerTile;
    if (!impl->Mesh || dtStatusFailed(impl->Mesh->init(&params)))
    {
        freeTiles(0);
        return failWith("Detour could not make the mesh");
    }
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        TileResult& tile = tiles[i];
        if (!tile.Data)
        {
            continue;
        }
        // With this flag the mesh frees the block itself, but only once addTile succeeds. On
        // failure this block and the later ones are still ours, so freeing starts at i.
        if (dtStatusFailed(impl->Mesh->addTile(tile.Data, tile.Size, DT_TILE_FREE_DATA, 0, nullptr)))
        {
            freeTiles(i);
            return failWith(fmt::format("Detour refused tile {0}", i));
        }
        tile.Data = nullptr; // the mesh owns it now
    }
    result.Mesh = std::make_shared<NavMesh>(std::move(impl));
    return result;
}

NavLoadOrBakeResult NavMeshBuilder::LoadOrBake(const std::filesystem::path& path, const NavMeshInput& input,
                                               const NavMeshSettings& settings)
{
    NavLoadOrBakeResult result;
    const std::uint64_t hash = SourceHash(input, settings);
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be checked counts as absent and
    // leads to a bake.
    if (std::filesystem::exists(path, ec))
    {
        NavMeshLoadResult loaded = NavMesh::Load(path, &hash);
        if (loaded)
        {
            result.Mesh = std::move(loaded.Mesh);
            result.Origin = NavMeshOrigin::Loaded;
            return result;
        }
        // Logged as information, as a stale or unreadable file is made good by baking.
        Log::Info("{0}; baking the navigation mesh again.", loaded.Error);
    }
    NavBakeResult baked = Bake(input, settings);
    if (!baked)
    {
        result.Error = std::move(baked.Error);
        return result;
    }
    std::string error;
    // A failed save does not fail the call: the mesh in memory is still returned, with the problem
    // logged.
    if (!baked.Mesh->Save(path, error))
    {
        Log::Error("Navigation mesh not saved: {0}", error);
    }
    result.Mesh = std::move(baked.Mesh);
    result.Origin = NavMeshOrigin::Baked;
    return result;
}
} // namespace Engine

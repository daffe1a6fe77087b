/*
 * Wraps a Detour mesh: saves it to a file, loads it back with its tiles checked, and answers
 * nearest-point, path and ray queries. Save and FromBytes share one byte layout: magic, version,
 * settings hash, source hash, settings, mesh parameters, tile count, then each tile as length and
 * data. A change on one side needs the same change on the other and a new FileVersion. Queries
 * take a Lease on Impl, whose query objects come from a pool guarded by a mutex; an empty lease
 * counts as a failed query, or as a blocked ray in Raycast.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavAllocator.h"
#include "engine/navigation/NavMeshImpl.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <fstream>
#include <system_error>

namespace Engine
{
using NavDetail::Ptr;
using NavDetail::ToVec;

// m_All holds every pooled query, leased or idle, so freeing that list alone frees each one once.
// The queries point into Mesh and therefore go first. No query may still be in use here.
NavMesh::Impl::~Impl()
{
    for (dtNavMeshQuery* q : m_All)
    {
        dtFreeNavMeshQuery(q);
    }
    dtFreeNavMesh(Mesh);
}

// Hands out an idle query, or makes one when all are in use, so the pool grows to the highest
// number of simultaneous users. A dtNavMeshQuery keeps search state while it works, so two threads
// must not share one. Returns null when allocation or init fails.
dtNavMeshQuery* NavMesh::Impl::Acquire() const
{
    std::lock_guard lock(m_PoolMutex);
    if (!m_Free.empty())
    {
        dtNavMeshQuery* q = m_Free.back();
        m_Free.pop_back();
        return q;
    }
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    if (!q || dtStatusFailed(q->init(Mesh, NavDetail::QueryNodes)))
    {
        dtFreeNavMeshQuery(q);
        return nullptr;
    }
    m_All.push_back(q);
    // Makes room for every pooled query now, so that the push_back in Release does not have to
    // allocate.
    m_Free.reserve(m_All.size());
    return q;
}

void NavMesh::Impl::Release(dtNavMeshQuery* query) const
{
    if (!query)
    {
        return;
    }
    std::lock_guard lock(m_PoolMutex);
    m_Free.push_back(query);
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

NavMesh::~NavMesh() = default;

const NavMeshSettings& NavMesh::Settings() const
{
    return m_Impl->Settings;
}

std::uint64_t NavMesh::SourceHash() const
{
    return m_Impl->SourceHash;
}

int NavMesh::TileCount() const
{
    const dtNavMesh& mesh = *m_Impl->Mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header && tile->dataSize > 0)
        {
            ++count;
        }
    }
    return count;
}

int NavMesh::PolygonCount() const
{
    const dtNavMesh& mesh = *m_Impl->Mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header)
        {
            count += tile->header->polyCount;
        }
    }
    return count;
}

// --- file -------------------------------------------------------------------------------------

namespace
{
constexpr char FileMagic[4] = {'Q', 'N', 'A', 'V'};

// Collects the whole file in memory, so that Save can patch the tile count before anything goes to
// disk. Values go in as raw host bytes, so a reader needs the same byte order and type layout.
class Writer
{
  public:
    template <typename T> void Put(const T& v)
    {
        const auto* p = reinterpret_cast<const char*>(&v);
        Bytes.insert(Bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const char*>(data);
        Bytes.insert(Bytes.end(), p, p + size);
    }
    std::vector<char> Bytes;
};

// Walks over borrowed bytes, which must outlive it. m_Pos never passes the end, so the
// subtractions can not wrap; a read that does not fit fails and leaves the position where it was.
class Reader
{
  public:
    explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}
    std::size_t Remaining() const { return m_Bytes.size() - m_Pos; }
    template <typename T> bool Get(T& v)
    {
        if (m_Bytes.size() - m_Pos < sizeof(T))
        {
            return false;
        }
        std::memcpy(&v, m_Bytes.data() + m_Pos, sizeof(T));
        m_Pos += sizeof(T);
        return true;
    }
    const char* Take(std::size_t size)
    {
        if (m_Bytes.size() - m_Pos < size)
        {
            return nullptr;
        }
        const char* p = m_Bytes.data() + m_Pos;
        m_Pos += size;
        return p;
    }

  private:
    std::string_view m_Bytes;
    std::size_t m_Pos = 0;
};

// One list of fields serves saving and loading, which keeps both in the same order. The && chain
// stops at the first field that can not be read, so the writing callback has to return true.
template <typename Io, typename S> bool SettingsFields(Io& io, S& s)
{
    return io(s.AgentRadius) && io(s.AgentHeight) && io(s.AgentMaxClimb) && io(s.AgentMaxSlope) &&
           io(s.CellSize) && io(s.CellHeight) && io(s.MinRegionSize) && io(s.MergeRegionSize) &&
           io(s.EdgeMaxLength) && io(s.EdgeMaxError) && io(s.MaxVertsPerPoly) && io(s.DetailSampleDistance) &&
           io(s.DetailSampleMaxError) && io(s.TileSize) && io(s.Partition);
}
} // namespace

bool NavMesh::Save(const std::filesystem::path& path, std::string& error) const
{
    const dtNavMesh& mesh = *m_Impl->Mesh;
    Writer w;
    w.PutBytes(FileMagic, sizeof(FileMagic));
    w.Put(FileVersion);
    w.Put(m_Impl->Settings.Hash());
    w.Put(m_Impl->SourceHash);
    auto put = [&](const auto& v)
    {
        w.Put(v);
        return true;
    };
    SettingsFields(put, m_Impl->Settings);
    const dtNavMeshParams* params = mesh.getParams();
    w.Put(*params);
    // The number of filled slots is known only after the loop, so a zero holds the place and is
    // overwritten later. An offset is kept because a pointer would dangle once Bytes grows.
    const auto countAt = w.Bytes.size();
    w.Put(std::int32_t{0});
    std::int32_t tiles = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header || tile->dataSize <= 0)
        {
            continue;
        }
        w.Put(static_cast<std::uint32_t>(tile->dataSize));
        w.PutBytes(tile->data, static_cast<std::size_t>(tile->dataSize));
        ++tiles;
    }
    std::memcpy(w.Bytes.data() + countAt, &tiles, sizeof(tiles));

    // The file is written beside its target and then renamed over it, so a failed write leaves the
    // old file whole. The shared directory keeps the rename within one file system.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            error = fmt::format("{0}: can not be written", temp.string());
            return false;
        }
        out.write(w.Bytes.data(), static_cast<std::streamsize>(w.Bytes.size()));
        out.flush();
        if (!out)
        {
            error = fmt::format("{0}: writing failed", temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec)
    {
        error = fmt::format("{0}: can not replace it: {1}", path.string(), ec.message());
        // The message is built first, because remove overwrites ec.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

namespace
{
bool Finite(const float* v, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (!std::isfinite(v[i]))
        {
            return false;
        }
    }
    return true;
}

// Rejects NaN first, since the range comparisons further down are false for it and would let it
// through.
bool CheckParams(const dtNavMeshParams& p, std::string& fault)
{
    if (!Finite(p.orig, 3) || !std::isfinite(p.tileWidth) || !std::isfinite(p.tileHeight) ||
        p.tileWidth <= 0.0f || p.tileHeight <= 0.0f)
    {
        fault = "the mesh origin or tile size is not a finite size";
        return false;
    }
    // Detour turns (position - origin) / tile size into an int tile coordinate: a far origin or a
    // speck of a tile overflows it, and a query then walks billions of tile cells.
    constexpr float MaxOrigin = 1.0e6f;
    constexpr float MinTileSize = 0.01f;
    constexpr float MaxTileSize = 1.0e5f;
    if (std::fabs(p.orig[0]) > MaxOrigin || std::fabs(p.orig[1]) > MaxOrigin ||
        std::fabs(p.orig[2]) > MaxOrigin || p.tileWidth < MinTileSize || p.tileHeight < MinTileSize ||
        p.tileWidth > MaxTileSize || p.tileHeight > MaxTileSize)
    {
        fault = fmt::format("the mesh origin ({0}, {1}, {2}) or tile size {3} x {4} is beyond a world's",
                            p.orig[0], p.orig[1], p.orig[2], p.tileWidth, p.tileHeight);
        return false;
    }
    // Detour's init allocates its tile slots up front from maxTiles, so this bound also limits the
    // memory a damaged header can claim.
    if (p.maxTiles < 1 || p.maxTiles > NavMesh::MaxTiles || p.maxPolys < 1 ||
        p.maxPolys > NavMesh::MaxPolysPerTile)
    {
        fault = fmt::format("{0} tiles of {1} polygons is beyond what a mesh may have ({2} of {3})",
                            p.maxTiles, p.maxPolys, NavMesh::MaxTiles, NavMesh::MaxPolysPerTile);
        return false;
    }
    return true;
}

// Rounds up to a multiple of 4: 5 becomes 8 (5 + 3 = 8), while 8 stays 8 (11 with the low two bits
// cleared).
constexpr std::size_t Align4(std::size_t n)
{
    return (n + 3) & ~std::size_t{3};
}

// Everything Detour trusts in a tile, checked before it sees a byte: sizes against the tile's
// length, then every index the tile's parts hold into each other. `data` is 4-aligned.
bool CheckTile(const unsigned char* data, std::size_t size, const dtNavMeshParams& params, std::string& fault)
{
    if (size < sizeof(dtMeshHeader))
    {
        fault = "shorter than a tile header";
        return false;
    }
    const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION)
    {
        fault = "not a Detour tile of this version";
        return false;
    }
    const int counts[] = {h->vertCount,       h->polyCount,       h->maxLinkCount,
                          h->detailMeshCount, h->detailVertCount, h->detailTriCount,
                          h->bvNodeCount,     h->offMeshConCount, h->offMeshBase};
    // Each count is held to 0..size before it is converted to size_t below, where a negative one
    // would turn into a huge offset.
    for (int c : counts)
    {
        if (c < 0 || static_cast<std::size_t>(c) > size)
        {
            fault = "a count in the tile header is out of range";
            return false;
        }
    }
    const auto n = [](int count, std::size_t each) { return Align4(static_cast<std::size_t>(count) * each); };
    // The offsets follow Detour's own order of tile parts, each padded to 4 bytes: 3 vertices take
    // 36 bytes, so the polygons start 36 bytes after the vertices. Only a total equal to size
    // passes, which puts every part inside the data before the pointers below are read through.
    const std::size_t vertsAt = Align4(sizeof(dtMeshHeader));
    const std::size_t polysAt = vertsAt + n(h->vertCount, sizeof(float) * 3);
    const std::size_t linksAt = polysAt + n(h->polyCount, sizeof(dtPoly));
    const std::size_t detailMeshesAt = linksAt + n(h->maxLinkCount, sizeof(dtLink));
    const std::size_t detailVertsAt = detailMeshesAt + n(h->detailMeshCount, sizeof(dtPolyDetail));
    const std::size_t detailTrisAt = detailVertsAt + n(h->detailVertCount, sizeof(float) * 3);
    const std::size_t bvAt = detailTrisAt + n(h->detailTriCount, 4);
    const std::size_t offMeshAt = bvAt + n(h->bvNodeCount, sizeof(dtBVNode));
    const std::size_t end = offMeshAt + n(h->offMeshConCount, sizeof(dtOffMeshConnection));
    if (end != size)
    {
        fault = fmt::format("its header describes {0} bytes, the tile has {1}", end, size);
        return false;
    }
    // Ground polygons come first, off-mesh ones from offMeshBase to the end. Each ground polygon
    // needs a detail entry, because details[i] is read below. With 10 polygons and offMeshBase 8
    // there must be exactly 2 connections and at least 8 detail meshes.
    if (h->polyCount > params.maxPolys || h->offMeshBase > h->polyCount ||
        h->offMeshBase + h->offMeshConCount != h->polyCount || h->detailMeshCount < h->offMeshBase)
    {
        fault = "the polygon counts do not agree";
        return false;
    }
    if (!Finite(h->bmin, 3) || !Finite(h->bmax, 3) || !std::isfinite(h->bvQuantFactor))
    {
        fault = "the bounds are not finite";
        return false;
    }
    const auto* verts = reinterpret_cast<const float*>(data + vertsAt);
    const auto* polys = reinterpret_cast<const dtPoly*>(data + polysAt);
    const auto* details = reinterpret_cast<const dtPolyDetail*>(data + detailMeshesAt);
    const auto* detailVerts = reinterpret_cast<const float*>(data + detailVertsAt);
    const unsigned char* detailTris = data + detailTrisAt;
    const auto* nodes = reinterpret_cast<const dtBVNode*>(data + bvAt);
    const auto* cons = reinterpret_cast<const dtOffMeshConnection*>(data + offMeshAt);
    if (!Finite(verts, h->vertCount * 3) || !Finite(detailVerts, h->detailVertCount * 3))
    {
        fault = "a vertex is not finite";
        return false;
    }
    for (int i = 0; i < h->polyCount; ++i)
    {
        const dtPoly& p = polys[i];
        const bool offMesh = p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        // An off-mesh polygon has exactly two vertices, a ground polygon at least three. The upper
        // limit is the length of the verts and neis arrays, so this has to come before the loop
        // over them.
        if (p.vertCount > DT_VERTS_PER_POLYGON || (offMesh ? p.vertCount != 2 : p.vertCount < 3) ||
            offMesh != (i >= h->offMeshBase))
        {
            fault = fmt::format("polygon {0} has a wrong shape", i);
            return false;
        }
        for (int j = 0; j < p.vertCount; ++j)
        {
            // neis holds the neighbour's index plus one, with 0 for no neighbour, so a value equal
            // to polyCount is still valid. With DT_EXT_LINK set it names a side of the tile
            // instead of a polygon.
            const bool external = (p.neis[j] & DT_EXT_LINK) != 0;
            if (p.verts[j] >= h->vertCount || (!external && p.neis[j] > h->polyCount))
            {
                fault = fmt::format("polygon {0} refers past the tile", i);
                return false;
            }
        }
        if (offMesh)
        {
            continue;
        }
        // Detour's nearest-point search assumes every ground polygon has a detail triangle.
        const dtPolyDetail& d = details[i];
        // The sums are 64-bit because the bases are unsigned 32-bit values: one near the maximum
        // would otherwise wrap to a small number and pass.
        if (d.triCount < 1 || std::int64_t{d.vertBase} + d.vertCount > h->detailVertCount ||
            std::int64_t{d.triBase} + d.triCount > h->detailTriCount)
        {
            fault = fmt::format("the detail mesh of polygon {0} refers past the tile", i);
            return false;
        }
        for (int t = 0; t < d.triCount; ++t)
        {
            const unsigned char* tri = detailTris + (static_cast<std::size_t>(d.triBase) + t) * 4;
            for (int k = 0; k < 3; ++k)
            {
                // An index below p.vertCount means a polygon corner, a higher one a detail vertex:
                // 4 corners and 2 detail vertices allow 0 to 5.
                if (tri[k] >= p.vertCount + d.vertCount)
                {
                    fault = fmt::format("a detail triangle of polygon {0} refers past the tile", i);
                    return false;
                }
            }
        }
    }
    for (int i = 0; i < h->bvNodeCount; ++i)
    {
        // A leaf names a polygon; an inner node skips its subtree, which must end inside the tree.
        const int index = nodes[i].i;
        // An inner node stores the negated number of nodes to skip. Node 6 of 10 may hold at most
        // -4, which lands exactly on the end. Widening before negating keeps the smallest int from
        // overflowing.
        if (index >= h->polyCount || (index < 0 && -std::int64_t{index} > h->bvNodeCount - i))
        {
            fault = fmt::format("search tree node {0} refers past the tile", i);
            return false;
        }
    }
    // Connection i belongs to polygon offMeshBase + i, and pos holds its two end points as six
    // floats.
    for (int i = 0; i < h->offMeshConCount; ++i)
    {
        const dtOffMeshConnection& c = cons[i];
        if (c.poly != static_cast<unsigned int>(h->offMeshBase + i) || !Finite(c.pos, 6) ||
            !std::isfinite(c.rad))
        {
            fault = fmt::format("off-mesh link {0} is damaged", i);
            return false;
        }
    }
    return true;
}
} // namespace

NavMeshLoadResult NavMesh::Load(const std::filesystem::path& path, const std::uint64_t* expectedSourceHash)
{
    const std::string name = path.string();
    std::error_code ec;
    const std::uintmax_t length = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    NavMeshLoadResult result;
    if (ec || !in)
    {
        result.Error = fmt::format("{0}: no such navigation mesh file", name);
        return result;
    }
    // Tested before the whole file is read into memory.
    if (length > MaxFileBytes)
    {
        result.Error =
            fmt::format("{0}: {1} bytes is larger than a navigation mesh file may be", name, length);
        return result;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(bytes, name, expectedSourceHash);
}

// Mesh is set only on success; on an early return impl frees what was built so far. The tiles are
// copied, so bytes need not outlive the call. Stale is set only when the header passed its checks
// but names another source.
NavMeshLoadResult NavMesh::FromBytes(std::string_view bytes, const std::string& name,
                                     const std::uint64_t* expectedSourceHash)
{
    InstallNavAllocator();
    NavMeshLoadResult result;
    Reader r(bytes);

    const char* magic = r.Take(sizeof(FileMagic));
    if (!magic || std::memcmp(magic, FileMagic, sizeof(FileMagic)) != 0)
    {
        result.Error = fmt::format("{0}: not a navigation mesh file", name);
        return result;
    }
    std::uint32_t version = 0;
    std::uint64_t settingsHash = 0;
    std::uint64_t sourceHash = 0;
    auto impl = std::make_unique<Impl>();
    auto get = [&](auto& v) { return r.Get(v); };
    dtNavMeshParams params{};
    std::int32_t tiles = 0;
    if (!r.Get(version) || version != FileVersion)
    {
        result.Error = fmt::format("{0}: file version {1}, expected {2}", name, version, FileVersion);
        return result;
    }
    if (!r.Get(settingsHash) || !r.Get(sourceHash) || !SettingsFields(get, impl->Settings) ||
        !r.Get(params) || !r.Get(tiles))
    {
        result.Error = fmt::format("{0}: the header is cut short", name);
        return result;
    }
    // The settings just read are hashed again and compared with the stored hash, which catches a
    // field that changed in the file.
    if (settingsHash != impl->Settings.Hash() || tiles < 0 || tiles > params.maxTiles)
    {
        result.Error = fmt::format("{0}: the header is damaged", name);
        return result;
    }
    std::string fault;
    if (!CheckParams(params, fault))
    {
        result.Error = fmt::format("{0}: the header is damaged: {1}", name, fault);
        return result;
    }
    // Each tile takes at least its length and a tile header: a count the file can not hold is damage.
    if (static_cast<std::size_t>(tiles) > r.Remaining() / (sizeof(std::uint32_t) + sizeof(dtMeshHeader)))
    {
        result.Error = fmt::format("{0}: {1} tiles do not fit in the file", name, tiles);
        return result;
    }
    // A null expectedSourceHash skips this comparison. It comes after the header checks, so a
    // damaged header is not reported as stale, and before the tiles, so a stale file costs no tile
    // work.
    if (expectedSourceHash && *expectedSourceHash != sourceHash)
    {
        result.Stale = true;
        result.Error = fmt::format("{0}: baked from other input (hash {1:016x}, scene now {2:016x})", name,
                                   sourceHash, *expectedSourceHash);
        return result;
    }
    impl->SourceHash = sourceHash;
    impl->Mesh = dtAllocNavMesh();
    if (!impl->Mesh || dtStatusFailed(impl->Mesh->init(&params)))
    {
        result.Error = fmt::format("{0}: the mesh parameters are invalid", name);
        return result;
    }
    for (std::int32_t i = 0; i < tiles; ++i)
    {
        std::uint32_t size = 0;
        const char* data = r.Get(size) ? r.Take(size) : nullptr;
        if (!data || size == 0)
        {
            result.Error = fmt::format("{0}: tile {1} of {2} is cut short", name, i, tiles);
            return result;
        }
        // The copy comes from dtAlloc because the mesh later frees it itself (DT_TILE_FREE_DATA).
        // It also gives CheckTile the alignment that an offset in the file does not promise, and
        // addTile memory it may write its links into.
        auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!copy)
        {
            result.Error = fmt::format("{0}: out of memory", name);
            return result;
        }
        std::memcpy(copy, data, size);
        if (!CheckTile(copy, size, params, fault))
        {
            dtFree(copy);
            result.Error = fmt::format("{0}: tile {1} is damaged: {2}", name, i, fault);
            return result;
        }
        // On success the mesh owns copy; on failure it is still ours and is freed here. This also
        // fails for a tile whose place in the grid is already taken.
        if (dtStatusFailed(impl->Mesh->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr)))
        {
            dtFree(copy);
            result.Error = fmt::format("{0}: tile {1} is damaged", name, i);
            return result;
        }
    }
    result.Mesh = std::make_shared<NavMesh>(std::move(impl));
    return result;
}

// --- queries ----------------------------------------------------------------------------------

bool NavMesh::FindNearestPoint(const Vec3& point, const Vec3& extents, Vec3& out) const
{
    Impl::Lease q(*m_Impl);
    if (!q)
    {
        return false;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero ref when the box holds no polygon, so both are tested. On
    // false, out is left untouched.
    if (dtStatusFailed(q->findNearestPoly(Ptr(point), Ptr(extents), &m_Impl->Filter, &ref, nearest)) || !ref)
    {
        return false;
    }
    out = ToVec(nearest);
    return true;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) const
{
    Vec3 nearest;
    if (!(maxDistance > 0.0f) || !FindNearestPoint(point, Vec3(maxDistance), nearest))
    {
        return false;
    }
    const float d = glm::distance(point, nearest);
    // The search box reaches further at its corners than maxDistance: with 2, a nearest point
    // offset by (1.5, 0, 1.5) lies inside the box but 2.12 away, and is refused.
    if (d > maxDistance)
    {
        return false;
    }
    hit.Position = nearest;
    hit.Normal = Vec3(0.0f);
    hit.Distance = d;
    return true;
}

NavPathStatus NavMesh::FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners,
                                const Vec3& extents) const
{
    corners.clear();
    Impl::Lease q(*m_Impl);
    if (!q)
    {
        return NavPathStatus::Failed;
    }
    const dtQueryFilter* filter = &m_Impl->Filter;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startPos[3];
    float endPos[3];
    q->findNearestPoly(Ptr(start), Ptr(extents), filter, &startRef, startPos);
    q->findNearestPoly(Ptr(end), Ptr(extents), filter, &endRef, endPos);
    if (!startRef || !endRef)
    {
        return NavPathStatus::Failed;
    }
    static constexpr int MaxPolys = 1024;
    static constexpr int MaxCorners = 256;
    dtPolyRef polys[MaxPolys];
    int polyCount = 0;
    const dtStatus status =
        q->findPath(startRef, endRef, startPos, endPos, filter, polys, &polyCount, MaxPolys);
    if (dtStatusFailed(status) || polyCount == 0)
    {
        return NavPathStatus::Failed;
    }
    // When the goal can not be reached, Detour still succeeds with a path to the polygon it found
    // closest to it, so the last polygon tells the two apart. The end is then pulled onto that
    // polygon, which keeps the final corner on the part that was reached. A path cut off at
    // MaxPolys counts as partial too.
    const bool partial = polys[polyCount - 1] != endRef;
    if (partial)
    {
        float closest[3];
        if (dtStatusSucceed(q->closestPointOnPoly(polys[polyCount - 1], endPos, closest, nullptr)))
        {
            std::memcpy(endPos, closest, sizeof(endPos));
        }
    }
    float straight[MaxCorners * 3];
    int cornerCount = 0;
    q->findStraightPath(startPos, endPos, polys, polyCount, straight, nullptr, nullptr, &cornerCount,
                        MaxCorners);
    corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
    {
        corners.push_back(ToVec(straight + i * 3));
    }
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// Fewer than two corners give 0. Corners (0, 0, 0), (3, 0, 4) and (3, 0, 10) give 5 + 6 = 11.
float NavMesh::PathLength(std::span<const Vec3> corners)
{
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
    {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

// True means blocked. A start with no polygon near it, an empty lease and a failed raycast also
// return true, with the hit at the start, so a caller does not take them for a clear line.
bool NavMesh::Raycast(const Vec3& start, const Vec3& end, NavMeshHit& hit) const
{
    hit = {};
    Impl::Lease q(*m_Impl);
    dtPolyRef startRef = 0;
    float startPos[3];
    if (q)
    {
        q->findNearestPoly(Ptr(start), Ptr(DefaultExtents()), &m_Impl->Filter, &startRef, startPos);
    }
    if (!startRef)
    {
        hit.Position = start;
        return true;
    }
    static constexpr int MaxPolys = 256;
    dtPolyRef polys[MaxPolys];
    int polyCount = 0;
    float t = 0.0f;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    const dtStatus status =
        q->raycast(startRef, startPos, Ptr(end), &m_Impl->Filter, &t, normal, polys, &polyCount, MaxPolys);
    if (dtStatusFailed(status))
    {
        hit.Position = ToVec(startPos);
        return true;
    }
    const Vec3 from = ToVec(startPos);
    // Detour sets t to FLT_MAX when the ray reaches its end; otherwise t is the fraction covered.
    // From x = 0 to x = 10 with t = 0.3 the hit is at x = 3.
    const bool blocked = t != FLT_MAX;
    Vec3 to = blocked ? from + (end - from) * t : end;
    // Detour's ray works in the ground plane and ignores height, so y is read from the last
    // polygon crossed; if that fails, the y computed above stays.
    if (polyCount > 0)
    {
        float h = 0.0f;
        if (dtStatusSucceed(q->getPolyHeight(polys[polyCount - 1], Ptr(to), &h)))
        {
            to.y = h;
        }
    }
    hit.Position = to;
    hit.Normal = blocked ? ToVec(normal) : Vec3(0.0f);
    hit.Distance = glm::distance(from, to);
    return blocked;
}

// Appends to out without clearing it, so lines from several sources can share one list.
void NavMesh::CollectDebugLines(std::vector<NavDebugLine>& out) const
{
    const dtNavMesh& mesh = *m_Impl->Mesh;
    const Color inner(0.2f, 0.6f, 0.9f, 0.35f);
    const Color outer(0.1f, 0.9f, 1.0f, 1.0f);
    const Vec3 lift(0.0f, 0.05f, 0.0f);
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
    {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header)
        {
            continue;
        }
        for (int p = 0; p < tile->header->polyCount; ++p)
        {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
            {
                continue;
            }
            for (int j = 0; j < poly.vertCount; ++j)
            {
                // An edge between polygons 3 and 7 is drawn by 3, which holds 8 (7 < 3 is false),
                // and skipped by 7, which holds 4 (3 < 7). Edges with DT_EXT_LINK lie on a tile
                // border and are not skipped, so each tile draws its own.
                const unsigned short nei = poly.neis[j];
                // Inner edges are shared by two polygons of the tile: draw them once.
                if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 < p)
                {
                    continue;
                }
                const float* a = &tile->verts[poly.verts[j] * 3];
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                out.push_back({ToVec(a) + lift, ToVec(b) + lift, nei == 0 ? outer : inner});
            }
        }
    }
}
} // namespace Engine

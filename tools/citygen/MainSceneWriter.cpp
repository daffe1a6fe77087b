/*
 * Builds the JSON tree of the main city scene from a finished city plan. Build collects the
 * top-level objects in a fixed order, most of them made by helpers that read the plan and return a
 * complete SceneNode tree, then turns them into JSON beside the scene-wide keys. Solid and Flat
 * make the slabs and decide what collides: Solid splits large slabs into several colliders, Flat
 * adds none. Nodes are moved into their parents, so a child must be finished before it is added.
 * No random numbers are drawn here.
 */
#include "tools/citygen/MainSceneWriter.h"

#include "tools/citygen/Palette.h"
#include "tools/citygen/SceneParts.h"

#include <array>
#include <fmt/format.h>

namespace Tools::CityGen
{
namespace
{
using Json = nlohmann::ordered_json;
// Used for the solid city and also named in the scene's navMesh record, so both change together.
constexpr std::string_view BuildingLayer = "Building";
constexpr std::string_view WaterPoolLayer = "WaterPool";
// Templates made by the entity generator.
constexpr std::array<std::string_view, 3> CivilianLooks{"Assets/GameMain/Entities/Props/CivilianMan.json",
                                                        "Assets/GameMain/Entities/Props/CivilianWoman.json",
                                                        "Assets/GameMain/Entities/Props/CivilianElder.json"};
constexpr std::string_view FireplugAsset = "Assets/GameMain/Entities/Props/Fireplug.json";
constexpr std::string_view TrafficLightAsset = "Assets/GameMain/Entities/Props/TrafficLight.json";
constexpr std::string_view BillboardAsset = "Assets/GameMain/Entities/Props/Billboard.json";
constexpr std::string_view SkyWheelAsset = "Assets/GameMain/Entities/Props/SkyWheel.json";
constexpr std::string_view SunColour = "#ffb774";
constexpr std::string_view Ambient = "#56607e";
constexpr double MaxColliderPiece = 64.0;

// Pieces a side for a slab of that length: a power of two, so that every piece's centre and size
// in the unit cube are exact binary fractions and neighbouring pieces meet without a gap.
int ColliderPieces(double length)
{
    int pieces = 1;
    // A length of 200 is tried as 200, 100 and 50, giving 4 pieces. A length of 64 or less, zero
    // included, gives 1, so callers can divide by the result.
    while (length / pieces > MaxColliderPiece)
    {
        pieces *= 2;
    }
    return pieces;
}

// A slab is drawn whole but collides as pieces of at most MaxColliderPiece a side: the ground, the
// streets and the wall run across the whole city, and one such box in the physics' bounding-volume
// tree makes every short ray near the ground walk half the tree.
void AddColliderPieces(SceneNode& node, const Box& box)
{
    const int across = ColliderPieces(box.Footprint.Width());
    const int along = ColliderPieces(box.Footprint.Depth());
    for (int i = 0; i < across; ++i)
    {
        for (int j = 0; j < along; ++j)
        {
            Json collider;
            collider["type"] = "BoxCollider";
            // Centres and sizes are fractions of the unit cube, not scene lengths. With 4 pieces
            // across, the centres lie at -0.375, -0.125, 0.125 and 0.375, each piece 0.25 wide,
            // and together they fill -0.5 to 0.5. The height is not divided.
            collider["center"] = Json::array({-0.5 + (i + 0.5) / across, 0, -0.5 + (j + 0.5) / along});
            collider["size"] = Json::array({1.0 / across, 1, 1.0 / along});
            node.With(std::move(collider));
        }
    }
}

SceneNode Solid(std::string name, const Box& box, std::string_view colour)
{
    // The slab gets its colliders in one of two ways: Shape adds a single one when both sides fit,
    // otherwise AddColliderPieces adds the grid. Asking for both would lay a full-size box over
    // the pieces and undo the split.
    const bool whole =
        ColliderPieces(box.Footprint.Width()) == 1 && ColliderPieces(box.Footprint.Depth()) == 1;
    SceneNode node =
        SceneParts::Shape(std::move(name), box, "Cube", SceneParts::MeshRenderer("Cube", colour), whole);
    if (!whole)
    {
        AddColliderPieces(node, box);
    }
    node.OnLayer(BuildingLayer);
    return node;
}

SceneNode Flat(std::string name, const Box& box, std::string_view colour)
{
    SceneNode node =
        SceneParts::Shape(std::move(name), box, "Cube", SceneParts::MeshRenderer("Cube", colour), false);
    node.OnLayer(BuildingLayer);
    return node;
}

// The switch has no default, so a compiler that checks enum switches can point out a new
// BlockKind; until that kind gets a case it takes the sidewalk colour.
std::string_view GroundColour(BlockKind kind)
{
    switch (kind)
    {
    case BlockKind::Plaza:
        return Palette::PlazaPaving;
    case BlockKind::Square:
        return Palette::SquarePaving;
    case BlockKind::Park:
        return Palette::ParkLawn;
    case BlockKind::Buildings:
        break;
    }
    return Palette::Sidewalk;
}

SceneNode Rig(const CityLayout& city)
{
    const CityParameters& p = city.Parameters;
    const Vec3d& spawn = city.DefaultSpawn;
    SceneParts::CameraSettings camera;
    camera.FieldOfView = p.CameraFieldOfView;
    camera.Far = p.CameraFar;
    camera.ClearColour = Palette::DuskHorizon;
    camera.Fog = true;
    camera.FogColour = Palette::DuskFog;
    camera.FogStart = p.FogStart;
    camera.FogEnd = p.FogEnd;
    SceneNode mainCamera("Main Camera");
    mainCamera.Tagged("MainCamera").With(SceneParts::Camera(camera));
    SceneNode rig("CameraRig");
    // The rig carries position and pitch, and the camera is its child without an offset of its
    // own. The start position uses the same CameraUp and CameraBack that the follower gets below,
    // so the two agree from the first frame.
    rig.At({spawn.X, spawn.Y + p.CameraUp, spawn.Z - p.CameraBack}).Turned({p.CameraPitch, 0.0, 0.0});
    rig.Add(std::move(mainCamera));
    nlohmann::ordered_json follow;
    follow["type"] = "ThirdPersonCamera";
    follow["distance"] = p.CameraBack;
    follow["height"] = p.CameraUp;
    rig.With(std::move(follow));
    return rig;
}

SceneNode Streets(const CityLayout& city)
{
    SceneNode streets("Streets");
    for (const Street& s : city.Streets)
    {
        streets.Add(Solid(s.Name, {s.Area, -0.1, CityLayout::StreetTop},
                          s.IsRingRoad ? Palette::RingAsphalt : Palette::Asphalt));
    }
    SceneNode lanes("LaneLines");
    for (const NamedRect& line : city.LaneLines)
    {
        // Starting 0.005 under the street's surface sinks the line's underside into the asphalt,
        // so the two faces do not lie in one plane.
        lanes.Add(Flat(line.Name, {line.Area, CityLayout::StreetTop - 0.005, CityLayout::LaneTop},
                       Palette::LaneLine));
    }
    streets.Add(std::move(lanes));
    return streets;
}

SceneNode Sidewalks(const CityLayout& city)
{
    const double kerb = city.Parameters.KerbHeight;
    SceneNode sidewalks("Sidewalks");
    for (const CityBlock& b : city.Blocks)
    {
        sidewalks.Add(Solid(b.Name + "_Ground", {b.Area, 0.0, kerb}, GroundColour(b.Kind)));
    }
    for (const NamedRect& piece : city.Promenades)
    {
        sidewalks.Add(Solid(piece.Name, {piece.Area, 0.0, kerb}, Palette::Promenade));
    }
    return sidewalks;
}

SceneNode Blocks(const CityLayout& city)
{
    SceneNode blocks("Blocks");
    for (const CityBlock& b : city.Blocks)
    {
        SceneNode group(b.Name);
        group.With(SceneParts::OcclusionHelper(city.Parameters.OcclusionDistance));
        for (const CityPart& part : b.Parts)
        {
            Json renderer = part.Glow
                                ? SceneParts::GlowingRenderer(part.Mesh, part.Colour, Palette::CrownEmission)
                                : SceneParts::MeshRenderer(part.Mesh, part.Colour);
            // Parts are not split like the slabs from Solid: a solid part gets its collider from
            // Shape whatever its size, and a part that is not solid is only drawn. Both land on
            // the Building layer.
            SceneNode node =
                SceneParts::Shape(part.Name, part.Shape, part.Mesh, std::move(renderer), part.Solid);
            node.OnLayer(BuildingLayer);
            group.Add(std::move(node));
        }
        blocks.Add(std::move(group));
    }
    return blocks;
}

// A basin: the trigger reaches from below the ground to above a fighter's knees, so stepping
// in is noticed whatever the fighter's trigger volume looks like; the water surface is a child.
SceneNode Waterfront(const CityLayout& city)
{
    SceneNode waterfront("Waterfront");
    for (const NamedRect& pool : city.Pools)
    {
        const Rect& a = pool.Area;
        SceneNode basin(pool.Name);
        basin.OnLayer(WaterPoolLayer).At({a.CentreX(), 0.0, a.CentreZ()});
        // Centre 0.2 and height 2.4 make the trigger reach from -1.0 to 1.4, since the basin
        // stands at y 0.
        basin.With(SceneParts::BoxCollider({0.0, 0.2, 0.0}, {a.Width(), 2.4, a.Depth()}, true));
        // The surface is laid round 0, 0 because its parent already stands at the pool's centre;
        // the pool's own coordinates here would shift it twice.
        const Box surface{Rect::FromCentre(0.0, 0.0, a.Width(), a.Depth()), -0.2, CityLayout::WaterTop};
        SceneNode water = SceneParts::Shape("Water", surface, "Cube",
                                            SceneParts::TransparentRenderer("Cube", "#2c5f78d9", 0.9), false);
        water.OnLayer(WaterPoolLayer);
        basin.Add(std::move(water));
        waterfront.Add(std::move(basin));
    }
    return waterfront;
}

SceneNode Markers(const CityLayout& city)
{
    SceneNode group("BornPoints");
    for (const Rect& r : city.BornPoints)
    {
        // The scale holds the size of the area: x -4..4 and z 10..14 become position 0, 12 and
        // scale 8, 4. The markers share one name and tag, so neither tells them apart.
        SceneNode marker("BornPoint");
        marker.Tagged("BornPoint")
            .At({r.CentreX(), CityLayout::StreetTop, r.CentreZ()})
            .Scaled({r.Width(), 1.0, r.Depth()});
        group.Add(std::move(marker));
    }
    return group;
}

SceneNode Civilians(const CityLayout& city)
{
    SceneNode paths("Paths");
    for (const PathLoop& loop : city.Paths)
    {
        SceneNode path(loop.Name);
        for (std::size_t i = 0; i < loop.Points.size(); ++i)
        {
            path.Add(SceneNode(fmt::format("Waypoint_{0:02}", i)).At(loop.Points[i]));
        }
        paths.Add(std::move(path));
    }
    // Two walkers on every loop, half a lap apart, in turn of the three looks; each walks the whole
    // loop from where it starts.
    SceneNode people("People");
    int walker = 0;
    for (std::size_t k = 0; k < city.Paths.size(); ++k)
    {
        const std::vector<Vec3d>& points = city.Paths[k].Points;
        // An empty loop has no start point to index, and a single point leaves nowhere to walk.
        // Such a loop still has its node under Paths, and walker is not advanced, so the
        // civilians' numbers have no gaps.
        if (points.size() < 2)
            continue;
        for (std::size_t j = 0; j < 2; ++j)
        {
            // Half a lap is counted in points, not in length: with 5 points the second walker
            // starts at point 2.
            const std::size_t start = j * points.size() / 2;
            nlohmann::ordered_json waypoints = nlohmann::ordered_json::array();
            // The list begins with the point after the start and ends with the start itself, so
            // the first target is not the point the walker stands on. With 4 points and start 2
            // the order is 3, 0, 1, 2.
            for (std::size_t i = 1; i <= points.size(); ++i)
                waypoints.push_back(SceneVector(points[(start + i) % points.size()]));
            nlohmann::ordered_json walk;
            walk["type"] = "PathFollower";
            // Speeds run from 1.15 to 1.45. The two walkers of one loop differ by 0.2: loop 0 gets
            // 1.15 and 1.35, loop 2 gets 1.35 and 1.15.
            walk["speed"] = SceneNumber(1.15 + 0.1 * static_cast<double>((k + 2 * j) % 4));
            walk["loop"] = true;
            walk["waypoints"] = std::move(waypoints);
            SceneNode civilian(fmt::format("Civilian_{0:02}", walker));
            civilian.Including(CivilianLooks[static_cast<std::size_t>(walker) % CivilianLooks.size()])
                .At(points[start])
                .With(std::move(walk));
            people.Add(std::move(civilian));
            ++walker;
        }
    }
    SceneNode civilians("Civilians");
    civilians.Add(std::move(paths));
    civilians.Add(std::move(people));
    return civilians;
}

SceneNode Props(const CityLayout& city)
{
    auto spots = [](const char* name, std::string_view asset, const std::vector<PropSpot>& list)
    {
        SceneNode group(name);
        for (const PropSpot& s : list)
        {
            SceneNode spot(s.Name);
            spot.Including(asset).At(s.Position);
            spot.Turned({0.0, s.Yaw, 0.0});
            group.Add(std::move(spot));
        }
        return group;
    };
    SceneNode props("StreetProps");
    props.Add(spots("Fireplugs", FireplugAsset, city.Fireplugs));
    props.Add(spots("TrafficLights", TrafficLightAsset, city.TrafficLights));
    // Over the plaza, north of the open middle where the fighter starts: a billboard facing it and
    // the slowly turning sky wheel high above.
    const CityParameters& p = city.Parameters;
    SceneNode billboard("Billboard");
    // The extra 2.0 puts its centre outside the clear circle: with a radius of 20 it stands 22
    // north of the plaza's centre.
    billboard.Including(BillboardAsset)
        .At({p.PlazaCentreX, CityLayout::StreetTop, p.PlazaCentreZ + p.PlazaClearRadius + 2.0})
        .Turned({0.0, 180.0, 0.0});
    props.Add(std::move(billboard));
    SceneNode wheel("SkyWheel");
    wheel.Including(SkyWheelAsset).At({p.PlazaCentreX, 80.0, p.PlazaCentreZ + 40.0});
    props.Add(std::move(wheel));
    return props;
}
} // namespace

// The plan is only read, and generator is copied in unchanged. Json keeps keys in the order they
// are added, so the assignments below set their order in the scene.
Json MainSceneWriter::Build(const CityLayout& city, const Json& generator,
                            const std::optional<NavMeshRecord>& navMesh)
{
    const CityParameters& p = city.Parameters;
    std::vector<SceneNode> objects;

    SceneNode sun("Sun");
    sun.Turned({p.SunPitch, p.SunYaw, 0.0}).At({0.0, 120.0, 0.0});
    sun.With(SceneParts::DirectionalLight(SunColour, p.SunIntensity, Ambient));
    objects.push_back(std::move(sun));
    objects.push_back(Rig(city));
    objects.push_back(SceneNode("DefaultSpawn").At(city.DefaultSpawn));

    // The ground's top is y 0. Street slabs start 0.1 below that level and sidewalk slabs start on
    // it, so moving it means moving those too.
    objects.push_back(Solid("Ground", {city.Ground, -1.0, 0.0}, Palette::Outskirts));
    objects.push_back(Streets(city));
    objects.push_back(Sidewalks(city));
    objects.push_back(Blocks(city));
    objects.push_back(Waterfront(city));
    SceneNode walls("CityWall");
    for (const NamedBox& wall : city.Walls)
    {
        walls.Add(Solid(wall.Name, wall.Shape, Palette::Wall));
    }
    objects.push_back(std::move(walls));
    objects.push_back(Markers(city));
    objects.push_back(Civilians(city));
    objects.push_back(Props(city));

    Json scene;
    scene["name"] = "Main";
    scene["gravity"] = Json::array({0, -9.81, 0});
    scene["environment"] = SceneParts::Environment(
        {Palette::DuskFog, p.FogStart, p.FogEnd, Palette::DuskHorizon, Palette::DuskZenith});
    scene["generator"] = generator;
    // Without a record the key is left out altogether. The hash is written as text padded to 16
    // digits, so 0x1f becomes 0x000000000000001f; as a JSON number, a 64-bit value can lose digits
    // in readers that use doubles.
    if (navMesh)
    {
        // The scene loader fetches the asset with the scene and takes it only while its hash matches;
        // otherwise it bakes from the colliders of these layers.
        scene["navMesh"] = {{"asset", navMesh->Asset},
                            {"hash", fmt::format("0x{0:016x}", navMesh->Hash)},
                            {"layers", Json::array({BuildingLayer})}};
    }
    Json list = Json::array();
    for (const SceneNode& node : objects)
    {
        list.push_back(node.ToJson(CitySceneStyle));
    }
    scene["objects"] = std::move(list);
    return scene;
}
} // namespace Tools::CityGen

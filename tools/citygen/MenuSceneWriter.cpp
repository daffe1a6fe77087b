/*
 * Builds the menu scene: the fighter's platform in front of a dusk skyline, plus a store setting
 * for the same fighter that starts switched off. Only the skyline's shapes depend on the seed; the
 * rest is laid out by fixed numbers. Build gathers the objects in a set order and turns them into
 * JSON as its last step. The store's camera and its backdrop are separate top-level objects, both
 * inactive at first, so showing the store means switching on both.
 */
#include "tools/citygen/MenuSceneWriter.h"

#include "tools/citygen/CityRandom.h"
#include "tools/citygen/SceneParts.h"

#include <fmt/format.h>

namespace Tools::CityGen
{
namespace
{
using Json = nlohmann::ordered_json;

// The store's fighter stands here, turned half round to face the dressing camera.
constexpr Vec3d FighterSpot{0.0, 0.0, 0.5};
// At the dressing camera's distance of 6 this puts the fighter about 14.5 degrees left of its
// axis.
constexpr double StoreCameraSideStep = 1.55;

struct SkylineRow
{
    double Z;
    double MinHeight;
    double MaxHeight;
    const char* Colour;
};

// Takes a centre, while Box wants bottom and top: a tower 30 high must be given centre y 15 to
// stand on 0. The shape gets no collider.
SceneNode Block(std::string name, const Vec3d& centre, const Vec3d& size, Json renderer)
{
    const Box box{Rect::FromCentre(centre.X, centre.Z, size.X, size.Z), centre.Y - size.Y / 2.0,
                  centre.Y + size.Y / 2.0};
    return SceneParts::Shape(std::move(name), box, "Cube", std::move(renderer), false);
}

SceneNode Disc(std::string name, const Vec3d& centre, double radius, double height, Json renderer,
               bool collider)
{
    const Box box{Rect::FromCentre(centre.X, centre.Z, radius * 2.0, radius * 2.0), centre.Y - height / 2.0,
                  centre.Y + height / 2.0};
    return SceneParts::Shape(std::move(name), box, "Cylinder", std::move(renderer), collider);
}

SceneNode Skyline(int seed)
{
    const SkylineRow rows[] = {
        {150.0, 14.0, 40.0, "#3a3046"},
        {215.0, 24.0, 62.0, "#2d2639"},
        {285.0, 34.0, 84.0, "#221d2d"},
    };
    SceneNode skyline("Skyline");
    int n = 0;
    for (std::size_t r = 0; r < std::size(rows); ++r)
    {
        // The row number is part of the stream's key, so a change in one row's draws leaves the
        // other rows as they were. The cast through 32 bits stops sign extension: seed -1 becomes
        // 4294967295.
        CityRandom random(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)), "menu skyline", r);
        const SkylineRow& row = rows[r];
        const double halfWidth = 120.0 + row.Z * 0.6; // wide enough to fill the menu camera's view
        double x = -halfWidth + random.Stepped(0.0, 10.0, 1.0);
        while (x < halfWidth)
        {
            // The order of the draws is part of the result: width, height, depth, z shift, lights,
            // gap. Adding or moving one reshuffles the rest of the row.
            const double width = random.Stepped(8.0, 22.0, 1.0);
            const double height = random.Stepped(row.MinHeight, row.MaxHeight, 1.0);
            const double depth = random.Stepped(10.0, 20.0, 1.0);
            const Vec3d centre{x + width / 2.0, height / 2.0, row.Z + random.Stepped(-4.0, 4.0, 1.0)};
            skyline.Add(Block(fmt::format("Tower_{0:03}", n++), centre, {width, height, depth},
                              SceneParts::UnlitRenderer("Cube", row.Colour)));
            // The row test comes first, so the farthest row uses up no draw here. The counter has
            // already moved on, hence n - 1 in the names of this tower's extras.
            if (r < 2 && random.Chance(0.3))
            {
                // A warm window band and, on the tallest, a red beacon.
                skyline.Add(Block(fmt::format("Tower_{0:03}_Lights", n - 1),
                                  {centre.X, height * 0.62, centre.Z - depth / 2.0 - 0.1},
                                  {width * 0.7, 1.2, 0.2},
                                  SceneParts::GlowingRenderer("Cube", "#ffc27a", "#ffb060")));
            }
            // In the first row, with heights up to 40, towers of 31 and more get a beacon. Its
            // centre lies 0.6 above the roof, half its own height, so it stands on the roof.
            if (height > row.MaxHeight - 10.0)
            {
                skyline.Add(Block(fmt::format("Tower_{0:03}_Beacon", n - 1),
                                  {centre.X, height + 0.6, centre.Z}, {0.8, 1.2, 0.8},
                                  SceneParts::GlowingRenderer("Cube", "#ff4a3a", "#ff3020")));
            }
            // The next tower starts at least a full width further on, so towers in a row do not
            // overlap, though a gap of 0 lets them touch. The width of at least 8 also makes sure
            // the loop ends.
            x += width + random.Stepped(0.0, 4.0, 1.0);
        }
    }
    return skyline;
}

// Backdrop panels in an arc round the fighter, at 0, +-30 and +-60 degrees.
SceneNode Backdrop()
{
    // Sin and Cos are typed in, not computed, so a changed angle needs all three numbers changed.
    struct Angle
    {
        double Degrees, Sin, Cos;
    };
    const Angle angles[] = {{-60.0, -0.8660254, 0.5},
                            {-30.0, -0.5, 0.8660254},
                            {0.0, 0.0, 1.0},
                            {30.0, 0.5, 0.8660254},
                            {60.0, 0.8660254, 0.5}};
    // Panels 30 degrees apart meet at this radius when they are 2 x 4.6 x tan 15 = 2.47 wide, so
    // the 2.5 wide panels close the arc. A larger radius needs wider panels.
    const double radius = 4.6;
    SceneNode backdrop("Backdrop");
    int n = 0;
    for (const Angle& a : angles)
    {
        const Vec3d centre{FighterSpot.X + radius * a.Sin, 2.5, FighterSpot.Z + radius * a.Cos};
        SceneNode panel = Block(fmt::format("Panel_{0}", n), {0.0, 0.0, 0.0}, {2.5, 5.0, 0.2},
                                SceneParts::MeshRenderer("Cube", "#2a2f44"));
        panel.At(centre).Turned({0.0, a.Degrees, 0.0});
        backdrop.Add(std::move(panel));
        SceneNode stripe = Block(fmt::format("Stripe_{0}", n), {0.0, 0.0, 0.0}, {2.5, 0.12, 0.05},
                                 SceneParts::GlowingRenderer("Cube", "#5fd0ff", "#3fb8ff"));
        // Moving 0.13 towards the fighter brings the stripe just clear of the panel: half the
        // panel is 0.1 and half the stripe 0.025, which leaves 0.005.
        stripe.At({centre.X - 0.13 * a.Sin, 0.9, centre.Z - 0.13 * a.Cos}).Turned({0.0, a.Degrees, 0.0});
        backdrop.Add(std::move(stripe));
        ++n;
    }
    return backdrop;
}

SceneNode StoreBackdrop()
{
    SceneNode bg("BgItem");
    bg.Active = false;
    bg.Add(Backdrop());
    // Its top at -0.01 lies just under the platform's top at 0, so the two do not share a plane.
    bg.Add(Disc("StageFloor", {FighterSpot.X, -0.06, FighterSpot.Z}, 4.4, 0.1,
                SceneParts::MeshRenderer("Cylinder", "#1f2230"), false));
    auto light = [](std::string name, const Vec3d& at, const char* colour, double intensity, double range)
    {
        SceneNode node(std::move(name));
        node.At(at).With(SceneParts::PointLight(colour, intensity, range));
        return node;
    };
    bg.Add(light("KeyLight", {-1.8, 3.0, -2.0}, "#fff1dc", 1.0, 9.0));
    bg.Add(light("FillLight", {1.9, 1.8, -1.8}, "#b8ccff", 0.5, 8.0));
    bg.Add(light("BackLight", {0.0, 3.4, 3.2}, "#5fd0ff", 1.0, 7.0));
    return bg;
}
} // namespace

Json MenuSceneWriter::Build(int seed)
{
    std::vector<SceneNode> objects;

    SceneNode sun("Sun");
    sun.At({0.0, 50.0, 0.0}).Turned({20.0, 35.0, 0.0});
    sun.With(SceneParts::DirectionalLight("#ffb774", 1.0, "#4d5675"));
    objects.push_back(std::move(sun));

    SceneParts::CameraSettings menu;
    menu.FieldOfView = 50.0;
    menu.Far = 700.0;
    menu.ClearColour = "#3b3160";
    SceneNode mainCamera("Main Camera");
    mainCamera.Tagged("MainCamera")
        .At({0.0, 2.6, -10.0})
        .Turned({1.0, 0.0, 0.0})
        .With(SceneParts::Camera(menu));
    objects.push_back(std::move(mainCamera));

    SceneParts::CameraSettings store;
    store.FieldOfView = 40.0;
    store.Near = 0.1;
    store.Far = 60.0;
    store.ClearColour = "#171923";
    store.Depth = 1.0; // drawn over the menu camera while the store is open
    SceneNode dressing("DressingCamera");
    dressing.Active = false;
    // Stepped right of the fighter, so that it stands in the left part of the picture, clear of the
    // store's outfit grid on the right.
    dressing.At({FighterSpot.X + StoreCameraSideStep, 1.3, FighterSpot.Z - 6.0})
        .Turned({1.0, 0.0, 0.0})
        .With(SceneParts::Camera(store));
    objects.push_back(std::move(dressing));

    objects.push_back(SceneNode("FighterSpot").At(FighterSpot).Turned({0.0, 180.0, 0.0}));

    // The top is at -0.3, level with the platform's underside. It spans z -20 to 400, so it runs
    // under the menu camera and past the last skyline row.
    SceneNode ground = Block("Ground", {0.0, -0.8, 190.0}, {1000.0, 1.0, 420.0},
                             SceneParts::MeshRenderer("Cube", "#26242c"));
    objects.push_back(std::move(ground));
    // Its top is at y 0, where the fighter stands. This is the one shape in the scene made with a
    // collider.
    SceneNode platform = Disc("Platform", {FighterSpot.X, -0.15, FighterSpot.Z}, 2.4, 0.3,
                              SceneParts::MeshRenderer("Cylinder", "#5b5f6e"), true);
    platform.OnLayer("Building");
    objects.push_back(std::move(platform));
    // Reaches 0.2 beyond the platform's edge and ends 0.14 below its top, so it shows as a ring
    // round it.
    objects.push_back(Disc("PlatformGlow", {FighterSpot.X, -0.2, FighterSpot.Z}, 2.6, 0.12,
                           SceneParts::GlowingRenderer("Cylinder", "#5fd0ff", "#3fb8ff"), false));
    SceneNode platformLight("PlatformLight");
    platformLight.At({0.0, 4.0, -2.5}).With(SceneParts::PointLight("#ffe2c0", 1.2, 10.0));
    objects.push_back(std::move(platformLight));

    objects.push_back(Skyline(seed));
    objects.push_back(StoreBackdrop());

    Json scene;
    scene["name"] = "Menu";
    scene["gravity"] = Json::array({0, -9.81, 0});
    // Far skyline rows fade into the dusk.
    scene["environment"] = SceneParts::Environment({"#b98a8a", 60.0, 380.0, "#f2a366", "#3b3160"});
    scene["generator"] = {{"tool", "quorvane-citygen"}, {"seed", seed}};
    Json list = Json::array();
    for (const SceneNode& node : objects)
    {
        list.push_back(node.ToJson(CitySceneStyle));
    }
    scene["objects"] = std::move(list);
    return scene;
}
} // namespace Tools::CityGen

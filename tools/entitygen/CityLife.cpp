// The life of the city: civilians of three looks, the street props (hydrant, traffic light) and
// the plaza's billboard and sky wheel the city scene includes, and the sky monster.
#include "tools/entitygen/MonsterKit.h"

namespace Tools::EntityGen
{
namespace
{
using namespace BipedPath;

// Assembles each model as a tree of scene nodes made of simple shapes, materials and components,
// then hands the finished root and a description of its look to the asset set. Civilians also
// register clips and a controller first, because their Animator needs the controller's path.
// Positions are relative to the parent node, with +y up and +z forward. A finished child is moved
// into its parent, so later changes to it must go through the parent's Children. The builders
// share nothing but the asset set, and AddCityLife runs them one after another.
const V3 Zero{};
constexpr double Spray = -90.0; // turns a cone's +z straight up

// ---- Civilians ------------------------------------------------------------------------------------

struct CivilianLook
{
    std::string Name;
    // Chooses trousers or skirt, short or long hair and the shin colour, and is also passed to
    // FreeManAnimation as isMan.
    bool Man = true;
    // The table in AddCivilians fills these by position, so reordering them would swap colours
    // without a compile error.
    Rgba Top, Bottom, Skin, Hair, Shoes;
    std::string Look;
};

// Body measurements shared by the models and the clips. HipY equals LegLength so that the soles
// meet the ground: the shoe box is centred 0.86 below the leg's pivot and is 0.08 high, so it ends
// at 0.90.
Biped CivilianBiped()
{
    Biped b;
    b.HipY = 0.9;
    b.HipX = 0.1;
    b.LegLength = 0.9;
    b.ShoulderX = 0.23;
    b.ShoulderY = 0.5;
    b.NeckY = 0.6;
    b.LieY = 0.14;
    b.Stride = 24;
    b.WalkSpeed = 1.3;
    return b;
}

// Fills a BipedLook with shapes given relative to each body part, and BipedModel joins them using
// the measurements in b. Different civilians differ only in colours and in the extra shapes chosen
// by Man.
SceneNode CivilianModel(const Biped& b, const CivilianLook& c)
{
    BipedLook look;
    look.Material = Looks::Lit("Civilian" + c.Name, {1, 1, 1}, 0.0, 0.25);
    look.Hips = {Shapes::Box({0, 0.04, 0}, {0.34, 0.18, 0.2}, c.Bottom)};
    if (!c.Man)
    {
        look.Hips.push_back(Shapes::Spike({0, -0.12, 0}, 0.25, 0.5, c.Bottom));
    }
    look.Torso = {Shapes::Box({0, 0.3, 0}, {0.38, 0.46, 0.21}, c.Top),
                  Shapes::Tube({0, 0.56, 0}, 0.05, 0.1, c.Skin)};
    look.Head = {Shapes::Ball({0, 0.11, 0.01}, {0.19, 0.24, 0.21}, c.Skin),
                 Shapes::Ball({0, 0.17, -0.02}, {0.21, 0.16, 0.22}, c.Hair)};
    if (!c.Man)
    {
        look.Head.push_back(Shapes::Ball({0, 0.03, -0.08}, {0.2, 0.26, 0.12}, c.Hair));
    }
    // One list serves both arms, which works because every shape has x = 0 and so needs no
    // mirroring. The legs below rely on the same thing.
    const std::vector<Part> arm = {Shapes::Pill({0, -0.15, 0}, 0.055, 0.3, c.Top),
                                   Shapes::Pill({0, -0.42, 0}, 0.045, 0.28, c.Skin),
                                   Shapes::Ball({0, -0.6, 0.01}, {0.08, 0.1, 0.08}, c.Skin)};
    look.ArmL = arm;
    look.ArmR = arm;
    // Under a skirt the lower leg is bare; trousers carry on down to the shoe.
    const Rgba shin = c.Man ? c.Bottom : c.Skin;
    const std::vector<Part> leg = {Shapes::Pill({0, -0.22, 0}, 0.075, 0.46, c.Bottom),
                                   Shapes::Pill({0, -0.62, 0}, 0.06, 0.42, shin),
                                   Shapes::Box({0, -0.86, 0.04}, {0.1, 0.08, 0.25}, c.Shoes)};
    look.LegL = leg;
    look.LegR = leg;
    return BipedModel(b, std::move(look));
}

// Hit: hands to the head, then down on the back. "Death" comes late enough that the penalty
// countdown (5 s from the blow) ends before the blinking does.
ClipBuilder CivilianHitClip(const Biped& b)
{
    // Hip positions at the two ends of the fall. The position keys are written as offsets from
    // them, so the clip follows HipY and LieY if the measurements change.
    const V3 stand{0, b.HipY, 0};
    const V3 lie{0, b.LieY, 0};
    ClipBuilder hit("Hit2", 2.0, false);
    // The hips sink from 0.9 to 0.85 and 0.78 while cowering, then drop to 0.20 at 1.05 s and 0.14
    // at 1.2 s, sliding 0.35 backwards. The last two keys are equal, which keeps the body still
    // until the clip ends.
    hit.Position(Hips, {{0, stand},
                        {0.15, stand + V3{0, -0.05, -0.08}},
                        {0.6, stand + V3{0, -0.12, -0.1}},
                        {1.05, lie + V3{0, 0.06, -0.3}},
                        {1.2, lie + V3{0, 0, -0.35}},
                        {2.0, lie + V3{0, 0, -0.35}}});
    // A negative pitch tips the body backwards, and -90 lays it flat. It gets there at 1.2 s,
    // together with the hip position; retime both tracks together or the body will turn in the air
    // or sink into the ground.
    hit.Rotation(
        Hips, {{0, Zero}, {0.6, {-10, 0, 0}}, {1.05, {-85, 0, 0}}, {1.2, {-90, 0, 0}}, {2.0, {-90, 0, 0}}});
    // Bends the chest forward against the backward lean of the hips, then returns to zero by 1.2 s
    // so that the back lies straight.
    hit.Rotation(Torso, {{0, Zero}, {0.15, {20, 0, 0}}, {0.6, {25, 0, 0}}, {1.2, Zero}});
    hit.Rotation(Head, {{0, Zero}, {0.15, {15, 0, 0}}, {1.2, {-10, 20, 0}}, {2.0, {-10, 25, 0}}});
    // A pitch of about -150 swings the hanging arm forward and up to the head. The right arm uses
    // the same times and pitches with the z angles negated.
    hit.Rotation(ArmL, {{0, Zero},
                        {0.15, {-150, 0, -25}},
                        {0.6, {-155, 0, -20}},
                        {1.2, {-20, 0, -60}},
                        {2.0, {-10, 0, -70}}});
    hit.Rotation(
        ArmR,
        {{0, Zero}, {0.15, {-150, 0, 25}}, {0.6, {-155, 0, 20}}, {1.2, {-20, 0, 60}}, {2.0, {-10, 0, 70}}});
    hit.Rotation(LegL, {{0, Zero}, {0.6, {-15, 0, 0}}, {1.2, {-10, 0, -5}}});
    hit.Rotation(LegR, {{0, Zero}, {0.6, {-25, 0, 0}}, {1.2, {-5, 0, 5}}});
    // Falls 0.3 s after the body has come to rest at 1.2 s, and must stay inside the 2.0 s clip.
    hit.Event(1.5, "Death");
    return hit;
}

void AddCivilians(AssetSet& set)
{
    // The same measurements go to the clips and to all three models, so one set of clips and one
    // controller fits every look.
    const Biped b = CivilianBiped();
    std::vector<ClipBuilder> clips = BipedClips(b);
    const std::string folder = "Civilians/Civilian";
    ControllerBuilder controller;
    controller.Trigger("Hit2");
    // Keep this reference only while the layer is being filled: layers are held in a vector, and
    // adding another may move them. The transition below is likewise attached to its state before
    // the next state is added.
    LayerDesc& layer = controller.AddLayer("Base", "Walk");
    layer.Add("Walk", set.AddClip(folder, Named(clips, "Walk")))
        .Transitions.push_back(Transition::OnTrigger("Hit2", "Hit2", 0.05));
    // This state has no transitions out, so a civilian who has been hit stays down.
    layer.Add("Hit2", set.AddClip(folder, CivilianHitClip(b)));
    const std::string controllerPath = set.AddController(folder, controller);

    const Rgba skinLight{0.93, 0.76, 0.62}, skinDark{0.55, 0.38, 0.27}, skinMid{0.8, 0.6, 0.45};
    const std::vector<CivilianLook> looks = {
        {"CivilianMan",
         true,
         {0.16, 0.25, 0.48},
         {0.72, 0.64, 0.47},
         skinLight,
         {0.25, 0.17, 0.1},
         {0.2, 0.15, 0.12},
         "1.75 m man in a navy jacket and khaki trousers, short brown hair; walks the pavement, cowers and "
         "falls when hit"},
        {"CivilianWoman",
         false,
         {0.45, 0.68, 0.9},
         {0.2, 0.22, 0.3},
         skinMid,
         {0.12, 0.08, 0.06},
         {0.5, 0.28, 0.2},
         "1.7 m woman in a sky-blue top and a dark skirt, long dark hair; walks, cowers and falls when hit"},
        {"CivilianElder",
         true,
         {0.9, 0.88, 0.82},
         {0.36, 0.37, 0.4},
         skinDark,
         {0.8, 0.8, 0.78},
         {0.1, 0.1, 0.1},
         "1.7 m grey-haired man in a white shirt and grey trousers; walks, cowers and falls when hit"},
    };
    for (const CivilianLook& c : looks)
    {
        SceneNode walker(c.Name);
        // Reaches from the ground to 1.7, since the centre is at half the height.
        walker.With(Component(
            "BoxCollider",
            Json{{"isTrigger", true}, {"center", Vec({0, 0.85, 0})}, {"size", Vec({0.6, 1.7, 0.5})}}));
        SceneNode model = CivilianModel(b, c);
        // The Animator belongs on the model, not on the walker, because clip paths are resolved
        // below the animator's node.
        model.Components.insert(model.Components.begin(),
                                Component("Animator", Json{{"controller", controllerPath}}));
        // Unity sends clip events to scripts on the Animator's own object, so this component has
        // to share its node.
        model.With(Component("FreeManAnimation", Json{{"isMan", c.Man}, {"deathDelayTime", 5}}));
        walker.Add(std::move(model));
        // Must follow the Add above, so that the model and its parts get the layer too.
        walker.SetLayerRecursively("FreeMan");
        set.AddProp(walker, c.Look);
    }
}

// ---- Street props ---------------------------------------------------------------------------------

void AddFireplug(AssetSet& set)
{
    const Rgba yellow{0.95, 0.72, 0.12}, cap{0.75, 0.55, 0.1}, steel{0.55, 0.56, 0.58};
    SceneNode root("Fireplug");
    root.With(Component("Fireplug", Json{{"force", 140}}));
    // The trigger is 0.7 wide and the solid box on Body 0.36, leaving a margin of 0.17 on each
    // side where a touch registers before the solid box is reached.
    root.With(
        Component("BoxCollider",
                  Json{{"isTrigger", true}, {"center", Vec({0, 0.45, 0})}, {"size", Vec({0.7, 0.9, 0.7})}}));
    SceneNode body =
        Piece("Body", {},
              {Shapes::Tube({0, 0.06, 0}, 0.2, 0.12, steel), Shapes::Tube({0, 0.38, 0}, 0.13, 0.56, yellow),
               Shapes::Ball({0, 0.68, 0}, {0.28, 0.18, 0.28}, cap), Shapes::Tube({0, 0.8, 0}, 0.05, 0.1, cap),
               Shapes::Tube({0.17, 0.45, 0}, 0.06, 0.14, cap, {0, 0, 90}),
               Shapes::Tube({-0.17, 0.45, 0}, 0.06, 0.14, cap, {0, 0, 90}),
               Shapes::Tube({0, 0.4, 0.17}, 0.08, 0.12, cap, {90, 0, 0})},
              Looks::Lit("Fireplug", {1, 1, 1}, 0.3, 0.4));
    body.With(Component("BoxCollider", Json{{"center", Vec({0, 0.4, 0})}, {"size", Vec({0.36, 0.8, 0.36})}}));
    root.Add(std::move(body));

    // Sits just inside the top nozzle, which spans 0.75 to 0.85. Both emitters hang under this one
    // node, so a single switch turns the whole fountain on.
    SceneNode fountain("Fountain", {0, 0.75, 0});
    Particles jet;
    jet.Looping = true;
    // With lifetimes of up to 1.6 s, about 224 particles at most are alive at once (140 x 1.6).
    jet.Rate = 140;
    jet.Lifetime = {1.1, 1.6};
    jet.Speed = {7.0, 10.0};
    jet.Size = {0.18, 0.4};
    jet.StartColor = {0.85, 0.95, 1.0, 0.9};
    jet.EndTint = {0.55, 0.75, 1.0, 0.0};
    jet.EndSizeScale = 2.2;
    jet.Gravity = 1.0;
    jet.Shape = "cone";
    jet.Angle = 9;
    jet.Radius = 0.06;
    jet.Additive = false;
    fountain.Add(Emitter("Jet", {}, jet, {Spray, 0, 0}));
    Particles spray;
    spray.Looping = true;
    spray.Rate = 60;
    spray.Lifetime = {0.5, 0.9};
    spray.Speed = {1.5, 3.0};
    spray.Size = {0.1, 0.22};
    spray.StartColor = {0.8, 0.92, 1.0, 0.8};
    spray.EndTint = {0.6, 0.8, 1.0, 0.0};
    spray.Gravity = 0.8;
    spray.Radius = 0.15;
    spray.Additive = false;
    fountain.Add(Emitter("Spray", {}, spray));
    // The fountain starts switched off.
    fountain.Inactive();
    root.Add(std::move(fountain));
    root.SetLayerRecursively("Monster");
    // Runs after the recursive call, which would otherwise overwrite Body's layer. Body is looked
    // up by name because the local variable has already been moved from.
    for (SceneNode& child : root.Children)
    {
        if (child.Name == "Body")
        {
            // Solid for the street, but not something an area blow or a monster's sight picks up.
            child.Layer = "Default";
        }
    }
    set.AddProp(root,
                "0.8 m yellow hydrant with side outlets; a blow or a touch sets it loose and a white-blue "
                "fountain plume shoots from its top");
}

void AddTrafficLight(AssetSet& set)
{
    const Rgba pole{0.22, 0.23, 0.25}, housing{0.12, 0.12, 0.13};
    SceneNode root("TrafficLight");
    root.With(Component("TrafficLight", Json{{"force", 140}}));
    root.With(
        Component("BoxCollider",
                  Json{{"isTrigger", true}, {"center", Vec({0, 2.5, 0})}, {"size", Vec({0.8, 5.0, 0.8})}}));
    // The arm is a 2.3 long tube laid level and turned 45 degrees between +x and +z. Half its
    // length, 1.15, covers about 0.81 on each axis, so from its centre at 0.8 it runs from the
    // pole to about 1.61, where the signal head hangs at 1.55.
    SceneNode body =
        Piece("Body", {},
              {Shapes::Tube({0, 0.05, 0}, 0.18, 0.1, pole), Shapes::Tube({0, 2.4, 0}, 0.07, 4.8, pole),
               Shapes::Tube({0.8, 4.6, 0.8}, 0.05, 2.3, pole, {90, 45, 0}),
               Shapes::Box({1.55, 4.3, 1.55}, {0.34, 1.0, 0.34}, housing),
               Shapes::Box({0, 1.6, 0.1}, {0.24, 0.5, 0.16}, housing)},
              Looks::Lit("TrafficLightPole", {1, 1, 1}, 0.4, 0.35));
    body.With(Component("BoxCollider", Json{{"center", Vec({0, 2.5, 0})}, {"size", Vec({0.3, 5.0, 0.3})}}));
    // Each lamp has two flat discs, facing -x and -z, so it can be seen from both streets. They
    // sit 0.18 from the centre of a housing whose half width is 0.17, so they stand slightly proud
    // of it. The mesh is white and the glow material gives the colour.
    auto lamp = [](const std::string& name, double y, Rgba colour, double strength)
    {
        return Piece(name, {1.55, y, 1.55},
                     {Shapes::Ball({-0.18, 0, 0}, {0.05, 0.22, 0.22}, {1, 1, 1}),
                      Shapes::Ball({0, 0, -0.18}, {0.22, 0.22, 0.05}, {1, 1, 1})},
                     Looks::Glow("TrafficLamp" + name, colour, strength));
    };
    body.Add(lamp("Red", 4.62, {1.0, 0.15, 0.1}, 1.6));
    body.Add(lamp("Amber", 4.3, {0.35, 0.25, 0.05}, 0.4));
    body.Add(lamp("Green", 3.98, {0.05, 0.3, 0.12}, 0.4));
    root.Add(std::move(body));
    root.SetLayerRecursively("Monster");
    for (SceneNode& child : root.Children)
    {
        if (child.Name == "Body")
        {
            // Recursive here, unlike the hydrant, because the lamps are children of Body.
            child.SetLayerRecursively("Default");
        }
    }
    set.AddProp(
        root,
        "5 m dark grey pole with an arm over the street and a signal head lit red; a blow knocks it over "
        "towards the attacker");
}

// ---- Sky monster ----------------------------------------------------------------------------------

void AddSkyMonster(AssetSet& set)
{
    const Rgba hide{0.32, 0.1, 0.45}, dark{0.16, 0.05, 0.24}, bone{0.85, 0.8, 0.9};
    SceneNode root("SkyMonster");
    root.Tag = "SkyMonster";
    // The collider, muzzles and map icon hang on the root rather than under Model, so the flapping
    // does not move them.
    root.With(
        Component("BoxCollider",
                  Json{{"isTrigger", true}, {"center", Vec({0, 0, 0})}, {"size", Vec({7.0, 1.8, 5.0})}}));
    SceneNode model("Model");
    model.Add(Piece("Body", {},
                    {Shapes::Ball({0, 0, 0.2}, {1.6, 0.8, 3.6}, hide),
                     Shapes::Ball({0, 0.1, 1.8}, {1.0, 0.7, 1.1}, hide),
                     Shapes::Spike({0, 0.45, -0.3}, 0.25, 0.9, dark, {-20, 0, 0}),
                     Shapes::Spike({0, 0.4, 0.6}, 0.2, 0.6, dark, {-20, 0, 0}),
                     Shapes::Spike({0, 0, -2.4}, 0.3, 2.2, dark, {-90, 0, 0}),
                     Shapes::Box({0, 0.35, -2.6}, {0.08, 0.8, 0.9}, dark),
                     Shapes::Spike({-0.3, 0.15, 2.35}, 0.06, 0.5, bone, {70, 0, 0}),
                     Shapes::Spike({0.3, 0.15, 2.35}, 0.06, 0.5, bone, {70, 0, 0})},
                    Looks::Lit("SkyMonsterHide", {1, 1, 1}, 0.1, 0.4)));
    // Reaches down to -0.42 while the body ends at -0.40, so the glow shows through underneath.
    model.Add(Piece("Belly", {0, -0.32, 0.2},
                    {Shapes::Ball({}, {1.3, 0.2, 3.0}, {1, 1, 1}),
                     Shapes::Ball({0, 0, -1.6}, {0.5, 0.12, 1.2}, {1, 1, 1})},
                    Looks::Glow("SkyMonsterBelly", {1.0, 0.3, 0.75}, 1.5)));
    model.Add(Piece("Eyes", {0, 0.22, 2.3},
                    {Shapes::Ball({-0.3, 0, 0}, {0.2, 0.12, 0.12}, {1, 1, 1}),
                     Shapes::Ball({0.3, 0, 0}, {0.2, 0.12, 0.12}, {1, 1, 1})},
                    Looks::Glow("SkyMonsterEyes", {1.0, 0.9, 0.2}, 1.8)));
    const Json wingSkin = Looks::Lit("SkyMonsterWing", {1, 1, 1}, 0.05, 0.3);
    for (double side : {-1.0, 1.0})
    {
        const std::string name = side < 0 ? "WingL" : "WingR";
        // The node sits at the shoulder and the wing extends outward from it, so rotating the node
        // swings the wing about its root. Multiplying x and the yaw by side mirrors the left wing
        // into the right.
        SceneNode wing = Piece(name, {0.6 * side, 0.05, 0.3},
                               {Shapes::Box({1.6 * side, 0, 0}, {3.2, 0.12, 2.2}, hide, {0, 14 * side, 0}),
                                Shapes::Box({2.9 * side, 0, -0.7}, {1.4, 0.1, 1.2}, dark, {0, 30 * side, 0}),
                                Shapes::Spike({3.5 * side, 0, 0.3}, 0.08, 0.6, bone, {90, 0, 0})},
                               wingSkin);
        // A child of the wing, so it flaps along with it. It reaches 0.11 below the wing's pivot,
        // past the wing's underside at 0.06.
        wing.Add(Piece(name + "Glow", {1.6 * side, -0.08, 0},
                       {Shapes::Ball({}, {2.6, 0.06, 1.2}, {1, 1, 1}, {0, 14 * side, 0})},
                       Looks::Glow("SkyMonsterWingGlow", {0.3, 0.9, 1.0}, 1.3)));
        model.Add(std::move(wing));
    }
    // First and last keys match, so the loop has no jump. Opposite z signs raise both wing tips
    // together, and the body is highest when they are up. The track paths must match the names of
    // Model's children.
    ClipBuilder flap("Flap", 1.2, true);
    flap.Rotation("WingL", {{0, {0, 0, -18}}, {0.6, {0, 0, 14}}, {1.2, {0, 0, -18}}});
    flap.Rotation("WingR", {{0, {0, 0, 18}}, {0.6, {0, 0, -14}}, {1.2, {0, 0, 18}}});
    flap.Position("Body", {{0, {0, 0.06, 0}}, {0.6, {0, -0.06, 0}}, {1.2, {0, 0.06, 0}}});
    // Has to come before the model is moved into the root on the next line.
    AddLoopAnimator(set, model, "SkyMonster/SkyMonster", flap);
    root.Add(std::move(model));
    for (double side : {-1.0, 1.0})
    {
        SceneNode gun(side < 0 ? "MuzzleL" : "MuzzleR", {0.5 * side, -0.2, 2.4});
        gun.With(Component("WeaponPoint"));
        root.Add(std::move(gun));
    }
    SceneNode map = Piece("MonsterMap", {},
                          {Shapes::Box({0, 0.1, 0}, {3.0, 0.1, 0.8}, {1, 1, 1}),
                           Shapes::Spike({0, 0.1, 1.0}, 0.5, 1.0, {1, 1, 1}, {90, 0, 0})},
                          Looks::Glow("SkyMonsterMapIcon", {1.0, 0.3, 0.75}, 1.0));
    map.Layer = "Map";
    map.With(Component("MonsterMap", Json{{"maxDistance", 60}}));
    root.Add(std::move(map));
    set.AddEntity(10011, root,
                  "7 m purple manta-winged flyer with a spiked tail, yellow eyes, a glowing pink belly and "
                  "cyan-lit wing "
                  "undersides that read from below; flaps slowly, fires from two muzzles under its snout");
}
// ---- Plaza decor ---------------------------------------------------------------------------------

void AddBillboard(AssetSet& set)
{
    const Rgba steel{0.3, 0.31, 0.34};
    SceneNode root("Billboard");
    // The panel's front is at z = -0.02 and the screen's at 0.025, so the screen stands clear of
    // it, with a steel border of 0.2 all round.
    root.Add(
        Piece("Frame", {},
              {Shapes::Tube({-2.6, 3.2, 0}, 0.12, 6.4, steel), Shapes::Tube({2.6, 3.2, 0}, 0.12, 6.4, steel),
               Shapes::Box({0, 7.7, -0.12}, {6.0, 3.2, 0.2}, steel)},
              Looks::Lit("BillboardFrame", {1, 1, 1}, 0.5, 0.4)));
    // A lit advertising screen whose panel pattern runs across it.
    Json screen = Looks::Glow("BillboardScreen", {0.9, 0.95, 1.0}, 0.9);
    screen["textures"] = Json{{"_MainTex", "Assets/GameMain/Textures/Roles/Player/mech_45003_albedo.png"}};
    screen["tiling"] = Json::array({1.5, 0.8});
    SceneNode face = Piece("Screen", {0, 7.7, 0}, {Shapes::Box({}, {5.6, 2.8, 0.05}, {1, 1, 1})}, screen);
    face.With(Component("MainTextureOffset", Json{{"moveSpeed", 0.05}, {"materialIndex", 0}}));
    root.Add(std::move(face));
    set.AddProp(root, "8 m billboard on two steel posts; its lit screen scrolls a panel pattern diagonally");
}

void AddSkyWheel(AssetSet& set)
{
    SceneNode root("SkyWheel");
    root.With(Component("Galaxy_Rotation_01"));
    // The tilt is kept on a child so that the root's own rotation stays free.
    SceneNode tilt("Tilt", {}, {12, 0, 8});
    tilt.Add(Piece("Lanterns", {}, Shapes::Ring(24, 22.0, Shapes::Ball({}, {1.4, 1.4, 1.4}, {1, 1, 1})),
                   Looks::Glow("SkyWheelLantern", {1.0, 0.78, 0.45}, 1.4)));
    // The circumference at radius 22 is about 138.2, so each of the 48 bars must cover 2.88. A
    // length of 2.9 just closes the ring; changing the count or radius means changing the length
    // as well.
    tilt.Add(Piece("Rim", {}, Shapes::Ring(48, 22.0, Shapes::Box({}, {2.9, 0.12, 0.12}, {1, 1, 1})),
                   Looks::Additive("SkyWheelRim", Rgba{0.7, 0.55, 1.0, 0.6})));
    tilt.Add(Piece("Core", {}, {Shapes::Ball({}, {5.0, 5.0, 5.0}, {1, 1, 1})},
                   Looks::Glow("SkyWheelCore", {0.75, 0.7, 1.0}, 1.2)));
    root.Add(std::move(tilt));
    set.AddProp(root,
                "a ring of 24 warm lanterns 44 m across round a pale glowing core, tilted, turning slowly "
                "high over the plaza");
}
} // namespace

void AddCityLife(AssetSet& set)
{
    AddCivilians(set);
    AddFireplug(set);
    AddTrafficLight(set);
    AddBillboard(set);
    AddSkyWheel(set);
    AddSkyMonster(set);
}
} // namespace Tools::EntityGen

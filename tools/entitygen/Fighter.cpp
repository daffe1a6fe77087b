// The player's fighter: the walking mech "Model", the fast winged aircraft of form 1 ("FlyRing")
// and the hovering ring craft of form 2 ("FlyRing2"), the skill effects and the markers the
// player code looks for.
#include "tools/entitygen/Art.h"

#include <string>

namespace Tools::EntityGen
{
namespace
{
// As a rotation key this means the rest pose, the value a clip returns to before it hands over.
const V3 Zero{};
const V3 One{1, 1, 1};

// Joint paths below "Model".
constexpr const char* Hips = "Hips";
// These strings must match the nesting that FighterModel, Arm and Hand build, node name by node
// name. They start below "Model" because the Animator sits there. A renamed or moved node leaves
// its curves without a target.
constexpr const char* Torso = "Hips/Torso";
constexpr const char* Head = "Hips/Torso/Head";
constexpr const char* ArmL = "Hips/Torso/ArmL";
constexpr const char* ArmR = "Hips/Torso/ArmR";
constexpr const char* LegL = "Hips/LegL";
constexpr const char* LegR = "Hips/LegR";
// Exists on the right side alone; Arm adds the sword only where x is positive.
constexpr const char* Sword = "Hips/Torso/ArmR/HandR/Sword";

// The leg's length decides this number. The lowest box in Leg is centred at -0.98 and 0.14 high,
// so the sole is 1.05 below the hip and touches y = 0 when the hips are here. Change the leg and
// this must follow, or the fighter floats or sinks.
constexpr double HipY = 1.05;
// The hips' resting position. Position keys replace the node's position and do not add to it, so
// the clips write Stand plus an offset.
const V3 Stand{0, HipY, 0};

const Rgba White{1, 1, 1};
const Rgba Joint{0.55, 0.57, 0.62}; // frame and joints, darker than the outfit panels
const Rgba Accent{0.32, 0.95, 1.0}; // visor, hand glow, thrusters

// The outfit material: the wardrobe swaps both textures on every body part.
Json OutfitMaterial()
{
    Json m = Looks::Lit("FighterOutfit", White, 0.6, 0.6);
    m["textures"] =
        Json{{"_MainTex", "Assets/GameMain/Textures/Roles/Player/mech_45001_albedo.png"},
             {"_MetallicGlossMap", "Assets/GameMain/Textures/Roles/Player/mech_45001_metallic.png"}};
    // Every face of a part maps the whole sheet; a third of it shows a panel or two, not a speckle.
    m["tiling"] = Json::array({0.35, 0.35});
    return m;
}

// Use this for parts that wear the outfit: it gives the shared material together with the tag and
// component that mark a body part. The visor, the hand glow and the sword are made with Piece
// instead, so they stay apart from the body and keep their own glowing look.
SceneNode BodyPart(const std::string& name, V3 position, const std::vector<Part>& parts)
{
    SceneNode node = Piece(name, position, parts, OutfitMaterial());
    node.Tag = "PlayerBody";
    node.With(Component("PlayerBody"));
    return node;
}

// Simulated in local space so the glow sticks to a fist that swings fast; in world space it would
// be left hanging along the arm's path. About 10 particles are alive at a time.
Particles HandGlow()
{
    Particles p;
    p.Looping = true;
    p.Rate = 30;
    p.Lifetime = {0.25, 0.4};
    p.Speed = {0.2, 0.6};
    p.Size = {0.08, 0.16};
    p.StartColor = Accent;
    p.EndTint = {0.2, 0.5, 1.0, 0.0};
    p.Radius = 0.12;
    p.WorldSpace = false;
    return p;
}

// The frost beam of the right hand's weapon effect: a cyan line out of the fist, its trigger volume
// (FrostBeamTrigger does the damage) and a frosty impact whose six parts FrostBeamEffect moves to
// where the beam ends.
SceneNode FrostBeam()
{
    const Rgba ice{0.55, 0.95, 1.0}, frost{0.85, 0.98, 1.0};
    // +z along the arm, out of the fist.
    SceneNode root("FrostBeam", {0, -0.12, 0}, {90, 0, 0});
    // The arm hangs along -y, and the 90 degree tilt of this root turns its +z down that way. The
    // line, the collider and the impact below can therefore be laid out simply along +z.
    root.With(Component("FrostBeamEffect"));
    SceneNode beam("Frost Beam");
    // Twenty metres in local space, so the beam swings with the arm.
    beam.With(Component("LineRenderer", Json{{"material", Looks::ParticleGlow()},
                                             {"worldSpace", false},
                                             {"points", Json::array({Vec({0, 0, 0}), Vec({0, 0, 20})})},
                                             {"startWidth", Num(0.28)},
                                             {"endWidth", Num(0.16)},
                                             {"startColor", Col({0.7, 1.0, 1.0, 0.95})},
                                             {"endColor", Col(ice.WithAlpha(0.8))}}));
    // Covers the same stretch as the line: centred at z = 10 and 20 long, it runs from 0 to 20.
    // Change the line's end point and both the centre and the size must change with it, or the
    // damage no longer matches what is seen.
    beam.With(Component("BoxCollider",
                        Json{{"isTrigger", true}, {"center", Vec({0, 0, 10})}, {"size", Vec({1, 1, 20})}}));
    beam.With(Component("FrostBeamTrigger"));
    root.Add(std::move(beam));
    // The impact parts wait at the fist; FrostBeamEffect sends them to the beam's end when it is on.
    const V3 far{};
    // The first of the six impact parts, which are siblings directly under the root and share the
    // start point `far`, the fist itself. The others are "Particles", "Rings", "SmokeLinger",
    // "DustLinger" and "Point light".
    root.Add(Piece("FrostBeamImpact", far, {Shapes::Ball({}, {0.7, 0.7, 0.7}, {1, 1, 1})},
                   Looks::Additive("FrostBeamImpact", frost.WithAlpha(0.7))));
    Particles shards;
    shards.Looping = true;
    shards.Rate = 50;
    shards.Lifetime = {0.2, 0.45};
    shards.Speed = {2.0, 5.0};
    shards.Size = {0.06, 0.14};
    shards.StartColor = frost;
    shards.EndTint = {0.4, 0.85, 1.0, 0.0};
    shards.Gravity = 0.5;
    shards.Radius = 0.2;
    root.Add(Emitter("Particles", far, shards));
    // Ring lays its blocks out flat round the y axis. The 90 degree turn stands the circle up
    // across the beam, so it faces along the beam's direction.
    root.Add(Piece("Rings", far, Shapes::Ring(10, 0.55, Shapes::Box({}, {0.3, 0.05, 0.06}, {1, 1, 1})),
                   Looks::Additive("FrostBeamRing", ice.WithAlpha(0.6)), {90, 0, 0}));
    Particles smoke;
    smoke.Looping = true;
    smoke.Rate = 12;
    smoke.Lifetime = {0.6, 1.0};
    smoke.Speed = {0.3, 0.8};
    smoke.Size = {0.5, 0.9};
    smoke.StartColor = {0.8, 0.92, 1.0, 0.45};
    smoke.EndTint = {0.9, 0.95, 1.0, 0.0};
    smoke.EndSizeScale = 2.0;
    smoke.Radius = 0.3;
    // The pale smoke is blended normally to read as a haze; added light would merge it with the
    // glowing impact.
    smoke.Additive = false;
    root.Add(Emitter("SmokeLinger", far, smoke));
    Particles dust;
    dust.Looping = true;
    dust.Rate = 20;
    dust.Lifetime = {0.5, 0.9};
    dust.Speed = {0.5, 1.2};
    dust.Size = {0.05, 0.1};
    dust.StartColor = {0.9, 1.0, 1.0, 0.8};
    dust.EndTint = {0.7, 0.9, 1.0, 0.0};
    dust.Gravity = 0.3;
    dust.Radius = 0.4;
    root.Add(Emitter("DustLinger", far, dust));
    SceneNode light("Point light", far);
    light.With(Component(
        "Light", Json{{"lightType", "point"}, {"color", Col(ice)}, {"intensity", Num(1.5)}, {"range", 6}}));
    root.Add(std::move(light));
    return root;
}

// `side` gives the names their ending, and `x` is -1 for left and 1 for right and mirrors the
// offsets. The names matter beyond this method: "HandR" is part of the path in Sword. The hand
// hangs 0.72 below the shoulder, at the end of the forearm box.
SceneNode Hand(const std::string& side, double x)
{
    SceneNode hand = BodyPart("Hand" + side, {0, -0.72, 0},
                              {Shapes::Box({0, -0.05, 0.02}, {0.17, 0.17, 0.19}, White),
                               Shapes::Box({0, 0.05, 0}, {0.19, 0.05, 0.2}, Joint)});
    SceneNode effect =
        Piece("HandEffect" + side, {0, -0.05, 0.02}, {Shapes::Ball({}, {0.3, 0.3, 0.3}, White)},
              Looks::Additive("FighterHandGlow", Accent.WithAlpha(0.6)));
    // The particles go onto the glow ball's own node and not into a child made by Emitter, so the
    // effect is a single object to show or hide.
    effect.With(HandGlow().ToJson());
    effect.With(Component("WeaponEffectPoint"));
    // The right hand alone carries the beam. As a child of the effect it is hidden whenever the
    // effect is.
    if (x > 0)
    {
        effect.Add(FrostBeam());
    }
    // Off at rest; the skill clips fire ShowHandEffect and HideHandEffect at the times it should
    // show.
    effect.Inactive();
    hand.Add(std::move(effect));
    SceneNode mount("WeaponPoint" + side, {x * 0.02, -0.08, 0.12});
    mount.With(Component("WeaponPoint"));
    hand.Add(std::move(mount));
    return hand;
}

// The same builder makes both arms: multiplying by x = -1 or 1 mirrors the shoulder's offset and
// the pad. The node's origin is the shoulder joint, with the arm hanging along -y, so a rotation
// key swings the whole arm with its hand and sword.
SceneNode Arm(const std::string& side, double x)
{
    SceneNode arm = BodyPart("Arm" + side, {0.46 * x, 0.72, 0},
                             {Shapes::Box({0.03 * x, 0.03, 0}, {0.3, 0.22, 0.34}, White),
                              Shapes::Pill({0, -0.22, 0}, 0.085, 0.4, Joint),
                              Shapes::Box({0, -0.52, 0}, {0.17, 0.34, 0.19}, White)});
    SceneNode hand = Hand(side, x);
    if (x > 0)
    {
        // The energy sword of skill 3, off until the draw.
        SceneNode sword = Piece("Sword", {0, -0.05, 0.1},
                                {Shapes::Box({0, 0, 0.85}, {0.05, 0.12, 1.5}, White),
                                 Shapes::Spike({0, 0, 1.68}, 0.07, 0.18, White, {90, 0, 0}),
                                 Shapes::Box({0, 0, 0.06}, {0.3, 0.08, 0.08}, {0.6, 0.9, 1.0})},
                                Looks::Glow("FighterSword", Accent, 1.4));
        // Matches the clips: the sword's Active curves switch it on, and with no such curve
        // playing it rests hidden. It hangs from the hand beside the glow effect, not inside it,
        // so the two can be switched separately.
        sword.Inactive();
        hand.Add(std::move(sword));
    }
    arm.Add(std::move(hand));
    return arm;
}

// The origin is the hip joint, and thigh and shin are one rigid node without a knee to bend. The
// boot's underside fixes HipY.
SceneNode Leg(const std::string& side, double x)
{
    return BodyPart("Leg" + side, {0.17 * x, 0, 0},
                    {Shapes::Box({0, -0.24, 0}, {0.21, 0.48, 0.25}, White),
                     Shapes::Box({0, -0.5, 0.12}, {0.16, 0.12, 0.08}, Joint),
                     Shapes::Box({0, -0.73, 0}, {0.19, 0.42, 0.23}, White),
                     Shapes::Box({0, -0.98, 0.06}, {0.23, 0.14, 0.37}, Joint)});
}

// Builds from the tips inwards, because a node is moved into its parent and must not be touched
// after that: the head is complete before it goes into the torso, the torso before the hips, the
// hips before the model. `controller` is what FighterController returned, so the clips have to be
// registered first.
SceneNode FighterModel(const std::string& controller)
{
    SceneNode model("Model");
    model.With(Component("Animator", Json{{"controller", controller}}));
    SceneNode hips = BodyPart("Hips", Stand,
                              {Shapes::Box({0, 0, 0}, {0.5, 0.28, 0.32}, Joint),
                               Shapes::Box({0, 0.1, 0.15}, {0.3, 0.12, 0.06}, White)});
    // Placed at the hips' own origin, so a forward lean pivots at the waist. The head and both
    // arms hang from here and follow the lean, while the legs hang from the hips and do not.
    SceneNode torso = BodyPart("Torso", {},
                               {Shapes::Box({0, 0.2, 0}, {0.38, 0.3, 0.26}, Joint),
                                Shapes::Box({0, 0.58, 0.02}, {0.74, 0.5, 0.44}, White),
                                Shapes::Box({0, 0.6, 0.25}, {0.5, 0.32, 0.08}, White),
                                Shapes::Box({0, 0.55, -0.32}, {0.5, 0.55, 0.24}, Joint),
                                Shapes::Tube({-0.16, 0.3, -0.42}, 0.07, 0.2, Joint),
                                Shapes::Tube({0.16, 0.3, -0.42}, 0.07, 0.2, Joint)});
    SceneNode head = BodyPart("Head", {0, 0.86, 0},
                              {Shapes::Tube({0, 0.04, 0}, 0.08, 0.14, Joint),
                               Shapes::Box({0, 0.21, 0.02}, {0.34, 0.32, 0.36}, White),
                               Shapes::Box({0, 0.39, 0}, {0.06, 0.08, 0.36}, White),
                               Shapes::Spike({0.14, 0.46, -0.1}, 0.02, 0.22, Joint),
                               Shapes::Box({-0.19, 0.16, 0.06}, {0.05, 0.18, 0.2}, Joint),
                               Shapes::Box({0.19, 0.16, 0.06}, {0.05, 0.18, 0.2}, Joint)});
    // A separate piece so that it glows in its own colour whatever the outfit looks like.
    head.Add(Piece("Visor", {0, 0.23, 0.2}, {Shapes::Box({}, {0.28, 0.08, 0.03}, White)},
                   Looks::Glow("FighterVisor", Accent, 1.4)));
    torso.Add(std::move(head));
    torso.Add(Arm("L", -1));
    torso.Add(Arm("R", 1));
    // The weapon effect: thruster glow from the backpack, hidden with the body.
    Particles thrust;
    thrust.Looping = true;
    thrust.Rate = 40;
    thrust.Lifetime = {0.15, 0.3};
    thrust.Speed = {1.5, 2.5};
    thrust.Size = {0.1, 0.18};
    thrust.StartColor = Accent;
    thrust.EndTint = {0.2, 0.4, 1.0, 0.0};
    thrust.EndSizeScale = 0.3;
    thrust.Shape = "cone";
    thrust.Angle = 8;
    thrust.Radius = 0.12;
    thrust.WorldSpace = false;
    // At 90 degrees +z would point straight down; 120 goes 30 further and throws the glow down and
    // backwards, away from the legs. The emitter lies midway between the two backpack nozzles at x
    // = -0.16 and 0.16 and serves for both.
    SceneNode glow = Emitter("WeaponEffect", {0, 0.22, -0.42}, thrust, {120, 0, 0});
    glow.With(Component("ParticleScale"));
    torso.Add(std::move(glow));
    hips.Add(std::move(torso));
    hips.Add(Leg("L", -1));
    hips.Add(Leg("R", 1));
    model.Add(std::move(hips));
    return model;
}

// Clips of the walking form. Rotations are Euler degrees from the rest pose (all zero).
std::vector<ClipBuilder> BaseClips()
{
    std::vector<ClipBuilder> clips;
    ClipBuilder idle("Idle", 2.0, true);
    // A looping clip must end on the values it began with, or there is a jerk at the wrap. That
    // holds for the curves of "Idle" and "Run" alike.
    idle.Position(Hips, {{0, Stand}, {1.0, Stand - V3{0, 0.015, 0}}, {2.0, Stand}});
    idle.Rotation(Torso, {{0, Zero}, {1.0, {2, 0, 0}}, {2.0, Zero}});
    idle.Rotation(Head, {{0, Zero}, {0.6, {0, 6, 0}}, {1.4, {0, -6, 0}}, {2.0, Zero}});
    idle.Rotation(ArmL, {{0, {0, 0, -6}}, {1.0, {-3, 0, -9}}, {2.0, {0, 0, -6}}});
    idle.Rotation(ArmR, {{0, {0, 0, 6}}, {1.0, {-3, 0, 9}}, {2.0, {0, 0, 6}}});
    clips.push_back(idle);

    // `p` is the length of a full stride and `q` a quarter of it, 0.15 s. The limbs pass the
    // middle at 0, 2q and p and are at full swing at q and 3q.
    const double p = 0.6, q = p / 4;
    ClipBuilder run("Run", p, true);
    run.Position(Hips, {{0, Stand},
                        {q, Stand + V3{0, 0.06, 0}},
                        {2 * q, Stand},
                        {3 * q, Stand + V3{0, 0.06, 0}},
                        {p, Stand}});
    run.Rotation(
        Torso,
        {{0, {12, 0, 0}}, {q, {12, 8, 0}}, {2 * q, {12, 0, 0}}, {3 * q, {12, -8, 0}}, {p, {12, 0, 0}}});
    // A negative turn about x swings a hanging limb forward. At q the left leg is 42 degrees
    // forward and the right one 38 back; at 3q they have changed places. The arms below run
    // against the legs, so the left arm is back when the left leg is forward.
    run.Rotation(LegL, {{0, Zero}, {q, {-42, 0, 0}}, {2 * q, Zero}, {3 * q, {38, 0, 0}}, {p, Zero}});
    run.Rotation(LegR, {{0, Zero}, {q, {38, 0, 0}}, {2 * q, Zero}, {3 * q, {-42, 0, 0}}, {p, Zero}});
    run.Rotation(
        ArmL,
        {{0, {0, 0, -8}}, {q, {35, 0, -8}}, {2 * q, {0, 0, -8}}, {3 * q, {-40, 0, -8}}, {p, {0, 0, -8}}});
    run.Rotation(ArmR,
                 {{0, {0, 0, 8}}, {q, {-40, 0, 8}}, {2 * q, {0, 0, 8}}, {3 * q, {35, 0, 8}}, {p, {0, 0, 8}}});
    // These are q and 3q written out, the moments of widest stride. They do not follow `p`, so a
    // new stride length needs new times here.
    run.Event(0.15, "PlayRunSound");
    run.Event(0.45, "PlayRunSound");
    clips.push_back(run);
    return clips;
}

std::vector<ClipBuilder> CombatClips()
{
    std::vector<ClipBuilder> clips;
    // Mirrored poses: the x angle stays and the y and z angles change sign. Left and right keys in
    // the clips below follow the same pattern.
    const V3 guardL{-60, 0, -20}, guardR{-60, 0, 20};
    {
        // Every return to the empty state puts away what a cut-off skill left showing.
        ClipBuilder c("Empty", 0.1, false);
        c.Event(0, "HideHandEffect").Event(0, "HideSkill1Effect").Event(0, "HideSkill2Effect");
        clips.push_back(c);
    }
    {
        // The blow lands at 0.22 s, where the arm reaches -88 degrees, and the damage events sit
        // on that key; move the key and the events must move with it. From 0.12 to 0.4 the left
        // arm holds the guard, which is the pose "Punch2" starts from.
        ClipBuilder c("Attack1", 0.55, false);
        c.Position(Hips, {{0, Stand}, {0.22, Stand + V3{0, -0.03, 0.12}}, {0.55, Stand}});
        c.Rotation(Torso,
                   {{0, Zero}, {0.12, {0, -20, 0}}, {0.22, {5, 25, 0}}, {0.4, {0, 10, 0}}, {0.55, Zero}});
        c.Rotation(
            ArmR,
            {{0, Zero}, {0.12, {-40, 0, 20}}, {0.22, {-88, -10, 0}}, {0.4, {-60, 0, 10}}, {0.55, Zero}});
        c.Rotation(ArmL, {{0, Zero}, {0.12, guardL}, {0.4, guardL}, {0.55, Zero}});
        c.Rotation(LegL, {{0, Zero}, {0.22, {-20, 0, 0}}, {0.55, Zero}});
        c.Rotation(LegR, {{0, Zero}, {0.22, {12, 0, 0}}, {0.55, Zero}});
        // The two numbers are the distance ahead and the radius of the hit sphere. With 1.2 and
        // 1.2 it reaches from the fighter itself to 2.4 m in front.
        c.Event(0.22, "Check5Hit").Event(0.22, "AttackedDamage", 1.2, 1.2);
        clips.push_back(c);
    }
    {
        // Its opening pose copies the keys of "Attack1" at 0.4 s: torso turned by 10, left arm in
        // guard, right arm at -60 and 10. The combo fades in around there, so the short blend of
        // 0.05 s has little to cover. At 0.45 s both arms are in guard again, ready for "Punch3".
        ClipBuilder c("Punch2", 0.6, false);
        c.Position(Hips, {{0, Stand}, {0.25, Stand + V3{0, -0.04, 0.12}}, {0.6, Stand}});
        c.Rotation(
            Torso,
            {{0, {0, 10, 0}}, {0.12, {0, 22, 0}}, {0.25, {5, -30, 0}}, {0.45, {0, -12, 0}}, {0.6, Zero}});
        c.Rotation(
            ArmL,
            {{0, guardL}, {0.12, {-40, 0, -25}}, {0.25, {-85, 25, -30}}, {0.45, {-60, 0, -20}}, {0.6, Zero}});
        c.Rotation(ArmR, {{0, {-60, 0, 10}}, {0.45, guardR}, {0.6, Zero}});
        c.Rotation(LegR, {{0, Zero}, {0.25, {-20, 0, 0}}, {0.6, Zero}});
        c.Rotation(LegL, {{0, Zero}, {0.25, {12, 0, 0}}, {0.6, Zero}});
        c.Event(0.25, "Check4Hit").Event(0.25, "AttackedDamage", 1.3, 1.2);
        clips.push_back(c);
    }
    {
        // A knee, then a leaping two-fisted smash that throws the target back.
        ClipBuilder c("Punch3", 0.9, false);
        // The body is at its highest at 0.4 s and drops 0.45 m by 0.5 s. That drop carries the
        // smash, so the arms, the torso and the ForceBack event share the 0.5 s key.
        c.Position(Hips, {{0, Stand},
                          {0.3, Stand + V3{0, 0.25, 0.15}},
                          {0.4, Stand + V3{0, 0.3, 0.25}},
                          {0.5, Stand + V3{0, -0.15, 0.35}},
                          {0.75, Stand + V3{0, -0.1, 0.3}},
                          {0.9, Stand}});
        c.Rotation(Torso, {{0, Zero},
                           {0.3, {-10, 0, 0}},
                           {0.4, {-15, 0, 0}},
                           {0.5, {30, 0, 0}},
                           {0.75, {20, 0, 0}},
                           {0.9, Zero}});
        c.Rotation(ArmL, {{0, guardL},
                          {0.3, {-40, 0, -30}},
                          {0.4, {-170, 0, 10}},
                          {0.5, {-50, 0, 5}},
                          {0.75, {-45, 0, 0}},
                          {0.9, Zero}});
        c.Rotation(ArmR, {{0, guardR},
                          {0.3, {-40, 0, 30}},
                          {0.4, {-170, 0, -10}},
                          {0.5, {-50, 0, -5}},
                          {0.75, {-45, 0, 0}},
                          {0.9, Zero}});
        c.Rotation(LegR,
                   {{0, Zero}, {0.3, {-75, 0, 0}}, {0.4, {-20, 0, 0}}, {0.5, {-40, 0, 0}}, {0.9, Zero}});
        c.Rotation(LegL, {{0, Zero}, {0.3, {10, 0, 0}}, {0.5, {20, 0, 0}}, {0.9, Zero}});
        // "Attack1" here names an event of the knee strike at 0.3 s; it has nothing to do with the
        // trigger or the state spelled the same way.
        c.Event(0.3, "Attack1").Event(0.5, "Check5Hit").Event(0.5, "ForceBack", 3.0);
        clips.push_back(c);
    }
    {
        // A leap and a ground slam with glowing fists; a second shock wave follows.
        ClipBuilder c("Skill1", 1.4, false);
        // Crouch until 0.3 s, leap at 0.45, slam at 0.55. The pose is then held until 0.9 s,
        // because the second wave strikes at that moment, and only after it does the fighter stand
        // up.
        c.Position(Hips, {{0, Stand},
                          {0.3, Stand + V3{0, -0.2, 0}},
                          {0.45, Stand + V3{0, 0.6, 0.2}},
                          {0.55, Stand + V3{0, -0.3, 0.35}},
                          {0.9, Stand + V3{0, -0.3, 0.35}},
                          {1.4, Stand}});
        c.Rotation(Torso, {{0, Zero},
                           {0.3, {25, 0, 0}},
                           {0.45, {-15, 0, 0}},
                           {0.55, {40, 0, 0}},
                           {0.9, {35, 0, 0}},
                           {1.4, Zero}});
        c.Rotation(ArmL, {{0, Zero},
                          {0.3, {40, 0, -20}},
                          {0.45, {-175, 0, -10}},
                          {0.55, {-60, 0, -10}},
                          {0.9, {-55, 0, -10}},
                          {1.4, Zero}});
        c.Rotation(ArmR, {{0, Zero},
                          {0.3, {40, 0, 20}},
                          {0.45, {-175, 0, 10}},
                          {0.55, {-60, 0, 10}},
                          {0.9, {-55, 0, 10}},
                          {1.4, Zero}});
        c.Rotation(LegL, {{0, Zero},
                          {0.3, {-50, 0, 0}},
                          {0.45, {-20, 0, 0}},
                          {0.55, {-70, 0, 0}},
                          {0.9, {-70, 0, 0}},
                          {1.4, Zero}});
        c.Rotation(LegR, {{0, Zero},
                          {0.3, {-50, 0, 0}},
                          {0.45, {10, 0, 0}},
                          {0.55, {40, 0, 0}},
                          {0.9, {40, 0, 0}},
                          {1.4, Zero}});
        // The effects are shown at 0.1 s and hidden at 1.2 and 1.25 s, before the clip ends at
        // 1.4. A skill cut off earlier does not reach these hides, and so "Empty" and "Die" fire
        // them again.
        c.Event(0, "SkillSound").Event(0.1, "ShowSkill1Effect").Event(0.1, "ShowHandEffect");
        c.Event(0.55, "Skill1").Event(0.9, "AttackedDamage", 2.5, 3.0);
        c.Event(1.2, "HideSkill1Effect").Event(1.25, "HideHandEffect");
        clips.push_back(c);
    }
    {
        // Gathers energy at the hip, then thrusts both palms and fires a wave ahead.
        ClipBuilder c("Skill2", 1.6, false);
        // The body draws back 0.1 m while gathering and lunges to 0.15 m ahead in a tenth of a
        // second. The thrust pose is held from 0.6 to 1.2 s so that both damage events fall inside
        // it.
        c.Position(Hips, {{0, Stand},
                          {0.5, Stand + V3{0, -0.12, -0.1}},
                          {0.6, Stand + V3{0, -0.1, 0.15}},
                          {1.2, Stand + V3{0, -0.1, 0.15}},
                          {1.6, Stand}});
        c.Rotation(Torso, {{0, Zero}, {0.5, {0, -40, 0}}, {0.6, {8, 10, 0}}, {1.2, {8, 10, 0}}, {1.6, Zero}});
        c.Rotation(
            ArmL, {{0, Zero}, {0.5, {20, 40, -10}}, {0.6, {-90, 10, -5}}, {1.2, {-90, 10, -5}}, {1.6, Zero}});
        c.Rotation(
            ArmR, {{0, Zero}, {0.5, {25, -20, 15}}, {0.6, {-90, -10, 5}}, {1.2, {-90, -10, 5}}, {1.6, Zero}});
        c.Rotation(LegL, {{0, Zero}, {0.5, {-30, 0, 0}}, {1.2, {-30, 0, 0}}, {1.6, Zero}});
        c.Rotation(LegR, {{0, Zero}, {0.5, {25, 0, 0}}, {1.2, {25, 0, 0}}, {1.6, Zero}});
        c.Event(0, "SkillSound").Event(0.25, "ShowSkill2Effect").Event(0.6, "Skill2");
        // Two spheres follow the wave outwards. The first, 3 m ahead with radius 2, covers 1 to 5
        // m at 0.75 s; the second, 5 m ahead with radius 2.5, covers 2.5 to 7.5 m at 0.95 s. Where
        // they overlap, a target lies in both.
        c.Event(0.75, "AttackedDamage", 3.0, 2.0)
            .Event(0.95, "AttackedDamage", 5.0, 2.5)
            .Event(1.4, "HideSkill2Effect");
        clips.push_back(c);
    }
    {
        // Skill 3 draws the sword, slashes upwards, spins and chops, and puts it away.
        ClipBuilder draw("Skill3", 0.35, false);
        draw.Rotation(ArmR, {{0, Zero}, {0.15, {-30, 0, -45}}, {0.35, {-120, 0, 10}}});
        draw.Rotation(Torso, {{0, Zero}, {0.15, {0, 25, 0}}, {0.35, {0, -10, 0}}});
        draw.Rotation(ArmL, {{0, Zero}, {0.35, guardL}});
        // The sword appears at 0.15 s, the moment the arm has reached across, and not at the first
        // frame.
        draw.Active(Sword, {{0, false}, {0.15, true}});
        draw.Event(0, "SkillSound").Event(0.05, "ShowHandEffect");
        clips.push_back(draw);

        // The four sword clips are one movement cut into states, so a clip opens on the pose the
        // one before it closed with. Here the arm starts at -120 and 10 and the torso at -10, the
        // last keys of "Skill3". Edit an end pose and the next start has to change too.
        ClipBuilder rise("SwordShow1", 0.7, false);
        rise.Position(Hips, {{0, Stand}, {0.3, Stand + V3{0, 0.15, 0.2}}, {0.7, Stand + V3{0, 0, 0.15}}});
        rise.Rotation(ArmR,
                      {{0, {-120, 0, 10}}, {0.1, {-20, 0, -30}}, {0.3, {-165, 0, 20}}, {0.7, {-140, 0, 10}}});
        rise.Rotation(Torso,
                      {{0, {0, -10, 0}}, {0.1, {15, 30, 0}}, {0.3, {-10, -25, 0}}, {0.7, {-5, -15, 0}}});
        rise.Rotation(ArmL, {{0, guardL}, {0.7, guardL}});
        rise.Rotation(LegL, {{0, Zero}, {0.3, {-30, 0, 0}}, {0.7, {-10, 0, 0}}});
        // A single key is enough to hold the sword on for the whole clip. It is needed because the
        // node rests hidden and the "Skill3" curve no longer plays.
        rise.Active(Sword, {{0, true}});
        rise.Event(0.3, "AddForce", 3.5).Event(0.3, "AttackedDamage", 1.6, 1.4);
        clips.push_back(rise);

        ClipBuilder spin("SwordShow2", 0.9, false);
        spin.Position(Hips, {{0, Stand + V3{0, 0, 0.15}},
                             {0.35, Stand + V3{0, 0.1, 0.15}},
                             {0.62, Stand + V3{0, -0.1, 0.3}},
                             {0.9, Stand}});
        // One full turn between 0.15 and 0.5 s. The curve then stays at 360, which looks the same
        // as 0; a key back to 0 would spin the body round a second time in reverse.
        spin.Rotation(Hips, {{0, Zero}, {0.15, Zero}, {0.5, {0, 360, 0}}, {0.9, {0, 360, 0}}});
        spin.Rotation(ArmR, {{0, {-140, 0, 10}},
                             {0.15, {-90, 0, 40}},
                             {0.45, {-90, 0, 40}},
                             {0.52, {-172, 0, 5}},
                             {0.62, {-40, 0, 0}},
                             {0.9, {-40, 0, 0}}});
        spin.Rotation(
            Torso,
            {{0, {-5, -15, 0}}, {0.15, Zero}, {0.52, {-15, 0, 0}}, {0.62, {25, 0, 0}}, {0.9, {10, 0, 0}}});
        spin.Rotation(ArmL, {{0, guardL}, {0.15, {-20, 0, -70}}, {0.45, {-20, 0, -70}}, {0.62, guardL}});
        spin.Active(Sword, {{0, true}});
        // The first blow falls inside the spin and the second on the chop, when the arm has come
        // down from -172 to -40 degrees.
        spin.Event(0.35, "Check5Hit").Event(0.35, "AttackedDamage", 1.8, 1.8);
        spin.Event(0.62, "Check5Hit").Event(0.62, "ForceBack", 4.0);
        clips.push_back(spin);

        ClipBuilder close("SwordClose", 0.5, false);
        close.Rotation(ArmR, {{0, {-40, 0, 0}}, {0.3, {-30, 0, -35}}, {0.5, Zero}});
        close.Rotation(Torso, {{0, {10, 0, 0}}, {0.3, {0, 15, 0}}, {0.5, Zero}});
        // The blade goes out at 0.35 s together with the hand glow. Keep the Active key and the
        // HideHandEffect event at the same time.
        close.Active(Sword, {{0, true}, {0.35, false}});
        close.Event(0.35, "HideHandEffect");
        clips.push_back(close);
    }
    {
        ClipBuilder c("Die", 1.2, false);
        // Height of the hips when the fighter lies on its back: 0.28 m, about half the depth of
        // the body with its backpack. "ReLife" starts from the same value.
        const V3 lie{0, 0.28, 0};
        c.Position(Hips, {{0, Stand},
                          {0.3, Stand - V3{0, 0.1, 0}},
                          {0.5, Stand - V3{0, 0.35, 0}},
                          {1.0, lie + V3{0, 0.04, 0}},
                          {1.2, lie}});
        // Tips slightly forward first, then over backwards: -90 about x leaves the figure face up.
        // The last key is at 1.0 s, and the body settles the final 0.04 m without turning.
        c.Rotation(Hips, {{0, Zero}, {0.3, {12, 0, 0}}, {0.5, {0, 0, 0}}, {1.0, {-90, 0, 0}}});
        c.Rotation(Torso, {{0, Zero}, {0.3, {20, 0, 0}}, {1.0, Zero}});
        c.Rotation(Head, {{0, Zero}, {0.3, {25, 0, 0}}, {1.2, {10, 30, 0}}});
        c.Rotation(ArmL, {{0, Zero}, {0.3, {-25, 0, -10}}, {1.0, {-30, 0, -70}}, {1.2, {0, 0, -80}}});
        c.Rotation(ArmR, {{0, Zero}, {0.3, {-25, 0, 10}}, {1.0, {-30, 0, 70}}, {1.2, {0, 0, 80}}});
        c.Rotation(LegL, {{0, Zero}, {0.5, {-45, 0, 0}}, {1.0, {-15, 0, 0}}, {1.2, {-5, 0, 0}}});
        c.Rotation(LegR, {{0, Zero}, {0.5, {-20, 0, 0}}, {1.2, {5, 0, 0}}});
        c.Event(0, "HideHandEffect").Event(0, "HideSkill1Effect").Event(0, "HideSkill2Effect");
        clips.push_back(c);

        // Opens on the final keys of "Die": hips at `lie` and -90, head at 10 and 30, arms at 80
        // degrees to the sides, legs at -5 and 5. The 0.1 s blend between the two states therefore
        // shows no jump. A new death pose needs the same numbers here.
        ClipBuilder up("ReLife", 1.0, false);
        up.Position(Hips, {{0, lie}, {0.4, lie}, {0.7, Stand - V3{0, 0.4, 0}}, {1.0, Stand}});
        up.Rotation(Hips, {{0, {-90, 0, 0}}, {0.4, {-20, 0, 0}}, {0.7, Zero}});
        up.Rotation(Torso, {{0, Zero}, {0.4, {35, 0, 0}}, {0.7, {30, 0, 0}}, {1.0, Zero}});
        up.Rotation(Head, {{0, {10, 30, 0}}, {0.5, Zero}});
        up.Rotation(ArmL, {{0, {0, 0, -80}}, {0.4, {-30, 0, -20}}, {1.0, Zero}});
        up.Rotation(ArmR, {{0, {0, 0, 80}}, {0.4, {-30, 0, 20}}, {1.0, Zero}});
        up.Rotation(LegL, {{0, {-5, 0, 0}}, {0.4, {-80, 0, 0}}, {0.7, {-40, 0, 0}}, {1.0, Zero}});
        up.Rotation(LegR, {{0, {5, 0, 0}}, {0.4, {-75, 0, 0}}, {0.7, {-30, 0, 0}}, {1.0, Zero}});
        clips.push_back(up);
    }
    return clips;
}

std::vector<ClipBuilder> MotionClips()
{
    std::vector<ClipBuilder> clips;
    {
        // Animates nothing, so running and fighting show; it only ends a transformation that
        // was cut short.
        ClipBuilder c("Grounded", 0.1, false);
        // This layer has no curves while the fighter is on the ground, so entering the state is
        // the one chance to clean up here.
        c.Event(0, "EndDeform");
        clips.push_back(c);
    }
    {
        // Crouches for 0.08 s, springs and tucks the legs. The final pose is close to that of
        // "Down", which follows when the clip runs out in the air.
        ClipBuilder c("Jump", 0.55, false);
        c.Position(Hips, {{0, Stand},
                          {0.08, Stand - V3{0, 0.15, 0}},
                          {0.2, Stand + V3{0, 0.1, 0}},
                          {0.55, Stand + V3{0, 0.05, 0}}});
        c.Rotation(Torso, {{0, Zero}, {0.08, {15, 0, 0}}, {0.2, {-5, 0, 0}}, {0.55, {5, 0, 0}}});
        c.Rotation(
            LegL,
            {{0, Zero}, {0.08, {-30, 0, 0}}, {0.2, {10, 0, 0}}, {0.4, {-60, 0, 0}}, {0.55, {-50, 0, 0}}});
        c.Rotation(
            LegR,
            {{0, Zero}, {0.08, {-30, 0, 0}}, {0.2, {-10, 0, 0}}, {0.4, {-20, 0, 0}}, {0.55, {-15, 0, 0}}});
        c.Event(0, "PlayJumpSound");
        clips.push_back(c);
    }
    {
        // Loops because the length of a fall is not known beforehand.
        ClipBuilder c("Down", 0.8, true);
        // One key pins the hips to the standing position for the whole fall, so the bob of the
        // running clip beneath does not come through.
        c.Position(Hips, {{0, Stand}});
        c.Rotation(Torso, {{0, {-5, 0, 0}}, {0.4, {-8, 0, 0}}, {0.8, {-5, 0, 0}}});
        c.Rotation(LegL, {{0, {-25, 0, 0}}, {0.4, {-15, 0, 0}}, {0.8, {-25, 0, 0}}});
        c.Rotation(LegR, {{0, {-5, 0, 0}}, {0.4, {0, 0, 0}}, {0.8, {-5, 0, 0}}});
        c.Event(0, "EndDeform");
        clips.push_back(c);
    }
    {
        ClipBuilder c("Land", 0.35, false);
        c.Position(Hips, {{0, Stand}, {0.1, Stand - V3{0, 0.2, 0}}, {0.35, Stand}});
        c.Rotation(Torso, {{0, Zero}, {0.1, {20, 0, 0}}, {0.35, Zero}});
        c.Rotation(LegL, {{0, Zero}, {0.1, {-40, 0, 0}}, {0.35, Zero}});
        c.Rotation(LegR, {{0, Zero}, {0.1, {-35, 0, 0}}, {0.35, Zero}});
        // EndDeform is fired here too, because a flight can be cut short and lead straight to
        // "Land" without passing "Down" or "Grounded" first.
        c.Event(0, "PlayGroundedSound").Event(0, "EndDeform");
        clips.push_back(c);
    }
    {
        // Form 1: crouch and spring forward into the winged aircraft, which takes over at 0.4 s.
        ClipBuilder c("Fly", 1.0, false);
        c.Position(Hips, {{0, Stand}, {0.25, Stand - V3{0, 0.2, 0}}, {0.45, Stand + V3{0, 0.3, 0.2}}});
        c.Rotation(Torso, {{0, Zero}, {0.25, {25, 0, 0}}, {0.45, {40, 0, 0}}});
        c.Rotation(ArmL, {{0, Zero}, {0.25, {30, 0, -10}}, {0.45, {50, 0, -15}}});
        c.Rotation(ArmR, {{0, Zero}, {0.25, {30, 0, 10}}, {0.45, {50, 0, 15}}});
        c.Rotation(LegL, {{0, Zero}, {0.25, {-45, 0, 0}}, {0.45, {25, 0, 0}}});
        c.Rotation(LegR, {{0, Zero}, {0.25, {-45, 0, 0}}, {0.45, {20, 0, 0}}});
        // The ring's "Show" clip hides the body 0.35 s into its own run. Started at 0.05 s it does
        // so at 0.40, which is why the body's keys run on to 0.45. "Show" lasts 0.8 s and is over
        // at 0.85, before EndDeform at 0.95.
        c.Event(0, "StartDeform").Event(0.05, "ShowRing").Event(0.95, "EndDeform");
        clips.push_back(c);
    }
    {
        // Form 2: crouch and rise with arms spread into the ring craft, which takes over at 0.45 s.
        ClipBuilder c("Fly2", 1.1, false);
        c.Position(Hips, {{0, Stand}, {0.3, Stand - V3{0, 0.2, 0}}, {0.5, Stand + V3{0, 0.35, 0}}});
        c.Rotation(Torso, {{0, Zero}, {0.3, {20, 0, 0}}, {0.5, {-5, 0, 0}}});
        c.Rotation(ArmL, {{0, Zero}, {0.3, {20, 0, -10}}, {0.5, {0, 0, -70}}});
        c.Rotation(ArmR, {{0, Zero}, {0.3, {20, 0, 10}}, {0.5, {0, 0, 70}}});
        c.Rotation(LegL, {{0, Zero}, {0.3, {-45, 0, 0}}, {0.5, {5, 0, 0}}});
        c.Rotation(LegR, {{0, Zero}, {0.3, {-45, 0, 0}}, {0.5, {5, 0, 0}}});
        // The same arithmetic as for "Fly": 0.05 + 0.4 gives the change at 0.45 s, and 0.05 + 1.0
        // puts EndDeform exactly at the end of "Show2". A longer "Show2" needs a later event here.
        c.Event(0, "StartDeform").Event(0.05, "ShowRing").Event(1.05, "EndDeform");
        clips.push_back(c);
    }
    return clips;
}

// Returns a reference into the vector it was given, so that vector has to outlive the result;
// FighterController keeps its three lists in locals for this reason. A name that is missing throws
// and stops the generator, so a misspelt state cannot end up with an empty clip.
const ClipBuilder& Find(const std::vector<ClipBuilder>& clips, const std::string& name)
{
    for (const ClipBuilder& c : clips)
    {
        if (c.Name() == name)
        {
            return c;
        }
    }
    throw std::logic_error("no fighter clip " + name);
}

// Registers the clips first and then the state machine that uses them, and returns what
// AddController gives back for the Animator on "Model". Later layers lie over earlier ones: combat
// covers walking, and jumping or flying covers both. "Empty" and "Grounded" move no joint, so the
// layers beneath show through.
std::string FighterController(AssetSet& set)
{
    const std::string folder = "Player/Fighter";
    const auto base = BaseClips();
    const auto combat = CombatClips();
    const auto motion = MotionClips();
    const auto clip = [&](const std::vector<ClipBuilder>& from, const std::string& name)
    { return set.AddClip(folder, Find(from, name)); };
    const auto onTrigger = [](const std::string& to, const std::string& trigger, double duration = 0.08)
    { return Transition::OnTrigger(to, trigger, duration); };
    // The 1.0 is a share of the clip, so the state plays to its end before it fades.
    const auto after = [](const std::string& to, double duration = 0.1)
    { return Transition::AfterTime(to, 1.0, duration); };
    // The next punch of the combo, when attack is pressed again before the punch is over.
    const auto combo = [](const std::string& to)
    {
        // Both conditions must hold: 55 % of the clip has passed and attack is pressed. For
        // "Attack1" that is 0.55 x 0.55 = 0.30 s, for "Punch2" 0.6 x 0.55 = 0.33 s. The blows land
        // at 0.22 and 0.25 s, so a combo does not swallow the hit before it.
        Transition t = Transition::AfterTime(to, 0.55, 0.05);
        t.Conditions.push_back({"Attack1", "trigger", 0.0});
        return t;
    };

    ControllerBuilder c;
    c.Float("MoveSpeed");
    // The trigger names used by the transitions below must appear in this list. Some are also
    // state names, but the two are separate: "Base" and "FlyToDown" are triggers that lead to the
    // state "Land".
    for (const char* t : {"Jump", "Fly", "Fly2", "FlyToDown", "Down", "Base", "Attack1", "Skill1", "Skill2",
                          "Skill3", "Die", "ReLife"})
    {
        c.Trigger(t);
    }

    LayerDesc& layer0 = c.AddLayer("Base", "Idle");
    // The two conditions share the limit 0.1 and both are strict, so a speed of exactly 0.1 leaves
    // the current state alone.
    layer0.Add("Idle", clip(base, "Idle"))
        .Transitions.push_back(Transition::OnCondition("Run", {"MoveSpeed", "greater", 0.1}, 0.15));
    layer0.Add("Run", clip(base, "Run"))
        .Transitions.push_back(Transition::OnCondition("Idle", {"MoveSpeed", "less", 0.1}, 0.2));

    LayerDesc& layer1 = c.AddLayer("Combat", "Empty");
    // Adds the ways into the skills. "Skill3" is offered wherever this is called, while "Skill1"
    // and "Skill2" need the flag, which is set for "Empty", "Attack1" and "Punch2". A finished
    // combo or a running skill can thus be cut short by the sword and not by the other two.
    const auto skills = [&](StateDesc& s, bool withSkill12)
    {
        if (withSkill12)
        {
            s.Transitions.push_back(onTrigger("Skill1", "Skill1"));
            s.Transitions.push_back(onTrigger("Skill2", "Skill2"));
        }
        s.Transitions.push_back(onTrigger("Skill3", "Skill3"));
    };
    // The references returned by Add are finished with before the next state is added. Keep to
    // that order when you insert states, since Add may move the ones it already holds.
    StateDesc& empty = layer1.Add("Empty", clip(combat, "Empty"));
    empty.Transitions.push_back(onTrigger("Attack1", "Attack1", 0.05));
    skills(empty, true);
    StateDesc& attack = layer1.Add("Attack1", clip(combat, "Attack1"));
    // Listed ahead of the return to "Empty", so that a press still waiting when the punch ends
    // goes to the next punch and does not drop the combo.
    attack.Transitions.push_back(combo("Punch2"));
    skills(attack, true);
    attack.Transitions.push_back(after("Empty"));
    StateDesc& punch2 = layer1.Add("Punch2", clip(combat, "Punch2"));
    punch2.Transitions.push_back(combo("Punch3"));
    skills(punch2, true);
    punch2.Transitions.push_back(after("Empty"));
    StateDesc& punch3 = layer1.Add("Punch3", clip(combat, "Punch3"));
    skills(punch3, false);
    punch3.Transitions.push_back(after("Empty", 0.15));
    StateDesc& skill1 = layer1.Add("Skill1", clip(combat, "Skill1"));
    skills(skill1, false);
    skill1.Transitions.push_back(after("Empty", 0.15));
    StateDesc& skill2 = layer1.Add("Skill2", clip(combat, "Skill2"));
    skills(skill2, false);
    skill2.Transitions.push_back(after("Empty", 0.15));
    // The first three sword states have no way out but the next one, and Die from any state. The
    // chain can be started again from "SwordClose".
    layer1.Add("Skill3", clip(combat, "Skill3")).Transitions.push_back(after("SwordShow1", 0.05));
    layer1.Add("SwordShow1", clip(combat, "SwordShow1")).Transitions.push_back(after("SwordShow2", 0.05));
    layer1.Add("SwordShow2", clip(combat, "SwordShow2")).Transitions.push_back(after("SwordClose", 0.08));
    StateDesc& close = layer1.Add("SwordClose", clip(combat, "SwordClose"));
    skills(close, false);
    close.Transitions.push_back(after("Empty"));
    // Without a timed exit the fighter stays down on the last frame until "ReLife" is triggered.
    layer1.Add("Die", clip(combat, "Die")).Transitions.push_back(onTrigger("ReLife", "ReLife", 0.1));
    layer1.Add("ReLife", clip(combat, "ReLife")).Transitions.push_back(after("Empty", 0.15));
    layer1.AnyState.push_back(onTrigger("Die", "Die", 0.15));

    LayerDesc& layer2 = c.AddLayer("Motion", "Grounded");
    layer2.Add("Grounded", clip(motion, "Grounded")).Transitions.push_back(onTrigger("Jump", "Jump", 0.05));
    StateDesc& jump = layer2.Add("Jump", clip(motion, "Jump"));
    // A jump that meets the ground early goes straight to "Land"; one that plays to its end turns
    // into the falling loop.
    jump.Transitions.push_back(onTrigger("Land", "FlyToDown", 0.1));
    jump.Transitions.push_back(after("Down", 0.15));
    StateDesc& down = layer2.Add("Down", clip(motion, "Down"));
    // Two separate transitions act as "either": landing on "Base" or on "FlyToDown". Put into one
    // transition, both conditions would have to hold together.
    down.Transitions.push_back(onTrigger("Land", "Base", 0.05));
    down.Transitions.push_back(onTrigger("Land", "FlyToDown", 0.05));
    layer2.Add("Land", clip(motion, "Land")).Transitions.push_back(after("Grounded", 0.1));
    // The name serves as state, clip and, further down, trigger. Neither form has a timed exit, so
    // the clip's last pose is kept for as long as the flight lasts.
    for (const char* form : {"Fly", "Fly2"})
    {
        StateDesc& fly = layer2.Add(form, clip(motion, form));
        fly.Transitions.push_back(onTrigger("Land", "FlyToDown", 0.15));
        fly.Transitions.push_back(onTrigger("Down", "Down", 0.15));
    }
    layer2.AnyState.push_back(onTrigger("Fly", "Fly", 0.1));
    layer2.AnyState.push_back(onTrigger("Fly2", "Fly2", 0.1));
    return set.AddController(folder, c);
}

// The aircraft of a form, under "<ring>/Body": "Craft" is off at rest and shown by the ring's clips.
struct RingForm
{
    // Filled by position in FormOne and FormTwo, so the order of the fields must not change. This
    // name also ends the folder of the form's clips and controller.
    std::string Ring; // "FlyRing" or "FlyRing2"
    std::string Show; // "Show" or "Show2"
    std::string Hide; // "Hide" or "Hide2"
    // "Cruise" or "Hover": the loop that follows both the show clip and an attack.
    std::string Cruise;
    // Its root must be named "Craft", the name the four clips use in their paths.
    SceneNode Craft;
    ClipBuilder ShowClip;
    ClipBuilder CruiseClip;
    ClipBuilder HideClip;
    ClipBuilder AttackClip;
};

// Takes the form by value because the craft is moved out of it. The Animator goes on "Body", one
// level above the craft, so clip paths begin with "Craft" and the clips can switch the craft
// itself on and off. Nothing in this controller leads into the show, hide or attack states, so
// they have to be started by name.
SceneNode AddRing(AssetSet& set, RingForm form)
{
    const std::string folder = "Player/" + form.Ring;
    ControllerBuilder c;
    LayerDesc& layer = c.AddLayer("Base", "Hidden");
    // A state without a clip: nothing is animated and the craft keeps its inactive rest setting.
    layer.Add("Hidden");
    layer.Add(form.Show, set.AddClip(folder, form.ShowClip))
        .Transitions.push_back(Transition::AfterTime(form.Cruise, 1.0, 0.1));
    layer.Add(form.Cruise, set.AddClip(folder, form.CruiseClip));
    layer.Add(form.Hide, set.AddClip(folder, form.HideClip))
        .Transitions.push_back(Transition::AfterTime("Hidden", 1.0, 0.0));
    layer.Add("SteelAttack", set.AddClip(folder, form.AttackClip))
        .Transitions.push_back(Transition::AfterTime(form.Cruise, 1.0, 0.1));
    SceneNode ring(form.Ring);
    SceneNode body("Body");
    body.With(Component("Animator", Json{{"controller", set.AddController(folder, c)}}));
    form.Craft.Inactive();
    body.Add(std::move(form.Craft));
    ring.Add(std::move(body));
    return ring;
}

// `length` is the rough length of the flame in metres, turned into speed through the particle's
// life. For 0.9 the speeds are 4.5 and 6 m/s; a slow particle living 0.2 s gets 0.9 m far. Local
// space keeps the flame straight when the craft turns.
Particles Flame(Rgba color, double length)
{
    Particles p;
    p.Looping = true;
    p.Rate = 60;
    p.Lifetime = {0.12, 0.2};
    p.Speed = {length / 0.2, length / 0.15};
    p.Size = {0.25, 0.35};
    p.StartColor = color;
    p.EndTint = {1.0, 0.4, 0.1, 0.0};
    p.EndSizeScale = 0.2;
    p.Shape = "cone";
    p.Angle = 6;
    p.Radius = 0.08;
    p.WorldSpace = false;
    return p;
}

// The craft's own position, 1.1 m up, is repeated as `at` in FormOne and must agree with it. The
// wings, and the muzzles inside them, are separate nodes because the clips address them as
// "Craft/WingL/MuzzleL" and the like.
SceneNode WingedCraft()
{
    const Rgba hull{0.92, 0.94, 0.97}, blue{0.18, 0.44, 0.86}, orange{1.0, 0.54, 0.12}, dark{0.2, 0.22, 0.26};
    const Json metal = Looks::Lit("AircraftHull", White, 0.7, 0.7);
    SceneNode craft = Piece("Craft", {0, 1.1, 0},
                            {Shapes::Ball({0, 0, 0}, {0.9, 0.6, 3.6}, hull),
                             Shapes::Spike({0, 0, 2.0}, 0.33, 0.8, blue, {90, 0, 0}),
                             Shapes::Box({0, 0.42, -1.35}, {0.08, 0.7, 0.8}, blue, {-20, 0, 0}),
                             Shapes::Box({0, -0.25, 0.2}, {0.6, 0.15, 2.0}, dark),
                             Shapes::Tube({-0.45, -0.1, -1.4}, 0.2, 0.9, dark, {90, 0, 0}),
                             Shapes::Tube({0.45, -0.1, -1.4}, 0.2, 0.9, dark, {90, 0, 0}),
                             Shapes::Box({0, 0.05, 1.2}, {0.5, 0.06, 0.4}, orange)},
                            metal);
    craft.Add(Piece("Canopy", {0, 0.3, 0.6}, {Shapes::Ball({}, {0.5, 0.35, 1.1}, White)},
                    Looks::Glow("AircraftCanopy", Accent, 0.9)));
    // x is -1 for left and 1 for right and mirrors offsets and angles. The wing's origin is its
    // root at the hull, and a slab 2.2 wide centred at 1.1 starts right there, so rolling the node
    // folds the wing. The yaw of 25 degrees sweeps it back.
    for (const auto& [side, x] : {std::pair{"L", -1.0}, std::pair{"R", 1.0}})
    {
        SceneNode wing =
            Piece(std::string("Wing") + side, {0.4 * x, -0.05, 0.1},
                  {Shapes::Box({1.1 * x, 0, -0.35}, {2.2, 0.08, 1.1}, hull, {0, 25 * x, 0}),
                   Shapes::Box({1.2 * x, 0.05, -0.2}, {1.6, 0.09, 0.25}, blue, {0, 25 * x, 0}),
                   Shapes::Box({2.15 * x, 0.15, -0.85}, {0.08, 0.4, 0.5}, orange, {0, 25 * x, 0})},
                  metal);
        SceneNode muzzle = Piece(std::string("Muzzle") + side, {1.0 * x, 0, 0.6},
                                 {Shapes::Ball({}, {0.35, 0.35, 0.6}, White)},
                                 Looks::Additive("AircraftMuzzle", Rgba{1.0, 0.85, 0.4, 0.9}));
        muzzle.Inactive();
        wing.Add(std::move(muzzle));
        craft.Add(std::move(wing));
        // Sits just behind the nozzle, a tube 0.9 long around z = -1.4 that ends at -1.85, and is
        // turned about so that it blows backwards. It belongs to the craft and not to the wing, so
        // it stays in place when the wings fold.
        craft.Add(
            Emitter(std::string("Thruster") + side, {0.45 * x, -0.1, -1.9}, Flame(Accent, 0.9), {0, 180, 0}));
    }
    return craft;
}

SceneNode RingCraft()
{
    const Rgba hull{0.92, 0.94, 0.97}, blue{0.18, 0.44, 0.86}, dark{0.2, 0.22, 0.26};
    const Json metal = Looks::Lit("RingCraftHull", White, 0.7, 0.7);
    SceneNode craft = Piece(
        "Craft", {0, 1.3, 0},
        {Shapes::Ball({0, 0, 0}, {1.1, 0.75, 1.5}, hull), Shapes::Box({0, 0, 0.85}, {0.3, 0.2, 0.5}, blue),
         Shapes::Box({0, 0, 0}, {3.2, 0.12, 0.22}, dark), Shapes::Box({0, 0, 0}, {0.22, 0.12, 3.2}, dark)},
        metal);
    craft.Add(Piece("Canopy", {0, 0.3, 0.25}, {Shapes::Ball({}, {0.6, 0.35, 0.7}, White)},
                    Looks::Glow("RingCraftCanopy", Accent, 0.9)));
    // Sixteen blocks at radius 1.7 are about 0.67 m apart. At 0.72 m wide they overlap and close
    // into a solid ring. The four blue plates added next stand slightly above it and make its spin
    // visible.
    std::vector<Part> ring = Shapes::Ring(16, 1.7, Shapes::Box({}, {0.72, 0.3, 0.36}, hull));
    Shapes::Append(ring, Shapes::Ring(4, 1.7, Shapes::Box({0, 0.17, 0}, {0.5, 0.06, 0.4}, blue), 45.0));
    craft.Add(Piece("Ring", {}, ring, metal));
    // A node of its own, apart from "Ring", because the hover clip scales it separately.
    craft.Add(Piece("Glow", {0, -0.17, 0}, Shapes::Ring(16, 1.7, Shapes::Box({}, {0.68, 0.04, 0.2}, White)),
                    Looks::Additive("RingCraftGlow", Accent.WithAlpha(0.8))));
    // Four engines round the ring, flames pointing down; the player code turns the flames on.
    for (int i = 0; i < 4; ++i)
    {
        // Gives 45, 135, 225 and 315 degrees, between the arms of the cross. The first engine sits
        // at 1.7 x 0.707 = 1.20 in both x and z. The engines belong to the craft, so they stand
        // still while the ring turns above them.
        const double angle = 45.0 + 90.0 * i;
        const V3 at{1.7 * Shapes::Sin(angle), -0.25, 1.7 * Shapes::Cos(angle)};
        craft.Add(Piece("Nacelle" + std::to_string(i + 1), at,
                        {Shapes::Tube({}, 0.24, 0.45, dark), Shapes::Tube({0, -0.25, 0}, 0.18, 0.08, blue)},
                        metal));
        // The nozzle's underside is 0.29 below the nacelle's centre, so an offset of 0.3 starts
        // the flame just outside it. The 90 degree tilt points it at the ground.
        SceneNode flame = Emitter("Engine" + std::to_string(i + 1), at + V3{0, -0.3, 0},
                                  Flame({1.0, 0.75, 0.3}, 1.2), {90, 0, 0});
        flame.Add(Piece("Core", {}, {Shapes::Spike({0, -0.35, 0}, 0.14, 0.7, White, {180, 0, 0})},
                        Looks::Additive("RingCraftFlame", Rgba{1.0, 0.6, 0.2, 0.8})));
        flame.With(Component("PlayerEngine"));
        flame.Inactive();
        craft.Add(std::move(flame));
    }
    SceneNode muzzle = Piece("Muzzle", {0, -0.1, 1.1}, {Shapes::Ball({}, {0.45, 0.45, 0.8}, White)},
                             Looks::Additive("RingCraftMuzzle", Rgba{1.0, 0.85, 0.4, 0.9}));
    muzzle.Inactive();
    craft.Add(std::move(muzzle));
    return craft;
}

// `at` must equal the position WingedCraft gives its root, since position keys replace that value.
SceneNode FormOne(AssetSet& set)
{
    const V3 at{0, 1.1, 0};
    ClipBuilder show("Show", 0.8, false);
    // The craft appears in the same instant in which HideBody fires, 0.35 s in, so mech and
    // aircraft change places without a gap or an overlap. Until then the scale and position keys
    // prepare it, small and behind the body, and from there it grows to full size by 0.7 s.
    show.Active("Craft", {{0, false}, {0.35, true}});
    show.Scale("Craft", {{0, {0.2, 0.2, 0.2}}, {0.35, {0.3, 0.3, 0.3}}, {0.7, One}});
    show.Position("Craft", {{0, at + V3{0, 0.6, -1.0}}, {0.35, at + V3{0, 0.4, -0.6}}, {0.7, at}});
    // The wings start folded upwards at 80 degrees, with opposite signs for the two sides, and
    // stay so until the craft becomes visible. They then open while it grows.
    show.Rotation("Craft/WingL", {{0, {0, 0, -80}}, {0.35, {0, 0, -80}}, {0.7, Zero}});
    show.Rotation("Craft/WingR", {{0, {0, 0, 80}}, {0.35, {0, 0, 80}}, {0.7, Zero}});
    show.Event(0.35, "HideBody");
    ClipBuilder cruise("Cruise", 1.2, true);
    // Needed in the loop as well: the craft rests inactive, so a clip without this key would let
    // it vanish.
    cruise.Active("Craft", {{0, true}});
    cruise.Position("Craft", {{0, at}, {0.6, at + V3{0, 0.06, 0}}, {1.2, at}});
    cruise.Rotation("Craft", {{0, {0, 0, -4}}, {0.6, {0, 0, 4}}, {1.2, {0, 0, -4}}});
    ClipBuilder hide("Hide", 0.6, false);
    // The reverse of showing: it shrinks and folds for 0.3 s, and the craft goes off together with
    // the HideRing event. The rest of the 0.6 s gives the body time on its own before the state
    // returns to "Hidden".
    hide.Active("Craft", {{0, true}, {0.3, false}});
    hide.Scale("Craft", {{0, One}, {0.3, {0.3, 0.3, 0.3}}});
    hide.Rotation("Craft/WingL", {{0, Zero}, {0.3, {0, 0, -80}}});
    hide.Rotation("Craft/WingR", {{0, Zero}, {0.3, {0, 0, 80}}});
    hide.Event(0.3, "HideRing");
    ClipBuilder attack("SteelAttack", 0.5, false);
    attack.Active("Craft", {{0, true}});
    // The left muzzle flashes from 0.1 to 0.25 s and the right one 0.02 s later. Both end with an
    // off key, so no flash is left burning when cruising resumes.
    attack.Active("Craft/WingL/MuzzleL", {{0, false}, {0.1, true}, {0.25, false}});
    attack.Active("Craft/WingR/MuzzleR", {{0, false}, {0.12, true}, {0.27, false}});
    attack.Rotation("Craft", {{0, Zero}, {0.12, {6, 0, 0}}, {0.5, Zero}});
    attack.Position("Craft", {{0, at}, {0.12, at + V3{0, 0, -0.15}}, {0.5, at}});
    // The damage follows 0.08 s after the recoil: a sphere 4 m ahead with radius 2 covers 2 to 6
    // m.
    attack.Event(0.12, "Check4Hit").Event(0.2, "AttackedDamage", 4.0, 2.0);
    return AddRing(set,
                   RingForm{"FlyRing", "Show", "Hide", "Cruise", WingedCraft(), show, cruise, hide, attack});
}

// Works like FormOne with its own times; `at` repeats the 1.3 m of RingCraft. The craft rises from
// 0.8 m below its place and replaces the body at 0.4 s.
SceneNode FormTwo(AssetSet& set)
{
    const V3 at{0, 1.3, 0};
    ClipBuilder show("Show2", 1.0, false);
    show.Active("Craft", {{0, false}, {0.4, true}});
    show.Scale("Craft", {{0, {0.1, 0.1, 0.1}}, {0.4, {0.3, 0.3, 0.3}}, {0.8, One}});
    show.Position("Craft", {{0, at - V3{0, 0.8, 0}}, {0.4, at - V3{0, 0.4, 0}}, {0.8, at}});
    // One and a half turns leave the ring at 180 degrees, while the hover loop starts at 0. With
    // sixteen equal blocks and four plates 90 degrees apart the two look the same, so no jump
    // shows. Pick end angles that are multiples of 90.
    show.Rotation("Craft/Ring", {{0, Zero}, {1.0, {0, 540, 0}}});
    show.Event(0.4, "HideBody");
    ClipBuilder hover("Hover", 1.0, true);
    hover.Active("Craft", {{0, true}});
    hover.Position("Craft", {{0, at}, {0.5, at + V3{0, 0.1, 0}}, {1.0, at}});
    hover.Rotation("Craft/Ring", SpinKeys(1.0));
    hover.Scale("Craft/Glow", PulseKeys(1.0, One, 0.95, 1.05));
    ClipBuilder hide("Hide2", 0.7, false);
    hide.Active("Craft", {{0, true}, {0.35, false}});
    hide.Scale("Craft", {{0, One}, {0.35, {0.3, 0.3, 0.3}}});
    hide.Rotation("Craft/Ring", {{0, Zero}, {0.35, {0, -360, 0}}});
    hide.Event(0.35, "HideRing");
    ClipBuilder attack("SteelAttack", 0.6, false);
    attack.Active("Craft", {{0, true}});
    attack.Active("Craft/Muzzle", {{0, false}, {0.15, true}, {0.32, false}});
    attack.Rotation("Craft", {{0, Zero}, {0.15, {-5, 0, 0}}, {0.6, Zero}});
    attack.Rotation("Craft/Ring", {{0, Zero}, {0.6, {0, 720, 0}}});
    // Reaches further than the first form: 8 m ahead with radius 3 covers 5 to 11 m.
    attack.Event(0.15, "Check4Hit").Event(0.25, "AttackedDamage", 8.0, 3.0);
    return AddRing(set,
                   RingForm{"FlyRing2", "Show2", "Hide2", "Hover", RingCraft(), show, hover, hide, attack});
}

// Both effects are children of the root and not of "Model", so they do not swing with the hips and
// torso during the skill. The animation events show and hide them.
SceneNode SkillEffects()
{
    SceneNode effects("Effects");
    SceneNode skill1("Skill1");
    {
        Particles wave;
        wave.Looping = true;
        // The emitters wait for a start from the player code. The copies made from `wave` and
        // `beam` inherit this, so it must be set before they are taken.
        wave.PlayOnAwake = false;
        wave.Rate = 80;
        wave.Lifetime = {0.3, 0.45};
        wave.Speed = {7.0, 10.0};
        wave.Size = {0.4, 0.7};
        wave.StartColor = Accent;
        wave.EndTint = {0.3, 0.5, 1.0, 0.0};
        wave.EndSizeScale = 2.5;
        wave.Shape = "cone";
        // With the cone aimed upwards, 85 degrees of opening lays the widest particles almost flat
        // on the ground, which reads as a spreading ring.
        wave.Angle = 85;
        wave.Radius = 0.6;
        skill1.Add(Emitter("Shockwave", {0, 0.1, 0.4}, wave, {-90, 0, 0}));
        // Starts from a full copy of the wave, so whatever is not set below, such as looping, cone
        // shape and radius, comes from there. A change to `wave` therefore reaches the dust and
        // the sparks too.
        Particles dust = wave;
        dust.Rate = 25;
        dust.Lifetime = {0.8, 1.2};
        dust.Speed = {1.5, 3.0};
        dust.Size = {0.8, 1.4};
        dust.StartColor = {0.55, 0.5, 0.45, 0.6};
        dust.EndTint = {0.7, 0.7, 0.7, 0.0};
        dust.EndSizeScale = 2.0;
        dust.Angle = 70;
        dust.Additive = false;
        skill1.Add(Emitter("Dust", {0, 0.1, 0.4}, dust, {-90, 0, 0}));
        Particles sparks = wave;
        sparks.Rate = 50;
        sparks.Lifetime = {0.3, 0.6};
        sparks.Speed = {4.0, 8.0};
        sparks.Size = {0.06, 0.12};
        sparks.StartColor = {1.0, 0.95, 0.6};
        sparks.EndTint = {1.0, 0.6, 0.2, 0.0};
        sparks.EndSizeScale = 1.0;
        sparks.Angle = 40;
        sparks.Gravity = 0.8;
        skill1.Add(Emitter("Sparks", {0, 0.2, 0.4}, sparks, {-90, 0, 0}));
    }
    SceneNode skill2("Skill2");
    {
        Particles beam;
        beam.Looping = true;
        beam.PlayOnAwake = false;
        beam.Rate = 90;
        beam.Lifetime = {0.3, 0.4};
        beam.Speed = {14.0, 16.0};
        beam.Size = {0.5, 0.8};
        beam.StartColor = Accent;
        beam.EndTint = {0.4, 0.3, 1.0, 0.0};
        beam.EndSizeScale = 1.8;
        beam.Shape = "cone";
        beam.Angle = 5;
        beam.Radius = 0.25;
        // Left untilted, so the cone fires along the fighter's own +z at chest height. At 14 to 16
        // m/s for 0.3 to 0.4 s the particles get 4.2 to 6.4 m far, in step with the two damage
        // spheres of the "Skill2" clip.
        skill2.Add(Emitter("Wave", {0, 1.3, 0.6}, beam));
        Particles charge = beam;
        charge.Rate = 40;
        charge.Lifetime = {0.3, 0.5};
        // Negative speeds pull the particles inwards from a sphere of radius 0.7, which looks like
        // energy gathering. The cone copied from `beam` has to be replaced by a sphere for this.
        charge.Speed = {-2.0, -1.0};
        charge.Size = {0.08, 0.15};
        charge.StartColor = {0.85, 1.0, 1.0};
        charge.EndSizeScale = 0.5;
        charge.Shape = "sphere";
        charge.Radius = 0.7;
        charge.WorldSpace = false;
        skill2.Add(Emitter("Charge", {0, 1.3, 0.5}, charge));
    }
    effects.Add(std::move(skill1));
    effects.Add(std::move(skill2));
    return effects;
}
} // namespace

// Puts the finished parts under one root whose origin is at the feet. The names "Model",
// "FlyRing", "FlyRing2" and "Effects" and the tag are what the player code can search for.
// AddEntity comes last, when the tree is complete.
void AddFighter(AssetSet& set)
{
    SceneNode root("Player");
    root.Tag = "Player";
    root.Layer = "Player";
    // The capsule is 2.2 m high around 1.1, so it stands exactly on the root's origin. Change the
    // height and the centre must become half of it.
    root.With(Component("CharacterController", Json{{"center", Vec({0, 1.1, 0})},
                                                    {"radius", Num(0.5)},
                                                    {"height", Num(2.2)},
                                                    {"stepOffset", Num(0.4)},
                                                    {"slopeLimit", 45},
                                                    {"skinWidth", Num(0.05)}}));
    // Touches that the controller does not report: water and pickups.
    root.With(Component("CapsuleCollider", Json{{"isTrigger", true},
                                                {"center", Vec({0, 1.15, 0})},
                                                {"radius", Num(0.6)},
                                                {"height", Num(2.3)}}));
    // The inner call runs first and registers clips and controller, so the model receives a
    // finished controller.
    root.Add(FighterModel(FighterController(set)));
    root.Add(FormOne(set));
    root.Add(FormTwo(set));
    root.Add(SkillEffects());
    // Lifted 0.05 m to start clear of the ground.
    SceneNode shadow("Shadow", {0, 0.05, 0});
    shadow.With(
        Component("ShadowProjector", Json{{"size", Num(1.2)}, {"opacity", Num(0.5)}, {"maxDistance", 12}}));
    root.Add(std::move(shadow));
    // A spike laid flat with its tip along +z, so on the minimap it points where the fighter is
    // heading. The "Map" layer brings it into that camera's picture.
    SceneNode marker = Piece("MapMarker", {}, {Shapes::Spike({0, 0.1, 0.2}, 1.0, 2.4, White, {90, 0, 0})},
                             Looks::Glow("FighterMapMarker", Accent, 1.0));
    marker.Layer = "Map";
    root.Add(std::move(marker));
    // Written by hand and not derived from the controllers, so it has to be edited together with
    // FighterController, AddRing and the clip events.
    set.AddNote(
        "Fighter controllers",
        "Model (Player/Fighter): layer 0 \"Base\" Idle/Run by \"MoveSpeed\" (> 0.1); layer 1 \"Combat\" "
        "Empty, "
        "Attack1 -> Punch2 -> Punch3 (attack pressed again after 55 % of a punch), Skill1, Skill2 (from "
        "Empty, "
        "Attack1, Punch2), Skill3 -> SwordShow1 -> SwordShow2 -> SwordClose (from any of those and from "
        "Punch3, Skill1, Skill2, SwordClose), Die (any state) -> ReLife; entering Empty or Die hides hand "
        "and "
        "skill effects a cut-off skill left on. Layer 2 \"Motion\": Grounded -> Jump -> Down -> (Base) Land "
        "-> "
        "Grounded; Fly and Fly2 from any state, leaving by FlyToDown (to Land) or Down; Grounded, Down and "
        "Land "
        "end a cut-off transformation (EndDeform). Rings (Player/FlyRing, Player/FlyRing2): Hidden, "
        "Show/Show2 -> Cruise/Hover, Hide/Hide2 -> Hidden, SteelAttack -> Cruise/Hover; the \"Craft\" object "
        "is off at rest, on from the HideBody frame of Show and off from the HideRing frame of Hide.\n\n"
        "Blows (d, r: a sphere of radius r, d ahead): Attack1 (0.3, 0.3); Check4Hit sound + (0.3, 0.3); "
        "Check5Hit sound only; AddForce(f) sound + (0.3, 0.3) thrown up; ForceBack(f) (1, 1) knocked back; "
        "Skill1 (2, 2); Skill2 (1, 1); AttackedDamage(d, r) as given. Rings: Check4Hit sound + (0.3, 0.3), "
        "AttackedDamage(d, r).");
    set.AddEntity(
        1, root,
        "2.4 m white-and-blue mech (outfit textures on every body part) with a cyan visor, backpack "
        "thrusters and an energy sword for skill 3; form 1 a 3.6 m winged jet with blue thrusters, form 2 "
        "a 3.4 m ring craft with a spinning ring and four downward engine flames");
}
} // namespace Tools::EntityGen

// Hit sparks, the explosion, the monster bullet, the boss skill and pickup aura visuals, the pickups
// and the minimap camera.
#include "tools/entitygen/Art.h"

namespace Tools::EntityGen
{
namespace
{
// In this tool's axes a positive turn about x tips +z downwards, so the sign matters: 90 would
// fire a cone into the ground. Emitters with this tilt must use a shape that throws along +z, as
// the cones of Rising and AddPickup do.
constexpr double Spray = -90.0; // turns a cone's +z straight up

// Both emitters spend their whole burst at time 0, so the effect is over when the longest-lived
// spark dies at 0.35 s. That leaves a margin inside the 0.5 s Duration, which is also the figure
// promised in the description given to AddEntity, so lengthen a Lifetime or delay a burst with
// both in mind.
void AddHitSpark(AssetSet& set)
{
    SceneNode root("HitSpark");
    Particles flash;
    flash.Duration = 0.5;
    flash.Bursts = {{0.0, 3}};
    flash.Lifetime = {0.08, 0.14};
    flash.Speed = 0.0;
    flash.Size = {0.6, 0.9};
    flash.StartColor = {1.0, 1.0, 0.9};
    flash.EndSizeScale = 1.6;
    flash.Shape = "point";
    flash.Radius = 0.0;
    root.Add(Emitter("Flash", {}, flash));

    Particles sparks;
    sparks.Duration = 0.5;
    sparks.Bursts = {{0.0, 26}};
    sparks.Lifetime = {0.15, 0.35};
    sparks.Speed = {4.0, 9.0};
    sparks.Size = {0.07, 0.16};
    sparks.StartColor = {1.0, 0.96, 0.62};
    sparks.EndTint = {1.0, 0.55, 0.15, 0.0};
    sparks.EndSizeScale = 0.4;
    sparks.Gravity = 0.6;
    sparks.Radius = 0.05;
    root.Add(Emitter("Sparks", {}, sparks));
    set.AddEntity(24, root, "white flash and 26 white-yellow sparks that fall and fade within 0.5 s");
}

void AddExplosion(AssetSet& set)
{
    SceneNode root("Explosion");
    Particles core;
    core.Duration = 0.5;
    core.Bursts = {{0.0, 6}};
    core.Lifetime = {0.25, 0.4};
    core.Speed = {0.0, 0.5};
    core.Size = {2.5, 3.5};
    core.StartColor = {1.0, 0.86, 0.45};
    core.EndTint = {1.0, 0.4, 0.1, 0.0};
    core.Shape = "point";
    core.Radius = 0.0;
    root.Add(Emitter("Core", {}, core));

    Particles fire;
    fire.Duration = 0.5;
    fire.Bursts = {{0.0, 36}};
    fire.Lifetime = {0.4, 0.9};
    fire.Speed = {2.0, 6.0};
    fire.Size = {1.0, 2.0};
    fire.StartColor = {1.0, 0.55, 0.12};
    fire.EndTint = {0.6, 0.15, 0.05, 0.0};
    fire.EndSizeScale = 2.2;
    fire.Radius = 0.6;
    root.Add(Emitter("Fireball", {}, fire));

    Particles debris;
    debris.Duration = 0.5;
    debris.Bursts = {{0.0, 30}};
    debris.Lifetime = {0.6, 1.2};
    debris.Speed = {8.0, 14.0};
    debris.Size = {0.12, 0.25};
    debris.StartColor = {1.0, 0.7, 0.25};
    debris.EndTint = {1.0, 0.3, 0.0, 0.0};
    debris.Gravity = 1.0;
    debris.Radius = 0.3;
    root.Add(Emitter("Debris", {}, debris));

    Particles smoke;
    smoke.Duration = 0.5;
    // Two puffs, so that smoke still pours out while the fire is dying. The second one starts at
    // 0.4 s and its oldest particle lives 2.5 s, so the last smoke goes at 2.9 s, just inside the
    // 3 s that the description states.
    smoke.Bursts = {{0.1, 10}, {0.4, 8}};
    smoke.Lifetime = {1.6, 2.5};
    smoke.Speed = {0.8, 2.0};
    smoke.Size = {1.5, 2.5};
    smoke.StartColor = {0.28, 0.25, 0.23, 0.7};
    smoke.EndTint = {0.55, 0.55, 0.55, 0.0};
    smoke.EndSizeScale = 2.5;
    // Slightly negative gravity makes the smoke drift up instead of falling.
    smoke.Gravity = -0.05;
    smoke.Radius = 0.8;
    // Additive blending can only brighten what is behind it, so dark grey smoke would nearly
    // vanish. Ordinary blending lets it cover the scene.
    smoke.Additive = false;
    root.Add(Emitter("Smoke", {}, smoke));
    set.AddEntity(
        27, root,
        "orange fireball with a hot core, flying embers and grey smoke that rises and clears by 3 s");
}

// The bullet is modelled to fly along its own +z: the streak runs from the centre back to z =
// -1.4. The trigger's radius of 0.3 gives a 0.6 m ball, wider than the 0.35 m core and a little
// smaller than the 0.7 m halo, so a brush with the halo's rim does not count as a touch.
void AddBullet(AssetSet& set)
{
    SceneNode root("MonsterBullet");
    root.With(Component("SphereCollider", Json{{"isTrigger", true}, {"radius", Num(0.3)}}));
    const Rgba hot{1.0, 0.22, 0.5};
    root.Add(Piece("Core", {}, {Shapes::Ball({}, {0.35, 0.35, 0.35}, {1, 1, 1})},
                   Looks::Glow("BulletCore", hot, 1.6)));
    root.Add(Piece("Halo", {}, {Shapes::Ball({}, {0.7, 0.7, 0.7}, {1, 1, 1})},
                   Looks::Additive("BulletHalo", Rgba{1.0, 0.3, 0.45, 0.5})));
    SceneNode streak("Streak");
    // Points in local space turn and travel with the bullet, which keeps the streak behind it
    // without any update. Width and alpha both run down towards the tail.
    streak.With(Component("LineRenderer", Json{{"material", Looks::ParticleGlow()},
                                               {"worldSpace", false},
                                               {"points", Json::array({Vec({0, 0, 0}), Vec({0, 0, -1.4})})},
                                               {"startWidth", Num(0.35)},
                                               {"endWidth", Num(0.02)},
                                               {"startColor", Col({1.0, 0.4, 0.55, 0.9})},
                                               {"endColor", Col({1.0, 0.1, 0.3, 0.0})}}));
    root.Add(streak);
    Particles trail;
    // The trail has to last as long as the bullet flies, hence a steady rate instead of a burst.
    // At 45 a second and 0.3 s of life about 13 sparks exist at once.
    trail.Looping = true;
    trail.Rate = 45.0;
    trail.Lifetime = 0.3;
    trail.Speed = 0.0;
    trail.Size = 0.22;
    trail.EndSizeScale = 0.2;
    trail.StartColor = {1.0, 0.35, 0.5};
    trail.Shape = "point";
    trail.Radius = 0.0;
    root.Add(Emitter("Trail", {}, trail));
    set.AddEntity(25, root, "glowing magenta ball in a pink halo, a 1.4 m streak and a fading spark trail");
}

// A looping glow that follows a boss (about 5 m tall) or the fighter (2.4 m): `scale` 1 for a
// boss; auras use about half.
struct GlowRecipe
{
    // The recipes are filled by position in braces, so the order of these fields is part of their
    // use. This one becomes the root node's name.
    std::string Name;
    // The number under which AddEntity files the effect; it must differ from the other entities'
    // rows.
    int Row = 0;
    Rgba Color;
    // The colour particles turn to as they die. Rising takes its red, green and blue and replaces
    // the alpha with 0.
    Rgba Accent;
    double Scale = 1.0;
};

// Gives a looping column of particles for a rage, regrowth or power effect. The cone throws along
// +z, so the emitter that receives it must be tilted by Spray to make it rise. It returns a plain
// value, and callers adjust single fields afterwards, as the embers do with a longer life and a
// wider angle. At a rate of 70 and lives of 0.6 to 1.1 s, about 60 particles are alive together.
Particles Rising(const GlowRecipe& r, double rate, double radius, Range size, Range speed)
{
    Particles p;
    p.Looping = true;
    p.Duration = 1.0;
    p.Rate = rate;
    p.Lifetime = {0.6, 1.1};
    p.Speed = speed;
    p.Size = size;
    p.StartColor = r.Color;
    p.EndTint = {r.Accent.R, r.Accent.G, r.Accent.B, 0.0};
    p.EndSizeScale = 0.3;
    p.Shape = "cone";
    p.Angle = 8.0;
    p.Radius = radius;
    return p;
}

// A ring of `count` glowing blocks lying around the centre.
std::vector<Part> GroundRing(int count, double radius, V3 block, Rgba tint)
{
    // The block is centred on its own origin, so the caller must lift the finished ring by more
    // than half the block's height. The rage ring sits at 0.05 with blocks 0.08 high and so spans
    // 0.01 to 0.09, clear of the ground plane it would otherwise flicker against.
    return Shapes::Ring(count, radius, Shapes::Box({}, block, tint));
}

// Flames and embers come from the same recipe, so they share a start in Rising and differ only in
// the fields changed below. The ring is a node of its own because the clip turns and scales it by
// the path "Ring"; rename one and the other must follow.
void AddSkillRage(AssetSet& set)
{
    const GlowRecipe r{"SkillRage", 20001, {1.0, 0.25, 0.08}, {1.0, 0.75, 0.1}, 1.0};
    SceneNode root(r.Name);
    root.Add(Emitter("Flames", {0, 0.2, 0}, Rising(r, 70.0, 2.2, {0.7, 1.4}, {2.0, 4.0}), {Spray, 0, 0}));
    Particles embers = Rising(r, 25.0, 2.6, {0.1, 0.2}, {3.0, 6.0});
    embers.Lifetime = {1.0, 1.6};
    embers.Angle = 20.0;
    embers.StartColor = {1.0, 0.7, 0.2};
    embers.EndSizeScale = 1.0;
    root.Add(Emitter("Embers", {0, 0.5, 0}, embers, {Spray, 0, 0}));
    // Sixteen blocks at radius 2.8 stand about 1.1 m apart, so blocks 0.9 m wide leave narrow
    // gaps. Those gaps are what makes the spinning visible.
    SceneNode ring = Piece("Ring", {0, 0.05, 0}, GroundRing(16, 2.8, {0.9, 0.08, 0.3}, {1, 1, 1}),
                           Looks::Additive("RageRing", Rgba{1.0, 0.3, 0.1, 0.8}));
    root.Add(ring);
    AddLoopAnimator(set, root, "Effects/SkillRage",
                    ClipBuilder("Spin", 2.0, true)
                        .Rotation("Ring", SpinKeys(2.0))
                        .Scale("Ring", PulseKeys(2.0, {1, 1, 1}, 0.92, 1.08)));
    set.AddEntity(r.Row, root,
                  "red flames and embers rising round the boss over a spinning, throbbing red ground ring");
}

void AddSkillIronWall(AssetSet& set)
{
    SceneNode root("SkillIronWall");
    root.Add(Piece("Dome", {0, 2.4, 0}, {Shapes::Ball({}, {6.4, 6.0, 6.4}, {1, 1, 1})},
                   Looks::Clear("IronDome", Rgba{0.55, 0.65, 0.85, 0.22}, true)));
    std::vector<Part> plates;
    Shapes::Append(plates,
                   Shapes::Ring(8, 3.3, Shapes::Box({0, 1.6, 0}, {1.3, 2.6, 0.15}, {0.62, 0.66, 0.72})));
    // The blue strips sit at 3.38 so that they stand out from the plates. A plate's outer face is
    // at 3.3 + 0.075 = 3.375, while the strip reaches 3.405; at the same radius as the plates it
    // would be buried inside them. Both sets go into one piece, so they turn together.
    Shapes::Append(plates,
                   Shapes::Ring(8, 3.38, Shapes::Box({0, 1.6, 0}, {0.18, 2.4, 0.05}, {0.5, 0.8, 1.0})));
    root.Add(Piece("Plates", {}, plates, Looks::Lit("IronPlate", {1, 1, 1}, 0.9, 0.7)));
    Particles sparks;
    sparks.Looping = true;
    sparks.Rate = 30.0;
    sparks.Lifetime = {0.8, 1.4};
    sparks.Speed = {0.5, 1.5};
    sparks.Size = {0.12, 0.25};
    sparks.StartColor = {0.6, 0.8, 1.0};
    sparks.EndTint = {0.3, 0.5, 1.0, 0.0};
    sparks.Gravity = -0.1;
    sparks.Radius = 3.2;
    root.Add(Emitter("Sparks", {0, 1.5, 0}, sparks));
    AddLoopAnimator(set, root, "Effects/SkillIronWall",
                    ClipBuilder("Orbit", 4.0, true)
                        .Rotation("Plates", SpinKeys(4.0))
                        .Scale("Dome", PulseKeys(2.0, {1, 1, 1}, 0.97, 1.03)));
    set.AddEntity(20002, root,
                  "see-through steel-blue dome with eight iron plates circling the boss and blue sparks");
}

// Two rings of leaves share one node and one clip. The inner ring is shifted by 30 degrees, half
// of the 60 degrees between neighbours, so its blades fill the gaps of the outer ring, and it
// leans the other way.
void AddSkillRegrowth(AssetSet& set)
{
    const GlowRecipe r{"SkillRegrowth", 20003, {0.35, 1.0, 0.35}, {0.8, 1.0, 0.3}, 1.0};
    SceneNode root(r.Name);
    Particles motes = Rising(r, 45.0, 2.5, {0.2, 0.45}, {1.0, 2.5});
    motes.Lifetime = {1.2, 2.0};
    motes.Angle = 15.0;
    motes.EndSizeScale = 0.5;
    root.Add(Emitter("Motes", {0, 0.1, 0}, motes, {Spray, 0, 0}));
    std::vector<Part> leaves;
    Shapes::Append(
        leaves,
        Shapes::Ring(6, 2.2, Shapes::Ball({0, 0.6, 0}, {0.35, 1.2, 0.12}, {0.4, 1.0, 0.45}, {0, 0, 25})));
    Shapes::Append(
        leaves,
        Shapes::Ring(6, 1.6, Shapes::Ball({0, 0.4, 0}, {0.3, 0.9, 0.1}, {0.7, 1.0, 0.3}, {0, 0, -20}), 30.0));
    root.Add(Piece("Leaves", {}, leaves, Looks::Glow("RegrowthLeaf", {1, 1, 1}, 0.8)));
    // A tube 0.04 high centred at 0.04 has its underside at 0.02, which keeps the disc from
    // flickering against the floor.
    root.Add(Piece("Disc", {0, 0.04, 0}, {Shapes::Tube({}, 3.0, 0.04, {1, 1, 1})},
                   Looks::Additive("RegrowthDisc", Rgba{0.3, 1.0, 0.4, 0.45})));
    AddLoopAnimator(set, root, "Effects/SkillRegrowth",
                    ClipBuilder("Grow", 2.0, true)
                        .Rotation("Leaves", SpinKeys(2.0, -0.25))
                        .Scale("Leaves", PulseKeys(2.0, {1, 1, 1}, 0.85, 1.15))
                        .Scale("Disc", PulseKeys(1.0, {1, 1, 1}, 0.9, 1.1)));
    set.AddEntity(r.Row, root, "green motes rising from a glowing green disc ringed by swaying leaf blades");
}

void AddSkillFrenzy(AssetSet& set)
{
    SceneNode root("SkillFrenzy");
    Particles streaks;
    streaks.Looping = true;
    streaks.Rate = 60.0;
    streaks.Lifetime = {0.3, 0.5};
    streaks.Speed = {0.1, 0.4};
    streaks.Size = {0.5, 0.9};
    streaks.StartColor = {1.0, 0.6, 0.1};
    streaks.EndTint = {1.0, 0.1, 0.3, 0.0};
    streaks.EndSizeScale = 0.2;
    streaks.Radius = 2.0;
    root.Add(Emitter("Streaks", {0, 2.0, 0}, streaks));
    // One dash serves both rings. Twelve of them at radius 2.6 are about 1.36 m apart, so a dash
    // of 0.7 m leaves nearly as much gap as bar and the turning can be seen. The upper ring is
    // shifted by 15 degrees, half a step, so the dashes do not line up at the start.
    const Part dash = Shapes::Box({}, {0.7, 0.1, 0.1}, {1, 1, 1});
    root.Add(Piece("RingLow", {0, 1.0, 0}, Shapes::Ring(12, 2.6, dash),
                   Looks::Additive("FrenzyRingLow", Rgba{1.0, 0.55, 0.1, 0.9})));
    root.Add(Piece("RingHigh", {0, 3.2, 0}, Shapes::Ring(12, 2.2, dash, 15.0),
                   Looks::Additive("FrenzyRingHigh", Rgba{1.0, 0.2, 0.4, 0.9})));
    AddLoopAnimator(set, root, "Effects/SkillFrenzy",
                    ClipBuilder("Whirl", 0.8, true)
                        .Rotation("RingLow", SpinKeys(0.8))
                        .Rotation("RingHigh", SpinKeys(0.8, -1.0)));
    set.AddEntity(
        20004, root,
        "orange-red speed streaks left behind the boss and two dashed rings whirling opposite ways");
}

// The sizes are fitted to the 2.4 m fighter: a bubble 3 m high around y = 1.2 spans -0.3 to 2.7.
// Its radius is 1.4, which is also where the glints appear, and the panels at 1.5 clear its
// surface. Change one of these and the others need to follow.
void AddAuraShield(AssetSet& set)
{
    SceneNode root("AuraShield");
    root.Add(Piece("Bubble", {0, 1.2, 0}, {Shapes::Ball({}, {2.8, 3.0, 2.8}, {1, 1, 1})},
                   Looks::Clear("ShieldBubble", Rgba{0.35, 0.65, 1.0, 0.28}, true)));
    root.Add(Piece("Panels", {0, 1.2, 0}, Shapes::Ring(6, 1.5, Shapes::Box({}, {0.7, 0.8, 0.05}, {1, 1, 1})),
                   Looks::Additive("ShieldPanel", Rgba{0.4, 0.75, 1.0, 0.7})));
    Particles glints;
    glints.Looping = true;
    glints.Rate = 25.0;
    glints.Lifetime = {0.3, 0.6};
    glints.Speed = 0.2;
    glints.Size = {0.1, 0.2};
    glints.StartColor = {0.7, 0.9, 1.0};
    glints.Radius = 1.4;
    root.Add(Emitter("Glints", {0, 1.2, 0}, glints));
    AddLoopAnimator(set, root, "Effects/AuraShield",
                    ClipBuilder("Guard", 1.5, true)
                        .Rotation("Panels", SpinKeys(1.5))
                        .Scale("Bubble", PulseKeys(1.5, {1, 1, 1}, 0.96, 1.04)));
    set.AddEntity(20011, root, "see-through blue bubble round the fighter with six blue panels circling it");
}

void AddAuraPierce(AssetSet& set)
{
    SceneNode root("AuraPierce");
    // A spike points up by itself; the 90 degree turn about x lays it along +z, the outward
    // direction that Ring then carries round the circle. Without it the six spikes would stand
    // upright.
    root.Add(Piece("Spikes", {0, 1.2, 0},
                   Shapes::Ring(6, 1.0, Shapes::Spike({}, 0.12, 0.9, {1, 1, 1}, {90, 0, 0})),
                   Looks::Glow("PierceSpike", {0.8, 0.5, 1.0}, 1.2)));
    Particles sparks;
    sparks.Looping = true;
    sparks.Rate = 40.0;
    sparks.Lifetime = {0.15, 0.25};
    // Speed times life gives the reach: 5 x 0.15 = 0.75 m at least and 7 x 0.25 = 1.75 m at most.
    // Starting up to 0.4 m from the centre, the sparks get past the ring of spikes.
    sparks.Speed = {5.0, 7.0};
    sparks.Size = {0.06, 0.12};
    sparks.StartColor = {0.95, 0.85, 1.0};
    sparks.EndTint = {0.6, 0.3, 1.0, 0.0};
    sparks.Radius = 0.4;
    root.Add(Emitter("Sparks", {0, 1.2, 0}, sparks));
    AddLoopAnimator(set, root, "Effects/AuraPierce",
                    ClipBuilder("Drill", 0.6, true).Rotation("Spikes", SpinKeys(0.6)));
    set.AddEntity(20012, root,
                  "six violet spikes spinning fast round the fighter's waist, shooting white-violet sparks");
}

// The boss's rage effect in small, with less than half the radius. The ring turns against the
// direction used there.
void AddAuraPower(AssetSet& set)
{
    const GlowRecipe r{"AuraPower", 20013, {1.0, 0.8, 0.2}, {1.0, 0.45, 0.05}, 0.5};
    SceneNode root(r.Name);
    root.Add(Emitter("Flames", {0, 0.1, 0}, Rising(r, 45.0, 0.8, {0.4, 0.8}, {1.5, 3.0}), {Spray, 0, 0}));
    root.Add(Piece("Ring", {0, 0.04, 0}, GroundRing(10, 1.2, {0.55, 0.05, 0.18}, {1, 1, 1}),
                   Looks::Additive("PowerRing", Rgba{1.0, 0.8, 0.25, 0.9})));
    AddLoopAnimator(set, root, "Effects/AuraPower",
                    ClipBuilder("Burn", 1.0, true)
                        .Rotation("Ring", SpinKeys(1.0, -1.0))
                        .Scale("Ring", PulseKeys(1.0, {1, 1, 1}, 0.9, 1.1)));
    set.AddEntity(r.Row, root, "golden flames rising round the fighter from a spinning golden ground ring");
}

void AddAuraFrost(AssetSet& set)
{
    SceneNode root("AuraFrost");
    // Spikes are centred on their position, so a crystal 0.7 high stands on the ground when placed
    // at 0.35, and the smaller one of 0.5 at 0.25. Change a height and its y has to become half of
    // it. The 30 degree shift sets the small crystals between the large ones.
    std::vector<Part> crystals = Shapes::Ring(6, 1.1, Shapes::Spike({0, 0.35, 0}, 0.14, 0.7, {1, 1, 1}));
    Shapes::Append(crystals,
                   Shapes::Ring(6, 1.25, Shapes::Spike({0, 0.25, 0}, 0.1, 0.5, {0.8, 0.95, 1.0}), 30.0));
    root.Add(Piece("Crystals", {}, crystals, Looks::Glow("FrostCrystal", {0.65, 0.92, 1.0}, 1.0)));
    Particles snow;
    snow.Looping = true;
    snow.Rate = 30.0;
    snow.Lifetime = {1.0, 1.5};
    snow.Speed = {0.1, 0.3};
    snow.Size = {0.08, 0.16};
    snow.StartColor = {0.9, 0.97, 1.0};
    snow.EndTint = {0.6, 0.85, 1.0, 0.0};
    snow.Gravity = 0.15;
    snow.Radius = 1.3;
    // The snow starts at 2.6, just above the fighter's 2.4 m, and falls through the whole figure.
    root.Add(Emitter("Snow", {0, 2.6, 0}, snow));
    Particles mist;
    mist.Looping = true;
    mist.Rate = 8.0;
    mist.Lifetime = {1.0, 1.6};
    mist.Speed = 0.3;
    mist.Size = {0.8, 1.2};
    mist.StartColor = {0.75, 0.9, 1.0, 0.35};
    mist.EndSizeScale = 1.8;
    mist.Radius = 0.9;
    mist.Additive = false;
    root.Add(Emitter("Mist", {0, 0.3, 0}, mist));
    AddLoopAnimator(set, root, "Effects/AuraFrost",
                    ClipBuilder("Chill", 3.0, true)
                        .Rotation("Crystals", SpinKeys(3.0, 0.5))
                        .Scale("Crystals", PulseKeys(1.5, {1, 1, 1}, 0.92, 1.05)));
    set.AddEntity(20014, root,
                  "ring of pale ice crystals at the fighter's feet, falling snow and a low cold mist");
}

// A pickup: a glowing emblem over a beam of light, a trigger volume, and a "Map" child with its
// minimap icon. The logic spins and bobs the root; the emblem also turns and breathes by itself.
struct PickupRecipe
{
    // Besides naming the root, this prefixes the four material names and ends the clip folder, so
    // two pickups with the same name would collide there.
    std::string Name;
    int Row = 0;
    Rgba Color;
    // Modelled around the origin; AddPickup lifts it to 1.1 m.
    std::vector<Part> Emblem;
    // Modelled at ground level and lying flat, because it is seen from straight above.
    std::vector<Part> Icon;
    std::string Look;
};

// Builds the parts that the four pickups share; only emblem, icon, colour and text come from the
// recipe. The loop clip writes to the children "Emblem" and "Halo" and leaves the root alone, so
// it does not fight the logic that spins and bobs the root.
void AddPickup(AssetSet& set, const PickupRecipe& r)
{
    SceneNode root(r.Name);
    root.With(Component("SphereCollider",
                        Json{{"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"radius", Num(1.1)}}));
    root.Add(Piece("Emblem", {0, 1.1, 0}, r.Emblem, Looks::Glow(r.Name + "Emblem", r.Color, 1.3)));
    root.Add(Piece("Halo", {0, 1.1, 0}, {Shapes::Ball({}, {1.5, 1.5, 1.5}, {1, 1, 1})},
                   Looks::Additive(r.Name + "Halo", r.Color.WithAlpha(0.35))));
    // A tube 3 m high centred at 1.5 stands exactly on the ground.
    root.Add(Piece("Beam", {0, 1.5, 0}, {Shapes::Tube({}, 0.35, 3.0, {1, 1, 1})},
                   Looks::Additive(r.Name + "Beam", r.Color.WithAlpha(0.25))));
    Particles motes;
    motes.Looping = true;
    motes.Rate = 12.0;
    motes.Lifetime = {0.8, 1.3};
    motes.Speed = {0.6, 1.2};
    motes.Size = {0.08, 0.16};
    motes.StartColor = r.Color;
    motes.Shape = "cone";
    motes.Angle = 10.0;
    motes.Radius = 0.6;
    // Local space keeps the motes with the pickup while its root moves.
    motes.WorldSpace = false;
    root.Add(Emitter("Motes", {0, 0.1, 0}, motes, {Spray, 0, 0}));
    SceneNode light("Light", {0, 1.2, 0});
    light.With(Component(
        "Light",
        Json{{"lightType", "point"}, {"color", Col(r.Color)}, {"intensity", Num(1.5)}, {"range", 5}}));
    root.Add(light);
    SceneNode map = Piece("Map", {}, r.Icon, Looks::Glow(r.Name + "MapIcon", r.Color, 1.0));
    // The minimap camera draws the "Map" layer, so this is what makes the icon show up there.
    map.Layer = "Map";
    root.Add(map);
    AddLoopAnimator(set, root, "Effects/" + r.Name,
                    ClipBuilder("Shine", 2.0, true)
                        .Rotation("Emblem", SpinKeys(2.0, -1.0))
                        .Scale("Halo", PulseKeys(1.0, {1, 1, 1}, 0.85, 1.15)));
    set.AddEntity(r.Row, root, r.Look);
}

// The emblems are built from overlapping solids to leave no seams. In the shield the foot spans
// -0.325 to -0.675 and the disc ends at -0.45, so they share 0.125 m. In the spear the shaft
// reaches 0.05 into the head.
void AddPickups(AssetSet& set)
{
    const Rgba white{1, 1, 1};
    // Icons lie flat, 2.6 m across, so they read on the minimap.
    const auto flatDisc = [&](double size) { return Shapes::Tube({0, 0.1, 0}, size * 0.5, 0.1, white); };
    // A square turned by 45 degrees measures its diagonal across, 1.414 times its side. With a
    // side of 0.7 x size the tips end up almost `size` apart: 2.6 gives a side of 1.82 and a span
    // of 2.57.
    const auto flatDiamond = [&](double size) {
        return Shapes::Box({0, 0.1, 0}, {size * 0.7, 0.1, size * 0.7}, white, {0, 45, 0});
    };

    std::vector<Part> shield = {Shapes::Tube({}, 0.45, 0.12, white, {90, 0, 0}),
                                Shapes::Tube({0, 0, 0.05}, 0.3, 0.12, {0.6, 0.8, 1.0}, {90, 0, 0}),
                                Shapes::Spike({0, -0.5, 0}, 0.32, 0.35, white, {180, 0, 0})};
    AddPickup(set, {"PickupShield",
                    30001,
                    {0.3, 0.6, 1.0},
                    shield,
                    {flatDisc(2.6), flatDiamond(1.2)},
                    "blue shield badge with a pointed foot, turning in a blue beam; blue disc icon"});

    std::vector<Part> pierce = {Shapes::Spike({0, 0.3, 0}, 0.22, 0.6, white),
                                Shapes::Tube({0, -0.25, 0}, 0.07, 0.6, white),
                                Shapes::Box({0, -0.5, 0}, {0.4, 0.08, 0.08}, {0.9, 0.7, 1.0})};
    AddPickup(set, {"PickupPierce",
                    30002,
                    {0.75, 0.4, 1.0},
                    pierce,
                    {flatDiamond(2.6)},
                    "violet spearhead on a short shaft, turning in a violet beam; violet diamond icon"});

    std::vector<Part> power = {Shapes::Box({}, {0.55, 0.55, 0.55}, white, {45, 0, 45}),
                               Shapes::Box({}, {0.55, 0.55, 0.55}, {1.0, 0.9, 0.6}, {0, 45, 0}),
                               Shapes::Ball({}, {0.5, 0.5, 0.5}, white)};
    AddPickup(set, {"PickupPower",
                    30003,
                    {1.0, 0.75, 0.15},
                    power,
                    {flatDiamond(2.2), flatDisc(1.4)},
                    "golden star crystal of two crossed cubes, turning in a golden beam; gold star icon"});

    std::vector<Part> frost;
    // Three bars through one centre make six arms, so the angles stop at 120; 180 would lie on top
    // of 0. The emblem stands upright and turns its bars about z, while the icon below lies flat
    // and turns them about y.
    for (double angle : {0.0, 60.0, 120.0})
    {
        frost.push_back(Shapes::Box({}, {0.1, 0.95, 0.1}, white, {0, 0, angle}));
    }
    frost.push_back(Shapes::Ball({}, {0.28, 0.28, 0.28}, {0.8, 0.95, 1.0}));
    std::vector<Part> flake;
    for (double angle : {0.0, 60.0, 120.0})
    {
        flake.push_back(Shapes::Box({0, 0.1, 0}, {0.4, 0.1, 2.6}, white, {0, angle, 0}));
    }
    AddPickup(set, {"PickupFrost",
                    30004,
                    {0.55, 0.9, 1.0},
                    frost,
                    flake,
                    "ice-blue six-armed snowflake, turning in a pale beam; snowflake icon"});
}

// The tag sits on "Centre" and not on the camera, because markers measure from that object and
// need it at ground height.
void AddMiniMapCamera(AssetSet& set)
{
    // The minimap kit moves its own object above the target, so the camera rides on that object,
    // and the object the markers measure from hangs below it at the target's height.
    constexpr double height = 80.0;
    constexpr double view = 32.0; // markers are pinned at 25-30 m, just inside the edge
    SceneNode root("MiniMapCamera");
    SceneNode map("MiniMap", {0, height, 0}, {90, 0, 0});
    map.With(Component("Minimap", Json{{"viewSize", Num(view)}, {"height", Num(height)}, {"follow", true}}));
    // `orthographicSize` is half the picture's height, so 32 shows 64 m. The far plane lies 40 m
    // beyond the camera's height, which still catches ground that drops below the target.
    map.With(
        Component("Camera", Json{{"orthographic", true},
                                 {"orthographicSize", Num(view)},
                                 {"near", 1},
                                 {"far", Num(height + 40.0)},
                                 {"clear", "color"},
                                 {"clearColor", Col({0.06, 0.09, 0.14})},
                                 {"cullingMask", Json::array({"Map", "Building"})}, // roofs under the markers
                                 {"depth", -1},
                                 {"targetTexture", "MiniMap"}}));
    // The parent is tilted to look straight down, so its local +z is world down. Moving `height`
    // along it cancels the 80 m above the target: 80 - 80 = 0. The two must stay the same value.
    SceneNode centre("Centre", {0, 0, height});
    centre.Tag = "MiniMapCamera";
    map.Add(centre);
    root.Add(map);
    set.AddEntity(
        4, root,
        "orthographic camera 80 m above the fighter looking straight down at the Map layer, 64 m across");
}
} // namespace

// The calls share nothing but `set`, and each builds its own root. What they must keep apart is
// the rows: 4, 24, 25, 27, 20001 to 20004, 20011 to 20014 and 30001 to 30004 are taken here, and
// the fighter uses 1.
void AddEffects(AssetSet& set)
{
    AddHitSpark(set);
    AddBullet(set);
    AddExplosion(set);
    AddSkillRage(set);
    AddSkillIronWall(set);
    AddSkillRegrowth(set);
    AddSkillFrenzy(set);
    AddAuraShield(set);
    AddAuraPierce(set);
    AddAuraPower(set);
    AddAuraFrost(set);
    AddPickups(set);
    AddMiniMapCamera(set);
}
} // namespace Tools::EntityGen

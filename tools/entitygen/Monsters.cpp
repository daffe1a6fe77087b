// The six ground monsters: squat brawler, tall blade-armed striker, four-legged runner, twin-cannon
// shooter, spitter and horned heavy.
#include "tools/entitygen/MonsterKit.h"

namespace Tools::EntityGen
{
namespace
{
using namespace BipedPath;

// The rest rotation of the joints. Every rotation track in the attack clips below starts and ends
// on it, so an attack leaves from the rest pose and returns to it.
const V3 Zero{};

// A flat round base with a spike in front of it. Turning the spike 90 degrees about X lays it
// along +z, the way the models face, so the icon shows the heading as well as the position.
std::vector<Part> MonsterIcon()
{
    return {Shapes::Tube({0, 0.1, 0}, 1.1, 0.1, {1, 1, 1}),
            Shapes::Spike({0, 0.1, 1.2}, 0.4, 0.6, {1, 1, 1}, {90, 0, 0})};
}

// One Biped feeds both BipedModel and BipedClips, so the mesh joints and the shared animations
// agree on sizes. The method then adds the kind's own Attack1 clip and hands the finished body to
// AddMonster. The other two-legged kinds follow the same steps.
void AddBrawler(AssetSet& set)
{
    const Rgba red{0.8, 0.12, 0.1}, dark{0.42, 0.05, 0.06}, belly{0.95, 0.4, 0.3}, claw{0.95, 0.85, 0.7};
    Biped b;
    b.HipY = 0.55;
    b.HipX = 0.28;
    // Equal to HipY, so the legs end at the model's origin. The leg parts below must fit it too:
    // the foot box is centred 0.5 under the hip and is 0.12 high, so it ends at 0.56. Change the
    // three together or the feet float or sink.
    b.LegLength = 0.55;
    b.ShoulderX = 0.62;
    b.ShoulderY = 0.62;
    b.NeckY = 0.78;
    b.LieY = 0.38;
    b.Stride = 28;
    b.WalkSpeed = 3.0;
    b.Heft = 0.3;
    BipedLook look;
    // The material is white and the colours sit on the parts, so one material serves the whole
    // body. Pieces that need another material, such as glowing eyes, go into the Extras lists as
    // nodes of their own.
    look.Material = Looks::Lit("BrawlerHide", {1, 1, 1}, 0.05, 0.35);
    look.Hips = {Shapes::Box({0, 0.05, 0}, {0.75, 0.3, 0.5}, dark)};
    look.Torso = {Shapes::Ball({0, 0.45, 0.02}, {1.25, 0.85, 0.85}, red),
                  Shapes::Ball({0, 0.22, 0.1}, {0.9, 0.55, 0.7}, belly),
                  Shapes::Ball({-0.5, 0.68, 0}, {0.55, 0.45, 0.55}, red),
                  Shapes::Ball({0.5, 0.68, 0}, {0.55, 0.45, 0.55}, red)};
    // Three spikes down the spine at heights 0.75, 0.57 and 0.39 above the hips. The -60 degree
    // pitch leans their tips backwards, away from the chest.
    for (int i = 0; i < 3; ++i)
    {
        look.Torso.push_back(Shapes::Spike({0, 0.75 - 0.18 * i, -0.36}, 0.09, 0.3, claw, {-60, 0, 0}));
    }
    look.Head = {Shapes::Ball({0, 0.1, 0.12}, {0.42, 0.36, 0.42}, red),
                 Shapes::Box({0, 0.2, 0.28}, {0.46, 0.08, 0.15}, dark),
                 Shapes::Box({0, -0.02, 0.24}, {0.36, 0.12, 0.25}, dark),
                 Shapes::Spike({-0.12, -0.02, 0.36}, 0.03, 0.1, claw),
                 Shapes::Spike({0.12, -0.02, 0.36}, 0.03, 0.1, claw)};
    look.HeadExtras.push_back(GlowPiece("Eyes", {},
                                        {Shapes::Ball({-0.1, 0.14, 0.31}, {0.08, 0.06, 0.05}, {1, 1, 1}),
                                         Shapes::Ball({0.1, 0.14, 0.31}, {0.08, 0.06, 0.05}, {1, 1, 1})},
                                        "BrawlerEyes", {1.0, 0.85, 0.2}));
    // Parts are placed relative to the shoulder joint and hang down from it. They are symmetric in
    // x, so both arms can share the list. The shoulder is at 0.55 + 0.62 = 1.17 and the fist ends
    // 1.06 below it, which leaves 0.11 m above the ground.
    const std::vector<Part> arm = {Shapes::Pill({0, -0.22, 0}, 0.16, 0.5, red),
                                   Shapes::Pill({0, -0.55, 0.02}, 0.2, 0.45, red),
                                   Shapes::Ball({0, -0.86, 0.04}, {0.42, 0.4, 0.42}, dark)};
    look.ArmL = arm;
    look.ArmR = arm;
    const std::vector<Part> leg = {Shapes::Pill({0, -0.17, 0}, 0.18, 0.36, red),
                                   Shapes::Tube({0, -0.4, 0}, 0.16, 0.25, dark),
                                   Shapes::Box({0, -0.5, 0.08}, {0.3, 0.12, 0.42}, dark)};
    look.LegL = leg;
    look.LegR = leg;

    MonsterBody body;
    body.Name = "MonsterBrawler";
    body.Row = 10001;
    // The same number as MoveSpeed and WalkSpeed. The walk cycle is made for WalkSpeed while the
    // agent travels at MoveSpeed, so letting them drift apart makes the feet slide.
    body.PlaybackSpeed = 3.0;
    body.MoveSpeed = 3.0;
    body.Height = 1.6;
    body.Radius = 0.6;
    body.Mass = 120;
    body.Model = BipedModel(b, look);
    body.Clips = BipedClips(b);
    // BipedClips supplies the shared states but no Attack1, so each kind builds its own. Key times
    // are seconds as played; AddMonster does the stretching for PlaybackSpeed, so don't scale them
    // here.
    ClipBuilder attack("Attack1", 1.0, false);
    const V3 stand{0, b.HipY, 0};
    // Position keys are joint positions, not offsets, so each one starts from the rest point.
    // Subtracting a negative z moves forward: at 0.5 s the hips are at y 0.45 and z 0.05, lower
    // and slightly ahead for the smash.
    attack.Position(Hips, {{0, stand},
                           {0.4, stand},
                           {0.5, stand - V3{0, 0.1, -0.05}},
                           {0.75, stand - V3{0, 0.06, 0}},
                           {1.0, stand}});
    // Positive X pitch leans forward. The torso rears back 15 degrees until 0.4 s, then drops to
    // 28 forward in a tenth of a second. The head track turns 20 degrees the other way at that
    // moment, so the face ends up only about 8 degrees down.
    attack.Rotation(Torso,
                    {{0, Zero}, {0.4, {-15, 0, 0}}, {0.5, {28, 0, 0}}, {0.75, {20, 0, 0}}, {1.0, Zero}});
    attack.Rotation(Head, {{0, Zero}, {0.4, {-10, 0, 0}}, {0.5, {-20, 0, 0}}, {1.0, Zero}});
    // Negative X pitch swings a hanging arm forward and up, so -170 is almost overhead and -60 is
    // in front of the body. The right arm uses the same keys with the Z sign flipped, which keeps
    // the two fists mirrored.
    attack.Rotation(ArmL,
                    {{0, Zero}, {0.4, {-170, 0, 12}}, {0.5, {-60, 0, 8}}, {0.75, {-55, 0, 0}}, {1.0, Zero}});
    attack.Rotation(
        ArmR, {{0, Zero}, {0.4, {-170, 0, -12}}, {0.5, {-60, 0, -8}}, {0.75, {-55, 0, 0}}, {1.0, Zero}});
    // Fires on the 0.5 s keys, where hips, torso and arms all reach the bottom of the smash. If
    // those keys move, move the event with them, or the hit lands before or after the visible
    // blow.
    attack.Event(0.5, "Check4Hit");
    body.Clips.push_back(attack);
    body.MapIcon = MonsterIcon();
    body.Look =
        "1.6 m squat red ape: barrel chest, back spikes, sunk head with yellow eyes, fists that drag near "
        "the ground; smashes down with both fists";
    AddMonster(set, std::move(body));
}

// Differs from the other bipeds in having unlike arms: the left ends in a claw, the right is cut
// short at a cuff and carries the blade as a child node. Heft is left at its default of 0, the
// nimble end of the range.
void AddStriker(AssetSet& set)
{
    const Rgba purple{0.5, 0.15, 0.78}, deep{0.25, 0.06, 0.42}, bone{0.92, 0.88, 0.95};
    Biped b;
    b.HipY = 1.45;
    b.HipX = 0.2;
    b.LegLength = 1.45;
    b.ShoulderX = 0.42;
    b.ShoulderY = 0.95;
    b.NeckY = 1.15;
    b.LieY = 0.2;
    b.Stride = 30;
    b.WalkSpeed = 3.5;
    BipedLook look;
    look.Material = Looks::Lit("StrikerCarapace", {1, 1, 1}, 0.2, 0.55);
    look.Hips = {Shapes::Box({0, 0, 0}, {0.45, 0.25, 0.3}, deep)};
    look.Torso = {Shapes::Pill({0, 0.5, 0}, 0.16, 0.9, deep),
                  Shapes::Ball({0, 0.85, 0.02}, {0.75, 0.5, 0.4}, purple),
                  Shapes::Spike({-0.3, 1.08, -0.05}, 0.07, 0.35, bone, {0, 0, 25}),
                  Shapes::Spike({0.3, 1.08, -0.05}, 0.07, 0.35, bone, {0, 0, -25})};
    look.Head = {Shapes::Ball({0, 0.2, 0.05}, {0.3, 0.5, 0.42}, purple),
                 Shapes::Spike({0, 0.42, -0.18}, 0.1, 0.55, deep, {-50, 0, 0}),
                 Shapes::Spike({0, 0.0, 0.24}, 0.08, 0.2, bone, {100, 0, 0})};
    look.HeadExtras.push_back(
        GlowPiece("Eyes", {},
                  {Shapes::Box({-0.08, 0.25, 0.24}, {0.1, 0.04, 0.04}, {1, 1, 1}, {0, 0, -15}),
                   Shapes::Box({0.08, 0.25, 0.24}, {0.1, 0.04, 0.04}, {1, 1, 1}, {0, 0, 15})},
                  "StrikerEyes", {0.5, 1.0, 0.5}));
    // Hanging parts that taper to a point are turned 180 degrees about X, because an unrotated
    // spike points up. The blade tip below does the same.
    look.ArmL = {Shapes::Pill({0, -0.35, 0}, 0.08, 0.7, purple), Shapes::Pill({0, -0.9, 0}, 0.07, 0.6, deep),
                 Shapes::Spike({0, -1.25, 0.03}, 0.06, 0.18, bone, {180, 0, 0})};
    look.ArmR = {Shapes::Pill({0, -0.3, 0}, 0.1, 0.6, purple),
                 Shapes::Box({0, -0.62, 0}, {0.2, 0.16, 0.24}, deep)};
    // A child of the right arm, so the arm's track swings it without a track of its own. The
    // shoulder is 2.4 m up, the blade starts 0.65 below it and its tip is 1.57 further down,
    // leaving about 0.18 m to the floor at rest. A longer blade would soon cut into the ground.
    look.ArmRExtras.push_back(Piece("Blade", {0, -0.65, 0.05},
                                    {Shapes::Box({0, -0.65, 0}, {0.05, 1.3, 0.22}, {1, 1, 1}),
                                     Shapes::Spike({0, -1.42, 0}, 0.11, 0.3, {1, 1, 1}, {180, 0, 0}),
                                     Shapes::Box({0, -0.65, 0.12}, {0.06, 1.2, 0.03}, {1.0, 0.6, 1.0})},
                                    Looks::Glow("StrikerBlade", {0.95, 0.55, 1.0}, 1.1)));
    // The foot box is centred at -1.41 and is 0.08 high, so its sole lies at -1.45, exactly
    // LegLength below the hip.
    const std::vector<Part> leg = {Shapes::Pill({0, -0.37, 0}, 0.12, 0.75, purple),
                                   Shapes::Pill({0, -1.05, 0}, 0.09, 0.75, deep),
                                   Shapes::Box({0, -1.41, 0.1}, {0.18, 0.08, 0.4}, deep)};
    look.LegL = leg;
    look.LegR = leg;

    MonsterBody body;
    body.Name = "MonsterStriker";
    body.Row = 10002;
    body.PlaybackSpeed = 3.5;
    body.MoveSpeed = 3.5;
    body.Height = 3.0;
    body.Radius = 0.45;
    body.Mass = 100;
    body.Model = BipedModel(b, look);
    body.Clips = BipedClips(b);
    ClipBuilder attack("Attack1", 1.1, false);
    // The slash is mostly a twist: between 0.45 and 0.6 s the torso yaws from -35 to 30 degrees
    // while the right arm rolls from 40 to -25. Both cover 65 degrees in the same 0.15 s, so
    // retime the two tracks together.
    attack.Rotation(Torso,
                    {{0, Zero}, {0.45, {-5, -35, 0}}, {0.6, {15, 30, 0}}, {0.8, {10, 20, 0}}, {1.1, Zero}});
    attack.Rotation(
        ArmR, {{0, Zero}, {0.45, {-130, 0, 40}}, {0.6, {-75, 0, -25}}, {0.8, {-40, 0, -30}}, {1.1, Zero}});
    attack.Rotation(ArmL, {{0, Zero}, {0.45, {-30, 0, -35}}, {0.6, {20, 0, -10}}, {1.1, Zero}});
    // Turns against the torso to keep the face near the target. The yaws roughly add up to -35 +
    // 25 = -10 at the wind-up and 30 - 15 = 15 at the end of the slash.
    attack.Rotation(Head, {{0, Zero}, {0.45, {0, 25, 0}}, {0.6, {10, -15, 0}}, {1.1, Zero}});
    attack.Rotation(LegL, {{0, Zero}, {0.45, {-10, 0, 0}}, {0.6, {-30, 0, 0}}, {1.1, Zero}});
    attack.Rotation(LegR, {{0, Zero}, {0.6, {15, 0, 0}}, {1.1, Zero}});
    // Slightly before the 0.6 s keys, so the hit is tested while the blade is still sweeping
    // across, not after it has stopped.
    attack.Event(0.58, "Check4Hit");
    body.Clips.push_back(attack);
    body.MapIcon = MonsterIcon();
    body.Look =
        "3 m thin purple stalker on long legs, swept-back crest, green slit eyes, right arm a 1.5 m glowing "
        "violet blade; slashes across with it";
    AddMonster(set, std::move(body));
}

// Builds its node tree by hand instead of through BipedModel. The clips find joints by path, so
// the node names and nesting must match QuadrupedPath: "LegFL" added under "Body" becomes
// "Body/LegFL". Renaming or moving a node detaches its tracks.
void AddRunner(AssetSet& set)
{
    const Rgba green{0.2, 0.78, 0.15}, dark{0.06, 0.35, 0.08}, pale{0.75, 0.95, 0.5}, tooth{0.95, 0.95, 0.85};
    const Json skin = Looks::Lit("RunnerHide", {1, 1, 1}, 0.05, 0.45);
    // Used for the model node, the Quadruped and the attack's position keys. Sharing one value
    // keeps the body from jumping in height when a clip starts.
    const double bodyY = 0.9;
    SceneNode model("Model");
    SceneNode bodyNode = Piece("Body", {0, bodyY, 0},
                               {Shapes::Ball({0, 0, 0}, {0.8, 0.65, 1.8}, green),
                                Shapes::Ball({0, -0.12, 0.1}, {0.6, 0.4, 1.3}, pale),
                                Shapes::Spike({0, 0.32, 0.45}, 0.08, 0.3, dark, {-30, 0, 0}),
                                Shapes::Spike({0, 0.34, 0.05}, 0.08, 0.3, dark, {-30, 0, 0}),
                                Shapes::Spike({0, 0.3, -0.35}, 0.08, 0.3, dark, {-30, 0, 0})},
                               skin);
    SceneNode head = Piece("Head", {0, 0.32, 0.95},
                           {Shapes::Ball({0, 0, 0.2}, {0.45, 0.4, 0.6}, green),
                            Shapes::Box({0, -0.05, 0.52}, {0.3, 0.18, 0.45}, green),
                            Shapes::Box({0, -0.18, 0.45}, {0.26, 0.08, 0.4}, dark),
                            Shapes::Spike({-0.15, 0.28, 0.05}, 0.07, 0.34, dark, {-20, 0, -15}),
                            Shapes::Spike({0.15, 0.28, 0.05}, 0.07, 0.34, dark, {-20, 0, 15}),
                            Shapes::Spike({-0.1, -0.15, 0.68}, 0.025, 0.1, tooth, {180, 0, 0}),
                            Shapes::Spike({0.1, -0.15, 0.68}, 0.025, 0.1, tooth, {180, 0, 0})},
                           skin);
    head.Add(GlowPiece("Eyes", {},
                       {Shapes::Ball({-0.14, 0.08, 0.45}, {0.08, 0.06, 0.06}, {1, 1, 1}),
                        Shapes::Ball({0.14, 0.08, 0.45}, {0.08, 0.06, 0.06}, {1, 1, 1})},
                       "RunnerEyes", {1.0, 0.15, 0.1}));
    // The eyes have to be on the head before this move, because the local is empty of use
    // afterwards. The same order holds for the tail and legs, which join the body before it moves
    // into the model.
    bodyNode.Add(std::move(head));
    bodyNode.Add(Piece("Tail", {0, 0.1, -0.88},
                       {Shapes::Spike({0, 0.05, -0.42}, 0.12, 0.9, green, {-100, 0, 0})}, skin));
    // The legs attach at 0.9 - 0.15 = 0.75 above the ground and the paw reaches 0.73 below that,
    // so it stops about 0.02 m over the floor. One list serves all four legs since it is symmetric
    // in x.
    const std::vector<Part> leg = {Shapes::Pill({0, -0.2, 0}, 0.12, 0.45, green),
                                   Shapes::Tube({0, -0.5, 0}, 0.07, 0.4, dark),
                                   Shapes::Ball({0, -0.68, 0.05}, {0.18, 0.1, 0.24}, dark)};
    bodyNode.Add(Piece("LegFL", {-0.3, -0.15, 0.6}, leg, skin));
    bodyNode.Add(Piece("LegFR", {0.3, -0.15, 0.6}, leg, skin));
    bodyNode.Add(Piece("LegBL", {-0.3, -0.15, -0.6}, leg, skin));
    bodyNode.Add(Piece("LegBR", {0.3, -0.15, -0.6}, leg, skin));
    model.Add(std::move(bodyNode));

    Quadruped q;
    q.BodyY = bodyY;
    // The body is 0.8 wide, so lying on its side it needs 0.4 m from centre to floor; 0.45 keeps
    // it just clear.
    q.SideY = 0.45;
    // At 5.5 m/s one cycle covers 1.65 m. A change of speed needs a new period or stride to match.
    q.Period = 0.3; // a trot at its 5.5 m/s
    q.Stride = 38;
    q.Bob = 0.06;
    std::vector<ClipBuilder> clips = QuadrupedClips(q);
    {
        using namespace QuadrupedPath;
        const V3 up{0, bodyY, 0};
        ClipBuilder c("Attack1", 0.8, false);
        // The body sinks and draws back 0.15 m, then shoots to 0.7 m ahead: 0.85 m of travel in
        // 0.13 s. Only the Body joint moves, and it is back at rest at 0.8 s, so the clip itself
        // leaves no lasting displacement.
        c.Position(Body, {{0, up},
                          {0.25, up + V3{0, -0.15, -0.15}},
                          {0.38, up + V3{0, 0.05, 0.7}},
                          {0.55, up + V3{0, 0, 0.5}},
                          {0.8, up}});
        c.Rotation(Body, {{0, Zero}, {0.25, {-12, 0, 0}}, {0.38, {10, 0, 0}}, {0.8, Zero}});
        // Qualified because BipedPath is also open in this file and has its own Head; the bare
        // name would be ambiguous and not compile. Body and the leg names exist only in
        // QuadrupedPath.
        c.Rotation(QuadrupedPath::Head,
                   {{0, Zero}, {0.25, {-25, 0, 0}}, {0.38, {20, 0, 0}}, {0.55, {10, 0, 0}}, {0.8, Zero}});
        // In the crouch the front legs swing back and the hind legs forward, gathering under the
        // belly. At 0.38 s the signs swap and the body is at full stretch, front paws reaching and
        // hind legs pushing. That is also the moment of the hit event.
        c.Rotation(LegFL, {{0, Zero}, {0.25, {30, 0, 0}}, {0.38, {-60, 0, 0}}, {0.8, Zero}});
        c.Rotation(LegFR, {{0, Zero}, {0.25, {30, 0, 0}}, {0.38, {-55, 0, 0}}, {0.8, Zero}});
        c.Rotation(LegBL, {{0, Zero}, {0.25, {-30, 0, 0}}, {0.38, {40, 0, 0}}, {0.8, Zero}});
        c.Rotation(LegBR, {{0, Zero}, {0.25, {-30, 0, 0}}, {0.38, {40, 0, 0}}, {0.8, Zero}});
        c.Event(0.38, "Check4Hit");
        clips.push_back(c);
    }

    MonsterBody body;
    body.Name = "MonsterRunner";
    body.Row = 10003;
    body.PlaybackSpeed = 5.5;
    body.MoveSpeed = 5.5;
    body.Height = 1.5;
    body.Radius = 0.65;
    body.Mass = 70;
    body.Model = std::move(model);
    body.Clips = std::move(clips);
    body.MapIcon = MonsterIcon();
    body.Look =
        "low, long green four-legged hound, 1.6 m at the ears and 2.4 m nose to tail, spined back, red eyes; "
        "trots and lunges to bite";
    AddMonster(set, std::move(body));
}

// A biped whose weapon is a separate node on the torso. The attack animates that node directly, on
// top of the shared joints, and the shot event is timed to the last moment before the recoil.
void AddShooter(AssetSet& set)
{
    const Rgba armour{0.12, 0.58, 0.3}, dark{0.06, 0.22, 0.14}, metal{0.32, 0.34, 0.38},
        purple{0.45, 0.12, 0.62};
    Biped b;
    b.HipY = 0.95;
    b.HipX = 0.3;
    b.LegLength = 0.95;
    b.ShoulderX = 0.6;
    b.ShoulderY = 0.75;
    b.NeckY = 0.95;
    b.LieY = 0.4;
    b.Stride = 24;
    b.WalkSpeed = 2.5;
    b.Heft = 0.5;
    BipedLook look;
    look.Material = Looks::Lit("ShooterArmour", {1, 1, 1}, 0.45, 0.5);
    look.Hips = {Shapes::Box({0, 0, 0}, {0.7, 0.35, 0.5}, dark)};
    look.Torso = {Shapes::Box({0, 0.5, 0}, {1.0, 0.85, 0.7}, armour),
                  Shapes::Box({0, 0.1, 0.02}, {0.8, 0.3, 0.55}, dark),
                  Shapes::Tube({0, 0.55, -0.45}, 0.3, 0.6, purple, {0, 0, 90}),
                  Shapes::Box({-0.58, 0.85, 0}, {0.4, 0.25, 0.6}, armour)};
    look.Head = {Shapes::Box({0, 0.12, 0.05}, {0.4, 0.35, 0.4}, armour),
                 Shapes::Box({0, 0.3, 0}, {0.46, 0.06, 0.46}, dark)};
    look.HeadExtras.push_back(GlowPiece("Visor", {},
                                        {Shapes::Box({0, 0.14, 0.26}, {0.32, 0.08, 0.05}, {1, 1, 1})},
                                        "ShooterVisor", {1.0, 0.2, 0.15}));
    const std::vector<Part> arm = {Shapes::Pill({0, -0.35, 0}, 0.16, 0.8, dark),
                                   Shapes::Box({0, -0.75, 0.02}, {0.3, 0.3, 0.35}, armour)};
    look.ArmL = arm;
    look.ArmR = arm;
    const std::vector<Part> leg = {Shapes::Pill({0, -0.27, 0}, 0.17, 0.55, dark),
                                   Shapes::Box({0, -0.66, 0.02}, {0.28, 0.45, 0.3}, armour),
                                   Shapes::Box({0, -0.89, 0.1}, {0.34, 0.12, 0.5}, dark)};
    look.LegL = leg;
    look.LegR = leg;
    // Twin barrels over the right shoulder; their muzzles are where bullets leave.
    const V3 cannonAt{0.32, 0.9, 0.1};
    SceneNode cannon = Piece("Cannon", cannonAt,
                             {Shapes::Box({0, 0, -0.1}, {0.4, 0.32, 0.45}, metal),
                              Shapes::Tube({-0.11, 0, 0.45}, 0.09, 1.0, metal, {90, 0, 0}),
                              Shapes::Tube({0.11, 0, 0.45}, 0.09, 1.0, metal, {90, 0, 0}),
                              Shapes::Tube({-0.11, 0, 0.92}, 0.12, 0.12, purple, {90, 0, 0}),
                              Shapes::Tube({0.11, 0, 0.92}, 0.12, 0.12, purple, {90, 0, 0})},
                             Looks::Lit("ShooterCannon", {1, 1, 1}, 0.85, 0.6));
    // The x values repeat those of the barrels. The collars end at z 0.92 + 0.06 = 0.98 and each
    // muzzle disc spans 0.98 to 1.00, so it sits right on the opening. Lengthening the barrels
    // means moving the muzzles too.
    for (const auto& [name, x] : {std::pair{"MuzzleL", -0.11}, std::pair{"MuzzleR", 0.11}})
    {
        SceneNode muzzle =
            GlowPiece(name, {x, 0, 0.99}, {Shapes::Tube({}, 0.06, 0.02, {1, 1, 1}, {90, 0, 0})},
                      "ShooterMuzzle", {1.0, 0.35, 0.8}, 1.5);
        // Marks the node as a WeaponPoint. It must be attached before the muzzle is moved into the
        // cannon on the next line.
        muzzle.With(Component("WeaponPoint"));
        cannon.Add(std::move(muzzle));
    }
    look.TorsoExtras.push_back(std::move(cannon));

    MonsterBody body;
    body.Name = "MonsterShooter";
    body.Row = 10004;
    body.PlaybackSpeed = 2.5;
    body.MoveSpeed = 2.5;
    body.Height = 2.2;
    body.Radius = 0.6;
    body.Mass = 140;
    body.Model = BipedModel(b, look);
    body.Clips = BipedClips(b);
    ClipBuilder attack("Attack1", 1.2, false);
    const V3 stand{0, b.HipY, 0};
    // The torso and cannon are level when the shot leaves, then kick back.
    attack.Position(
        Hips, {{0, stand}, {0.35, stand - V3{0, 0.06, 0}}, {0.6, stand - V3{0, 0.04, 0.08}}, {1.2, stand}});
    // The repeated zero keys hold the torso still until 0.5 s. Without them it would drift towards
    // -7 degrees from the start of the clip and the shot would leave at an upward tilt. The cannon
    // tracks hold their rest pose until 0.5 s for the same reason.
    attack.Rotation(Torso, {{0, Zero}, {0.35, Zero}, {0.5, Zero}, {0.6, {-7, 0, 0}}, {1.2, Zero}});
    // The path is the node name "Cannon" below the torso joint, so it must follow any rename. The
    // cannon jumps 0.18 m back in 0.06 s and takes until 1.0 s to slide home, which makes the kick
    // read as sharp.
    attack.Position("Hips/Torso/Cannon",
                    {{0, cannonAt}, {0.5, cannonAt}, {0.56, cannonAt + V3{0, 0, -0.18}}, {1.0, cannonAt}});
    attack.Rotation("Hips/Torso/Cannon", {{0, Zero}, {0.5, Zero}, {0.58, {-10, 0, 0}}, {1.0, Zero}});
    attack.Rotation(ArmR, {{0, Zero}, {0.35, {-40, 0, -10}}, {0.9, {-40, 0, -10}}, {1.2, Zero}});
    attack.Rotation(ArmL, {{0, Zero}, {0.35, {-20, 0, -15}}, {1.2, Zero}});
    // One leg goes forward and the other back, and both hold from 0.35 to 1.0 s, so the stance is
    // braced before the shot and through the whole recoil.
    attack.Rotation(LegL, {{0, Zero}, {0.35, {-15, 0, 0}}, {1.0, {-15, 0, 0}}, {1.2, Zero}});
    attack.Rotation(LegR, {{0, Zero}, {0.35, {10, 0, 0}}, {1.0, {10, 0, 0}}, {1.2, Zero}});
    attack.Event(0.5, "Shoot");
    body.Clips.push_back(attack);
    body.MapIcon = MonsterIcon();
    body.Look =
        "2.2 m green armoured gunner with a purple ammo drum on its back and twin cannons over its right "
        "shoulder ending in glowing muzzles (two WeaponPoints); braces and fires, the cannon kicks back";
    AddMonster(set, std::move(body));
}

// Another ranged biped, but the shot leaves from the mouth, so the aim depends on torso and head
// together. The sac is a node of its own to have its own glow material and to be scaled by the
// attack.
void AddSpitter(AssetSet& set)
{
    const Rgba purple{0.6, 0.18, 0.72}, dark{0.3, 0.06, 0.4}, belly{0.8, 0.55, 0.85};
    const Rgba acid{0.55, 1.0, 0.2};
    Biped b;
    b.HipY = 0.7;
    b.HipX = 0.3;
    b.LegLength = 0.7;
    b.ShoulderX = 0.55;
    b.ShoulderY = 0.55;
    b.NeckY = 0.85;
    b.LieY = 0.5;
    b.Stride = 26;
    b.WalkSpeed = 3.0;
    b.Heft = 0.4;
    BipedLook look;
    look.Material = Looks::Lit("SpitterSkin", {1, 1, 1}, 0.0, 0.7);
    look.Hips = {Shapes::Ball({0, 0, 0}, {0.8, 0.4, 0.6}, dark)};
    look.Torso = {Shapes::Ball({0, 0.45, 0}, {1.2, 1.1, 1.0}, purple),
                  Shapes::Ball({0, 0.35, 0.2}, {0.9, 0.8, 0.7}, belly)};
    // The parts are grouped around the node's own origin, and the offset to the back is on the
    // node. Scaling the node therefore swells the sac in place instead of pushing it away from the
    // body.
    look.TorsoExtras.push_back(GlowPiece("Sac", {0, 0.75, -0.45},
                                         {Shapes::Ball({}, {0.8, 0.7, 0.6}, {1, 1, 1}),
                                          Shapes::Ball({0.25, 0.2, -0.15}, {0.25, 0.25, 0.25}, {1, 1, 1}),
                                          Shapes::Ball({-0.2, -0.15, -0.2}, {0.2, 0.2, 0.2}, {1, 1, 1})},
                                         "SpitterSac", acid, 0.9));
    look.Head = {Shapes::Ball({0, 0.12, 0.15}, {0.75, 0.45, 0.65}, purple),
                 Shapes::Ball({0, -0.02, 0.2}, {0.65, 0.2, 0.55}, belly)};
    look.HeadExtras.push_back(GlowPiece("Eyes", {},
                                        {Shapes::Ball({-0.2, 0.35, 0.2}, {0.18, 0.18, 0.18}, {1, 1, 1}),
                                         Shapes::Ball({0.2, 0.35, 0.2}, {0.18, 0.18, 0.18}, {1, 1, 1})},
                                        "SpitterEyes", {1.0, 0.9, 0.2}));
    // The WeaponPoint for the spit. At rest it is 0.7 + 0.85 + 0.04 = 1.59 m above the ground and
    // 0.46 m in front of the neck joint.
    SceneNode mouth = GlowPiece("Mouth", {0, 0.04, 0.46}, {Shapes::Box({}, {0.5, 0.1, 0.1}, {1, 1, 1})},
                                "SpitterMouth", acid, 1.4);
    mouth.With(Component("WeaponPoint"));
    look.HeadExtras.push_back(std::move(mouth));
    const std::vector<Part> arm = {Shapes::Pill({0, -0.25, 0.05}, 0.12, 0.55, purple),
                                   Shapes::Spike({-0.06, -0.55, 0.1}, 0.04, 0.14, dark, {160, 0, 0}),
                                   Shapes::Spike({0.06, -0.55, 0.1}, 0.04, 0.14, dark, {160, 0, 0})};
    look.ArmL = arm;
    look.ArmR = arm;
    const std::vector<Part> leg = {Shapes::Ball({0, -0.2, 0}, {0.35, 0.5, 0.4}, purple),
                                   Shapes::Pill({0, -0.5, 0.05}, 0.1, 0.4, dark),
                                   Shapes::Box({0, -0.67, 0.12}, {0.35, 0.06, 0.45}, dark)};
    look.LegL = leg;
    look.LegR = leg;

    MonsterBody body;
    body.Name = "MonsterSpitter";
    body.Row = 10005;
    body.PlaybackSpeed = 3.0;
    body.MoveSpeed = 3.0;
    body.Height = 2.0;
    body.Radius = 0.65;
    body.Mass = 110;
    body.Model = BipedModel(b, look);
    body.Clips = BipedClips(b);
    ClipBuilder attack("Attack1", 1.0, false);
    const char* sac = "Hips/Torso/Sac";
    // Level with the target when it spits, so the glob flies straight.
    attack.Rotation(Torso, {{0, Zero}, {0.35, {-18, 0, 0}}, {0.55, Zero}, {0.65, {12, 0, 0}}, {1.0, Zero}});
    // The head rides on the torso, so their pitches add up: 43 degrees back at 0.35 s, 27 forward
    // at 0.65. Both tracks need their zero key at 0.55 s, the time of the Shoot event, for the
    // mouth to be level then.
    attack.Rotation(Head, {{0, Zero}, {0.35, {-25, 0, 0}}, {0.55, Zero}, {0.65, {15, 0, 0}}, {1.0, Zero}});
    // Scale keys rest at 1, not 0. The sac peaks at 1.35 times its size at 0.45 s, is already
    // shrinking when the shot leaves at 0.55, and dips to 0.9 before it settles.
    attack.Scale(sac,
                 {{0, {1, 1, 1}}, {0.45, {1.35, 1.35, 1.35}}, {0.62, {0.9, 0.9, 0.9}}, {1.0, {1, 1, 1}}});
    attack.Rotation(ArmL, {{0, Zero}, {0.35, {-30, 0, -30}}, {0.65, {-10, 0, -10}}, {1.0, Zero}});
    attack.Rotation(ArmR, {{0, Zero}, {0.35, {-30, 0, 30}}, {0.65, {-10, 0, 10}}, {1.0, Zero}});
    attack.Event(0.55, "Shoot");
    body.Clips.push_back(attack);
    body.MapIcon = MonsterIcon();
    body.Look = "2 m bloated purple toad-thing on frog legs, bulging yellow eyes, a glowing acid-green sac "
                "on its back "
                "and a green-lit mouth (WeaponPoint); rears back, swells the sac and spits";
    AddMonster(set, std::move(body));
}

// The slowest-reacting biped here, with a Heft of 0.8, and the longest attack at 1.3 s. The strike
// comes from the hips travelling forward with the head lowered; the arms only trail behind.
void AddHorned(AssetSet& set)
{
    const Rgba crimson{0.62, 0.05, 0.12}, plate{0.22, 0.18, 0.24}, horn{0.95, 0.9, 0.78};
    Biped b;
    b.HipY = 0.9;
    b.HipX = 0.35;
    b.LegLength = 0.9;
    b.ShoulderX = 0.78;
    b.ShoulderY = 0.8;
    b.NeckY = 0.95;
    b.LieY = 0.5;
    b.Stride = 22;
    b.WalkSpeed = 2.5;
    b.Heft = 0.8;
    BipedLook look;
    look.Material = Looks::Lit("HornedHide", {1, 1, 1}, 0.3, 0.45);
    look.Hips = {Shapes::Box({0, 0, 0}, {0.9, 0.4, 0.6}, plate)};
    look.Torso = {Shapes::Ball({0, 0.55, 0.05}, {1.5, 1.1, 1.0}, crimson),
                  Shapes::Box({0, 1.0, -0.08}, {1.3, 0.15, 0.9}, plate, {-10, 0, 0}),
                  Shapes::Ball({-0.72, 0.92, 0}, {0.7, 0.4, 0.7}, plate),
                  Shapes::Ball({0.72, 0.92, 0}, {0.7, 0.4, 0.7}, plate),
                  Shapes::Box({0, 0.45, 0.48}, {0.9, 0.5, 0.12}, plate, {8, 0, 0})};
    for (int i = 0; i < 4; ++i)
    {
        look.Torso.push_back(Shapes::Spike({0, 1.05 - 0.2 * i, -0.45}, 0.1, 0.35, horn, {-70, 0, 0}));
    }
    look.Head = {Shapes::Ball({0, 0.05, 0.25}, {0.55, 0.5, 0.6}, crimson),
                 Shapes::Box({0, -0.05, 0.55}, {0.35, 0.25, 0.35}, crimson),
                 Shapes::Spike({0, 0.15, 0.72}, 0.07, 0.25, horn, {60, 0, 0})};
    // Builds both horns from one set of numbers. Multiplying x and the Z roll by side mirrors
    // position and lean together; flipping only one of them would point a horn inwards.
    for (double side : {-1.0, 1.0})
    {
        // Out from the temples, then up.
        look.Head.push_back(Shapes::Tube({0.42 * side, 0.32, 0.25}, 0.12, 0.35, horn, {0, 0, -70 * side}));
        // Covers the bend. The tube's outer end, half of 0.35 along its 70 degree lean, comes out
        // at about 0.585 and 0.38, and the base of the upright spike falls on the same point.
        // Moving any one of the three parts opens a gap.
        look.Head.push_back(Shapes::Ball({0.585 * side, 0.38, 0.25}, {0.24, 0.24, 0.24}, horn));
        look.Head.push_back(Shapes::Spike({0.67 * side, 0.615, 0.25}, 0.12, 0.5, horn, {0, 0, -20 * side}));
    }
    look.HeadExtras.push_back(GlowPiece("Eyes", {},
                                        {Shapes::Ball({-0.16, 0.12, 0.5}, {0.09, 0.06, 0.05}, {1, 1, 1}),
                                         Shapes::Ball({0.16, 0.12, 0.5}, {0.09, 0.06, 0.05}, {1, 1, 1})},
                                        "HornedEyes", {1.0, 0.5, 0.1}));
    const std::vector<Part> arm = {Shapes::Pill({0, -0.35, 0}, 0.22, 0.75, crimson),
                                   Shapes::Box({0, -0.8, 0}, {0.42, 0.5, 0.45}, plate),
                                   Shapes::Spike({0, -0.8, 0.28}, 0.08, 0.2, horn, {90, 0, 0})};
    look.ArmL = arm;
    look.ArmR = arm;
    const std::vector<Part> leg = {Shapes::Pill({0, -0.27, 0}, 0.24, 0.55, crimson),
                                   Shapes::Box({0, -0.65, 0.02}, {0.42, 0.5, 0.42}, plate),
                                   Shapes::Box({0, -0.83, 0.08}, {0.4, 0.15, 0.45}, plate)};
    look.LegL = leg;
    look.LegR = leg;

    MonsterBody body;
    body.Name = "MonsterHorned";
    body.Row = 10006;
    body.PlaybackSpeed = 2.5;
    body.MoveSpeed = 2.5;
    body.Height = 2.5;
    body.Radius = 0.75;
    body.Mass = 220;
    body.Model = BipedModel(b, look);
    body.Clips = BipedClips(b);
    ClipBuilder attack("Attack1", 1.3, false);
    const V3 stand{0, b.HipY, 0};
    // Draws back 0.12 m to gather, then drives 0.6 m ahead of rest, so the hips cover 0.72 m in
    // 0.23 s before easing home.
    attack.Position(Hips, {{0, stand},
                           {0.45, stand + V3{0, -0.05, -0.12}},
                           {0.68, stand + V3{0, 0, 0.6}},
                           {0.9, stand + V3{0, 0, 0.45}},
                           {1.3, stand}});
    // With the head track's 25 degrees added, the head is pitched about 70 degrees forward at 0.68
    // s. That brings the horns, which point up at rest, round to point mostly ahead at the moment
    // of impact.
    attack.Rotation(Torso,
                    {{0, Zero}, {0.45, {35, 0, 0}}, {0.68, {45, 0, 0}}, {0.9, {30, 0, 0}}, {1.3, Zero}});
    attack.Rotation(Head, {{0, Zero}, {0.45, {20, 0, 0}}, {0.68, {25, 0, 0}}, {1.3, Zero}});
    // Positive pitch sweeps the arms backwards, and the opposite Z signs spread them away from the
    // body on each side, clear of the wide torso.
    attack.Rotation(ArmL, {{0, Zero}, {0.45, {30, 0, -25}}, {0.68, {45, 0, -30}}, {1.3, Zero}});
    attack.Rotation(ArmR, {{0, Zero}, {0.45, {30, 0, 25}}, {0.68, {45, 0, 30}}, {1.3, Zero}});
    attack.Rotation(LegL, {{0, Zero}, {0.45, {20, 0, 0}}, {0.68, {-35, 0, 0}}, {1.3, Zero}});
    attack.Rotation(LegR, {{0, Zero}, {0.45, {-10, 0, 0}}, {0.68, {25, 0, 0}}, {1.3, Zero}});
    // Fires 0.02 s before the hips reach their furthest point. This kind raises "AttackPlayer",
    // while the other melee kinds raise "Check4Hit", so the names are not interchangeable when
    // copying a clip.
    attack.Event(0.66, "AttackPlayer");
    body.Clips.push_back(attack);
    body.MapIcon = MonsterIcon();
    body.Look = "2.5 m hunched crimson brute in dark armour plates, bone spikes down its back, two great "
                "curved horns "
                "and a nose horn, orange eyes; lowers its head and charges";
    AddMonster(set, std::move(body));
}
} // namespace

// Adds the six kinds in the order of their rows, 10001 to 10006, each call writing into the same
// set, and then the note that describes the controllers.
void AddMonsters(AssetSet& set)
{
    AddBrawler(set);
    AddStriker(set);
    AddRunner(set);
    AddShooter(set);
    AddSpitter(set);
    AddHorned(set);
    // This text restates by hand the controller that AddMonster writes: layers, states, the 0.5
    // walk threshold and the transition order. Nothing here derives it from the controller, so a
    // change there has to be repeated in these lines.
    set.AddNote(
        "Monster and boss controllers",
        "Layer 0 \"Base\": Idle and Walk, Walk while \"MoveSpeed\" > 0.5. Layer 1 \"Action\" (weight 1) "
        "starts "
        "in \"Empty\" (animates nothing) and holds Attack1, Attacked1, Attacked2, KnockDown_Up, "
        "KnockDown_Down, "
        "KnockDown_End, Die, StandUp, KnockDown_End_Die (bosses also Skill1, taken before an Attack1 that "
        "came "
        "with it). Die and KnockDown_Up are any-state transitions, Die first, so a killing heavy blow is "
        "thrown "
        "from its death pose and lands in KnockDown_End_Die; KnockDie from KnockDown_End or Die lies still "
        "for "
        "good. Clips and blend times are stored slower by MoveSpeed / 10 of the row (the code plays the "
        "animator that much faster); the tables below give times as played.");
}
} // namespace Tools::EntityGen

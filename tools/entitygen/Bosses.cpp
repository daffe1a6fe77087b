// The four bosses, two to three times a monster: titan, many-headed hydra, warlord and colossus.
#include "tools/entitygen/MonsterKit.h"

#include <string>

namespace Tools::EntityGen
{
namespace
{
using namespace BipedPath;

// Rest rotation for joints whose node has no turn of its own; their tracks start and end on it so
// that a clip leaves and rejoins the same pose. The hydra's necks and heads are built already
// turned, so they need their own rest values instead.
const V3 Zero{};

// A bigger red disc with a crown of points: a boss on the minimap.
std::vector<Part> BossIcon()
{
    // All the parts are plain white; the red of the icon is not set here.
    std::vector<Part> icon = {Shapes::Tube({0, 0.1, 0}, 1.7, 0.1, {1, 1, 1})};
    Shapes::Append(icon, Shapes::Ring(6, 1.9, Shapes::Spike({0, 0.1, 0}, 0.35, 0.8, {1, 1, 1}, {90, 0, 0})));
    return icon;
}

// One set of measurements, `b`, goes to both BipedModel and BipedClips, so the skeleton and its
// stock clips agree. The boss's own Attack1 and Skill1 are then appended to the stock clips, and
// the finished body is handed to AddMonster.
void AddTitan(AssetSet& set)
{
    const Rgba skin{0.85, 0.25, 0.08}, dark{0.45, 0.1, 0.05}, molten{1.0, 0.55, 0.1}, gold{1.0, 0.78, 0.25};
    // HipY and LegLength are equal in all three bipeds. The part offsets further down are literal
    // numbers that do not follow these fields: the foot box, centred at -2.22 and 0.35 high, ends
    // near -2.4, which is LegLength. Change a length and the parts must be moved by hand.
    Biped b;
    b.HipY = 2.4;
    b.HipX = 0.55;
    b.LegLength = 2.4;
    b.ShoulderX = 1.4;
    b.ShoulderY = 2.0;
    b.NeckY = 2.45;
    b.LieY = 0.9;
    b.Stride = 22;
    b.WalkSpeed = 2.2;
    b.Heft = 1.0;
    BipedLook look;
    look.Material = Looks::Lit("TitanHide", {1, 1, 1}, 0.1, 0.35);
    look.Hips = {Shapes::Box({0, 0, 0}, {1.6, 0.7, 1.0}, dark)};
    look.Torso = {Shapes::Ball({0, 1.3, 0}, {2.8, 2.2, 1.8}, skin),
                  Shapes::Box({0, 0.5, 0.25}, {1.6, 0.9, 1.1}, skin),
                  Shapes::Ball({-1.3, 2.05, 0}, {1.2, 1.0, 1.2}, skin),
                  Shapes::Ball({1.3, 2.05, 0}, {1.2, 1.0, 1.2}, skin),
                  Shapes::Box({0, 1.4, -0.8}, {1.6, 1.4, 0.4}, dark)};
    std::vector<Part> cracks;
    for (int i = 0; i < 4; ++i)
    {
        // Four bars fan out across the chest: x runs -0.6, -0.2, 0.2, 0.6, the height alternates
        // between -0.05 and 0.07, and the tilt runs 18, 6, -6, -18 degrees, so the outer cracks
        // lean the most and the two sides mirror each other.
        const double x = -0.6 + 0.4 * i;
        cracks.push_back(Shapes::Box({x, -0.05 + 0.12 * (i % 2), 0.03}, {0.08, 0.9, 0.06}, {1, 1, 1},
                                     {0, 0, 18.0 - 12.0 * i}));
    }
    cracks.push_back(Shapes::Ball({0, 0.1, -0.03}, {0.5, 0.5, 0.2}, {1, 1, 0.8}));
    // Scaled by the skill about its own centre on the chest.
    look.TorsoExtras.push_back(GlowPiece("Core", {0, 1.35, 0.85}, cracks, "TitanMolten", molten, 1.3));
    look.Head = {Shapes::Ball({0, 0.35, 0.1}, {0.9, 0.85, 0.9}, skin),
                 Shapes::Box({0, 0.05, 0.4}, {0.7, 0.3, 0.4}, dark),
                 Shapes::Box({0, 0.6, 0.45}, {0.85, 0.15, 0.2}, dark)};
    look.HeadExtras.push_back(GlowPiece("Eyes", {},
                                        {Shapes::Box({-0.2, 0.45, 0.55}, {0.18, 0.08, 0.05}, {1, 1, 1}),
                                         Shapes::Box({0.2, 0.45, 0.55}, {0.18, 0.08, 0.05}, {1, 1, 1})},
                                        "TitanEyes", molten, 1.5));
    std::vector<Part> crown = {Shapes::Tube({0, 0.78, 0.05}, 0.42, 0.12, gold)};
    Shapes::Append(crown, Shapes::Ring(7, 0.4, Shapes::Spike({0, 1.0, 0.05}, 0.09, 0.4, gold, {15, 0, 0})));
    look.HeadExtras.push_back(Piece("Crown", {}, crown, Looks::Lit("TitanGold", {1, 1, 1}, 0.9, 0.75)));
    // One list serves both arms. That works because its parts all sit at x = 0 and look the same
    // from either side; a part moved off x = 0 would no longer suit both.
    const std::vector<Part> arm = {Shapes::Pill({0, -0.55, 0}, 0.38, 1.2, skin),
                                   Shapes::Pill({0, -1.4, 0}, 0.45, 1.1, skin),
                                   Shapes::Ball({0, -2.05, 0.05}, {1.0, 0.95, 1.0}, dark)};
    look.ArmL = arm;
    look.ArmR = arm;
    const std::vector<Part> leg = {Shapes::Pill({0, -0.6, 0}, 0.5, 1.2, skin),
                                   Shapes::Tube({0, -1.6, 0}, 0.42, 1.0, dark),
                                   Shapes::Box({0, -2.22, 0.2}, {0.9, 0.35, 1.3}, dark)};
    look.LegL = leg;
    look.LegR = leg;

    MonsterBody body;
    body.Name = "BossTitan";
    body.Row = 10007;
    body.Boss = true;
    // The same figure as MoveSpeed and as the WalkSpeed given to the biped above; the other two
    // bipeds repeat it in the same three places. Change them together.
    body.PlaybackSpeed = 2.2;
    body.MoveSpeed = 2.2;
    body.Height = 6.0;
    body.Radius = 1.4;
    body.Mass = 900;
    body.Model = BipedModel(b, look);
    body.Clips = BipedClips(b);
    // Position keys hold the whole position of the hips, not an offset, so each one is built from
    // the standing height. Leaving HipY out would drop the body to the ground.
    const V3 stand{0, b.HipY, 0};
    ClipBuilder attack("Attack1", 1.6, false);
    // The hips wait at full height during the wind-up, then sink with the blow. Subtracting {0,
    // 0.35, -0.2} from the stand gives y = 2.05 and z = 0.2, so the body drops and shifts forward,
    // towards the side the eyes are on.
    attack.Position(Hips, {{0, stand},
                           {0.6, stand},
                           {0.95, stand - V3{0, 0.35, -0.2}},
                           {1.25, stand - V3{0, 0.2, 0}},
                           {1.6, stand}});
    attack.Rotation(Torso,
                    {{0, Zero}, {0.6, {-18, 0, 0}}, {0.95, {30, 0, 0}}, {1.25, {22, 0, 0}}, {1.6, Zero}});
    // The head hangs below the torso and inherits its turn. At 0.95 the torso is pitched 30
    // degrees forward and the head -20 against it, which leaves the face only 10 degrees down.
    attack.Rotation(Head, {{0, Zero}, {0.6, {-15, 0, 0}}, {0.95, {-20, 0, 0}}, {1.6, Zero}});
    attack.Rotation(ArmL,
                    {{0, Zero}, {0.6, {-170, 0, 12}}, {0.95, {-55, 0, 8}}, {1.25, {-50, 0, 0}}, {1.6, Zero}});
    // Same x angles as the left arm with the z angles negated, which mirrors the pose across the
    // body. Edit both tracks together.
    attack.Rotation(
        ArmR, {{0, Zero}, {0.6, {-170, 0, -12}}, {0.95, {-55, 0, -8}}, {1.25, {-50, 0, 0}}, {1.6, Zero}});
    // Shares its time with the lowest keys of the hips and the forward peak of the torso, so the
    // hit check falls where the fists land. If the slam is retimed, move the event with it.
    attack.Event(0.95, "Check4Hit");
    // This stores a copy: tracks or events added to `attack` after this line would not reach the
    // body.
    body.Clips.push_back(attack);
    // Unlike Attack1, the skill clips of all four bosses carry no event; they only pose the body.
    // Equal keys at 0.5 and 1.5 hold the roar between them.
    ClipBuilder skill("Skill1", 2.0, false);
    skill.Rotation(Torso, {{0, Zero}, {0.5, {-20, 0, 0}}, {1.5, {-20, 0, 0}}, {2.0, Zero}});
    skill.Rotation(Head, {{0, Zero}, {0.5, {-30, 0, 0}}, {1.5, {-30, 0, 0}}, {2.0, Zero}});
    // The extra key at 1.0 moves the arms by 10 degrees in x and 5 in z and back again, so that
    // the held pose does not look frozen.
    skill.Rotation(
        ArmL, {{0, Zero}, {0.5, {-30, 0, -120}}, {1.0, {-40, 0, -125}}, {1.5, {-30, 0, -120}}, {2.0, Zero}});
    skill.Rotation(
        ArmR, {{0, Zero}, {0.5, {-30, 0, 120}}, {1.0, {-40, 0, 125}}, {1.5, {-30, 0, 120}}, {2.0, Zero}});
    // The track finds its node by this text, so it must spell the place and name of the glow piece
    // added to the torso above. Renaming one without the other parts the track from its target.
    skill.Scale("Hips/Torso/Core", {{0, {1, 1, 1}},
                                    {0.5, {1.3, 1.3, 1.3}},
                                    {0.9, {1.1, 1.1, 1.1}},
                                    {1.3, {1.35, 1.35, 1.35}},
                                    {2.0, {1, 1, 1}}});
    body.Clips.push_back(skill);
    body.MapIcon = BossIcon();
    body.Look = "6 m red-orange giant with molten cracks glowing on its chest, a gold spiked crown and "
                "boulder fists; "
                "slams both fists down; its skill is a roar with arms thrown wide and the chest flaring";
    AddMonster(set, std::move(body));
}

// Built by hand, since no biped skeleton fits. The node names chosen here (Body, Neck1 to Neck5,
// Head) become the paths of the tracks further down, and the rest rotations noted while the necks
// are built become the first and last keys of many of those tracks.
void AddHydra(AssetSet& set)
{
    const Rgba scales{0.15, 0.62, 0.22}, dark{0.05, 0.3, 0.1}, belly{0.5, 0.18, 0.6}, fang{0.95, 0.95, 0.85};
    const Json skin = Looks::Lit("HydraScales", {1, 1, 1}, 0.15, 0.6);
    // Used for the model here and for the stock clips through q.BodyY below, so that both place
    // the body at the same height.
    const double bodyY = 1.7;
    SceneNode model("Model");
    SceneNode bodyNode = Piece("Body", {0, bodyY, 0},
                               {Shapes::Ball({0, 0, 0}, {3.0, 2.2, 4.0}, scales),
                                Shapes::Ball({0, -0.45, 0.3}, {2.4, 1.4, 3.2}, belly),
                                Shapes::Spike({0, 1.0, 0.6}, 0.25, 0.7, dark, {-30, 0, 0}),
                                Shapes::Spike({0, 1.05, -0.2}, 0.25, 0.7, dark, {-30, 0, 0}),
                                Shapes::Spike({0, 0.95, -1.0}, 0.25, 0.7, dark, {-30, 0, 0})},
                               skin);
    bodyNode.Add(
        Piece("Tail", {0, -0.1, -1.9}, {Shapes::Spike({0, 0, -1.2}, 0.55, 2.6, scales, {-100, 0, 0})}, skin));
    // The same list makes all four legs. The sole comes out at 1.7 - 0.65 - 0.95 - 0.125 = -0.025,
    // just below the ground, so a change to bodyY, the leg position or the foot box must be
    // balanced in the others.
    const std::vector<Part> leg = {Shapes::Pill({0, -0.35, 0}, 0.45, 1.0, scales),
                                   Shapes::Box({0, -0.95, 0.15}, {0.8, 0.25, 1.0}, dark)};
    bodyNode.Add(Piece("LegFL", {-1.2, -0.65, 1.2}, leg, skin));
    bodyNode.Add(Piece("LegFR", {1.2, -0.65, 1.2}, leg, skin));
    bodyNode.Add(Piece("LegBL", {-1.2, -0.65, -1.2}, leg, skin));
    bodyNode.Add(Piece("LegBR", {1.2, -0.65, -1.2}, leg, skin));
    // Five necks fanned across the front, each leaning forward with its head held level.
    const double yaws[5] = {-48, -24, 0, 24, 48};
    const double lengths[5] = {2.3, 2.6, 2.9, 2.6, 2.3};
    // A rotation key gives the whole rotation, not a change to it. Each neck has its own yaw, so
    // the clips must start from these stored values; starting from Zero would snap all five necks
    // upright and together.
    std::vector<V3> neckRest;
    for (int i = 0; i < 5; ++i)
    {
        const double yaw = yaws[i];
        // The roots lie on a shallow arc that bulges forward: the middle neck starts at x = 0, z =
        // 1.65, and the one at 48 degrees at about x = 0.74, z = 1.57. The yaw that turns a neck
        // also places its root.
        const V3 at{1.0 * Shapes::Sin(yaw), 0.6, 1.4 + 0.25 * Shapes::Cos(yaw)};
        const V3 rest{25, yaw, 0};
        neckRest.push_back(rest);
        // The pill is 0.3 longer than the neck and centred at half its length, so it reaches 0.15
        // past both joints and closes the gaps when they bend. A neck of 2.9 runs from -0.15 to
        // 3.05, with the head pivoting at 2.9.
        SceneNode neck = Piece("Neck" + std::to_string(i + 1), at,
                               {Shapes::Pill({0, lengths[i] * 0.5, 0}, 0.3, lengths[i] + 0.3, scales),
                                Shapes::Spike({0, lengths[i] * 0.5, -0.25}, 0.12, 0.4, dark, {-70, 0, 0})},
                               skin, rest);
        SceneNode head = Piece("Head", {0, lengths[i], 0},
                               {Shapes::Ball({0, 0.1, 0.25}, {0.7, 0.55, 0.9}, scales),
                                Shapes::Box({0, 0.0, 0.7}, {0.45, 0.25, 0.6}, scales),
                                Shapes::Box({0, -0.18, 0.62}, {0.4, 0.1, 0.55}, dark),
                                Shapes::Spike({-0.2, 0.4, 0.05}, 0.08, 0.45, fang, {-45, 0, -10}),
                                Shapes::Spike({0.2, 0.4, 0.05}, 0.08, 0.45, fang, {-45, 0, 10}),
                                Shapes::Spike({-0.12, -0.12, 0.95}, 0.03, 0.14, fang, {180, 0, 0}),
                                Shapes::Spike({0.12, -0.12, 0.95}, 0.03, 0.14, fang, {180, 0, 0})},
                               skin, {-25, 0, 0});
        head.Add(GlowPiece("Eyes", {},
                           {Shapes::Ball({-0.2, 0.2, 0.55}, {0.1, 0.08, 0.08}, {1, 1, 1}),
                            Shapes::Ball({0.2, 0.2, 0.55}, {0.1, 0.08, 0.08}, {1, 1, 1})},
                           "HydraEyes", {1.0, 0.9, 0.15}, 1.5));
        // The head is complete, eyes included, before it moves into the neck, and the neck before
        // it moves into the body. Add takes its child by value, so later changes to these local
        // nodes would not show in the model.
        neck.Add(std::move(head));
        bodyNode.Add(std::move(neck));
    }
    model.Add(std::move(bodyNode));

    // This model has no single head node, so HasHead is off, and the tracks for the five necks and
    // their heads are added by hand below.
    Quadruped q;
    q.BodyY = bodyY;
    q.SideY = 1.2;
    q.Period = 1.2;
    q.Stride = 22;
    q.Bob = 0.08;
    q.HasHead = false;
    std::vector<ClipBuilder> clips = QuadrupedClips(q);
    // Repeats the i + 1 numbering used when the necks were built: index 0 is Neck1.
    const auto neckPath = [](int i) { return "Body/Neck" + std::to_string(i + 1); };
    const auto headPath = [&](int i) { return neckPath(i) + "/Head"; };
    const V3 headRest{-25, 0, 0};
    // The necks sway out of step with each other in every living state.
    for (const char* name : {"Idle", "Walk"})
    {
        // Refers to the clip inside `clips`, so the neck tracks join the stock movement. Do not
        // keep such a reference past the push_back calls further down, which may move the clips in
        // memory.
        ClipBuilder& c = Named(clips, name);
        const double d = c.Duration();
        for (int i = 0; i < 5; ++i)
        {
            const V3 r = neckRest[static_cast<std::size_t>(i)];
            // Even and odd indexes swing opposite ways. At half time Neck1 goes from {25, -48, 0}
            // to {19, -40, 0}, while Neck2 goes from {25, -24, 0} to {19, -32, 0}. Ending on the
            // rest value lets the loop close without a jump, and taking times from the duration
            // fits both clips.
            const double sway = i % 2 == 0 ? 8.0 : -8.0;
            c.Rotation(neckPath(i), {{0, r}, {d * 0.5, r + V3{-6, sway, 0}}, {d, r}});
        }
    }
    // Down and dead, the necks go limp.
    for (const char* name : {"KnockDown_End", "Die", "KnockDown_End_Die"})
    {
        ClipBuilder& c = Named(clips, name);
        const double d = c.Duration();
        for (int i = 0; i < 5; ++i)
        {
            const V3 r = neckRest[static_cast<std::size_t>(i)];
            // The necks drop to 80 degrees and splay outwards as they fall: the outer pair goes
            // from 48 to 62.4 degrees of yaw, and the middle one stays at 0.
            c.Rotation(neckPath(i), {{0, r}, {d, V3{80, r.Y * 1.3, 0}}});
            c.Rotation(headPath(i), {{0, headRest}, {d, {10, 0, 0}}});
        }
    }
    {
        ClipBuilder& c = Named(clips, "StandUp");
        for (int i = 0; i < 5; ++i)
        {
            const V3 r = neckRest[static_cast<std::size_t>(i)];
            // Starts from the very pose the limp necks end in above, 80 degrees down and 1.3 times
            // the yaw, and is back at rest after 0.8 seconds. The numbers must match in both
            // places, or the necks jump as the body begins to rise.
            c.Rotation(neckPath(i), {{0, V3{80, r.Y * 1.3, 0}}, {0.8, r}});
            c.Rotation(headPath(i), {{0, {10, 0, 0}}, {0.8, headRest}});
        }
    }
    {
        // The heads strike one after another, from the outside in.
        ClipBuilder attack("Attack1", 1.4, false);
        const int order[5] = {0, 4, 1, 3, 2};
        for (int k = 0; k < 5; ++k)
        {
            const int i = order[k];
            const V3 r = neckRest[static_cast<std::size_t>(i)];
            // Each head starts 0.06 seconds after the one before, so the strikes land at 0.55,
            // 0.61, 0.67, 0.73 and 0.79. The last head's third key falls at 0.85 + 0.24 = 1.09; a
            // larger lag must still keep it before the closing key at 1.4.
            const double lag = 0.06 * k;
            // Taking away part of the yaw draws the outer necks inwards, so that the heads
            // converge on a target in front. Neck1 strikes at 25 + 45 = 70 degrees of pitch with
            // its yaw cut from -48 to -19.2, then eases to -28.8. The middle neck has no yaw to
            // lose and strikes straight ahead.
            attack.Rotation(neckPath(i), {{0, r},
                                          {0.3 + lag, r + V3{-25, 0, 0}},
                                          {0.55 + lag, r + V3{45, -r.Y * 0.6, 0}},
                                          {0.85 + lag, r + V3{30, -r.Y * 0.4, 0}},
                                          {1.4, r}});
            attack.Rotation(headPath(i), {{0, headRest},
                                          {0.3 + lag, headRest + V3{-20, 0, 0}},
                                          {0.55 + lag, headRest + V3{-10, 0, 0}},
                                          {1.4, headRest}});
        }
        attack.Rotation("Body", {{0, Zero}, {0.3, {-6, 0, 0}}, {0.7, {6, 0, 0}}, {1.4, Zero}});
        // A single event stands for all five strikes. It falls just before the fourth head lands
        // at 0.73, close to the body's forward peak at 0.7.
        attack.Event(0.72, "Check4Hit");
        clips.push_back(attack);
    }
    {
        ClipBuilder skill("Skill1", 2.0, false);
        for (int i = 0; i < 5; ++i)
        {
            const V3 r = neckRest[static_cast<std::size_t>(i)];
            // These are whole rotations, not offsets from rest: the pitch goes from 25 to -10, and
            // the yaw is widened, so Neck1 turns from -48 to -67.2 and then -72. The small drift
            // between 0.5 and 1.5 keeps the raised necks moving.
            skill.Rotation(neckPath(i),
                           {{0, r}, {0.5, V3{-10, r.Y * 1.4, 0}}, {1.5, V3{-12, r.Y * 1.5, 0}}, {2.0, r}});
            skill.Rotation(headPath(i),
                           {{0, headRest}, {0.5, {-40, 0, 0}}, {1.5, {-45, 0, 0}}, {2.0, headRest}});
        }
        // The necks, legs and tail are all children of Body, so this tilt carries them along and
        // adds to the turns of the necks themselves.
        skill.Rotation("Body", {{0, Zero}, {0.5, {-10, 0, 0}}, {1.5, {-10, 0, 0}}, {2.0, Zero}});
        clips.push_back(skill);
    }

    MonsterBody body;
    body.Name = "BossHydra";
    body.Row = 10008;
    body.Boss = true;
    body.PlaybackSpeed = 2.4;
    body.MoveSpeed = 2.4;
    body.Height = 4.8;
    body.Radius = 1.8;
    body.Mass = 800;
    // The model and the clips are moved out here, so nothing below may use either local again.
    body.Model = std::move(model);
    body.Clips = std::move(clips);
    body.MapIcon = BossIcon();
    body.Look =
        "5 m green hydra on four stumpy legs with a purple belly and a long spiked tail, five necks fanned "
        "forward with horned, fanged heads and yellow eyes; the heads strike one after another; its skill "
        "rears every neck up";
    AddMonster(set, std::move(body));
}

// Follows the same path as the titan. The sword and shield are extras of the arms, not of the
// torso, so they follow the arm tracks and need none of their own.
void AddWarlord(AssetSet& set)
{
    const Rgba armour{0.28, 0.12, 0.4}, black{0.08, 0.06, 0.1}, trim{0.75, 0.6, 0.85}, steel{0.7, 0.72, 0.78};
    const Rgba red{1.0, 0.12, 0.1};
    Biped b;
    b.HipY = 2.2;
    b.HipX = 0.5;
    b.LegLength = 2.2;
    b.ShoulderX = 1.15;
    b.ShoulderY = 1.9;
    b.NeckY = 2.3;
    b.LieY = 0.8;
    b.Stride = 26;
    b.WalkSpeed = 2.2;
    b.Heft = 0.8;
    BipedLook look;
    look.Material = Looks::Lit("WarlordArmour", {1, 1, 1}, 0.8, 0.65);
    look.Hips = {Shapes::Box({0, 0, 0}, {1.3, 0.6, 0.9}, black),
                 Shapes::Box({0, -0.5, 0.3}, {0.9, 0.8, 0.12}, armour, {-8, 0, 0})};
    look.Torso = {Shapes::Box({0, 1.1, 0}, {2.0, 1.9, 1.2}, armour),
                  Shapes::Box({0, 1.15, 0.62}, {1.2, 1.2, 0.12}, trim),
                  Shapes::Box({0, 0.6, -0.75}, {1.8, 3.0, 0.1}, black, {8, 0, 0})};
    // The sign mirrors both the position and the tilt. On the positive side the spike stands at x
    // = 1.3 and leans -25 degrees, on the other at -1.3 and 25, so both point away from the head.
    for (double side : {-1.0, 1.0})
    {
        look.Torso.push_back(Shapes::Ball({1.15 * side, 2.0, 0}, {1.1, 0.7, 1.1}, armour));
        look.Torso.push_back(Shapes::Spike({1.3 * side, 2.45, 0}, 0.15, 0.6, trim, {0, 0, -25 * side}));
    }
    look.Head = {Shapes::Box({0, 0.35, 0.05}, {0.75, 0.8, 0.8}, armour),
                 Shapes::Spike({0, 1.0, -0.05}, 0.14, 0.7, trim),
                 Shapes::Spike({-0.45, 0.75, 0}, 0.1, 0.6, black, {0, 0, 40}),
                 Shapes::Spike({0.45, 0.75, 0}, 0.1, 0.6, black, {0, 0, -40})};
    // The node stands at the visor itself, with its parts laid out around it, because Skill1
    // scales it to 1.4. Placed at the head's origin, as the colossus has its visor, it would slide
    // up and forward as it grew.
    look.HeadExtras.push_back(GlowPiece("Visor", {0, 0.4, 0.46},
                                        {Shapes::Box({0, 0.05, 0}, {0.55, 0.1, 0.04}, {1, 1, 1}),
                                         Shapes::Box({0, -0.15, 0}, {0.08, 0.3, 0.04}, {1, 1, 1})},
                                        "WarlordVisor", red, 1.6));
    const std::vector<Part> arm = {Shapes::Pill({0, -0.55, 0}, 0.3, 1.1, black),
                                   Shapes::Box({0, -1.35, 0}, {0.65, 0.9, 0.65}, armour),
                                   Shapes::Box({0, -1.95, 0.05}, {0.5, 0.45, 0.55}, black)};
    look.ArmL = arm;
    look.ArmR = arm;
    // Placed at the height of the hand box, with the blade running along z from 0.5 to 3.5 and the
    // tip beyond it. With the arm hanging down, the sword therefore points forward.
    look.ArmRExtras.push_back(Piece("Sword", {0, -1.95, 0.1},
                                    {Shapes::Tube({0, 0, 0}, 0.09, 0.7, black, {90, 0, 0}),
                                     Shapes::Box({0, 0, 0.4}, {0.9, 0.15, 0.15}, trim),
                                     Shapes::Box({0, 0, 2.0}, {0.12, 0.4, 3.0}, steel),
                                     Shapes::Spike({0, 0, 3.65}, 0.2, 0.35, steel, {90, 0, 0})},
                                    Looks::Lit("WarlordSword", {1, 1, 1}, 0.95, 0.85)));
    // A piece has one material, so the glowing edge is a node of its own. It repeats the sword's
    // position and the blade's centre and length along z; move or resize the blade and this must
    // follow.
    look.ArmRExtras.push_back(GlowPiece("SwordEdge", {0, -1.95, 0.1},
                                        {Shapes::Box({0, 0.22, 2.0}, {0.05, 0.05, 3.0}, {1, 1, 1})},
                                        "WarlordEdge", red, 1.4));
    look.ArmLExtras.push_back(Piece("Shield", {-0.15, -1.3, 0.55},
                                    {Shapes::Box({0, 0, 0}, {1.4, 2.2, 0.2}, armour),
                                     Shapes::Box({0, 0, 0.12}, {0.9, 1.6, 0.06}, trim),
                                     Shapes::Spike({0, 0, 0.3}, 0.2, 0.4, trim, {90, 0, 0})},
                                    Looks::Lit("WarlordShield", {1, 1, 1}, 0.85, 0.6)));
    // The foot box ends at -2.05 - 0.15 = -2.2, exactly the LegLength set above.
    const std::vector<Part> leg = {Shapes::Pill({0, -0.55, 0}, 0.4, 1.1, black),
                                   Shapes::Box({0, -1.5, 0.02}, {0.7, 1.1, 0.7}, armour),
                                   Shapes::Box({0, -2.05, 0.2}, {0.75, 0.3, 1.1}, black)};
    look.LegL = leg;
    look.LegR = leg;

    MonsterBody body;
    body.Name = "BossWarlord";
    body.Row = 10009;
    body.Boss = true;
    body.PlaybackSpeed = 2.2;
    body.MoveSpeed = 2.2;
    body.Height = 5.5;
    body.Radius = 1.2;
    body.Mass = 700;
    body.Model = BipedModel(b, look);
    body.Clips = BipedClips(b);
    ClipBuilder attack("Attack1", 1.5, false);
    // The arm falls from -165 to -40 degrees between 0.6 and 0.85, and the hit event below sits on
    // that second key. The torso untwists from -15 to 10 degrees of yaw in the same quarter
    // second, adding its swing to the chop.
    attack.Rotation(ArmR,
                    {{0, Zero}, {0.6, {-165, 0, -10}}, {0.85, {-40, 0, 5}}, {1.1, {-30, 0, 5}}, {1.5, Zero}});
    // Has no key at the hit: the shield arm simply sinks back from 0.6 to the end while the sword
    // comes down.
    attack.Rotation(ArmL, {{0, Zero}, {0.6, {-50, 0, -20}}, {1.5, Zero}});
    attack.Rotation(Torso,
                    {{0, Zero}, {0.6, {-12, -15, 0}}, {0.85, {25, 10, 0}}, {1.1, {20, 5, 0}}, {1.5, Zero}});
    attack.Rotation(Head, {{0, Zero}, {0.6, {-10, 10, 0}}, {0.85, {-20, 0, 0}}, {1.5, Zero}});
    // The legs part by 40 degrees at the moment of the hit, one to -25 and the other to 15. The
    // hips have no position keys here, so the step lies in the legs alone.
    attack.Rotation(LegL, {{0, Zero}, {0.85, {-25, 0, 0}}, {1.5, Zero}});
    attack.Rotation(LegR, {{0, Zero}, {0.85, {15, 0, 0}}, {1.5, Zero}});
    attack.Event(0.85, "Check4Hit");
    body.Clips.push_back(attack);
    ClipBuilder skill("Skill1", 2.0, false);
    skill.Rotation(ArmR, {{0, Zero}, {0.5, {-175, 0, -5}}, {1.5, {-175, 0, -5}}, {2.0, Zero}});
    skill.Rotation(ArmL, {{0, Zero}, {0.5, {-80, 0, -10}}, {1.5, {-80, 0, -10}}, {2.0, Zero}});
    // There is no key at 1.5, so the head starts to lower right after 0.5 while both arms are
    // still held up.
    skill.Rotation(Head, {{0, Zero}, {0.5, {-15, 0, 0}}, {2.0, Zero}});
    skill.Scale("Hips/Torso/Head/Visor",
                {{0, {1, 1, 1}}, {0.5, {1.4, 1.4, 1.4}}, {1.5, {1.4, 1.4, 1.4}}, {2.0, {1, 1, 1}}});
    body.Clips.push_back(skill);
    body.MapIcon = BossIcon();
    body.Look =
        "5.5 m purple-black armoured knight with spiked pauldrons, a crested helm with a red glowing visor, "
        "a black cape plate, a tower shield and a 3.6 m sword with a red edge; chops overhead; its skill "
        "raises the sword high behind the shield";
    AddMonster(set, std::move(body));
}

// Another biped on the shared skeleton, with the widest hips and shoulders of the three. Its
// glowing core and exhaust are torso extras so that the skill can scale them apart from the steel.
void AddColossus(AssetSet& set)
{
    const Rgba steel{0.5, 0.53, 0.58}, dark{0.22, 0.24, 0.28}, rust{0.55, 0.2, 0.12};
    const Rgba red{1.0, 0.15, 0.1}, exhaust{1.0, 0.5, 0.1};
    Biped b;
    b.HipY = 2.7;
    b.HipX = 0.85;
    b.LegLength = 2.7;
    b.ShoulderX = 1.85;
    b.ShoulderY = 2.45;
    b.NeckY = 2.95;
    b.LieY = 1.0;
    b.Stride = 18;
    b.WalkSpeed = 2.0;
    b.Heft = 1.0;
    BipedLook look;
    look.Material = Looks::Lit("ColossusSteel", {1, 1, 1}, 0.85, 0.55);
    look.Hips = {Shapes::Box({0, 0, 0}, {2.0, 0.8, 1.4}, dark), Shapes::Tube({0, 0.5, 0}, 0.8, 0.6, dark)};
    look.Torso = {Shapes::Box({0, 1.5, 0}, {3.2, 2.4, 2.0}, steel),
                  Shapes::Box({0, 1.5, 1.02}, {1.6, 1.6, 0.1}, dark),
                  Shapes::Box({-1.75, 2.4, 0}, {1.1, 1.0, 1.5}, steel),
                  Shapes::Box({1.75, 2.4, 0}, {1.1, 1.0, 1.5}, steel),
                  Shapes::Box({0, 2.75, 0}, {2.2, 0.3, 1.6}, rust),
                  Shapes::Tube({-0.7, 2.9, -0.8}, 0.25, 1.2, dark),
                  Shapes::Tube({0.7, 2.9, -0.8}, 0.25, 1.2, dark)};
    look.TorsoExtras.push_back(GlowPiece("Core", {0, 1.5, 1.08},
                                         {Shapes::Tube({}, 0.45, 0.1, {1, 1, 1}, {90, 0, 0}),
                                          Shapes::Box({0, 0, 0}, {1.3, 0.12, 0.08}, {1, 1, 1})},
                                         "ColossusCore", red, 1.6));
    // The node stands at the top of the stacks, 2.9 + 0.6 = 3.5, with the glowing discs just above
    // its origin. Stretching its y in the skill therefore raises the glow out of the stacks and
    // does not shift it along them.
    look.TorsoExtras.push_back(GlowPiece("Exhaust", {0, 3.5, -0.8},
                                         {Shapes::Tube({-0.7, 0.02, 0}, 0.18, 0.06, {1, 1, 1}),
                                          Shapes::Tube({0.7, 0.02, 0}, 0.18, 0.06, {1, 1, 1})},
                                         "ColossusExhaust", exhaust, 1.4));
    look.Head = {Shapes::Box({0, 0.4, 0.1}, {1.0, 0.8, 1.0}, steel),
                 Shapes::Box({0, 0.85, 0.1}, {0.6, 0.1, 0.6}, dark)};
    look.HeadExtras.push_back(GlowPiece("Visor", {},
                                        {Shapes::Box({0, 0.45, 0.61}, {0.8, 0.12, 0.04}, {1, 1, 1})},
                                        "ColossusVisor", red, 1.6));
    const std::vector<Part> arm = {Shapes::Box({0, -0.7, 0}, {0.8, 1.4, 0.8}, dark),
                                   Shapes::Box({0, -1.8, 0.05}, {1.2, 1.3, 1.2}, steel),
                                   Shapes::Box({0, -2.65, 0.1}, {1.0, 0.6, 1.0}, rust)};
    look.ArmL = arm;
    look.ArmR = arm;
    // The foot box ends at -2.55 - 0.15 = -2.7, exactly the LegLength set above.
    const std::vector<Part> leg = {Shapes::Tube({0, -0.7, 0}, 0.55, 1.4, dark),
                                   Shapes::Box({0, -1.8, 0}, {1.1, 1.2, 1.1}, steel),
                                   Shapes::Box({0, -2.55, 0.25}, {1.2, 0.3, 1.6}, rust)};
    look.LegL = leg;
    look.LegR = leg;

    MonsterBody body;
    body.Name = "BossColossus";
    body.Row = 10010;
    body.Boss = true;
    body.PlaybackSpeed = 2.0;
    body.MoveSpeed = 2.0;
    body.Height = 7.0;
    body.Radius = 1.6;
    body.Mass = 1400;
    body.Model = BipedModel(b, look);
    body.Clips = BipedClips(b);
    ClipBuilder attack("Attack1", 1.8, false);
    // The waist does most of the sweep: it winds up to -40 degrees and swings to 45 within 0.3
    // seconds, then eases off before it returns.
    attack.Rotation(Torso,
                    {{0, Zero}, {0.7, {0, -40, 0}}, {1.0, {10, 45, 0}}, {1.3, {5, 35, 0}}, {1.8, Zero}});
    attack.Rotation(
        ArmR, {{0, Zero}, {0.7, {-80, 0, 70}}, {1.0, {-85, 0, -30}}, {1.3, {-60, 0, -25}}, {1.8, Zero}});
    attack.Rotation(ArmL, {{0, Zero}, {0.7, {-30, 0, -20}}, {1.0, {20, 0, -10}}, {1.8, Zero}});
    // Turns against the torso so that the face stays nearer the front: at 0.7 the torso's -40 and
    // the head's 30 leave it only 10 degrees off.
    attack.Rotation(Head, {{0, Zero}, {0.7, {0, 30, 0}}, {1.0, {0, -20, 0}}, {1.8, Zero}});
    // Set 0.02 seconds before the sweep's key at 1.0, while the arm is still moving.
    attack.Event(0.98, "Check4Hit");
    body.Clips.push_back(attack);
    ClipBuilder skill("Skill1", 2.2, false);
    skill.Rotation(Torso, {{0, Zero}, {0.6, {-15, 0, 0}}, {1.6, {-15, 0, 0}}, {2.2, Zero}});
    skill.Rotation(ArmL, {{0, Zero}, {0.6, {40, 0, -35}}, {1.6, {40, 0, -35}}, {2.2, Zero}});
    skill.Rotation(ArmR, {{0, Zero}, {0.6, {40, 0, 35}}, {1.6, {40, 0, 35}}, {2.2, Zero}});
    // Only x and y grow. The core is a disc facing forward, so it spreads across the chest plate
    // without pushing further out of it. The peaks of 1.5 and 1.6 with a dip between them give two
    // pulses.
    skill.Scale(
        "Hips/Torso/Core",
        {{0, {1, 1, 1}}, {0.4, {1.5, 1.5, 1}}, {0.8, {1.2, 1.2, 1}}, {1.2, {1.6, 1.6, 1}}, {2.2, {1, 1, 1}}});
    // Only y grows, so the discs stay above their stacks at x = -0.7 and 0.7. At a scale of 4
    // their top rises from 0.05 to 0.2 above the node.
    skill.Scale("Hips/Torso/Exhaust", {{0, {1, 1, 1}}, {0.6, {1, 4, 1}}, {1.6, {1, 4, 1}}, {2.2, {1, 1, 1}}});
    body.Clips.push_back(skill);
    body.MapIcon = BossIcon();
    body.Look =
        "7 m blocky steel robot with rust-red trim, a red glowing core and visor, twin exhaust stacks and "
        "hammer-block forearms; sweeps an arm across; its skill vents the stacks and overloads the core";
    AddMonster(set, std::move(body));
}
} // namespace

// The manifest sorts entities by row but lists clip events in the order the clips were added, so
// changing the order of these calls can change the generated text. The four bodies need different
// names, because the set refuses to write the same path twice.
void AddBosses(AssetSet& set)
{
    AddTitan(set);
    AddHydra(set);
    AddWarlord(set);
    AddColossus(set);
}
} // namespace Tools::EntityGen

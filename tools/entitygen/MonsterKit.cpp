/*
 * Turns the description of a monster or boss into its assets: clips, a two-layer animator
 * controller and an entity tree. A caller fills a Biped or Quadruped with sizes, gets the shared
 * clips from it, adds an attack clip and hands model and clips over in a MonsterBody. States find
 * their clips by name, and a missing one throws. Models and clips meet only through joint paths,
 * so a joint renamed on one side must be renamed on the other. Successive knock-down clips share
 * end and start poses, so such a pose has to be changed in both.
 */
#include "tools/entitygen/MonsterKit.h"

#include <stdexcept>

namespace Tools::EntityGen
{
namespace
{
// Finds a clip by exact name; with duplicates the first one wins. A missing clip throws, and clips
// looked up before it have by then already gone into the asset set. The reference points into
// body.Clips.
const ClipBuilder& ClipNamed(const MonsterBody& body, const std::string& name)
{
    for (const ClipBuilder& c : body.Clips)
    {
        if (c.Name() == name)
        {
            return c;
        }
    }
    throw std::logic_error(body.Name + " has no clip " + name);
}

// Makes one joint at a position relative to its parent. With no parts it gets no mesh but still
// exists, since clips address it by path and children hang from it.
SceneNode Joint(const std::string& name, V3 position, const std::vector<Part>& parts, const Json& material)
{
    SceneNode node(name, position);
    if (!parts.empty())
    {
        node.With(Looks::Mesh(parts, material));
    }
    return node;
}
} // namespace

// Names the combat states in the order AddMonster adds them, without "Empty" and the boss-only
// "Skill1". The two lists are kept by hand, so a new state has to go into both.
const std::vector<std::string>& MonsterActionStates()
{
    static const std::vector<std::string> states = {"Attack1",      "Attacked1",      "Attacked2",
                                                    "KnockDown_Up", "KnockDown_Down", "KnockDown_End",
                                                    "Die",          "StandUp",        "KnockDown_End_Die"};
    return states;
}

// Builds the controller before the entity, because the Animator needs the path AddController
// returns. body.Clips must hold Idle, Walk and a clip for each name in MonsterActionStates, plus
// Skill1 when Boss is set.
void AddMonster(AssetSet& set, MonsterBody body)
{
    const std::string folder = std::string(body.Boss ? "Bosses/" : "Monsters/") + body.Name;
    const double k = body.PlaybackSpeed;
    // With k = 3, a 0.45 s flinch is stored as 1.35 s and lasts 0.45 s again when the animator
    // plays three times as fast.
    const auto clip = [&](const std::string& name) { return set.AddClip(folder, ClipNamed(body, name), k); };
    // Blend times are animator seconds too, so they stretch with the clips.
    const auto onTrigger = [&](const std::string& to, const std::string& trigger, double seconds)
    { return Transition::OnTrigger(to, trigger, seconds * k); };
    const auto afterTime = [&](const std::string& to, double seconds)
    { return Transition::AfterTime(to, 1.0, seconds * k); };

    ControllerBuilder controller;
    controller.Float("MoveSpeed");
    for (const char* trigger : {"Attack1", "Attacked1", "Attacked2", "Die", "KnockDown_Up", "KnockDown_Down",
                                "KnockDown_End", "StandUp", "KnockDie", "Skill1"})
    {
        controller.Trigger(trigger);
    }

    LayerDesc& base = controller.AddLayer("Base", "Idle");
    // Walk starts above 0.5 and Idle returns below it, so at exactly 0.5 neither condition holds
    // and the current state stays.
    base.Add("Idle", clip("Idle"))
        .Transitions.push_back(Transition::OnCondition("Walk", {"MoveSpeed", "greater", 0.5}, 0.2 * k));
    base.Add("Walk", clip("Walk"))
        .Transitions.push_back(Transition::OnCondition("Idle", {"MoveSpeed", "less", 0.5}, 0.2 * k));

    // Each state gets its transitions before the next one is added, so a reference returned by Add
    // is never used after a later Add. Keep that order: if states live in a growing vector, an
    // older reference would dangle.
    LayerDesc& action = controller.AddLayer("Action", "Empty");
    StateDesc& empty = action.Add("Empty");
    if (body.Boss)
    {
        // The skill trigger comes with an attack trigger; the skill goes first, the blow after.
        empty.Transitions.push_back(onTrigger("Skill1", "Skill1", 0.1));
    }
    empty.Transitions.push_back(onTrigger("Attack1", "Attack1", 0.1));
    empty.Transitions.push_back(onTrigger("Attacked1", "Attacked1", 0.05));
    empty.Transitions.push_back(onTrigger("Attacked2", "Attacked2", 0.05));
    // A flinch may cut an attack short. The flinch states themselves have no trigger transitions,
    // so a second light hit doesn't restart them; they run back to Empty unless an any-state
    // transition takes over.
    StateDesc& attack = action.Add("Attack1", clip("Attack1"));
    attack.Transitions.push_back(onTrigger("Attacked1", "Attacked1", 0.05));
    attack.Transitions.push_back(onTrigger("Attacked2", "Attacked2", 0.05));
    attack.Transitions.push_back(afterTime("Empty", 0.15));
    action.Add("Attacked1", clip("Attacked1")).Transitions.push_back(afterTime("Empty", 0.15));
    action.Add("Attacked2", clip("Attacked2")).Transitions.push_back(afterTime("Empty", 0.15));
    // The body can go from the throw to falling or straight to landing, so a fall that skips
    // "KnockDown_Down" still ends on the ground.
    StateDesc& up = action.Add("KnockDown_Up", clip("KnockDown_Up"));
    up.Transitions.push_back(onTrigger("KnockDown_Down", "KnockDown_Down", 0.12));
    up.Transitions.push_back(onTrigger("KnockDown_End", "KnockDown_End", 0.1));
    action.Add("KnockDown_Down", clip("KnockDown_Down"))
        .Transitions.push_back(onTrigger("KnockDown_End", "KnockDown_End", 0.1));
    // There is no timed way out: the body lies here until "StandUp" or "KnockDie" is set. The
    // second is a trigger only; the state it leads to is "KnockDown_End_Die".
    StateDesc& end = action.Add("KnockDown_End", clip("KnockDown_End"));
    end.Transitions.push_back(onTrigger("StandUp", "StandUp", 0.1));
    end.Transitions.push_back(onTrigger("KnockDown_End_Die", "KnockDie", 0.2));
    // Killed by an ordinary blow while down, then landed: it stays lying.
    action.Add("Die", clip("Die")).Transitions.push_back(onTrigger("KnockDown_End_Die", "KnockDie", 0.2));
    action.Add("StandUp", clip("StandUp")).Transitions.push_back(afterTime("Empty", 0.15));
    action.Add("KnockDown_End_Die", clip("KnockDown_End_Die"));
    if (body.Boss)
    {
        action.Add("Skill1", clip("Skill1")).Transitions.push_back(afterTime("Empty", 0.2));
    }
    // Death first: a killing heavy blow sets "Die" and "KnockDown_Up" together, and the body is
    // then thrown from its death pose and ends in "KnockDown_End_Die".
    Transition die = onTrigger("Die", "Die", 0.1);
    action.AnyState.push_back(die);
    Transition thrown = onTrigger("KnockDown_Up", "KnockDown_Up", 0.08);
    thrown.CanTransitionToSelf = true; // a new heavy blow starts the fall again
    action.AnyState.push_back(thrown);

    const std::string controllerPath = set.AddController(folder, controller);
    const double v = body.MoveSpeed;

    SceneNode root(body.Name);
    // The pivot is at the feet, so the centre is raised by half the height: 1.6 m tall gives a
    // centre at 0.8 and a bottom at 0.
    root.With(Component("CapsuleCollider", Json{{"center", Vec({0, body.Height * 0.5, 0})},
                                                {"radius", Num(body.Radius)},
                                                {"height", Num(body.Height)}}));
    root.With(Component("Rigidbody", Json{{"mass", Num(body.Mass)}, {"freezeRotation", true}}));
    // Turning and acceleration grow with speed: v = 3 gives 360 and 24. Radius and height are the
    // capsule's, so path-finding and collisions agree on the size.
    root.With(Component("NavMeshAgent", Json{{"speed", Num(v)},
                                             {"angularSpeed", Num(v * 120.0)},
                                             {"acceleration", Num(v * 8.0)},
                                             {"stoppingDistance", Num(0.2)},
                                             {"radius", Num(body.Radius)},
                                             {"height", Num(body.Height)},
                                             {"avoidance", "medium"}}));
    // Clip paths such as "Hips/Torso" start below the object that carries the Animator, so it goes
    // on the model and not on the root. The fixed name gives the same tree whatever the caller's
    // model was called.
    SceneNode model = body.Model;
    model.Name = "Model";
    model.Components.insert(model.Components.begin(),
                            Component("Animator", Json{{"controller", controllerPath}}));
    root.Add(std::move(model));
    // The logic moves this one object, not its children, to the map layer: it carries the icon.
    SceneNode map =
        Piece("MonsterMap", {}, body.MapIcon, Looks::Glow("MonsterMapIcon", {1.0, 0.15, 0.1}, 1.0));
    map.Layer = "Map";
    map.With(Component("MonsterMap", Json{{"maxDistance", 60}}));
    root.Add(std::move(map));
    set.AddEntity(body.Row, root, body.Look);
}

// Builds each clip from {seconds, value} keys per joint. Idle and Walk loop, so they end on the
// pose they start with. A negative x turn tips the body back and swings a hanging limb forward; an
// arm moves outward with negative z on the left and positive z on the right. Attack1 isn't made
// here: the caller must add it before AddMonster.
std::vector<ClipBuilder> BipedClips(const Biped& b)
{
    using namespace BipedPath;
    // Heft 0 leaves both factors at 1. At 0.8, slow is 1.4 and big 0.72, so Attacked1 takes 0.63 s
    // and its torso tips back about 16 degrees, not 22.
    const double slow = 1.0 + 0.5 * b.Heft; // heavy bodies react slower
    const double big = 1.0 - 0.35 * b.Heft; // ... and less
    const V3 stand{0, b.HipY, 0};
    const V3 lie{0, b.LieY, 0};
    const V3 zero{};
    std::vector<ClipBuilder> clips;

    {
        ClipBuilder idle("Idle", 2.0, true);
        idle.Position(Hips, {{0, stand}, {1.0, stand + V3{0, -0.02 * b.HipY, 0}}, {2.0, stand}});
        idle.Rotation(Torso, {{0, zero}, {1.0, {3, 0, 0}}, {2.0, zero}});
        idle.Rotation(Head, {{0, zero}, {0.5, {0, 8, 0}}, {1.0, zero}, {1.5, {0, -8, 0}}, {2.0, zero}});
        idle.Rotation(ArmL, {{0, {0, 0, -3}}, {1.0, {0, 0, -7}}, {2.0, {0, 0, -3}}});
        idle.Rotation(ArmR, {{0, {0, 0, 3}}, {1.0, {0, 0, 7}}, {2.0, {0, 0, 3}}});
        clips.push_back(idle);
    }
    {
        const double s = b.Stride;
        // A step spans the ground between straight legs swung s degrees each way, and a cycle
        // holds two steps. Legs of 1.45, a stride of 30 and 3.5 m/s give a step of 1.45 m and a
        // period of about 0.83 s, so the feet keep pace with the ground.
        const double step = 2.0 * b.LegLength * Shapes::Sin(s);
        double period = 2.0 * step / b.WalkSpeed;
        // Legs of 0.55 with a stride of 28 at 3 m/s work out at 0.34 s and are held at 0.4; at the
        // limits the steps no longer match the ground exactly. With a swing but a WalkSpeed of
        // zero the division gives infinity, held at 1.6.
        period = period < 0.4 ? 0.4 : (period > 1.6 ? 1.6 : period);
        const double q = period / 4.0;
        // A leg swung by s reaches less far down, so the hips drop by the difference at q and 3q,
        // when the legs are furthest apart. Without it the feet would leave the ground twice per
        // cycle.
        const double bob = b.LegLength * (1.0 - Shapes::Cos(s));
        ClipBuilder walk("Walk", period, true);
        walk.Position(Hips, {{0, stand},
                             {q, stand - V3{0, bob, 0}},
                             {2 * q, stand},
                             {3 * q, stand - V3{0, bob, 0}},
                             {period, stand}});
        walk.Rotation(LegL, {{0, zero}, {q, {-s, 0, 0}}, {2 * q, zero}, {3 * q, {s, 0, 0}}, {period, zero}});
        walk.Rotation(LegR, {{0, zero}, {q, {s, 0, 0}}, {2 * q, zero}, {3 * q, {-s, 0, 0}}, {period, zero}});
        walk.Rotation(
            ArmL,
            {{0, zero}, {q, {0.6 * s, 0, -4}}, {2 * q, zero}, {3 * q, {-0.6 * s, 0, -4}}, {period, zero}});
        walk.Rotation(
            ArmR,
            {{0, zero}, {q, {-0.6 * s, 0, 4}}, {2 * q, zero}, {3 * q, {0.6 * s, 0, 4}}, {period, zero}});
        walk.Rotation(
            Torso,
            {{0, {5, 0, 0}}, {q, {5, 6, 0}}, {2 * q, {5, 0, 0}}, {3 * q, {5, -6, 0}}, {period, {5, 0, 0}}});
        clips.push_back(walk);
    }
    {
        const double d = 0.45 * slow;
        ClipBuilder hit("Attacked1", d, false);
        hit.Position(Hips, {{0, stand}, {0.1 * slow, stand + V3{0, 0, -0.12 * big}}, {d, stand}});
        hit.Rotation(
            Torso,
            {{0, zero}, {0.08 * slow, {-22 * big, 0, 0}}, {0.25 * slow, {-10 * big, 0, 0}}, {d, zero}});
        hit.Rotation(Head, {{0, zero}, {0.1 * slow, {-18 * big, 0, 0}}, {d, zero}});
        hit.Rotation(ArmL, {{0, zero}, {0.1 * slow, {-20, 0, -40 * big}}, {d, zero}});
        hit.Rotation(ArmR, {{0, zero}, {0.1 * slow, {-20, 0, 40 * big}}, {d, zero}});
        clips.push_back(hit);
    }
    {
        const double d = 0.5 * slow;
        ClipBuilder hit("Attacked2", d, false);
        hit.Rotation(Torso, {{0, zero}, {0.1 * slow, {0, 30 * big, 12 * big}}, {d, zero}});
        hit.Rotation(Head, {{0, zero}, {0.12 * slow, {0, -25 * big, 0}}, {d, zero}});
        hit.Rotation(ArmL, {{0, zero}, {0.12 * slow, {40 * big, 0, -15}}, {d, zero}});
        hit.Rotation(ArmR, {{0, zero}, {0.12 * slow, {-50 * big, 0, 15}}, {d, zero}});
        clips.push_back(hit);
    }
    // The knock-down poses: thrown back, falling, flat on its back.
    const V3 upHips{-35, 0, 0}, upArmL{-150, 0, -30}, upArmR{-150, 0, 30};
    const V3 downHips{-70, 0, 0}, downArmL{-170, 0, -60}, downArmR{-170, 0, 60};
    const V3 flat{-90, 0, 0}, flatArmL{-10, 0, -70}, flatArmR{-10, 0, 70};
    {
        // The knock-down lengths don't depend on Heft; triggers, not the ends of clips, move the
        // body from one to the next. The single hips key holds standing height: this clip tilts
        // the body but doesn't lift it.
        ClipBuilder c("KnockDown_Up", 0.3, false);
        c.Position(Hips, {{0, stand}});
        c.Rotation(Hips, {{0, zero}, {0.3, upHips}});
        c.Rotation(Torso, {{0, zero}, {0.3, {-15, 0, 0}}});
        c.Rotation(Head, {{0, zero}, {0.3, {-20, 0, 0}}});
        c.Rotation(ArmL, {{0, zero}, {0.3, upArmL}});
        c.Rotation(ArmR, {{0, zero}, {0.3, upArmR}});
        c.Rotation(LegL, {{0, zero}, {0.3, {-35, 0, 0}}});
        c.Rotation(LegR, {{0, zero}, {0.3, {-15, 0, 0}}});
        clips.push_back(c);
    }
    {
        ClipBuilder c("KnockDown_Down", 0.35, false);
        c.Position(Hips, {{0, stand}});
        c.Rotation(Hips, {{0, upHips}, {0.35, downHips}});
        c.Rotation(Torso, {{0, {-15, 0, 0}}, {0.35, {-5, 0, 0}}});
        c.Rotation(Head, {{0, {-20, 0, 0}}, {0.35, {-10, 0, 0}}});
        c.Rotation(ArmL, {{0, upArmL}, {0.35, downArmL}});
        c.Rotation(ArmR, {{0, upArmR}, {0.35, downArmR}});
        c.Rotation(LegL, {{0, {-35, 0, 0}}, {0.35, {-45, 0, 0}}});
        c.Rotation(LegR, {{0, {-15, 0, 0}}, {0.35, {-25, 0, 0}}});
        clips.push_back(c);
    }
    {
        ClipBuilder c("KnockDown_End", 0.45, false);
        c.Position(Hips, {{0, stand}, {0.2, lie + V3{0, 0.08, 0}}, {0.3, lie + V3{0, 0.04, 0}}, {0.45, lie}});
        c.Rotation(Hips, {{0, downHips}, {0.2, flat}, {0.45, flat}});
        c.Rotation(Torso, {{0, {-5, 0, 0}}, {0.45, zero}});
        c.Rotation(Head, {{0, {-10, 0, 0}}, {0.2, {-25, 0, 0}}, {0.45, {15, 0, 0}}});
        c.Rotation(ArmL, {{0, downArmL}, {0.45, flatArmL}});
        c.Rotation(ArmR, {{0, downArmR}, {0.45, flatArmR}});
        c.Rotation(LegL, {{0, {-45, 0, 0}}, {0.3, {-25, 0, 0}}, {0.45, {-10, 0, 0}}});
        c.Rotation(LegR, {{0, {-25, 0, 0}}, {0.3, {-15, 0, 0}}, {0.45, {-5, 0, 0}}});
        clips.push_back(c);
    }
    {
        const double d = 0.9 * slow;
        // At t1 the body has nearly sat up with its legs drawn in and its hips still on the
        // ground; at t2 it crouches at 0.6 of hip height. The first keys repeat the last pose of
        // KnockDown_End.
        const double t1 = 0.35 * slow, t2 = 0.65 * slow;
        ClipBuilder c("StandUp", d, false);
        c.Position(Hips, {{0, lie}, {t1, lie}, {t2, V3{0, b.HipY * 0.6, 0.05}}, {d, stand}});
        c.Rotation(Hips, {{0, flat}, {t1, {-20, 0, 0}}, {t2, zero}, {d, zero}});
        c.Rotation(Torso, {{0, zero}, {t1, {35, 0, 0}}, {t2, {30, 0, 0}}, {d, zero}});
        c.Rotation(Head, {{0, {15, 0, 0}}, {t1, {-10, 0, 0}}, {d, zero}});
        c.Rotation(ArmL, {{0, flatArmL}, {t1, {-30, 0, -20}}, {t2, {-20, 0, -15}}, {d, zero}});
        c.Rotation(ArmR, {{0, flatArmR}, {t1, {-30, 0, 20}}, {t2, {-20, 0, 15}}, {d, zero}});
        c.Rotation(LegL, {{0, {-10, 0, 0}}, {t1, {-80, 0, 0}}, {t2, {-40, 0, 0}}, {d, zero}});
        c.Rotation(LegR, {{0, {-5, 0, 0}}, {t1, {-75, 0, 0}}, {t2, {-30, 0, 0}}, {d, zero}});
        clips.push_back(c);
    }
    const V3 limpHead{10, 35, 0}, limpArmL{0, 0, -85}, limpArmR{0, 0, 85};
    {
        // Buckles forward first, hips pitched by 15 degrees, then goes over onto its back by 1.0 *
        // slow; in the last 0.1 * slow the head and arms go limp.
        const double d = 1.1 * slow;
        ClipBuilder c("Die", d, false);
        c.Position(Hips, {{0, stand},
                          {0.25 * slow, stand},
                          {0.45 * slow, V3{0, b.HipY * 0.75, 0}},
                          {1.0 * slow, lie + V3{0, 0.05, 0}},
                          {d, lie}});
        c.Rotation(
            Hips,
            {{0, zero}, {0.25 * slow, {15, 0, 0}}, {0.45 * slow, {5, 0, 0}}, {1.0 * slow, flat}, {d, flat}});
        c.Rotation(Torso, {{0, zero}, {0.25 * slow, {20, 0, 0}}, {1.0 * slow, zero}});
        c.Rotation(Head, {{0, zero}, {0.25 * slow, {20, 0, 0}}, {1.0 * slow, {-20, 0, 0}}, {d, limpHead}});
        c.Rotation(ArmL,
                   {{0, zero}, {0.25 * slow, {-20, 0, -10}}, {1.0 * slow, {-40, 0, -70}}, {d, limpArmL}});
        c.Rotation(ArmR, {{0, zero}, {0.25 * slow, {-20, 0, 10}}, {1.0 * slow, {-40, 0, 70}}, {d, limpArmR}});
        c.Rotation(LegL, {{0, zero}, {0.45 * slow, {-30, 0, 0}}, {1.0 * slow, {-15, 0, 0}}, {d, {-5, 0, 0}}});
        c.Rotation(LegR, {{0, zero}, {0.45 * slow, {-10, 0, 0}}, {1.0 * slow, {-5, 0, 0}}, {d, {5, 0, 0}}});
        clips.push_back(c);
    }
    {
        // Starts from the last pose of KnockDown_End and ends in that of Die, with the hips 0.02
        // lower, so both ways of dying leave the same corpse.
        ClipBuilder c("KnockDown_End_Die", 0.8, false);
        c.Position(Hips, {{0, lie}, {0.8, lie - V3{0, 0.02, 0}}});
        c.Rotation(Hips, {{0, flat}});
        c.Rotation(Torso, {{0, zero}});
        c.Rotation(Head, {{0, {15, 0, 0}}, {0.8, limpHead}});
        c.Rotation(ArmL, {{0, flatArmL}, {0.8, limpArmL}});
        c.Rotation(ArmR, {{0, flatArmR}, {0.8, limpArmR}});
        c.Rotation(LegL, {{0, {-10, 0, 0}}, {0.8, {-5, 0, 0}}});
        c.Rotation(LegR, {{0, {-5, 0, 0}}, {0.8, {5, 0, 0}}});
        clips.push_back(c);
    }
    return clips;
}

// Same search as ClipNamed, but the clip can be changed. Finish with the reference before adding
// clips, as it may not survive the list growing.
ClipBuilder& Named(std::vector<ClipBuilder>& clips, const std::string& name)
{
    for (ClipBuilder& c : clips)
    {
        if (c.Name() == name)
        {
            return c;
        }
    }
    throw std::logic_error("no clip " + name);
}

// Makes the same set of clips for four legs, with fixed times except for the walk. The model needs
// a tail and four legs under "Body"; only the head may be left out.
std::vector<ClipBuilder> QuadrupedClips(const Quadruped& q)
{
    using namespace QuadrupedPath;
    const V3 zero{};
    const V3 up{0, q.BodyY, 0};
    const V3 side{0, q.SideY, 0};
    // Skips head tracks for a kind without that joint, so no clip addresses a path the model
    // lacks.
    const auto head = [&](ClipBuilder& c, ClipBuilder::VectorKeys keys)
    {
        if (q.HasHead)
        {
            c.Rotation(Head, std::move(keys));
        }
    };
    const auto legs =
        [&](ClipBuilder& c, const ClipBuilder::VectorKeys& front, const ClipBuilder::VectorKeys& back)
    { c.Rotation(LegFL, front).Rotation(LegFR, front).Rotation(LegBL, back).Rotation(LegBR, back); };
    std::vector<ClipBuilder> clips;
    {
        ClipBuilder c("Idle", 1.6, true);
        c.Position(Body, {{0, up}, {0.8, up - V3{0, 0.03 * q.BodyY, 0}}, {1.6, up}});
        head(c, {{0, zero}, {0.4, {5, 20, 0}}, {0.8, zero}, {1.2, {5, -20, 0}}, {1.6, zero}});
        c.Rotation(Tail, {{0, {0, -15, 0}}, {0.8, {0, 15, 0}}, {1.6, {0, -15, 0}}});
        clips.push_back(c);
    }
    {
        // The period is given, not worked out from speed as for bipeds, so the caller must match
        // it to how fast the kind moves. A period of 0.3 makes h 0.075 s, and the body rises by
        // Bob at h and 3h, once for each diagonal pair.
        const double p = q.Period, h = p / 4, s = q.Stride;
        ClipBuilder c("Walk", p, true);
        c.Position(Body,
                   {{0, up}, {h, up + V3{0, q.Bob, 0}}, {2 * h, up}, {3 * h, up + V3{0, q.Bob, 0}}, {p, up}});
        c.Rotation(Body, {{0, zero}, {h, {-3, 0, 0}}, {2 * h, zero}, {3 * h, {3, 0, 0}}, {p, zero}});
        const ClipBuilder::VectorKeys a = {
            {0, zero}, {h, {-s, 0, 0}}, {2 * h, zero}, {3 * h, {s, 0, 0}}, {p, zero}};
        const ClipBuilder::VectorKeys o = {
            {0, zero}, {h, {s, 0, 0}}, {2 * h, zero}, {3 * h, {-s, 0, 0}}, {p, zero}};
        c.Rotation(LegFL, a).Rotation(LegBR, a).Rotation(LegFR, o).Rotation(LegBL, o);
        c.Rotation(Tail, {{0, {10, 0, 0}}, {2 * h, {-10, 0, 0}}, {p, {10, 0, 0}}});
        head(c, {{0, {5, 0, 0}}, {2 * h, {-5, 0, 0}}, {p, {5, 0, 0}}});
        clips.push_back(c);
    }
    {
        ClipBuilder c("Attacked1", 0.4, false);
        c.Position(Body, {{0, up}, {0.1, up + V3{0, 0, -0.15}}, {0.4, up}});
        c.Rotation(Body, {{0, zero}, {0.08, {-12, 0, 0}}, {0.4, zero}});
        head(c, {{0, zero}, {0.1, {-25, 0, 0}}, {0.4, zero}});
        clips.push_back(c);
        ClipBuilder d("Attacked2", 0.45, false);
        d.Rotation(Body, {{0, zero}, {0.1, {0, 20, 12}}, {0.45, zero}});
        head(d, {{0, zero}, {0.12, {0, -30, 0}}, {0.45, zero}});
        d.Rotation(Tail, {{0, zero}, {0.12, {0, 35, 0}}, {0.45, zero}});
        clips.push_back(d);
    }
    // Knocked down it rears, rolls and lands on its side.
    const V3 rear{-40, 0, 0}, roll{-20, 0, 60}, flat{0, 0, 90};
    const V3 splay{-20, 0, 0}, tuck{40, 0, 0};
    {
        ClipBuilder c("KnockDown_Up", 0.3, false);
        c.Position(Body, {{0, up}});
        c.Rotation(Body, {{0, zero}, {0.3, rear}});
        head(c, {{0, zero}, {0.3, {-30, 0, 0}}});
        legs(c, {{0, zero}, {0.3, {-60, 0, 0}}}, {{0, zero}, {0.3, {30, 0, 0}}});
        clips.push_back(c);
    }
    {
        ClipBuilder c("KnockDown_Down", 0.35, false);
        c.Position(Body, {{0, up}});
        c.Rotation(Body, {{0, rear}, {0.35, roll}});
        head(c, {{0, {-30, 0, 0}}, {0.35, {-10, 0, 0}}});
        legs(c, {{0, {-60, 0, 0}}, {0.35, splay}}, {{0, {30, 0, 0}}, {0.35, splay}});
        clips.push_back(c);
    }
    {
        ClipBuilder c("KnockDown_End", 0.45, false);
        c.Position(Body, {{0, up}, {0.25, side + V3{0, 0.06, 0}}, {0.45, side}});
        c.Rotation(Body, {{0, roll}, {0.25, flat}});
        head(c, {{0, {-10, 0, 0}}, {0.45, {0, 0, -20}}});
        legs(c, {{0, splay}, {0.45, tuck}}, {{0, splay}, {0.45, tuck}});
        clips.push_back(c);
    }
    {
        ClipBuilder c("StandUp", 0.8, false);
        c.Position(Body, {{0, side}, {0.4, side + V3{0, 0.15, 0}}, {0.8, up}});
        c.Rotation(Body, {{0, flat}, {0.4, {0, 0, 35}}, {0.8, zero}});
        head(c, {{0, {0, 0, -20}}, {0.5, {-20, 0, 0}}, {0.8, zero}});
        legs(c, {{0, tuck}, {0.4, {-30, 0, 0}}, {0.8, zero}}, {{0, tuck}, {0.4, {30, 0, 0}}, {0.8, zero}});
        clips.push_back(c);
    }
    {
        // Ends with head, tail and legs as at the end of KnockDown_End_Die, so both deaths look
        // alike.
        ClipBuilder c("Die", 1.0, false);
        c.Position(Body,
                   {{0, up}, {0.3, up - V3{0, 0.2 * q.BodyY, 0}}, {0.8, side + V3{0, 0.05, 0}}, {1.0, side}});
        c.Rotation(Body, {{0, zero}, {0.3, {10, 0, 10}}, {0.8, flat}});
        head(c, {{0, zero}, {0.3, {25, 0, 0}}, {1.0, {30, 0, -30}}});
        c.Rotation(Tail, {{0, zero}, {1.0, {20, 0, 0}}});
        legs(c, {{0, zero}, {0.3, {20, 0, 0}}, {1.0, {-10, 0, 0}}},
             {{0, zero}, {0.3, {-20, 0, 0}}, {1.0, {10, 0, 0}}});
        clips.push_back(c);
    }
    {
        ClipBuilder c("KnockDown_End_Die", 0.8, false);
        c.Position(Body, {{0, side}, {0.8, side - V3{0, 0.02, 0}}});
        c.Rotation(Body, {{0, flat}});
        head(c, {{0, {0, 0, -20}}, {0.8, {30, 0, -30}}});
        c.Rotation(Tail, {{0, zero}, {0.8, {20, 0, 0}}});
        legs(c, {{0, tuck}, {0.8, {-10, 0, 0}}}, {{0, tuck}, {0.8, {10, 0, 0}}});
        clips.push_back(c);
    }
    return clips;
}

// Assembles the tree from the leaves up: a node gets its children before it is moved into its
// parent, because afterwards the local variable is no longer the node in the tree. Extras are
// moved out of this function's own copy of look, so the caller's stays intact.
SceneNode BipedModel(const Biped& b, BipedLook look)
{
    SceneNode model("Model");
    SceneNode hips = Joint("Hips", {0, b.HipY, 0}, look.Hips, look.Material);
    // The torso sits exactly on the hips, so neck and shoulder heights count from there. HipY 1.45
    // and ShoulderY 0.95 put the shoulders 2.4 above the feet.
    SceneNode torso = Joint("Torso", {}, look.Torso, look.Material);
    SceneNode head = Joint("Head", {0, b.NeckY, 0}, look.Head, look.Material);
    for (SceneNode& n : look.HeadExtras)
    {
        head.Add(std::move(n));
    }
    SceneNode armL = Joint("ArmL", {-b.ShoulderX, b.ShoulderY, 0}, look.ArmL, look.Material);
    for (SceneNode& n : look.ArmLExtras)
    {
        armL.Add(std::move(n));
    }
    SceneNode armR = Joint("ArmR", {b.ShoulderX, b.ShoulderY, 0}, look.ArmR, look.Material);
    for (SceneNode& n : look.ArmRExtras)
    {
        armR.Add(std::move(n));
    }
    torso.Add(std::move(head));
    torso.Add(std::move(armL));
    torso.Add(std::move(armR));
    for (SceneNode& n : look.TorsoExtras)
    {
        torso.Add(std::move(n));
    }
    hips.Add(std::move(torso));
    // Legs start at hip height, so straight legs touch the ground when LegLength equals HipY.
    hips.Add(Joint("LegL", {-b.HipX, 0, 0}, look.LegL, look.Material));
    hips.Add(Joint("LegR", {b.HipX, 0, 0}, look.LegR, look.Material));
    model.Add(std::move(hips));
    return model;
}
} // namespace Tools::EntityGen

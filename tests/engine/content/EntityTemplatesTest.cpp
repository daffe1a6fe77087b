/*
 * Checks the game's entity templates and animation files in two ways. Static tests read the raw
 * JSON and compare names, component types and keys with fixed tables, which finds spelling
 * mistakes that loading would pass over. The other tests instantiate templates through
 * EntityContent, run frames and look at the live components, such as how long particles last or
 * where a camera points. Frame counts stand for time at 60 frames a second.
 */
#include "engine/kits/Minimap.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/content/AnimationContent.h"
#include "tests/engine/content/EntityContent.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using ContentTest::EntityContent;
using nlohmann::json;

// Every key each component type reads; a key outside its list would be silently ignored.
const std::map<std::string, std::set<std::string>>& KnownFields()
{
    // Keys shared by the three renderer types; each adds its own through with.
    static const std::set<std::string> renderer = {"type", "enabled", "material", "materials"};
    // Takes the base set by value, so adding keys leaves the shared renderer set as it was.
    static const auto with = [](std::set<std::string> base, std::initializer_list<const char*> more)
    {
        for (const char* m : more)
        {
            base.insert(m);
        }
        return base;
    };
    // A new component type, or a new field on an old one, has to be entered here before a template
    // may use it; otherwise the key test fails.
    static const std::map<std::string, std::set<std::string>> fields = {
        {"MeshRenderer", with(renderer, {"color", "mesh", "parts"})},
        {"LineRenderer", with(renderer, {"points", "worldSpace", "width", "startWidth", "endWidth", "color",
                                         "startColor", "endColor"})},
        {"ParticleSystem",
         with(renderer,
              {"duration", "looping", "playOnAwake", "startDelay", "startLifetime", "startSpeed", "startSize",
               "startColor", "endTint", "endSizeScale", "gravityModifier", "emissionRate", "bursts",
               "maxParticles", "shape", "angle", "radius", "simulationSpace"})},
        {"Camera",
         {"type", "enabled", "fieldOfView", "near", "far", "orthographic", "orthographicSize", "clear",
          "clearColor", "cullingMask", "depth", "targetTexture", "viewport"}},
        {"Light", {"type", "enabled", "lightType", "color", "intensity", "range", "ambient"}},
        {"Animator", {"type", "controller", "speed", "applyOnStart", "keepStateOnDisable", "enabled"}},
        {"Minimap", {"type", "enabled", "viewSize", "height", "follow", "rotateWithTarget", "mapLayer"}},
        {"ShadowProjector", {"type", "enabled", "size", "opacity", "maxDistance"}},
        {"NavMeshAgent",
         {"type", "enabled", "speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height",
          "baseOffset", "avoidance"}},
        {"CapsuleCollider", {"type", "enabled", "isTrigger", "center", "radius", "height", "direction"}},
        {"SphereCollider", {"type", "enabled", "isTrigger", "center", "radius"}},
        {"BoxCollider", {"type", "enabled", "isTrigger", "center", "size"}},
        {"CharacterController",
         {"type", "enabled", "center", "radius", "height", "stepOffset", "slopeLimit", "skinWidth"}},
        {"Rigidbody",
         {"type", "mass", "drag", "angularDrag", "useGravity", "isKinematic", "freezeRotation",
          "freezeRotationX", "freezeRotationY", "freezeRotationZ", "freezePositionX", "freezePositionY",
          "freezePositionZ"}},
        {"PlayerBody", {"type"}},
        {"PlayerEngine", {"type"}},
        {"WeaponPoint", {"type"}},
        {"WeaponEffectPoint", {"type"}},
        {"ParticleScale", {"type"}},
        {"MonsterMap", {"type", "maxDistance"}},
        {"FrostBeamEffect", {"type"}},
        {"FrostBeamTrigger", {"type"}},
        {"FreeManAnimation", {"type", "isMan", "deathDelayTime"}},
        {"Fireplug", {"type", "force"}},
        {"TrafficLight", {"type", "force"}},
        {"MainTextureOffset", {"type", "moveSpeed", "materialIndex"}},
        {"Galaxy_Rotation_01", {"type"}},
    };
    return fields;
}

const std::set<std::string> MaterialFields = {"name",       "color",  "emission",    "metallic",
                                              "smoothness", "unlit",  "doubleSided", "blend",
                                              "textures",   "offset", "tiling"};
const std::set<std::string> PartFields = {"shape", "position", "rotation", "scale", "color"};
const std::set<std::string> NodeFields = {"name",     "tag",   "layer",      "active",  "position",
                                          "rotation", "scale", "components", "children"};

// Looks at key names only. Missing keys and values of the wrong type pass unnoticed.
void CheckKeys(const json& object, const std::set<std::string>& known, const std::string& where,
               std::vector<std::string>& problems)
{
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        if (!known.count(it.key()))
        {
            problems.push_back(where + ": unknown key '" + it.key() + "'");
        }
    }
}

// Checks one object and then its children, collecting problems instead of stopping at the first,
// so one run lists everything wrong with a template. The path grows on the way down, as in
// "Hero/Body/Gun", to show where each problem lies.
void CheckNode(const json& node, const std::string& path, std::vector<std::string>& problems)
{
    CheckKeys(node, NodeFields, path, problems);
    for (const json& c : node.value("components", json::array()))
    {
        const std::string type = c.value("type", "");
        const auto known = KnownFields().find(type);
        if (known == KnownFields().end())
        {
            problems.push_back(path + ": component type '" + type + "' is neither an engine nor a game type");
            // Without a key list the component's fields can't be judged. Its siblings and the
            // children below are still checked.
            continue;
        }
        CheckKeys(c, known->second, path + " " + type, problems);
        // A renderer may give one "material", a list of "materials" or both; they are gathered so
        // that all go through the same check.
        std::vector<json> materials;
        if (c.contains("material"))
        {
            materials.push_back(c["material"]);
        }
        for (const json& m : c.value("materials", json::array()))
        {
            materials.push_back(m);
        }
        for (const json& m : materials)
        {
            CheckKeys(m, MaterialFields, path + " material", problems);
        }
        for (const json& p : c.value("parts", json::array()))
        {
            CheckKeys(p, PartFields, path + " part", problems);
        }
    }
    for (const json& child : node.value("children", json::array()))
    {
        // A child without a name appears as "?" in the path.
        CheckNode(child, path + "/" + child.value("name", "?"), problems);
    }
}

TEST(EntityTemplates, EveryEntityRowHasATemplateAndEveryTemplateARow)
{
    const auto names = EntityContent::EntityNames();
    // The exact count makes this test fail when a row is added or removed, so it has to be updated
    // together with the table.
    ASSERT_EQ(names.size(), 28u);
    std::set<std::string> rows(names.begin(), names.end());
    for (const std::string& name : names)
    {
        EXPECT_TRUE(std::filesystem::exists(EntityContent::GameFolder() / "Entities" / (name + ".json")))
            << name;
    }
    // The reverse direction: a file here that no row names would never be reached through the
    // table.
    for (const auto& entry : std::filesystem::directory_iterator(EntityContent::GameFolder() / "Entities"))
    {
        if (entry.is_directory())
        {
            continue; // Props: templates the city scene includes
        }
        EXPECT_TRUE(rows.count(entry.path().stem().string()))
            << entry.path().filename() << " has no entity row";
    }
}

TEST(EntityTemplates, EveryTemplateUsesOnlyKnownComponentsAndFields)
{
    for (const std::string& name : EntityContent::TemplateNames())
    {
        const json root =
            EntityContent::ReadJson(EntityContent::GameFolder() / "Entities" / (name + ".json"));
        ASSERT_FALSE(root.is_discarded()) << name;
        // The root carries the name without its folder, so "Props/Bench" must have a root called
        // "Bench".
        EXPECT_EQ(root.value("name", ""), EntityContent::RootName(name));
        std::vector<std::string> problems;
        CheckNode(root, name, problems);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    }
}

TEST(EntityTemplates, EveryTemplateInstantiatesAndRunsWithoutAnError)
{
    for (const std::string& name : EntityContent::TemplateNames())
    {
        SCOPED_TRACE(name);
        // A fresh application for each template keeps objects and logs of one from affecting the
        // next. The log capture starts after it, so messages from setting up the application are
        // not counted against the template.
        EntityContent content;
        Engine::LogCapture log;
        Engine::GameObject& root = content.Instantiate(name);
        EXPECT_EQ(root.Name(), EntityContent::RootName(name));
        // Half a second of frames lets components start and update, which brings up errors that
        // creating them alone would not.
        content.App().RunFrames(30);
        const auto problems = EntityContent::Problems(log);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    }
}

TEST(EntityTemplates, EveryControllerLoadsWithAllItsClipsAndEveryClipIsPlayed)
{
    const auto folder = EntityContent::GameFolder() / "Animations";
    std::set<std::string> clips;
    std::set<std::string> used;
    int controllers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        const std::string asset =
            "Assets/GameMain/" +
            std::filesystem::relative(entry.path(), EntityContent::GameFolder()).generic_string();
        // stem() would strip only ".json", so the double endings are compared by hand:
        // ".clip.json" has 10 characters and ".controller.json" 16. The size test comes first
        // because substr throws when the start lies beyond the end, and it also demands a name
        // before the ending.
        if (name.size() > 10 && name.substr(name.size() - 10) == ".clip.json")
        {
            clips.insert(asset);
        }
        else if (name.size() > 16 && name.substr(name.size() - 16) == ".controller.json")
        {
            ++controllers;
            SCOPED_TRACE(asset);
            std::vector<std::string> problems;
            auto controller = ContentTest::AnimationContent::Load(asset, problems);
            EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
            EXPECT_FALSE(controller->IsEmpty());
            // AnimationContent::Load reports loading problems; the raw file is read again to learn
            // which clip paths the states name.
            const json file = EntityContent::ReadJson(entry.path());
            for (const json& layer : file["layers"])
            {
                for (const json& state : layer["states"])
                {
                    if (state.contains("clip"))
                    {
                        // States must give the full asset path, starting with "Assets/GameMain/",
                        // since it is compared with the paths built above.
                        used.insert(state["clip"].get<std::string>());
                    }
                }
            }
        }
    }
    EXPECT_GT(controllers, 20);
    // Equality works both ways: a clip that no state plays fails, and so does a state whose clip
    // file is not in the folder.
    EXPECT_EQ(clips, used) << "every clip file belongs to a state";
}

TEST(EntityTemplates, HitSparkIsAShortWhiteYellowBurstThatPlaysAtOnce)
{
    EntityContent content;
    Engine::GameObject& spark = content.Instantiate("HitSpark");
    const auto systems = spark.GetComponentsInChildren<Engine::ParticleSystem>();
    ASSERT_FALSE(systems.empty());
    for (const Engine::ParticleSystem* p : systems)
    {
        EXPECT_TRUE(p->PlayOnAwake);
        EXPECT_FALSE(p->Looping);
        // The longest a particle can last: one born at the very end of the duration that then
        // lives its full lifetime.
        EXPECT_LE(p->Duration + p->StartLifetime.Max, 0.86f);
        EXPECT_GT(p->StartColor.r, 0.9f);
        EXPECT_GT(p->StartColor.g, 0.9f);
        // Red and green are both above 0.9; with blue no stronger than red, the tint runs from
        // white to yellow and never to blue.
        EXPECT_GE(p->StartColor.r, p->StartColor.b);
    }
    content.App().RunFrames(2);
    EXPECT_TRUE(systems[0]->IsPlaying());
    // Together with the two frames above this is 62 frames, about 1.03 s, which leaves a margin
    // over the 0.86 s limit.
    content.App().RunFrames(60);
    for (const Engine::ParticleSystem* p : systems)
    {
        EXPECT_FALSE(p->IsAlive()) << "still alive after a second";
    }
}

TEST(EntityTemplates, ExplosionIsOrangeAndOverWithinThreeSeconds)
{
    EntityContent content;
    Engine::GameObject& boom = content.Instantiate("Explosion");
    const auto systems = boom.GetComponentsInChildren<Engine::ParticleSystem>();
    // An effect built of several layers; the colour count below needs at least two of them to be
    // orange.
    ASSERT_GE(systems.size(), 3u);
    int orange = 0;
    for (const Engine::ParticleSystem* p : systems)
    {
        EXPECT_FALSE(p->Looping);
        float last = 0.0f;
        // Bursts need not be in time order, so the latest one is searched for. With none, last
        // stays 0.
        for (const Engine::ParticleBurst& b : p->Bursts)
        {
            last = std::max(last, b.Time);
        }
        // The moment the last burst particle dies: a delay of 0.1, a last burst at 0.4 and a
        // lifetime of 1.5 give 2.0 s.
        EXPECT_LE(p->StartDelay + last + p->StartLifetime.Max, 3.0f);
        const Engine::Color c = p->StartColor;
        // The condition adds 1 or 0. Red 1.0, green 0.6, blue 0.1 counts as orange; green 0.95
        // would be yellow and does not.
        orange += c.r > 0.9f && c.g > 0.4f && c.g < 0.9f && c.b < 0.3f;
    }
    EXPECT_GE(orange, 2);
    // One frame more than three seconds, so a particle that ends exactly on the limit is gone.
    content.App().RunFrames(181);
    for (const Engine::ParticleSystem* p : systems)
    {
        EXPECT_FALSE(p->IsAlive());
    }
}

TEST(EntityTemplates, MonsterBulletIsAGlowingTriggerBallWithATrail)
{
    // The collider is checked in the raw JSON because its component may be an empty substitute
    // that keeps no fields.
    const json root =
        EntityContent::ReadJson(EntityContent::GameFolder() / "Entities" / "MonsterBullet.json");
    const json* sphere = EntityContent::ComponentOf(root, "SphereCollider");
    ASSERT_TRUE(sphere);
    EXPECT_TRUE(sphere->value("isTrigger", false));
    EXPECT_GT(sphere->value("radius", 0.0), 0.1);

    EntityContent content;
    Engine::GameObject& bullet = content.Instantiate("MonsterBullet");
    const auto meshes = bullet.GetComponentsInChildren<Engine::MeshRenderer>();
    ASSERT_FALSE(meshes.empty());
    // Unlit with strong emission keeps the ball bright whatever the scene's lights do.
    EXPECT_TRUE(meshes[0]->SharedMaterial()->Unlit);
    EXPECT_GT(meshes[0]->SharedMaterial()->Emission.r, 0.5f);
    EXPECT_TRUE(bullet.GetComponentInChildren<Engine::LineRenderer>());
    EXPECT_TRUE(bullet.GetComponentInChildren<Engine::ParticleSystem>());
}

TEST(EntityTemplates, SkillsAndAurasLoopTheirParticles)
{
    for (const char* name : {"SkillRage", "SkillIronWall", "SkillRegrowth", "SkillFrenzy", "AuraShield",
                             "AuraPierce", "AuraPower", "AuraFrost"})
    {
        SCOPED_TRACE(name);
        EntityContent content;
        Engine::GameObject& effect = content.Instantiate(name);
        const auto systems = effect.GetComponentsInChildren<Engine::ParticleSystem>();
        ASSERT_FALSE(systems.empty());
        for (const Engine::ParticleSystem* p : systems)
        {
            EXPECT_TRUE(p->Looping);
            // Nothing here calls Play, so without this flag the effect would stay invisible.
            EXPECT_TRUE(p->PlayOnAwake);
        }
        EXPECT_FALSE(effect.GetComponentsInChildren<Engine::MeshRenderer>().empty());
        // 300 frames are the five seconds the effect has to last. A system that did not loop could
        // have run out by then.
        content.App().RunFrames(300);
        EXPECT_TRUE(systems[0]->IsPlaying()) << "stops before the effect's five seconds are over";
    }
}

TEST(EntityTemplates, PickupsGlowHaveATriggerAndAMapIcon)
{
    std::set<std::string> colours;
    for (const char* name : {"PickupShield", "PickupPierce", "PickupPower", "PickupFrost"})
    {
        SCOPED_TRACE(name);
        // Read raw for the same reason as the bullet's collider: the live component may hold no
        // fields.
        const json root =
            EntityContent::ReadJson(EntityContent::GameFolder() / "Entities" / (std::string(name) + ".json"));
        const json* trigger = EntityContent::ComponentOf(root, "SphereCollider");
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->value("isTrigger", false));

        EntityContent content;
        Engine::GameObject& pickup = content.Instantiate(name);
        // The child that carries the minimap icon; it needs at least one mesh at or below it to be
        // seen.
        Engine::GameObject* map = pickup.Find("Map");
        ASSERT_TRUE(map);
        EXPECT_FALSE(map->GetComponentsInChildren<Engine::MeshRenderer>().empty());
        const Engine::MeshRenderer* emblem = pickup.Find("Emblem")->GetComponent<Engine::MeshRenderer>();
        ASSERT_TRUE(emblem);
        const Engine::Material& m = *emblem->SharedMaterial();
        EXPECT_TRUE(m.Unlit);
        // The channels are summed so that any hue can pass: 0.2 + 0.5 + 0.6 = 1.3 glows enough.
        EXPECT_GT(m.Emission.r + m.Emission.g + m.Emission.b, 1.0f);
        // Colours are collected as text, which a set can order and compare. Two pickups with the
        // same base colour collapse into one entry, and the count below drops under four.
        colours.insert(::testing::PrintToString(m.BaseColor));
    }
    EXPECT_EQ(colours.size(), 4u) << "every pickup should have its own colour";
}

TEST(EntityTemplates, MiniMapCameraLooksStraightDownAtTheRoofsAndMarkersIntoTheMiniMapTexture)
{
    EntityContent content;
    Engine::GameObject& root = content.Instantiate("MiniMapCamera");
    Engine::GameObject* map = root.Find("MiniMap");
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->GetComponent<Engine::Minimap>());
    const Engine::Camera* camera = root.GetComponentInChildren<Engine::Camera>();
    ASSERT_TRUE(camera);
    // Compares addresses: the camera has to sit on this very object, not on a child of it.
    EXPECT_EQ(&camera->GetGameObject(), map) << "the camera must ride on the object the minimap moves";
    EXPECT_TRUE(camera->Orthographic);
    EXPECT_EQ(camera->TargetTexture, "MiniMap");
    const Engine::LayerTable& layers = content.App().Layers();
    // With Map on layer 11 and Building on layer 10 the mask is 2048 + 1024 = 3072. Equality also
    // rules out any further layer, so people and monsters themselves are not drawn, only their
    // markers.
    EXPECT_EQ(camera->CullingMask,
              (1u << layers.NameToLayer("Map")) | (1u << layers.NameToLayer("Building")));
    const Engine::Vec3 forward = map->GetTransform().Forward();
    // Forward has length 1, so y near -1 leaves almost nothing for x and z: the camera looks
    // straight down.
    EXPECT_NEAR(forward.y, -1.0f, 1e-4f);

    Engine::GameObject* tagged = content.App().FindWithTag("MiniMapCamera");
    ASSERT_TRUE(tagged);

    // Following a target: the tagged object sits at the target, the camera above it.
    Engine::GameObject& target = content.Scene().CreateGameObject("Target");
    // All three coordinates are non-zero and differ, so a swapped or ignored axis shows up.
    target.GetTransform().SetPosition({30.0f, 2.0f, -12.0f});
    map->GetComponent<Engine::Minimap>()->SetTarget(&target);
    // The minimap moves only as frames run; without them the old position would be read.
    content.App().RunFrames(2);
    const Engine::Vec3 centre = tagged->GetTransform().Position();
    EXPECT_NEAR(centre.x, 30.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 2.0f, 1e-3f);
    EXPECT_NEAR(centre.z, -12.0f, 1e-3f);
    // The target stands at height 2, so this asks for a camera at least 58 units above it, clear
    // of the roofs it looks down on.
    EXPECT_GT(map->GetTransform().Position().y, 60.0f);
}
} // namespace

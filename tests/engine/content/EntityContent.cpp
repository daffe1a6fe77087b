/*
 * Gives the content tests an application in which the game's entity templates can be created
 * without the game's own code. The constructor names the layers and registers substitute
 * components before the scene is made, because templates refer to both by name. After that, the
 * static helpers read tables and raw JSON from disk, while Instantiate puts a template into the
 * scene and the tree walks search or measure the result. Raw JSON matters because the substitutes
 * keep almost none of the fields written in a template.
 */
#include "tests/engine/content/EntityContent.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace ContentTest
{
namespace
{
namespace fs = std::filesystem;

// A component that only takes up its place in the tree; each name gets its own type.
template <int N> struct StandIn : Engine::Behaviour
{
};

// The minimap marker of the game, as far as templates see it.
struct MonsterMapStandIn : Engine::Behaviour
{
    float MaxDistance = 60.0f;
    void Deserialize(const nlohmann::json& fields, Engine::TemplateContext& context) override
    {
        Engine::Json::Read(fields, "maxDistance", MaxDistance, context);
    }
};

// A component type already registered under the name is kept, so a real one takes precedence. Each
// call needs its own N: the number is what makes the types distinct, and ObjectsWith turns a
// component back into its name through its type.
template <int N> void RegisterIfMissing(Engine::ComponentRegistry& registry, const char* name)
{
    if (registry.Find(std::string_view(name)) == nullptr)
    {
        registry.Register<StandIn<N>>(name);
    }
}
} // namespace

EntityContent::EntityContent()
{
    Engine::ApplicationDesc desc;
    desc.ContentRoot = QUORVANE_CONTENT_DIR;
    m_App = std::make_unique<Engine::Application>(desc);
    // The game's layers, named as its start-up names them (from layer 8 on, in this order).
    Engine::LayerTable& layers = m_App->Layers();
    // Monster gets layer 8, BornPoint 9, Building 10, Map 11 and so on up to ShadowProjector at
    // 16. Changing the order changes the culling masks that are built from these names.
    int index = 8;
    for (const char* name : {"Monster", "BornPoint", "Building", "Map", "WaterPool", "FreeMan",
                             "WalkingPeople", "Player", "ShadowProjector"})
    {
        layers.SetName(index++, name);
    }

    Engine::ComponentRegistry& registry = m_App->Components();
    RegisterIfMissing<0>(registry, "PlayerBody");
    RegisterIfMissing<1>(registry, "PlayerEngine");
    RegisterIfMissing<2>(registry, "WeaponPoint");
    RegisterIfMissing<3>(registry, "WeaponEffectPoint");
    RegisterIfMissing<4>(registry, "ParticleScale");
    RegisterIfMissing<5>(registry, "FrostBeamEffect");
    RegisterIfMissing<6>(registry, "FrostBeamTrigger");
    RegisterIfMissing<7>(registry, "FreeManAnimation");
    RegisterIfMissing<8>(registry, "Fireplug");
    RegisterIfMissing<9>(registry, "TrafficLight");
    RegisterIfMissing<15>(registry, "MainTextureOffset");
    RegisterIfMissing<16>(registry, "Galaxy_Rotation_01");
    // Registered apart from the others because this one reads a field.
    if (registry.Find(std::string_view("MonsterMap")) == nullptr)
    {
        registry.Register<MonsterMapStandIn>("MonsterMap");
    }
    // The physics module registers these itself once it is part of the engine.
    RegisterIfMissing<10>(registry, "CapsuleCollider");
    RegisterIfMissing<11>(registry, "SphereCollider");
    RegisterIfMissing<12>(registry, "BoxCollider");
    RegisterIfMissing<13>(registry, "Rigidbody");
    RegisterIfMissing<14>(registry, "CharacterController");
    m_Scene = &m_App->CreateScene("Content");
    m_App->SetActiveScene(m_Scene);
}

fs::path EntityContent::GameFolder()
{
    return fs::path(QUORVANE_CONTENT_DIR) / "Assets" / "GameMain";
}

std::vector<std::string> EntityContent::EntityNames()
{
    std::ifstream in(GameFolder() / "DataTables" / "Entity.txt");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        // The template name is the last column. Without a tab rfind gives npos, and npos + 1 wraps
        // to 0, so the whole line is taken.
        const std::size_t tab = line.rfind('\t');
        names.push_back(line.substr(tab + 1));
        // Drops the carriage return that a file with Windows line ends leaves after the name.
        if (!names.back().empty() && names.back().back() == '\r')
        {
            names.back().pop_back();
        }
    }
    return names;
}

std::vector<std::string> EntityContent::TemplateNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(GameFolder() / "Entities"))
    {
        if (entry.path().extension() == ".json")
        {
            names.push_back(entry.path().stem().string());
        }
    }
    // The city scene's props, named with their folder.
    for (const auto& entry : fs::directory_iterator(GameFolder() / "Entities" / "Props"))
    {
        if (entry.path().extension() == ".json")
        {
            names.push_back("Props/" + entry.path().stem().string());
        }
    }
    // Directory iteration has no fixed order; sorting makes test runs repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

nlohmann::json EntityContent::ReadJson(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Exceptions are off, so broken JSON gives a discarded value, which the caller has to check
    // with is_discarded(). A file that can't be opened reads as empty text and ends the same way.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

std::shared_ptr<Engine::Template> EntityContent::LoadTemplate(const std::string& name)
{
    std::ifstream in(GameFolder() / "Entities" / (name + ".json"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    auto t = Engine::Template::Parse(text.str(), "Assets/GameMain/Entities/" + name + ".json", error);
    // Records the failure but carries on, so callers still have to handle a null result.
    EXPECT_TRUE(t) << name << ": " << error;
    return t;
}

// Walks down one name at a time. For "Body/Gun" the first pass takes "Body" and moves start to 5;
// the second finds no further slash, takes "Gun" and stops. Among siblings of the same name the
// first wins. The result points into root, so root must outlive it.
const nlohmann::json* EntityContent::NodeAt(const nlohmann::json& root, const std::string& path)
{
    const nlohmann::json* node = &root;
    std::size_t start = 0;
    // An empty path skips the loop and returns the root itself.
    while (!path.empty() && start <= path.size())
    {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const nlohmann::json* next = nullptr;
        if (auto children = node->find("children"); children != node->end())
        {
            for (const nlohmann::json& child : *children)
            {
                // A child without a name counts as "", so value() does not throw on it.
                if (child.value("name", "") == name)
                {
                    next = &child;
                    break;
                }
            }
        }
        if (next == nullptr)
        {
            return nullptr;
        }
        node = next;
        if (slash == std::string::npos)
        {
            break;
        }
        start = slash + 1;
    }
    return node;
}

const nlohmann::json* EntityContent::ComponentOf(const nlohmann::json& node, const std::string& type)
{
    if (auto list = node.find("components"); list != node.end())
    {
        for (const nlohmann::json& c : *list)
        {
            if (c.value("type", "") == type)
            {
                return &c;
            }
        }
    }
    return nullptr;
}

Engine::GameObject& EntityContent::Instantiate(const std::string& name)
{
    auto t = LoadTemplate(name);
    if (!t)
    {
        // The method returns a reference, so with no template there is nothing it could return;
        // the exception ends the test that asked.
        throw std::runtime_error("template " + name + " does not parse");
    }
    return t->Instantiate(*m_App, *m_Scene);
}

std::vector<Engine::GameObject*> EntityContent::ObjectsWith(Engine::GameObject& root,
                                                            const std::string& typeName)
{
    std::vector<Engine::GameObject*> found;
    const Engine::ComponentRegistry& registry = m_App->Components();
    // A lambda can't name itself, so it receives itself as the first argument to recurse. Visiting
    // an object before its children gives tree order.
    const auto visit = [&](auto& self, Engine::GameObject& go) -> void
    {
        for (const auto& c : go.Components())
        {
            const auto* info = registry.TypeOf(*c);
            // TypeOf gives null for a component whose type is not in the registry; such components
            // are passed over.
            if (info != nullptr && info->Name == typeName)
            {
                found.push_back(&go);
                // An object with two components of the type is listed once.
                break;
            }
        }
        for (Engine::Transform* child : go.GetTransform().Children())
        {
            self(self, child->GetGameObject());
        }
    };
    visit(visit, root);
    return found;
}

Engine::Bounds EntityContent::MeshBounds(Engine::GameObject& root, const std::vector<std::string>& skip)
{
    Engine::Bounds box;
    // Tells "no mesh yet" from a real box. Merging into the default box instead could stretch the
    // result to include points no mesh covers. Without any mesh the default box is returned.
    bool any = false;
    const auto visit = [&](auto& self, Engine::GameObject& go) -> void
    {
        if (std::find(skip.begin(), skip.end(), go.Name()) != skip.end())
        {
            // Returning before the children are visited leaves out the whole branch.
            return;
        }
        if (const auto* mesh = go.GetComponent<Engine::MeshRenderer>())
        {
            const Engine::Bounds b = mesh->WorldBounds();
            if (!any)
            {
                box = b;
                any = true;
            }
            else
            {
                // Taken per axis: boxes spanning x 0 to 1 and x 3 to 4 join to x 0 to 4.
                box.Min = glm::min(box.Min, b.Min);
                box.Max = glm::max(box.Max, b.Max);
            }
        }
        for (Engine::Transform* child : go.GetTransform().Children())
        {
            self(self, child->GetGameObject());
        }
    };
    visit(visit, root);
    return box;
}

std::vector<std::string> EntityContent::Problems(const Engine::LogCapture& log)
{
    std::vector<std::string> problems;
    for (const Engine::LogLine& line : log.Lines())
    {
        const bool unreceived = line.Text.find("has no receiver") != std::string::npos;
        // The exception covers warnings only; an error with the same words still counts as a
        // problem.
        if (line.Level == Engine::LogLevel::Error || (line.Level == Engine::LogLevel::Warning && !unreceived))
        {
            problems.push_back(line.Text);
        }
    }
    return problems;
}
} // namespace ContentTest

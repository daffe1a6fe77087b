#pragma once

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/rendering/Mesh.h"
#include "engine/templates/Template.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ContentTest
{
// The committed entity content as the game loads it: an application over the content folder with
// the game's layer names, and stand-ins for the game's marker components (and for the physics
// components while this build has none), so that every template can be instantiated.
class EntityContent
{
  public:
    EntityContent();

    Engine::Application& App() { return *m_App; }
    Engine::Scene& Scene() { return *m_Scene; }

    // Template names of every row of DataTables/Entity.txt, in file order.
    static std::vector<std::string> EntityNames();
    // Names of the templates in Entities/ and, as "Props/{name}", in Entities/Props/, sorted.
    static std::vector<std::string> TemplateNames();
    static std::filesystem::path GameFolder();
    static nlohmann::json ReadJson(const std::filesystem::path& path);
    // Entities/{name}.json, parsed as a template; fails the test when it does not parse.
    // The object name a template's root carries: its name without the folder.
    static std::string RootName(const std::string& name) { return name.substr(name.rfind('/') + 1); }
    static std::shared_ptr<Engine::Template> LoadTemplate(const std::string& name);
    // The raw JSON of the object at `path` of a template ("" is the root), or null.
    static const nlohmann::json* NodeAt(const nlohmann::json& root, const std::string& path);
    // The first component entry of `type` on a raw template node, or null.
    static const nlohmann::json* ComponentOf(const nlohmann::json& node, const std::string& type);

    // Instantiates the template into the scene; errors and warnings go to `log`.
    Engine::GameObject& Instantiate(const std::string& name);
    // Objects at or below `root` carrying a component registered under `typeName`, in tree order,
    // inactive ones included.
    std::vector<Engine::GameObject*> ObjectsWith(Engine::GameObject& root, const std::string& typeName);
    // The world-space box around every mesh renderer at or below `root`, skipping objects named
    // in `skip` (and what is below them).
    static Engine::Bounds MeshBounds(Engine::GameObject& root, const std::vector<std::string>& skip = {});

    // Warnings and errors other than clip events nobody receives (the game's animation
    // components receive them; these tests do not register them).
    static std::vector<std::string> Problems(const Engine::LogCapture& log);

  private:
    std::unique_ptr<Engine::Application> m_App;
    Engine::Scene* m_Scene = nullptr;
};
} // namespace ContentTest

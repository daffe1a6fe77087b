/*
 * Turns JSON text into node trees and node trees into live objects. Parsing checks the shape of a
 * node and stops at the first error, while component types, layer names and included templates are
 * resolved at instantiation, where a problem is logged and building goes on. TemplateInstantiator
 * serves single templates and whole scenes: it creates and links an object, applies its settings,
 * adds its components, then descends to the children. Activation is a separate step that must
 * follow the build.
 */
#include "engine/templates/Template.h"

#include "engine/app/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/templates/TemplateContext.h"

namespace Engine
{
namespace
{
// Fills node from one JSON object and calls itself for the children. It returns at the first error
// with error set, leaving node half filled, so callers drop the node on false. Keys it doesn't
// look for are ignored.
bool ParseNode(const nlohmann::json& j, TemplateNode& node, const std::string& where, std::string& error)
{
    if (!j.is_object())
    {
        error = fmt::format("{0}: an object must be a JSON object", where);
        return false;
    }
    auto text = [&](const char* key, std::string& out) -> bool
    {
        auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!it->is_string())
        {
            error = fmt::format("{0}: '{1}' must be a text", where, key);
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    auto vec = [&](const char* key, Vec3& out) -> bool
    {
        auto it = j.find(key);
        if (it == j.end())
            return true;
        if (!Json::ReadVec3(*it, out))
        {
            error = fmt::format("{0}: '{1}' must be [x, y, z]", where, key);
            return false;
        }
        // Any one of the three vectors sets the flag, and Apply then writes position, rotation and
        // scale together. On an including node, giving just a position therefore puts rotation at
        // zero and scale at one.
        node.HasTransform = true;
        return true;
    };
    if (!text("name", node.Name) || !text("tag", node.Tag) || !text("template", node.Include))
        return false;
    if (auto it = j.find("layer"); it != j.end())
    {
        // Layers are kept as text, since names can't be looked up without an Application: 8
        // becomes "8" and Apply turns it back into a number.
        if (it->is_number_integer())
            node.Layer = std::to_string(it->get<int>());
        else if (it->is_string())
            node.Layer = it->get<std::string>();
        else
        {
            error = fmt::format("{0}: 'layer' must be a layer name or number", where);
            return false;
        }
    }
    if (auto it = j.find("active"); it != j.end())
    {
        if (!it->is_boolean())
        {
            error = fmt::format("{0}: 'active' must be true or false", where);
            return false;
        }
        // Tells an explicit true from an absent key, so an including node can switch on a root
        // that its template left inactive.
        node.HasActive = true;
        node.Active = it->get<bool>();
    }
    if (!vec("position", node.Position) || !vec("rotation", node.Rotation) || !vec("scale", node.Scale))
        return false;
    if (auto it = j.find("components"); it != j.end())
    {
        if (!it->is_array())
        {
            error = fmt::format("{0}: 'components' must be a list", where);
            return false;
        }
        for (const auto& c : *it)
        {
            // Indexing const JSON with a missing key is undefined, so contains comes first.
            // AddComponents relies on this check.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            {
                error = fmt::format("{0}: every component needs a \"type\"", where);
                return false;
            }
            node.Components.push_back(c);
        }
    }
    if (auto it = j.find("children"); it != j.end())
    {
        if (!it->is_array())
        {
            error = fmt::format("{0}: 'children' must be a list", where);
            return false;
        }
        for (const auto& c : *it)
        {
            TemplateNode child;
            std::string childWhere =
                where + "/" +
                (c.is_object() && c.contains("name") && c["name"].is_string() ? c["name"].get<std::string>()
                                                                              : std::string("?"));
            if (!ParseNode(c, child, childWhere, error))
                return false;
            node.Children.push_back(std::move(child));
        }
    }
    return true;
}

} // namespace

// Builds objects from nodes. A friend of Scene: objects are made inactive and activated once the
// whole tree exists.
class TemplateInstantiator
{
  public:
    TemplateInstantiator(Application& app, const TemplateResolver& resolver, const std::string& source)
        : m_App(app), m_Resolver(resolver), m_Context(app, source)
    {
    }

    // Creates the object for node and everything below it, and returns an object even when an
    // include fails. depth counts nested includes, not tree levels, so children are passed the
    // same value.
    GameObject& Build(const TemplateNode& node, Scene& scene, Transform* parent,
                      const std::string& parentPath, int depth)
    {
        std::string path = parentPath.empty() ? node.Name : parentPath + "/" + node.Name;
        m_Context.SetObjectPath(path);
        if (!node.Include.empty())
        {
            // Stops templates that include themselves: the first template builds at 0 and each
            // include adds one, so an include met at depth 17 is reported and becomes a plain
            // object.
            if (depth > 16)
            {
                m_Context.Error("templates include each other too deeply");
            }
            else if (auto included = m_Resolver ? m_Resolver(node.Include) : nullptr)
            {
                // The included root takes this node's place under the same parent, with no extra
                // object in between.
                GameObject& go = Build(included->Root(), scene, parent, parentPath, depth + 1);
                // The nested build left the path at the last object it visited, and errors below
                // must name this one.
                m_Context.SetObjectPath(path);
                go.SetName(node.Name);
                Apply(node, go);
                // The included root's children already exist when these components read their
                // fields, unlike in the plain case below, where children come last.
                AddComponents(node, go);
                for (const TemplateNode& child : node.Children)
                {
                    Build(child, scene, &go.GetTransform(), path, depth);
                }
                return go;
            }
            else
            {
                m_Context.Error(fmt::format("included template '{0}' can not be found", node.Include));
            }
        }
        // Also reached after a failed include, so that the node's own components and children
        // still have an object to go on.
        GameObject& go = scene.NewObject(node.Name);
        if (parent)
        {
            // Both ends of the link are set by hand and have to agree. Linking comes before the
            // components, so a Deserialize can already look up the parent chain.
            go.m_Transform->m_Parent = parent;
            parent->m_Children.push_back(go.m_Transform);
        }
        else
        {
            scene.AddRoot(go);
        }
        Apply(node, go);
        AddComponents(node, go);
        for (const TemplateNode& child : node.Children)
        {
            Build(child, scene, &go.GetTransform(), path, depth);
        }
        return go;
    }

    // Called once per root after its whole tree is built. A root without a parent counts as
    // sitting under an active one.
    static void Activate(GameObject& root)
    {
        root.MarkActivated();
        Transform* parent = root.GetTransform().Parent();
        root.UpdateActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
    }

    TemplateContext& Context() { return m_Context; }

  private:
    void AddComponents(const TemplateNode& node, GameObject& go)
    {
        for (const nlohmann::json& c : node.Components)
        {
            const std::string& type = c["type"].get_ref<const std::string&>();
            Component* component = m_App.Components().Create(type, go);
            if (!component)
            {
                m_Context.Error(fmt::format("unknown component type '{0}'", type));
                continue;
            }
            component->Deserialize(c, m_Context);
        }
    }

    void Apply(const TemplateNode& node, GameObject& go)
    {
        if (!node.Tag.empty())
        {
            go.SetTag(node.Tag);
        }
        if (!node.Layer.empty())
        {
            int layer = -1;
            // The first character decides: "8" is parsed as a number, while "Player" or "-3" is
            // looked up as a name. The cast is needed because isdigit is undefined for negative
            // char values.
            if (!node.Layer.empty() && std::isdigit(static_cast<unsigned char>(node.Layer[0])))
                layer = std::stoi(node.Layer);
            else
                layer = m_App.Layers().NameToLayer(node.Layer);
            if (layer < 0 || layer >= LayerTable::Count)
                m_Context.Error(fmt::format("unknown layer '{0}'", node.Layer));
            else
                go.SetLayer(layer);
        }
        if (node.HasActive)
        {
            go.m_ActiveSelf = node.Active;
        }
        // A plain object gets its transform even when the file gives none, so the node defaults
        // apply; an including node must state one.
        if (node.HasTransform || node.Include.empty())
        {
            Transform& t = go.GetTransform();
            t.SetLocalPosition(node.Position);
            t.SetLocalRotation(Math::Euler(node.Rotation));
            t.SetLocalScale(node.Scale);
        }
    }

    Application& m_App;
    // Held by reference, so the builder must not outlive the resolver. Both Instantiate methods
    // keep the builder as a local.
    const TemplateResolver& m_Resolver;
    TemplateContext m_Context;
};

std::shared_ptr<Template> Template::FromJson(const nlohmann::json& root, std::string sourceName,
                                             std::string& error)
{
    auto t = std::make_shared<Template>();
    t->m_Source = std::move(sourceName);
    std::string rootName = root.is_object() && root.contains("name") && root["name"].is_string()
                               ? root["name"].get<std::string>()
                               : std::string("?");
    const std::string where = t->m_Source + ": " + rootName;
    if (!JsonText::Guard(t->m_Source, error, [&] { return ParseNode(root, t->m_Root, where, error); }))
    {
        return nullptr;
    }
    return t;
}

std::shared_ptr<Template> Template::Parse(std::string_view text, std::string sourceName, std::string& error)
{
    nlohmann::json j;
    if (!JsonText::Parse(text, sourceName, j, error))
    {
        return nullptr;
    }
    return FromJson(j, std::move(sourceName), error);
}

GameObject& Template::Instantiate(Application& app, Scene& scene, Transform* parent,
                                  const TemplateResolver& resolver) const
{
    // A parent outranks the scene argument, so parent and child can't end up in different scenes.
    Scene& target = parent ? parent->GetGameObject().GetScene() : scene;
    TemplateInstantiator builder(app, resolver, m_Source);
    GameObject& root = builder.Build(m_Root, target, parent, "", 0);
    TemplateInstantiator::Activate(root);
    return root;
}

std::shared_ptr<SceneTemplate> SceneTemplate::Parse(std::string_view text, std::string sourceName,
                                                    std::string& error)
{
    nlohmann::json j;
    if (!JsonText::Parse(text, sourceName, j, error))
    {
        return nullptr;
    }
    if (!j.is_object())
    {
        error = fmt::format("{0}: a scene file must be a JSON object", sourceName);
        return nullptr;
    }
    auto s = std::make_shared<SceneTemplate>();
    s->m_Source = sourceName;
    if (auto it = j.find("name"); it != j.end())
    {
        if (!it->is_string())
        {
            error = fmt::format("{0}: 'name' must be a text", sourceName);
            return nullptr;
        }
        s->m_Name = it->get<std::string>();
    }
    else
    {
        s->m_Name = "Scene";
    }
    if (auto it = j.find("gravity"); it != j.end() && !Json::ReadVec3(*it, s->m_Gravity))
    {
        error = fmt::format("{0}: 'gravity' must be [x, y, z]", sourceName);
        return nullptr;
    }
    if (auto it = j.find("objects"); it != j.end())
    {
        if (!it->is_array())
        {
            error = fmt::format("{0}: 'objects' must be a list", sourceName);
            return nullptr;
        }
        for (const auto& o : *it)
        {
            TemplateNode node;
            std::string where =
                sourceName + ": " +
                (o.is_object() && o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                                                                              : std::string("?"));
            if (!JsonText::Guard(sourceName, error, [&] { return ParseNode(o, node, where, error); }))
            {
                return nullptr;
            }
            s->m_Objects.push_back(std::move(node));
        }
    }
    // The objects now live in m_Objects, so the kept JSON drops its copy; name and gravity stay in
    // it. This has to follow the loop, which reads from j.
    j.erase("objects");
    s->m_Extra = std::move(j);
    return s;
}

Scene& SceneTemplate::Instantiate(Application& app, std::string assetPath,
                                  const TemplateResolver& resolver) const
{
    Scene& scene = app.CreateScene(m_Name, std::move(assetPath));
    scene.SetGravity(m_Gravity);
    TemplateInstantiator builder(app, resolver, m_Source);
    // All trees are built before the first is activated, so code run on activation can find
    // objects of later roots too.
    std::vector<GameObject*> roots;
    for (const TemplateNode& node : m_Objects)
    {
        roots.push_back(&builder.Build(node, scene, nullptr, "", 0));
    }
    for (GameObject* root : roots)
    {
        TemplateInstantiator::Activate(*root);
    }
    return scene;
}
} // namespace Engine

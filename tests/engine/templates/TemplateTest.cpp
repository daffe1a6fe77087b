/*
 * Follows JSON text through parsing, instantiation and component wake-up, using a small behaviour
 * registered by name in the fixture. Parsing yields a reusable template, and instantiating it
 * creates the objects, fills the component fields and then wakes them. The tests also cover
 * calling registered methods by name, reporting bad data without giving up the rest, and scenes
 * that include other templates through a lookup function supplied by the caller.
 */
#include "engine/templates/Template.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/templates/TemplateContext.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine;

struct Spinner : Behaviour
{
    float Speed = 1.0f;
    std::string Label;
    int Hits = 0;
    float LastForce = 0.0f;
    // Set in Awake from the current speed, so it is true only if a speed other than the default
    // was read beforehand.
    bool AwakeSawSpeed = false;

    void Deserialize(const nlohmann::json& j, TemplateContext& ctx) override
    {
        // A missing or mistyped field leaves the member as it was, so the initializers above serve
        // as defaults.
        Json::Read(j, "speed", Speed, ctx);
        Json::Read(j, "label", Label, ctx);
    }
    void Awake() override { AwakeSawSpeed = Speed != 1.0f; }
    void Check4Hit() { ++Hits; }
    void AddForce(float force) { LastForce = force; }
};

struct TemplateTest : ::testing::Test
{
    Application app;
    Scene& scene = app.CreateScene("Test");
    // Names are registered with this application before any template is instantiated; without them
    // the type, methods and layer in the JSON could not be resolved.
    TemplateTest()
    {
        app.Layers().SetName(8, "Monster");
        app.Components()
            .Register<Spinner>("Spinner")
            .Method<&Spinner::Check4Hit>("Check4Hit")
            .Method<&Spinner::AddForce>("AddForce");
    }
};

TEST_F(TemplateTest, InstantiatesATreeWithFieldsBeforeAwake)
{
    const char* text = R"({
        "name": "Monster", "tag": "Enemy", "layer": "Monster", "position": [1, 2, 3],
        "components": [ { "type": "Spinner", "speed": 4.5, "label": "root" } ],
        "children": [ { "name": "MonsterMap", "active": false, "scale": [2, 2, 2] } ]
    })";
    std::string error;
    auto t = Template::Parse(text, "Monster.json", error);
    ASSERT_TRUE(t) << error;
    GameObject& a = t->Instantiate(app, scene);
    // One parsed template can be instantiated repeatedly, and each call gives separate objects.
    GameObject& b = t->Instantiate(app, scene);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.Tag(), "Enemy");
    EXPECT_EQ(a.Layer(), 8);
    EXPECT_EQ(a.GetTransform().Position(), Vec3(1, 2, 3));
    auto* s = a.GetComponent<Spinner>();
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->Speed, 4.5f);
    EXPECT_EQ(s->Label, "root");
    // The speed of 4.5 was in place by the time Awake ran.
    EXPECT_TRUE(s->AwakeSawSpeed);
    GameObject* map = a.Find("MonsterMap");
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->ActiveSelf());
    EXPECT_EQ(map->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TemplateTest, MethodsAreCalledByNameOnEveryComponentThatHasThem)
{
    GameObject& go = scene.CreateGameObject("Model");
    auto& s1 = go.AddComponent<Spinner>();
    auto& s2 = go.AddComponent<Spinner>();
    // The result counts the components that were called, here both spinners on the object.
    EXPECT_EQ(app.Components().InvokeOnObject(go, "Check4Hit"), 2);
    EXPECT_EQ(s1.Hits, 1);
    EXPECT_EQ(s2.Hits, 1);
    MethodArgs args;
    // Arguments travel in a common structure, and a method taking a float receives this member.
    args.Float = 140.0f;
    EXPECT_TRUE(app.Components().Invoke(s1, "AddForce", args));
    EXPECT_FLOAT_EQ(s1.LastForce, 140.0f);
    // An unknown method name is reported through the return value.
    EXPECT_FALSE(app.Components().Invoke(s1, "NoSuchMethod"));
}

TEST_F(TemplateTest, DataErrorsAreLoggedWithFileAndObjectAndSkipped)
{
    LogCapture capture;
    const char* text = R"({ "name": "Prop", "components": [
        { "type": "Unknown" }, { "type": "Spinner", "speed": "fast" } ] })";
    std::string error;
    auto t = Template::Parse(text, "Prop.json", error);
    // Parsing succeeds because component types and field values are checked at instantiation, not
    // here.
    ASSERT_TRUE(t);
    GameObject& go = t->Instantiate(app, scene);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Prop.json: object 'Prop': unknown component type 'Unknown'"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Error, "Prop.json: object 'Prop': field 'speed' should be a number"));
    // The unknown component is skipped but the one after it is still created, and its unreadable
    // speed stays at the default of 1.
    ASSERT_TRUE(go.GetComponent<Spinner>());
    EXPECT_FLOAT_EQ(go.GetComponent<Spinner>()->Speed, 1.0f);

    // Broken syntax is different: there is no template at all, and the error text names the file.
    EXPECT_FALSE(Template::Parse("{ not json", "Broken.json", error));
    EXPECT_NE(error.find("Broken.json"), std::string::npos);
}

TEST_F(TemplateTest, ScenesIncludeTemplatesAndOverrideTheirPlacement)
{
    std::string error;
    auto prop = Template::Parse(R"({ "name": "Hydrant", "components": [ { "type": "Spinner" } ] })",
                                "Hydrant.json", error);
    ASSERT_TRUE(prop);
    auto sceneFile = SceneTemplate::Parse(R"({ "name": "Main", "gravity": [0, -20, 0], "objects": [
        { "name": "Fireplug1", "template": "Hydrant.json", "position": [5, 0, 5] },
        { "name": "Ground", "layer": 8 } ] })",
                                          "Main.scene.json", error);
    ASSERT_TRUE(sceneFile) << error;
    // The scene asks this function for each included template by path; a null result means that it
    // has none for that path.
    Scene& s = sceneFile->Instantiate(app, "Assets/GameMain/Scenes/Main.scene.json",
                                      [&](const std::string& path)
                                      { return path == "Hydrant.json" ? prop : nullptr; });
    EXPECT_EQ(s.Gravity().y, -20.0f);
    // The including node's name replaces the template's own name, Hydrant, just as its position
    // replaces the template's placement.
    GameObject* plug = s.Find("Fireplug1");
    ASSERT_TRUE(plug);
    EXPECT_TRUE(plug->GetComponent<Spinner>());
    EXPECT_EQ(plug->GetTransform().Position(), Vec3(5, 0, 5));
    // A layer may be given as a number as well as by name.
    EXPECT_EQ(s.Find("Ground")->Layer(), 8);
}

TEST_F(TemplateTest, AnIncludingNodeAddsItsComponentsAfterTheIncludedRootsBeforeAwake)
{
    std::string error;
    auto walker =
        Template::Parse(R"({ "name": "Walker", "components": [ { "type": "Spinner", "label": "own" } ],
        "children": [ { "name": "Model" } ] })",
                        "Walker.json", error);
    ASSERT_TRUE(walker) << error;
    auto sceneFile = SceneTemplate::Parse(R"({ "name": "Main", "objects": [
        { "name": "Civilian_00", "template": "Walker.json",
          "components": [ { "type": "Spinner", "speed": 3, "label": "added" } ] } ] })",
                                          "Main.scene.json", error);
    ASSERT_TRUE(sceneFile) << error;
    Scene& s = sceneFile->Instantiate(app, "Assets/GameMain/Scenes/Main.scene.json",
                                      [&](const std::string& path)
                                      { return path == "Walker.json" ? walker : nullptr; });
    GameObject* civilian = s.Find("Civilian_00");
    ASSERT_TRUE(civilian);
    std::vector<Spinner*> spinners;
    civilian->GetComponents<Spinner>(spinners);
    ASSERT_EQ(spinners.size(), 2u);
    // The included root's own components come first, then those added by the including node.
    EXPECT_EQ(spinners[0]->Label, "own");
    EXPECT_EQ(spinners[1]->Label, "added");
    // The added spinner has its speed of 3 before it wakes, so waking has to wait until both sets
    // of components are in place.
    EXPECT_TRUE(spinners[1]->AwakeSawSpeed);
    // Adding components to the included root leaves the template's children intact.
    EXPECT_TRUE(civilian->Find("Model"));
}
} // namespace

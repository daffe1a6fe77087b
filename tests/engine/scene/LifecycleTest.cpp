/*
 * Pins down when behaviours receive their callbacks and how long objects live. A recorder
 * behaviour writes every callback it gets into a list owned by the fixture, and the tests compare
 * that list with the expected sequence after activating, ticking, disabling or destroying objects.
 * Other tests cover tag searches and objects kept through a scene unload. Refs are used wherever
 * an object may be gone by the time it is checked.
 */
#include "engine/app/Application.h"
#include "engine/scene/Behaviour.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace Engine;

// Holds a plain pointer to the list, so the list must outlive every recorder.
struct Recorder : Behaviour
{
    Recorder(std::vector<std::string>* log, std::string id) : Log(log), Id(std::move(id)) {}
    std::vector<std::string>* Log;
    std::string Id;
    void Note(const char* what) { Log->push_back(Id + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct LifecycleTest : ::testing::Test
{
    std::vector<std::string> log; // outlives the application, whose teardown still logs
    Application app;
    Scene& scene = app.CreateScene("Test");
};

TEST_F(LifecycleTest, CallbacksComeInTheDocumentedOrder)
{
    GameObject& go = scene.CreateGameObject("a");
    // Adding a component to an active object wakes it at once, so the object is switched off first
    // to separate the two steps.
    go.SetActive(false);
    go.AddComponent<Recorder>(&log, "a");
    EXPECT_TRUE(log.empty()); // nothing while inactive
    go.SetActive(true);
    app.Tick(1.0f / 60);
    app.Tick(1.0f / 60);
    // Switching off and on repeats OnDisable and OnEnable, but Awake and Start happen once in a
    // component's life.
    go.SetActive(false);
    go.SetActive(true);
    // The object is only marked here. It still gets the Update of the coming tick, then OnDisable
    // and OnDestroy.
    app.Destroy(go);
    EXPECT_TRUE(app.FindScene("Test")->Find("a")); // deferred
    app.Tick(1.0f / 60);
    EXPECT_EQ(app.FindScene("Test")->Find("a"), nullptr);
    std::vector<std::string> expected = {"a:Awake",     "a:OnEnable",  "a:Start",    "a:Update",
                                         "a:Update",    "a:OnDisable", "a:OnEnable", "a:Update",
                                         "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, ParentActivityGatesChildrenAndRefsGoStale)
{
    GameObject& parent = scene.CreateGameObject("p");
    GameObject& child = scene.CreateGameObject("c", &parent.GetTransform());
    auto& r = child.AddComponent<Recorder>(&log, "c");
    Ref<Recorder> ref(&r);
    Ref<GameObject> childRef(&child);
    parent.SetActive(false);
    // The child's own flag is untouched; its effective state also depends on the parent.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(r.IsActiveAndEnabled());
    app.DestroyImmediate(parent);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // There is no Start in the list because no tick ran between enabling and disabling.
    std::vector<std::string> expected = {"c:Awake", "c:OnEnable", "c:OnDisable", "c:OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotUpdated)
{
    GameObject& go = scene.CreateGameObject("a");
    go.SetActive(false);
    auto& r = go.AddComponent<Recorder>(&log, "a");
    // Disabled before the object wakes, so OnEnable and Start are held back until the flag is set,
    // while Awake isn't.
    r.SetEnabled(false);
    go.SetActive(true);
    app.Tick(1.0f / 60);
    EXPECT_EQ(log, std::vector<std::string>{"a:Awake"});
    r.SetEnabled(true);
    app.Tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, SearchesFindActiveTaggedObjectsInCreationOrder)
{
    for (int i = 0; i < 3; ++i)
    {
        GameObject& go = scene.CreateGameObject("BornPoint" + std::to_string(i));
        go.SetTag("BornPoint");
        // The middle object is inactive, so the search must skip it and still keep the order of
        // the other two.
        if (i == 1)
        {
            go.SetActive(false);
        }
    }
    std::vector<GameObject*> found;
    app.FindGameObjectsWithTag("BornPoint", found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->Name(), "BornPoint0");
    EXPECT_EQ(found[1]->Name(), "BornPoint2");
}

TEST_F(LifecycleTest, DontDestroyObjectsSurviveASceneUnload)
{
    GameObject& keep = scene.CreateGameObject("Entry");
    GameObject& lose = scene.CreateGameObject("Level");
    Ref<GameObject> keepRef(&keep), loseRef(&lose);
    // Must come before the unload, since it moves the object out of the scene that is about to go.
    app.DontDestroyOnLoad(keep);
    app.UnloadScene(scene);
    // The references to the scene and to the lost object are not used from here on; the Refs tell
    // what survived.
    app.Tick(1.0f / 60);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_EQ(&keepRef->GetScene(), &app.DontDestroyScene());
}
} // namespace

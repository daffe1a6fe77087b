/*
 * Drives the scene manager through loading, failing, unloading and refused requests on a real
 * application with virtual asset files. A listener subscribes to the scene events and flattens
 * each into a record stamped with a frame number, so tests can check order and timing after the
 * fact. Requests only start work; the fixture's Run then advances the frame number and ticks the
 * application, during which loads progress and events arrive. Refusals are different: they show at
 * once in the return value and the log.
 */
#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/scene/LoadSceneDependencyAssetEventArgs.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"
#include "framework/scene/UnloadSceneFailureEventArgs.h"
#include "framework/scene/UnloadSceneSuccessEventArgs.h"
#include "tests/framework/resource/ServiceRig.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{
using Framework::EventHandler;
using Framework::GameEventArgs;
using FrameworkTests::ServiceRig;

constexpr const char* ArenaPath = "Assets/GameMain/Scenes/Arena.scene.json";

// One flat record for every kind of event. Fields that a kind doesn't carry keep an empty or zero
// value, so an update has no dependency and a success has no error.
struct SceneEvent
{
    // The listener's frame number at delivery, not a time taken from the event itself.
    int Frame = 0;
    std::string Kind;
    std::string Asset;
    float Progress = 0.0f;
    // Set for "dependency" records only, together with the two counts below.
    std::string Dependency;
    int Loaded = 0;
    int Total = 0;
    std::string Error;
    Engine::Object* UserData = nullptr;
};

// Stands in for the scene-change procedure: the user data of its requests, and what it was told.
struct SceneListener : Engine::Object
{
    explicit SceneListener(Framework::EventManager& events) : m_Events(events)
    {
        m_Events.Subscribe(Framework::LoadSceneUpdateEventArgs::EventId,
                           EventHandler::Bind<&SceneListener::OnUpdate>(this));
        m_Events.Subscribe(Framework::LoadSceneDependencyAssetEventArgs::EventId,
                           EventHandler::Bind<&SceneListener::OnDependency>(this));
        m_Events.Subscribe(Framework::LoadSceneSuccessEventArgs::EventId,
                           EventHandler::Bind<&SceneListener::OnSuccess>(this));
        m_Events.Subscribe(Framework::LoadSceneFailureEventArgs::EventId,
                           EventHandler::Bind<&SceneListener::OnFailure>(this));
        m_Events.Subscribe(Framework::UnloadSceneSuccessEventArgs::EventId,
                           EventHandler::Bind<&SceneListener::OnUnloaded>(this));
        m_Events.Subscribe(Framework::UnloadSceneFailureEventArgs::EventId,
                           EventHandler::Bind<&SceneListener::OnUnloadFailed>(this));
    }
    // The bus outlives the listener, so each subscription made in the constructor needs its match
    // here; one left behind would call into a destroyed object.
    ~SceneListener() override
    {
        m_Events.Unsubscribe(Framework::LoadSceneUpdateEventArgs::EventId,
                             EventHandler::Bind<&SceneListener::OnUpdate>(this));
        m_Events.Unsubscribe(Framework::LoadSceneDependencyAssetEventArgs::EventId,
                             EventHandler::Bind<&SceneListener::OnDependency>(this));
        m_Events.Unsubscribe(Framework::LoadSceneSuccessEventArgs::EventId,
                             EventHandler::Bind<&SceneListener::OnSuccess>(this));
        m_Events.Unsubscribe(Framework::LoadSceneFailureEventArgs::EventId,
                             EventHandler::Bind<&SceneListener::OnFailure>(this));
        m_Events.Unsubscribe(Framework::UnloadSceneSuccessEventArgs::EventId,
                             EventHandler::Bind<&SceneListener::OnUnloaded>(this));
        m_Events.Unsubscribe(Framework::UnloadSceneFailureEventArgs::EventId,
                             EventHandler::Bind<&SceneListener::OnUnloadFailed>(this));
    }

    void OnUpdate(Engine::Object*, const GameEventArgs& e)
    {
        const auto& u = static_cast<const Framework::LoadSceneUpdateEventArgs&>(e);
        // Text is copied into the record, so it stays valid after the event object is gone. The
        // user data is kept as a plain pointer and is only good for comparing while its owner
        // lives.
        Seen.push_back({Frame, "update", u.SceneAssetName, u.Progress, {}, 0, 0, {}, u.UserData.Get()});
    }
    void OnDependency(Engine::Object*, const GameEventArgs& e)
    {
        const auto& d = static_cast<const Framework::LoadSceneDependencyAssetEventArgs&>(e);
        Seen.push_back({Frame,
                        "dependency",
                        d.SceneAssetName,
                        0,
                        d.DependencyAssetName,
                        d.LoadedCount,
                        d.TotalCount,
                        {},
                        d.UserData.Get()});
    }
    void OnSuccess(Engine::Object*, const GameEventArgs& e)
    {
        const auto& s = static_cast<const Framework::LoadSceneSuccessEventArgs&>(e);
        Seen.push_back({Frame, "success", s.SceneAssetName, 0, {}, 0, 0, {}, s.UserData.Get()});
    }
    void OnFailure(Engine::Object*, const GameEventArgs& e)
    {
        const auto& f = static_cast<const Framework::LoadSceneFailureEventArgs&>(e);
        Seen.push_back({Frame, "failure", f.SceneAssetName, 0, {}, 0, 0, f.ErrorMessage, f.UserData.Get()});
    }
    void OnUnloaded(Engine::Object*, const GameEventArgs& e)
    {
        const auto& u = static_cast<const Framework::UnloadSceneSuccessEventArgs&>(e);
        Seen.push_back({Frame, "unloaded", u.SceneAssetName, 0, {}, 0, 0, {}, u.UserData.Get()});
    }
    void OnUnloadFailed(Engine::Object*, const GameEventArgs& e)
    {
        const auto& u = static_cast<const Framework::UnloadSceneFailureEventArgs&>(e);
        Seen.push_back(
            {Frame, "unload failure", u.SceneAssetName, 0, {}, 0, 0, u.ErrorMessage, u.UserData.Get()});
    }

    // Picks the records of one kind and keeps them in order of arrival, so front and back are the
    // first and the last event of that kind.
    std::vector<SceneEvent> Of(const std::string& kind) const
    {
        std::vector<SceneEvent> out;
        for (const SceneEvent& e : Seen)
        {
            if (e.Kind == kind)
            {
                out.push_back(e);
            }
        }
        return out;
    }

    // Starts at 0 and is advanced by the fixture before each tick, so events of the first tick
    // carry 1.
    int Frame = 0;
    std::vector<SceneEvent> Seen;

  private:
    Framework::EventManager& m_Events;
};

// Sets up one small scene with a dependency of each sort: a template, a texture and a navmesh.
// Tests change or request it and then call Run to let the work happen.
class SceneManagerTest : public ::testing::Test
{
  protected:
    SceneManagerTest()
    {
        // The child lets a test tell a fully built template from a bare object named Gate.
        rig.Store().AddVirtualFile("Assets/GameMain/Props/Gate.template.json",
                                   R"({"name": "Gate", "children": [{"name": "Bar"}]})");
        // Encodes a real one-pixel image, since the texture has to decode when the scene loads it.
        rig.Store().AddVirtualFile(
            "Assets/GameMain/Textures/Ground.png",
            Engine::ImageCodec::EncodePng(Engine::Texture("Ground", 1, 1, {0, 255, 0, 255})));
        rig.Store().AddVirtualFile("Assets/GameMain/Scenes/Arena.navmesh", "baked");
        // The three asset paths in this text are the dependencies that the tests count; adding
        // another would change the expected total of 3.
        rig.Store().AddVirtualFile(ArenaPath, R"({
            "name": "Arena",
            "navMesh": "Assets/GameMain/Scenes/Arena.navmesh",
            "objects": [
                {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "Plane",
                    "material": {"textures": {"_MainTex": "Assets/GameMain/Textures/Ground.png"}}}]},
                {"name": "Gate", "template": "Assets/GameMain/Props/Gate.template.json", "position": [1, 0, 2]}
            ]})");
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Advanced before the tick, because events are recorded during it and must carry the
            // number of that frame.
            ++listener.Frame;
            rig.Tick();
        }
    }

    // Declared before the listener, which subscribes to its event bus; members are destroyed in
    // reverse, so the listener can still unsubscribe.
    ServiceRig rig;
    SceneListener listener{rig.Events};
    Engine::Object procedure; // the user data of every request
};

TEST_F(SceneManagerTest, ASceneLoadsOverSeveralFramesUpToNineTenthsThenSucceedsWithItsUserData)
{
    ASSERT_TRUE(rig.Scenes.LoadScene(ArenaPath, 0, &procedure));
    // The request counts as loading from the moment it is accepted, before any frame has run.
    EXPECT_TRUE(rig.Scenes.SceneIsLoading(ArenaPath));
    EXPECT_EQ(rig.Scenes.GetLoadingSceneAssetNames(), std::vector<std::string>{ArenaPath});
    Run(10);

    const std::vector<SceneEvent> updates = listener.Of("update");
    ASSERT_GE(updates.size(), 3u);
    EXPECT_FLOAT_EQ(updates.front().Progress, 0.0f);
    // Progress stops at 0.9, and completion is told by the success event, so code that waits for
    // an update with 1.0 would wait forever.
    EXPECT_FLOAT_EQ(updates.back().Progress, 0.9f);
    std::set<int> updateFrames;
    for (std::size_t i = 0; i < updates.size(); ++i)
    {
        updateFrames.insert(updates[i].Frame);
        EXPECT_EQ(updates[i].UserData, &procedure);
        if (i > 0)
        {
            EXPECT_GT(updates[i].Progress, updates[i - 1].Progress);
        }
    }
    // Frames go into a set, which drops duplicates: two updates in one frame would make it smaller
    // than the list.
    EXPECT_EQ(updateFrames.size(), updates.size()) << "one progress step per frame, so the bar moves";

    const std::vector<SceneEvent> dependencies = listener.Of("dependency");
    ASSERT_EQ(dependencies.size(), 3u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < dependencies.size(); ++i)
    {
        // The loaded count includes the dependency just reported, so the three events read 1, 2
        // and 3 of 3.
        EXPECT_EQ(dependencies[i].Loaded, static_cast<int>(i) + 1);
        EXPECT_EQ(dependencies[i].Total, 3);
        names.insert(dependencies[i].Dependency);
    }
    // Compared as a set because the order in which dependencies finish is not part of what is
    // checked.
    EXPECT_EQ(names, (std::set<std::string>{"Assets/GameMain/Props/Gate.template.json",
                                            "Assets/GameMain/Textures/Ground.png",
                                            "Assets/GameMain/Scenes/Arena.navmesh"}));

    const std::vector<SceneEvent> successes = listener.Of("success");
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].Asset, ArenaPath);
    EXPECT_EQ(successes[0].UserData, &procedure);
    // Success comes in a later frame than the last update, so a progress bar can show 0.9 before
    // the scene is announced.
    EXPECT_GT(successes[0].Frame, updates.back().Frame);

    EXPECT_TRUE(rig.Scenes.SceneIsLoaded(ArenaPath));
    EXPECT_FALSE(rig.Scenes.SceneIsLoading(ArenaPath));
    EXPECT_EQ(rig.Scenes.GetLoadedSceneAssetNames(), std::vector<std::string>{ArenaPath});
    Engine::Scene* scene = rig.Scenes.GetLoadedScene(ArenaPath);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(rig.App.ActiveScene(), scene);
    EXPECT_EQ(scene->AssetPath(), ArenaPath);
    // The path walks from the template's root to its child, which proves that the template was
    // expanded.
    ASSERT_NE(scene->Find("Gate/Bar"), nullptr);
    // The position is given in the scene file and not in the template, so it shows that the
    // scene's own values reach the instance.
    EXPECT_EQ(scene->Find("Gate")->GetTransform().Position(), Engine::Vec3(1, 0, 2));
    EXPECT_NE(scene->Find("Ground"), nullptr);
}

TEST_F(SceneManagerTest, AMissingSceneFailsWithTheFailureEventNamingTheAsset)
{
    const std::string missing = "Assets/GameMain/Scenes/Nowhere.scene.json";
    Engine::LogCapture log;
    // A missing file doesn't make the call return false; the request is accepted and fails while
    // the frames run.
    ASSERT_TRUE(rig.Scenes.LoadScene(missing, 0, &procedure));
    Run(4);
    const std::vector<SceneEvent> failures = listener.Of("failure");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Asset, missing);
    EXPECT_NE(failures[0].Error.find("Asset '" + missing + "' was not found"), std::string::npos)
        << failures[0].Error;
    EXPECT_EQ(failures[0].UserData, &procedure);
    EXPECT_TRUE(listener.Of("success").empty());
    // A failed request leaves no state behind: the scene is neither loading nor loaded.
    EXPECT_FALSE(rig.Scenes.SceneIsLoading(missing));
    EXPECT_FALSE(rig.Scenes.SceneIsLoaded(missing));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Can not load scene '" + missing + "'"));
}

TEST_F(SceneManagerTest, UnloadingRemovesTheScenesObjectsAndReportsWithItsUserData)
{
    ASSERT_TRUE(rig.Scenes.LoadScene(ArenaPath));
    Run(10);
    Engine::Scene* scene = rig.Scenes.GetLoadedScene(ArenaPath);
    ASSERT_NE(scene, nullptr);
    // A Ref turns false once its object is destroyed, whereas a plain pointer would dangle after
    // the unload.
    Engine::Ref<Engine::GameObject> gate(scene->Find("Gate"));
    ASSERT_TRUE(gate);

    ASSERT_TRUE(rig.Scenes.UnloadScene(ArenaPath, &procedure));
    // The state changes at once, before any frame has run: the scene stops counting as loaded
    // while its removal is still under way.
    EXPECT_TRUE(rig.Scenes.SceneIsUnloading(ArenaPath));
    EXPECT_FALSE(rig.Scenes.SceneIsLoaded(ArenaPath));
    Run(3);
    EXPECT_FALSE(gate);
    EXPECT_EQ(rig.App.FindScene("Arena"), nullptr);
    EXPECT_FALSE(rig.Scenes.SceneIsUnloading(ArenaPath));
    const std::vector<SceneEvent> unloaded = listener.Of("unloaded");
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].Asset, ArenaPath);
    EXPECT_EQ(unloaded[0].UserData, &procedure);
}

TEST_F(SceneManagerTest, LoadingTheSameSceneTwiceOrWhileItUnloadsIsRefusedClearly)
{
    Engine::LogCapture log;
    // This request is accepted, so the load and unload after it both meet a scene that is still
    // loading.
    ASSERT_TRUE(rig.Scenes.LoadScene(ArenaPath));
    EXPECT_FALSE(rig.Scenes.LoadScene(ArenaPath));
    EXPECT_FALSE(rig.Scenes.UnloadScene(ArenaPath));
    Run(10);
    // After ten frames the scene is loaded, and this refusal has another reason than the one
    // above.
    EXPECT_FALSE(rig.Scenes.LoadScene(ArenaPath));
    ASSERT_TRUE(rig.Scenes.UnloadScene(ArenaPath));
    EXPECT_FALSE(rig.Scenes.LoadScene(ArenaPath));
    EXPECT_FALSE(rig.Scenes.UnloadScene(ArenaPath));
    EXPECT_FALSE(rig.Scenes.UnloadScene("Assets/GameMain/Scenes/Other.scene.json"));
    EXPECT_FALSE(rig.Scenes.LoadScene(""));
    const std::string a = std::string("Scene asset '") + ArenaPath + "'";
    // Each refused call logs one error that names the state it met. Two calls came while loading,
    // one when loaded and two while unloading, which gives the counts 2, 1 and 2.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, a + " is being loaded."), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, a + " is already loaded."), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, a + " is being unloaded."), 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "Scene asset 'Assets/GameMain/Scenes/Other.scene.json' is not loaded."),
              1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Scene asset name is invalid."), 1);
    // Lets the unload finish; until then a new load of the same path is still refused.
    Run(3);
    EXPECT_TRUE(rig.Scenes.LoadScene(ArenaPath)); // once it is gone, it may come back
    Run(10);
    // One success from the first load and one from the reload; the refused requests added none.
    EXPECT_EQ(listener.Of("success").size(), 2u);
}

TEST_F(SceneManagerTest, AMissingDependencyIsLoggedAndTheSceneStillLoads)
{
    // Done before the request, so the scene still names a texture that the store can no longer
    // find.
    rig.Store().RemoveVirtualFile("Assets/GameMain/Textures/Ground.png");
    Engine::LogCapture log;
    ASSERT_TRUE(rig.Scenes.LoadScene(ArenaPath));
    Run(10);
    // Only dependencies that loaded are reported, so the template and the navmesh remain of the
    // three.
    EXPECT_EQ(listener.Of("dependency").size(), 2u);
    // The failed dependency doesn't hold the progress back: it still reaches 0.9 and success
    // follows.
    EXPECT_FLOAT_EQ(listener.Of("update").back().Progress, 0.9f);
    EXPECT_EQ(listener.Of("success").size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Scene '" + std::string(ArenaPath) +
                                                          "' goes on without its dependency "
                                                          "'Assets/GameMain/Textures/Ground.png'"));
}
} // namespace

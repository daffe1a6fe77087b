/*
 * Tests the resource service on a ServiceRig: initialisation with its events, localized variants,
 * the asset kinds, error texts, template includes and cancelling. The loading tests put virtual
 * files into the rig's store before they ask for them. A request is followed by Tick, and its
 * callbacks fill locals captured by reference, which must therefore outlive that tick. In a rig
 * frame the event bus runs before the resource service, so an event the service fires during its
 * update is delivered one frame later.
 */
#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/templates/Template.h"
#include "framework/resource/ResourceInitCompleteEventArgs.h"
#include "framework/resource/ResourceInitFailureEventArgs.h"
#include "tests/framework/resource/ServiceRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using Framework::AssetKind;
using Framework::EventHandler;
using Framework::GameEventArgs;
using Framework::LoadAssetCallbacks;
using Framework::LoadedAsset;
using FrameworkTests::ServiceRig;

// Collects the results of both init events. The test writes Frame before each tick, so OnComplete
// can record the frame in which the event was delivered.
struct InitListener : Engine::Object
{
    void OnComplete(Engine::Object*, const GameEventArgs&) { CompleteFrames.push_back(Frame); }
    void OnFailure(Engine::Object*, const GameEventArgs& e)
    {
        // The cast holds because Listen subscribes this method under the failure event's id alone.
        Failures.push_back(static_cast<const Framework::ResourceInitFailureEventArgs&>(e).ErrorMessage);
    }
    int Frame = 0;
    std::vector<int> CompleteFrames;
    std::vector<std::string> Failures;
};

void Listen(ServiceRig& rig, InitListener& listener)
{
    rig.Events.Subscribe(Framework::ResourceInitCompleteEventArgs::EventId,
                         EventHandler::Bind<&InitListener::OnComplete>(&listener));
    rig.Events.Subscribe(Framework::ResourceInitFailureEventArgs::EventId,
                         EventHandler::Bind<&InitListener::OnFailure>(&listener));
}

TEST(ResourceManager, InitCompletesOnALaterFrameWithItsEvent)
{
    ServiceRig rig;
    InitListener listener;
    Listen(rig, listener);
    rig.Resources.InitResources();
    rig.Resources.InitResources(); // asked twice before the check: still one event
    EXPECT_FALSE(rig.Resources.IsResourceInitComplete());
    // The listener's own field is the loop counter, so the handler sees the current frame. The
    // third tick leaves room for an unwanted second event to show itself.
    for (listener.Frame = 1; listener.Frame <= 3; ++listener.Frame)
    {
        rig.Tick();
    }
    EXPECT_TRUE(rig.Resources.IsResourceInitComplete());
    // Frame 1 runs the check and fires after the bus has had its turn; frame 2 delivers the event.
    EXPECT_EQ(listener.CompleteFrames, std::vector<int>{2});
    EXPECT_TRUE(listener.Failures.empty());
}

TEST(ResourceManager, InitFailsClearlyWhenTheContentFolderHasNoAssets)
{
    ServiceRig rig("/nonexistent/quorvane-content");
    InitListener listener;
    Listen(rig, listener);
    Engine::LogCapture log;
    rig.Resources.InitResources();
    // One tick for the check to fail and one for the bus to deliver the failure.
    rig.Tick(2);
    const std::string expected =
        "Resources can not be initialised: content folder '/nonexistent/quorvane-content' "
        "has no 'Assets/GameMain' folder.";
    EXPECT_EQ(listener.Failures, std::vector<std::string>{expected});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, expected), 1);
    EXPECT_TRUE(listener.CompleteFrames.empty());
    EXPECT_FALSE(rig.Resources.IsResourceInitComplete());
}

TEST(ResourceManager, TheCurrentVariantPicksTheLocalizedTextAndFallsBackToTheBaseFile)
{
    ServiceRig rig;
    const std::string path = "Assets/GameMain/Localization/Greeting.txt";
    rig.Store().AddVirtualFile(path, "Hello");
    rig.Store().AddVirtualFile("Assets/GameMain/Localization/Greeting.zh-cn.txt", "你好");
    rig.Store().AddVirtualFile("Assets/GameMain/Localization/Greeting.zh-tw.txt", "妳好");
    struct Case
    {
        std::string Variant;
        std::string Text;
    };
    // With variant zh-cn the request for Greeting.txt is answered from Greeting.zh-cn.txt. No file
    // carries en-us or ko-kr, so those two get the base text.
    const std::vector<Case> cases = {
        {"zh-cn", "你好"}, {"zh-tw", "妳好"}, {"en-us", "Hello"}, {"ko-kr", "Hello"}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(rig.Resources.SetCurrentVariant(c.Variant));
        std::string text;
        rig.Resources.LoadText(
            path, [&](std::string_view t) { text = t; }, [](std::string_view) {});
        rig.Tick();
        EXPECT_EQ(text, c.Text) << c.Variant;
    }
    Engine::LogCapture log;
    EXPECT_FALSE(rig.Resources.SetCurrentVariant("../zh-cn"));
    // A refused variant leaves the previous one in place, which is ko-kr from the last case.
    EXPECT_EQ(rig.Resources.CurrentVariant(), "ko-kr");
}

TEST(ResourceManager, EveryKindLoadsOnALaterFrameWithItsFieldSet)
{
    ServiceRig rig;
    rig.Store().AddVirtualFile("Assets/GameMain/A.txt", "text");
    rig.Store().AddVirtualFile("Assets/GameMain/A.json", R"({"a": 1})");
    rig.Store().AddVirtualFile("Assets/GameMain/A.template.json", R"({"name": "Prop"})");
    rig.Store().AddVirtualFile("Assets/GameMain/A.scene.json", R"({"name": "A", "objects": []})");
    rig.Store().AddVirtualFile("Assets/GameMain/A.png",
                               Engine::ImageCodec::EncodePng(Engine::Texture("A", 1, 1, {255, 0, 0, 255})));
    // Half a second at the default 8000 Hz gives 4000 frames; the duration check below uses 0.49
    // to leave room for rounding.
    rig.Store().AddVirtualFile("Assets/GameMain/A.wav", FrameworkTests::WavBytes(0.5f));
    struct Case
    {
        std::string Path;
        AssetKind Kind;
        std::function<bool(const LoadedAsset&)> Check;
    };
    // The kind asked for, not the file's extension, decides which field is filled: A.txt is read
    // both as Text and as Bytes, and both arrive in the Text field, while A.png serves as Texture
    // and as Sprite.
    const std::vector<Case> cases = {
        {"Assets/GameMain/A.txt", AssetKind::Text,
         [](const LoadedAsset& a) { return a.Text && *a.Text == "text"; }},
        {"Assets/GameMain/A.txt", AssetKind::Bytes,
         [](const LoadedAsset& a) { return a.Text && a.Text->size() == 4; }},
        {"Assets/GameMain/A.json", AssetKind::Json,
         [](const LoadedAsset& a) { return a.Json && (*a.Json)["a"] == 1; }},
        {"Assets/GameMain/A.template.json", AssetKind::Template,
         [](const LoadedAsset& a) { return a.Template && a.Template->Root().Name == "Prop"; }},
        {"Assets/GameMain/A.scene.json", AssetKind::Scene,
         [](const LoadedAsset& a) { return a.Scene && a.Scene->Name() == "A"; }},
        {"Assets/GameMain/A.png", AssetKind::Texture,
         [](const LoadedAsset& a) { return a.Texture && a.Texture->Width == 1; }},
        {"Assets/GameMain/A.png", AssetKind::Sprite,
         [](const LoadedAsset& a) { return a.Sprite != nullptr; }},
        {"Assets/GameMain/A.wav", AssetKind::Audio,
         [](const LoadedAsset& a) { return a.Audio && a.Audio->Duration() > 0.49f; }},
    };
    for (const Case& c : cases)
    {
        bool ok = false;
        std::string error;
        Engine::Object owner;
        LoadAssetCallbacks callbacks;
        // The conditions are joined in ok, including that the user data given to LoadAsset comes
        // back referring to owner.
        callbacks.OnSuccess =
            [&](const std::string& path, const LoadedAsset& asset, float, const Engine::UserData& u)
        { ok = path == c.Path && asset.Kind == c.Kind && c.Check(asset) && u.Refers(&owner); };
        callbacks.OnFailure = [&](const std::string&, std::string_view e, const Engine::UserData&)
        { error = e; };
        rig.Resources.LoadAsset(c.Path, c.Kind, std::move(callbacks), &owner);
        // Still false here, which proves that the success callback does not run inside LoadAsset.
        EXPECT_FALSE(ok);
        rig.Tick();
        EXPECT_TRUE(ok) << c.Path << " " << error;
    }
}

TEST(ResourceManager, TheStoresErrorsReachTheCallersUnchanged)
{
    ServiceRig rig;
    // The calls go through the text loader interface, which the manager implements.
    Framework::ITextLoader& loader = rig.Resources;
    std::vector<std::string> errors;
    for (const char* path :
         {"/etc/passwd", "Assets/GameMain/../../secret.txt", "Assets/GameMain/Missing.txt"})
    {
        loader.LoadText(
            path, [](std::string_view) { FAIL() << "loaded"; },
            [&](std::string_view e) { errors.emplace_back(e); });
    }
    rig.Tick();
    // Asserted rather than expected, because the indexing below needs all three entries to exist.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Asset path '/etc/passwd' is absolute; asset paths start with 'Assets/GameMain/'.");
    EXPECT_EQ(errors[1], "Asset path 'Assets/GameMain/../../secret.txt' climbs out of its folder with '..'.");
    EXPECT_NE(errors[2].find("Asset 'Assets/GameMain/Missing.txt' was not found"), std::string::npos)
        << errors[2];
    // Failed requests must leave the loading count as well.
    EXPECT_EQ(rig.Resources.LoadingAssetCount(), 0);
}

TEST(ResourceManager, TemplatesArriveWithTheirIncludesFindableForInstantiation)
{
    ServiceRig rig;
    rig.Store().AddVirtualFile("Assets/GameMain/Entities/Wheel.template.json", R"({"name": "Wheel"})");
    rig.Store().AddVirtualFile(
        "Assets/GameMain/Entities/Car.template.json",
        R"({"name": "Car", "children": [{"template": "Assets/GameMain/Entities/Wheel.template.json"}]})");
    std::shared_ptr<const Engine::Template> car;
    rig.Resources.LoadTemplate(
        "Assets/GameMain/Entities/Car.template.json", 0,
        [&](std::shared_ptr<const Engine::Template> t) { car = std::move(t); },
        [](std::string_view e) { FAIL() << e; });
    rig.Tick();
    ASSERT_NE(car, nullptr);
    // The test never asks for the wheel by itself; loading the car brought it in, and FindLoaded
    // returns it at once without a callback.
    auto wheel = rig.Resources.FindLoaded("Assets/GameMain/Entities/Wheel.template.json");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Root().Name, "Wheel");
    EXPECT_EQ(rig.Resources.FindLoaded("Assets/GameMain/Entities/None.template.json"), nullptr);
}

TEST(ResourceManager, ACancelledLoadNeverCallsBack)
{
    ServiceRig rig;
    rig.Store().AddVirtualFile("Assets/GameMain/A.txt", "text");
    LoadAssetCallbacks callbacks;
    // Either callback fails the test, as cancelling must silence failure as well as success.
    callbacks.OnSuccess = [](const std::string&, const LoadedAsset&, float, const Engine::UserData&)
    { FAIL(); };
    callbacks.OnFailure = [](const std::string&, std::string_view, const Engine::UserData&) { FAIL(); };
    const auto id = rig.Resources.LoadAsset("Assets/GameMain/A.txt", AssetKind::Text, std::move(callbacks));
    EXPECT_EQ(rig.Resources.LoadingAssetCount(), 1);
    EXPECT_TRUE(rig.Resources.CancelLoad(id));
    // The first cancel ends the request, so the same id no longer matches one.
    EXPECT_FALSE(rig.Resources.CancelLoad(id));
    // Two frames give a load that was not really cancelled time to finish; the tests above see
    // theirs finish in one.
    rig.Tick(2);
    EXPECT_EQ(rig.Resources.LoadingAssetCount(), 0);
}
} // namespace

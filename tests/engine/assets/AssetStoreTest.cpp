/*
 * Exercises the asset path rules and the asset store, using real files in a temporary folder and
 * files held in memory. The fixture builds an Application on that folder and takes the store from
 * it. Requests with callbacks are only queued, and app.Tick delivers their results or errors, so
 * those tests request, tick and then check. The Sync calls return a result or an error text at
 * once, and a template loaded by one route is shared with the other.
 */
#include "engine/app/Application.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using namespace Engine;
namespace fs = std::filesystem;

// A content folder of its own per test, removed afterwards.
struct ContentFolder
{
    fs::path Root;
    ContentFolder()
    {
        static std::atomic<int> s_Count{0};
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for folders within one process, such as the second one the symbolic link test
        // makes.
        Root = fs::temp_directory_path() /
               ("quorvane-assets-" + std::to_string(::getpid()) + "-" + std::to_string(s_Count++));
        fs::create_directories(Root / "Assets/GameMain");
    }
    ~ContentFolder()
    {
        // With an error code, a folder that cannot be removed is left behind quietly. The overload
        // without one would throw out of the destructor and end the test program.
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    void Write(const std::string& assetPath, const std::string& bytes) const
    {
        // The path must be relative, because joining an absolute path would replace Root. Parent
        // folders are made first since ofstream does not create them.
        fs::create_directories((Root / assetPath).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes can be read back
        // as soon as Write returns. Binary mode keeps line ends and byte order marks exactly as
        // given.
        std::ofstream(Root / assetPath, std::ios::binary) << bytes;
    }
};

struct AssetStoreTest : ::testing::Test
{
    // The order of these members matters. The folder must exist before the application is built on
    // it, and the application before its store is fetched. Destruction runs backwards, so the
    // application is gone before its folder is deleted.
    ContentFolder content;
    Application app{ApplicationDesc{content.Root}};
    AssetStore& store = *AssetSystem::Of(app);
};

TEST(AssetPath, BadPathsAreRejectedWithTheirReason)
{
    struct Case
    {
        std::string Path;
        std::string Error;
    };
    // Several paths break more than one rule, and the expected text fixes which one is reported.
    // 'Assets/../etc' is also outside the content folder, but the '..' is named.
    // 'Assets/GameMain/../../x.txt' shows that a correct prefix does not excuse a later '..'. The
    // NUL case passes its length, 16 + 1 + 1 + 4 = 22, because a string built from the bare
    // literal would end at the NUL.
    const std::vector<Case> cases = {
        {"", "Asset path is empty."},
        {"/etc/passwd", "Asset path '/etc/passwd' is absolute; asset paths start with 'Assets/GameMain/'."},
        {"C:/Windows/win.ini",
         "Asset path 'C:/Windows/win.ini' is absolute; asset paths start with 'Assets/GameMain/'."},
        {"../secret.txt", "Asset path '../secret.txt' climbs out of its folder with '..'."},
        {"Assets/../etc", "Asset path 'Assets/../etc' climbs out of its folder with '..'."},
        {"Assets/GameMain/../../x.txt",
         "Asset path 'Assets/GameMain/../../x.txt' climbs out of its folder with '..'."},
        {"Assets\\GameMain\\x.txt",
         "Asset path 'Assets\\GameMain\\x.txt' contains a backslash; asset paths use '/'."},
        {"Assets/Other/x.txt", "Asset path 'Assets/Other/x.txt' is outside 'Assets/GameMain/'."},
        {"Assets/GameMain/", "Asset path 'Assets/GameMain/' is outside 'Assets/GameMain/'."},
        {"Assets/GameMain//x.txt", "Asset path 'Assets/GameMain//x.txt' has an empty or '.' part."},
        {"Assets/GameMain/./x.txt", "Asset path 'Assets/GameMain/./x.txt' has an empty or '.' part."},
        {std::string("Assets/GameMain/x\0.txt", 22),
         "Asset path 'Assets/GameMain/x\\0.txt' contains a NUL character."},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(AssetPath::Check(c.Path, error)) << AssetPath::Printable(c.Path);
        EXPECT_EQ(error, c.Error);
    }
    std::string error;
    EXPECT_TRUE(AssetPath::Check("Assets/GameMain/DataTables/Level.txt", error)) << error;
}

TEST(AssetPath, VariantGoesBeforeTheLastExtension)
{
    // Only the last dot counts, so 'Main.scene.json' becomes 'Main.scene.en-us.json' and keeps its
    // '.json' ending.
    EXPECT_EQ(AssetPath::WithVariant("Assets/GameMain/X.txt", "zh-cn"), "Assets/GameMain/X.zh-cn.txt");
    EXPECT_EQ(AssetPath::WithVariant("Assets/GameMain/Scenes/Main.scene.json", "en-us"),
              "Assets/GameMain/Scenes/Main.scene.en-us.json");
    // The dot in the folder 'v.1' must not be taken for an extension. A file name without one gets
    // the variant at its end.
    EXPECT_EQ(AssetPath::WithVariant("Assets/GameMain/v.1/Readme", "ko-kr"),
              "Assets/GameMain/v.1/Readme.ko-kr");
}

TEST_F(AssetStoreTest, BadPathsFailTheRequestOnALaterFrame)
{
    std::vector<std::string> errors;
    for (const char* path : {"/etc/passwd", "Assets/../etc", "Assets\\GameMain\\a.txt", "", "Other/a.txt"})
    {
        store.LoadText(
            path, [](const std::shared_ptr<const std::string>&) { FAIL() << "loaded"; },
            [&](std::string_view e) { errors.emplace_back(e); });
    }
    // Even a path that can be refused from its text alone must not call back from inside LoadText.
    // Callers can therefore finish their own setup before an error arrives.
    EXPECT_TRUE(errors.empty());
    app.Tick(1.0f / 60);
    ASSERT_EQ(errors.size(), 5u);
    // Errors arrive in request order, so index 0 belongs to '/etc/passwd' and index 3 to the empty
    // path.
    EXPECT_EQ(errors[0], "Asset path '/etc/passwd' is absolute; asset paths start with 'Assets/GameMain/'.");
    EXPECT_EQ(errors[3], "Asset path is empty.");
}

TEST_F(AssetStoreTest, LoadsCompleteOnTheNextFrameInRequestOrder)
{
    // The file starts with the three bytes of a UTF-8 byte order mark. The last escape ends at 'S'
    // because that is no hex digit; a text starting with A to F would be swallowed by it.
    content.Write("Assets/GameMain/Configs/DefaultConfig.txt", "\xEF\xBB\xBFScene.Menu\t1");
    // One file on disk and one in memory, so the order checked below must hold across both
    // sources.
    store.AddVirtualFile("Assets/GameMain/Virtual.txt", "from memory");
    std::vector<std::string> seen;
    store.LoadText("Assets/GameMain/Configs/DefaultConfig.txt",
                   [&](const std::shared_ptr<const std::string>& t) { seen.push_back(*t); });
    store.LoadText("Assets/GameMain/Virtual.txt",
                   [&](const std::shared_ptr<const std::string>& t) { seen.push_back(*t); });
    EXPECT_TRUE(seen.empty()); // never inside the request
    app.Tick(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"Scene.Menu\t1", "from memory"})); // byte order mark removed
}

// Asks for an asset in its first late update, after the asset system has run in that frame.
struct LateRequester : Behaviour
{
    // Zero means that no request has been made yet. This needs the frame count to be above zero by
    // the first late update, which the test asserts before it compares the frames.
    std::uint64_t RequestFrame = 0;
    std::uint64_t CompletionFrame = 0;
    void LateUpdate() override
    {
        // Without this guard each frame would send another request, and RequestFrame would no
        // longer belong to the completion being measured.
        if (RequestFrame != 0)
        {
            return;
        }
        RequestFrame = Time().FrameCount();
        // The callback keeps a pointer to this component, so the component must still exist when
        // the load completes.
        AssetSystem::Of(GetApplication())
            ->LoadText("Assets/GameMain/A.txt", [this](const std::shared_ptr<const std::string>&)
                       { CompletionFrame = Time().FrameCount(); });
    }
};

TEST_F(AssetStoreTest, ARequestMadeLateInAFrameCompletesInTheNextOne)
{
    store.AddVirtualFile("Assets/GameMain/A.txt", "a");
    auto& requester = app.CreateScene("Test").CreateGameObject("r").AddComponent<LateRequester>();
    // The first tick makes the request after the asset system has had its turn, and the second
    // delivers it. Completion must be exactly one frame later, neither in the same frame nor two
    // frames on.
    app.Tick(1.0f / 60);
    app.Tick(1.0f / 60);
    ASSERT_NE(requester.RequestFrame, 0u);
    EXPECT_EQ(requester.CompletionFrame, requester.RequestFrame + 1);
}

TEST_F(AssetStoreTest, AMissingFileFailsWithItsPath)
{
    // The capture has to exist before the tick, because that is when the failure is logged.
    LogCapture log;
    std::string error;
    store.LoadTexture(
        "Assets/GameMain/Textures/Roles/Player/Nope.png", [](const TexturePtr&) { FAIL(); },
        [&](std::string_view e) { error = e; });
    // With neither callback set, the failure has no receiver, and the log is the one place where
    // it can show up.
    store.LoadText("Assets/GameMain/NoCallback.txt", {});
    app.Tick(1.0f / 60);
    EXPECT_NE(error.find("'Assets/GameMain/Textures/Roles/Player/Nope.png' was not found"), std::string::npos)
        << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Assets/GameMain/NoCallback.txt' was not found"));
}

TEST_F(AssetStoreTest, TheLocalizedVariantWinsWhenItExists)
{
    content.Write("Assets/GameMain/Hello.txt", "hello");
    content.Write("Assets/GameMain/Hello.zh-cn.txt", "ni hao");
    // This file has no zh-cn sibling, so asking for it under that variant must fall back to the
    // plain file.
    content.Write("Assets/GameMain/Only.txt", "only");
    ASSERT_TRUE(store.SetVariant("zh-cn"));
    EXPECT_EQ(*store.LoadTextSync("Assets/GameMain/Hello.txt").Value, "ni hao");
    EXPECT_EQ(*store.LoadTextSync("Assets/GameMain/Only.txt").Value, "only");
    // The path is the same as before but the variant differs, so the zh-cn text loaded above must
    // not be returned again. There is no en-us file, which leads back to the plain 'hello'.
    store.SetVariant("en-us");
    EXPECT_EQ(*store.LoadTextSync("Assets/GameMain/Hello.txt").Value, "hello");
    // A variant becomes part of a file name, so one that holds path parts is refused.
    EXPECT_FALSE(store.SetVariant("../zh"));
}

TEST_F(AssetStoreTest, TheSameAssetLoadsOnceAndIsShared)
{
    store.AddVirtualFile("Assets/GameMain/Entities/Box.json", R"({"name": "Box"})");
    std::shared_ptr<const Template> first, second;
    store.LoadTemplate("Assets/GameMain/Entities/Box.json",
                       [&](const std::shared_ptr<const Template>& t) { first = t; });
    store.LoadTemplate("Assets/GameMain/Entities/Box.json",
                       [&](const std::shared_ptr<const Template>& t) { second = t; });
    app.Tick(1.0f / 60);
    ASSERT_TRUE(first);
    // Comparing shared pointers compares addresses, so this proves that there is one object and
    // not two equal ones. The Sync call below must return that same object as well.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, store.LoadTemplateSync("Assets/GameMain/Entities/Box.json").Value);
    store.Unload("Assets/GameMain/Entities/Box.json");
    // The old template is still held by first, so its address cannot be reused for the new one.
    // That is what makes different pointers proof of a fresh load.
    EXPECT_NE(first, store.LoadTemplateSync("Assets/GameMain/Entities/Box.json").Value);
}

TEST_F(AssetStoreTest, APngLoadsAsATextureOfItsSize)
{
    // The image is 3 wide and 2 high with 4 bytes per pixel, 24 bytes in all, and starts fully
    // transparent.
    Texture source("src", 3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0));
    // Pixel (1, 1) has the index 1 * 3 + 1 = 4, so its bytes start at 16: red is byte 16 and alpha
    // is byte 19. Placing it off the corners shows up flipped rows or swapped channels.
    source.Pixels[4 * 4 + 0] = 255; // pixel (1, 1) red
    source.Pixels[4 * 4 + 3] = 255;
    content.Write("Assets/GameMain/Textures/Roles/Player/Red.png", ImageCodec::EncodePng(source));
    TexturePtr texture;
    SpritePtr sprite;
    store.LoadTexture("Assets/GameMain/Textures/Roles/Player/Red.png",
                      [&](const TexturePtr& t) { texture = t; });
    store.LoadSprite("Assets/GameMain/Textures/Roles/Player/Red.png",
                     [&](const SpritePtr& s) { sprite = s; });
    app.Tick(1.0f / 60);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Name, "Red");
    EXPECT_EQ(texture->Width, 3);
    EXPECT_EQ(texture->Height, 2);
    EXPECT_EQ(texture->Pixels, source.Pixels);
    ASSERT_TRUE(sprite);
    // The sprite was requested separately, yet it must refer to the very texture the other request
    // delivered. Its rectangle covers the whole image.
    EXPECT_EQ(sprite->Texture, texture);
    EXPECT_EQ(sprite->Rect, Vec4(0, 0, 3, 2));

    // The file exists, so the error must come from decoding it and not from looking it up.
    store.AddVirtualFile("Assets/GameMain/Bad.png", "not an image");
    AssetResult<Texture> bad = store.LoadTextureSync("Assets/GameMain/Bad.png");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.Error.find("'Assets/GameMain/Bad.png' is not a readable PNG image"), std::string::npos)
        << bad.Error;
}

TEST_F(AssetStoreTest, JsonErrorsNameTheFile)
{
    // The value after "a" is missing on the second line of the text, which is the line the error
    // has to name.
    store.AddVirtualFile("Assets/GameMain/Broken.json", "{\n  \"a\": ,\n}");
    AssetResult<const nlohmann::json> r = store.LoadJsonSync("Assets/GameMain/Broken.json");
    EXPECT_FALSE(r);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the error begins with the path.
    EXPECT_EQ(r.Error.rfind("Assets/GameMain/Broken.json: ", 0), 0u) << r.Error;
    EXPECT_NE(r.Error.find("line 2"), std::string::npos) << r.Error;
}

TEST_F(AssetStoreTest, ContentBeyondReasonFailsEveryJsonKindWithTheFileNamed)
{
    // Numbers beyond a double, nesting thousands deep, a value of the wrong type.
    const std::string deep =
        "{\"name\": \"Deep\", \"children\": [" + std::string(3000, '[') + std::string(3000, ']') + "]}";
    // The largest double is about 1.8e308, so 1e400 and 2e222631 do not fit. The deep text opens
    // 3000 arrays inside 'children' and closes them all again, so its nesting is the only extreme
    // thing about it.
    const std::pair<const char*, std::string> files[] = {
        {"Assets/GameMain/Overflow.json", R"({"name": "A", "position": [1e400, 0, 0]})"},
        {"Assets/GameMain/Exponent.json", R"({"name": "A", "objects": [2e222631]})"},
        {"Assets/GameMain/Deep.json", deep},
    };
    for (const auto& [path, text] : files)
    {
        // Asserted because a file that was never added would make each load below fail for the
        // wrong reason.
        ASSERT_TRUE(store.AddVirtualFile(path, text));
        const std::string prefix = std::string(path) + ": ";
        // The same text goes through the plain JSON, template and scene loaders, since each of
        // them has to return an error that starts with the path instead of letting an exception
        // escape.
        AssetResult<const nlohmann::json> json = store.LoadJsonSync(path);
        EXPECT_FALSE(json);
        EXPECT_EQ(json.Error.rfind(prefix, 0), 0u) << json.Error;
        AssetResult<const Template> entity = store.LoadTemplateSync(path);
        EXPECT_FALSE(entity);
        EXPECT_EQ(entity.Error.rfind(prefix, 0), 0u) << entity.Error;
        AssetResult<const SceneTemplate> scene = store.LoadSceneSync(path);
        EXPECT_FALSE(scene);
        EXPECT_EQ(scene.Error.rfind(prefix, 0), 0u) << scene.Error;
    }
    // This text is valid JSON, so parsing succeeds and the failure has to come from reading the
    // scene out of it.
    ASSERT_TRUE(store.AddVirtualFile("Assets/GameMain/Named.scene.json", R"({"name": 5, "objects": []})"));
    AssetResult<const SceneTemplate> named = store.LoadSceneSync("Assets/GameMain/Named.scene.json");
    EXPECT_FALSE(named);
    EXPECT_NE(named.Error.find("'name' must be a text"), std::string::npos) << named.Error;
}

TEST_F(AssetStoreTest, AFileLargerThanAnyAssetIsRefusedUnread)
{
    content.Write("Assets/GameMain/DataTables/Huge.txt", "");
    // Resizing needs an existing file, hence the empty write above. It raises the size to one byte
    // over the limit without writing that much data. The limit is 268435456 bytes, so the message
    // must say 268435457, and changing MaxFileBytes means changing that text too.
    fs::resize_file(content.Root / "Assets/GameMain/DataTables/Huge.txt",
                    AssetStore::MaxFileBytes + 1); // sparse
    AssetResult<const std::string> r = store.LoadTextSync("Assets/GameMain/DataTables/Huge.txt");
    EXPECT_FALSE(r);
    EXPECT_NE(r.Error.find("'Assets/GameMain/DataTables/Huge.txt' is 268435457 bytes"), std::string::npos)
        << r.Error;
}

TEST_F(AssetStoreTest, IncludedTemplatesComeWithTheirTemplate)
{
    content.Write("Assets/GameMain/Entities/Wheel.json", R"({"name": "Wheel", "tag": "Wheel"})");
    // The child gives only its own name and the path of the template it includes. Its tag can come
    // from nowhere but Wheel.json.
    content.Write(
        "Assets/GameMain/Entities/Car.json",
        R"({"name": "Car", "children": [{"name": "Front", "template": "Assets/GameMain/Entities/Wheel.json"}]})");
    std::shared_ptr<const Template> car;
    store.LoadTemplate("Assets/GameMain/Entities/Car.json",
                       [&](const std::shared_ptr<const Template>& t) { car = t; });
    app.Tick(1.0f / 60);
    ASSERT_TRUE(car);
    fs::remove(content.Root / "Assets/GameMain/Entities/Wheel.json"); // must already be cached
    // Instantiate finds included templates through the resolver. With the wheel's file deleted,
    // this works only if loading the car has loaded the wheel as well.
    GameObject& go = car->Instantiate(app, app.CreateScene("Test"), nullptr, store.Resolver());
    GameObject* front = go.Find("Front");
    ASSERT_TRUE(front);
    // The child keeps the name 'Front' from the car, while the tag 'Wheel' shows that the included
    // template was applied beneath it.
    EXPECT_EQ(front->Tag(), "Wheel");
}

TEST_F(AssetStoreTest, CancelledRequestsRunNoCallback)
{
    store.AddVirtualFile("Assets/GameMain/A.txt", "a");
    bool called = false;
    // Both callbacks set the flag, because a cancelled request must not be reported as a failure
    // either.
    AssetRequestId id = store.LoadText(
        "Assets/GameMain/A.txt", [&](const auto&) { called = true; },
        [&](std::string_view) { called = true; });
    EXPECT_TRUE(store.Cancel(id));
    app.Tick(1.0f / 60);
    EXPECT_FALSE(called);
    // The id is no longer pending, so a second cancel has nothing to stop and returns false.
    EXPECT_FALSE(store.Cancel(id));
}

TEST_F(AssetStoreTest, ALinkOutOfTheContentFolderIsNotFollowed)
{
    // A second folder with its own root, so the link's target really lies outside the folder the
    // store was given.
    ContentFolder outside;
    outside.Write("secret.txt", "secret");
    std::error_code ec;
    fs::create_symlink(outside.Root / "secret.txt", content.Root / "Assets/GameMain/Link.txt", ec);
    // Some systems or file systems do not allow symbolic links. The test is then skipped, since it
    // could prove nothing.
    if (ec)
    {
        GTEST_SKIP() << "no symbolic links here: " << ec.message();
    }
    AssetResult<const std::string> r = store.LoadTextSync("Assets/GameMain/Link.txt");
    EXPECT_FALSE(r);
    // The path itself obeys every naming rule, so the refusal has to come from where the link
    // leads.
    EXPECT_NE(r.Error.find("'Assets/GameMain/Link.txt' leads outside the content folder"), std::string::npos)
        << r.Error;
}
} // namespace

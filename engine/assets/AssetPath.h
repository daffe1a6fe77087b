#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine
{
// Rules for the asset paths that content and code use ("Assets/GameMain/Sounds/Hit.wav"). Paths come
// from data files, so they are outside input: Check says what is wrong with one instead of trusting it.
class AssetPath
{
  public:
    static constexpr std::string_view Prefix = "Assets/GameMain/";

    // True when the path is a relative '/'-separated path below "Assets/GameMain/" without "..",
    // "." or empty parts, backslashes or NUL characters. Otherwise false and `error` names the path
    // and the fault.
    static bool Check(std::string_view path, std::string& error);

    // The language variant of a path: the variant goes before the last extension of the file name
    // ("Assets/GameMain/X.txt" + "zh-cn" -> "Assets/GameMain/X.zh-cn.txt", "Main.scene.json" ->
    // "Main.scene.zh-cn.json"); a name without an extension gets ".zh-cn" appended.
    static std::string WithVariant(std::string_view path, std::string_view variant);

    // Variant names are letters, digits, '-' and '_' ("zh-cn", "en-us"); empty means none.
    static bool IsValidVariant(std::string_view variant);

    // The file name without folders and without its last extension ("Assets/GameMain/A/b.png" -> "b").
    static std::string Stem(std::string_view path);

    // Where asset paths are looked up on disk: the content folder (the one holding "Assets/") with
    // every link in it resolved; empty for an empty root.
    static std::filesystem::path CanonicalRoot(const std::filesystem::path& contentRoot);

    enum class DiskLookup
    {
        Missing,
        Found,
        Outside, // the file exists, but a link takes it out of the content folder
    };
    // The one rule for every loader that reads content from disk: the real location of a checked
    // asset path below `canonicalRoot`. A symbolic link inside the content folder may point
    // anywhere; only the real location counts. Check the path first.
    static DiskLookup FindOnDisk(const std::filesystem::path& canonicalRoot, std::string_view assetPath,
                                 std::filesystem::path& found);

    // The path as it may be printed: NUL characters shown as "\0".
    static std::string Printable(std::string_view path);
};
} // namespace Engine

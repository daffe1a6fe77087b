/*
 * Decides which asset paths are acceptable and where they lie on disk. Check and the name helpers
 * work on text alone and never touch the file system, while CanonicalRoot and FindOnDisk resolve
 * links. A loader computes the canonical root once, checks a path, may derive its variant, and
 * then looks it up below that root.
 */
#include "engine/assets/AssetPath.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine
{
namespace fs = std::filesystem;

fs::path AssetPath::CanonicalRoot(const fs::path& contentRoot)
{
    if (contentRoot.empty())
    {
        return {};
    }
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(contentRoot, ec), ec);
    // Resolving links can fail; the fallback is then an absolute path tidied as text only, with
    // its links left in.
    if (ec)
    {
        root = fs::absolute(contentRoot, ec).lexically_normal();
    }
    return root;
}

AssetPath::DiskLookup AssetPath::FindOnDisk(const fs::path& canonicalRoot, std::string_view assetPath,
                                            fs::path& found)
{
    if (canonicalRoot.empty())
    {
        return DiskLookup::Missing;
    }
    std::error_code ec;
    const fs::path full = canonicalRoot / fs::path(assetPath);
    if (!fs::is_regular_file(full, ec))
    {
        return DiskLookup::Missing;
    }
    const fs::path real = fs::weakly_canonical(full, ec);
    if (ec)
    {
        return DiskLookup::Missing;
    }
    // Compares whole path components, not characters: with the root /game/data, the file
    // /game/data2/a.png differs at the second name and is outside, although its text begins with
    // the root's.
    auto [rootEnd, realEnd] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
    (void)realEnd;
    if (rootEnd != canonicalRoot.end())
    {
        return DiskLookup::Outside;
    }
    found = real;
    return DiskLookup::Found;
}

std::string AssetPath::Printable(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path)
    {
        if (c == '\0')
        {
            out += "\\0";
        }
        else
        {
            out += c;
        }
    }
    return out;
}

bool AssetPath::Check(std::string_view path, std::string& error)
{
    if (path.empty())
    {
        error = "Asset path is empty.";
        return false;
    }
    const std::string shown = Printable(path);
    if (path.find('\0') != std::string_view::npos)
    {
        error = fmt::format("Asset path '{0}' contains a NUL character.", shown);
        return false;
    }
    if (path.find('\\') != std::string_view::npos)
    {
        error = fmt::format("Asset path '{0}' contains a backslash; asset paths use '/'.", shown);
        return false;
    }
    // A colon is refused only in the first part, which catches drive letters and schemes such as
    // "C:/a.png"; a later part may contain one.
    const std::string_view first = path.substr(0, path.find('/'));
    if (path.front() == '/' || path.front() == '~' || first.find(':') != std::string_view::npos)
    {
        error = fmt::format("Asset path '{0}' is absolute; asset paths start with '{1}'.", shown, Prefix);
        return false;
    }
    bool emptyOrDot = false;
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash yields a last, empty part: for
    // "Assets/GameMain/A/", 18 characters long, the final round starts at 18 and finds it.
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
        {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        if (part == "..")
        {
            error = fmt::format("Asset path '{0}' climbs out of its folder with '..'.", shown);
            return false;
        }
        // Only remembered here, so that a later ".." or a wrong prefix is reported first.
        if (part.empty() || part == ".")
        {
            emptyOrDot = true;
        }
        start = end + 1;
    }
    // A path equal to the prefix is refused too, because at least one character must follow it.
    if (path.size() <= Prefix.size() || path.substr(0, Prefix.size()) != Prefix)
    {
        error = fmt::format("Asset path '{0}' is outside '{1}'.", shown, Prefix);
        return false;
    }
    if (emptyOrDot)
    {
        error = fmt::format("Asset path '{0}' has an empty or '.' part.", shown);
        return false;
    }
    return true;
}

bool AssetPath::IsValidVariant(std::string_view variant)
{
    for (char c : variant)
    {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

std::string AssetPath::WithVariant(std::string_view path, std::string_view variant)
{
    if (variant.empty())
    {
        return std::string(path);
    }
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot counts as the start of an extension only after the name's first character. In "A.b/c"
    // the dot at 1 lies before the name at 4, so "en" gives "A.b/c.en"; ".cfg" becomes ".cfg.en".
    if (dot == std::string_view::npos || dot <= nameStart)
    {
        return fmt::format("{0}.{1}", path, variant);
    }
    return fmt::format("{0}.{1}{2}", path.substr(0, dot), variant, path.substr(dot));
}

std::string AssetPath::Stem(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A leading dot belongs to the name, so ".cfg" stays whole, while "Main.scene.json" gives
    // "Main.scene".
    if (dot != std::string_view::npos && dot > 0)
    {
        name = name.substr(0, dot);
    }
    return std::string(name);
}
} // namespace Engine

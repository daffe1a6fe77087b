/*
 * Turns asset paths into parsed controllers and clips, reading each text through a replaceable
 * loader and keeping the result in a map per kind. A load looks in its map first, then reads,
 * parses and stores the outcome, failures included. Loading a controller can load clips through
 * the same library, so clips named by several controllers are shared.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/assets/AssetPath.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace Engine
{
AnimationTextLoader MakeFileTextLoader(std::filesystem::path contentRoot)
{
    // The root is made canonical once and captured by value, so the loader does not depend on the
    // library that holds it.
    return [root = AssetPath::CanonicalRoot(contentRoot)](
               const std::string& assetPath) -> std::optional<std::string>
    {
        // The asset store's rule, so that no loader reads what the store would refuse.
        std::string error;
        if (!AssetPath::Check(assetPath, error))
        {
            Log::Error("{0}", error);
            return std::nullopt;
        }
        std::filesystem::path file;
        switch (AssetPath::FindOnDisk(root, assetPath, file))
        {
        case AssetPath::DiskLookup::Missing:
            // Silent here, since ReadText logs any load that yields no text.
            return std::nullopt;
        case AssetPath::DiskLookup::Outside:
            Log::Error("Asset '{0}' leads outside the content folder '{1}'.", assetPath, root.string());
            return std::nullopt;
        case AssetPath::DiskLookup::Found:
            break;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in)
        {
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

AnimationLibrary::AnimationLibrary(std::filesystem::path contentRoot)
{
    // With an empty root there is no loader, and loads fail with a logged error until SetLoader
    // supplies one.
    if (!contentRoot.empty())
    {
        m_Loader = MakeFileTextLoader(std::move(contentRoot));
    }
}

void AnimationLibrary::SetLoader(AnimationTextLoader loader)
{
    m_Loader = std::move(loader);
    Clear();
}

void AnimationLibrary::Clear()
{
    m_Controllers.clear();
    m_Clips.clear();
}

std::optional<std::string> AnimationLibrary::ReadText(const std::string& assetPath)
{
    std::optional<std::string> text = m_Loader ? m_Loader(assetPath) : std::nullopt;
    if (!text)
    {
        Log::Error("Animation asset '{0}' can not be loaded.", assetPath);
    }
    return text;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(const std::string& assetPath)
{
    if (auto it = m_Controllers.find(assetPath); it != m_Controllers.end())
    {
        return it->second;
    }
    std::shared_ptr<const AnimatorController> controller;
    if (std::optional<std::string> text = ReadText(assetPath))
    {
        // The resolver lets the parser fetch clips by path from m_Clips while this controller is
        // not yet in its own map.
        controller = AnimatorController::Parse(
            *text, assetPath, [this](const std::string& clipPath) { return LoadClip(clipPath); });
    }
    else
    {
        controller = AnimatorController::Empty(assetPath);
    }
    m_Controllers.emplace(assetPath, controller);
    return controller;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(const std::string& assetPath)
{
    if (auto it = m_Clips.find(assetPath); it != m_Clips.end())
    {
        return it->second;
    }
    std::shared_ptr<const AnimationClip> clip;
    if (std::optional<std::string> text = ReadText(assetPath))
    {
        clip = AnimationClip::Parse(*text, assetPath);
    }
    // A null clip is stored too, so the next request finds it and does not read or log again until
    // Clear.
    m_Clips.emplace(assetPath, clip);
    return clip;
}
} // namespace Engine

#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace Engine
{
// Reads the text of an asset by path ("Assets/GameMain/Animations/Player.controller.json");
// nullopt when there is no such asset.
using AnimationTextLoader = std::function<std::optional<std::string>(const std::string& assetPath)>;

// Loads and caches animation controllers and clips by asset path, so every animator of a kind
// shares one parsed copy. Owned by the AnimationSystem; the assets it hands out are shared_ptrs and
// stay valid after the library is cleared.
//
// By default it reads files below the application's content folder; the asset store replaces the
// loader with SetLoader. Tests use in-memory text the same way.
class AnimationLibrary
{
  public:
    explicit AnimationLibrary(std::filesystem::path contentRoot = {});

    // Replaces the loader and forgets everything loaded through the old one.
    void SetLoader(AnimationTextLoader loader);

    // Never null: a missing or faulty controller is logged and comes back empty (cached, so the
    // error is logged once).
    std::shared_ptr<const AnimatorController> LoadController(const std::string& assetPath);
    // Null when missing or faulty (logged once).
    std::shared_ptr<const AnimationClip> LoadClip(const std::string& assetPath);

    void Clear();

  private:
    std::optional<std::string> ReadText(const std::string& assetPath);

    AnimationTextLoader m_Loader;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> m_Controllers;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> m_Clips; // null: failed
};

// Reads asset files below `contentRoot` by the asset store's rules (AssetPath::Check and
// AssetPath::FindOnDisk): nothing outside "Assets/GameMain/" or out of the folder through a link.
AnimationTextLoader MakeFileTextLoader(std::filesystem::path contentRoot);
} // namespace Engine

#pragma once

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine
{
class SceneTemplate;
class Template;
} // namespace Engine

namespace Framework
{
// What an asset is read as; the same file may be loaded as several kinds (bytes and text, say).
enum class AssetKind : std::uint8_t
{
    Text,  // UTF-8 text, byte order mark removed
    Bytes, // the file as stored
    Json,
    Template, // an object template (entity, form layout, prop)
    Scene,    // a scene file
    Texture,  // a PNG as an RGBA8 texture
    Sprite,   // a PNG as a sprite covering the whole texture
    Audio,    // a decoded sound
};

// A loaded asset: exactly the field of its kind is set (Text serves Text and Bytes). Shared with the
// asset store's cache; hold the pointer to keep the asset.
struct LoadedAsset
{
    AssetKind Kind = AssetKind::Bytes;
    std::shared_ptr<const std::string> Text;
    std::shared_ptr<const nlohmann::json> Json;
    std::shared_ptr<const Engine::Template> Template;
    std::shared_ptr<const Engine::SceneTemplate> Scene;
    Engine::TexturePtr Texture;
    Engine::SpritePtr Sprite;
    Engine::AudioClipPtr Audio;
};

// The two outcomes of ResourceManager::LoadAsset; exactly one runs per request (none after a cancel),
// on the main thread and on a later frame than the request. `duration` is the unscaled time the load
// took; the asset, the message and the user data are valid during the call (copy what you keep).
struct LoadAssetCallbacks
{
    using SuccessCallback = std::function<void(const std::string& assetPath, const LoadedAsset& asset,
                                               float duration, const Engine::UserData& userData)>;
    using FailureCallback = std::function<void(const std::string& assetPath, std::string_view errorMessage,
                                               const Engine::UserData& userData)>;

    SuccessCallback OnSuccess;
    // Without one, a failure is logged as an error.
    FailureCallback OnFailure;
};
} // namespace Framework

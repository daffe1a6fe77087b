#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Object.h"
#include "engine/rendering/Mesh.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <unordered_map>
#include <vector>

namespace Render::Detail
{
// Attribute slots shared by the mesh shaders: the mesh's own (0..3) and the per-instance ones.
enum Attribute : GLuint
{
    AttrPosition = 0,
    AttrNormal = 1,
    AttrUv = 2,
    AttrColor = 3,
    AttrModel0 = 4, // 4..7: the model matrix, one column each
    AttrInstanceColor = 8,
    AttrEmission = 9,     // rgb emission, w: 1 for unlit
    AttrSurface = 10,     // metallic, smoothness
    AttrUvTransform = 11, // offset xy, scale zw
};

// Vertex and index buffers of one engine mesh, uploaded on first use and again when its Version
// changes. Entries whose mesh is gone are deleted by Prune.
struct GpuMesh
{
    GLuint Vao = 0;
    GLuint Vbo = 0;
    GLuint Ibo = 0;
    GLsizei IndexCount = 0;
    std::uint32_t Version = 0;
    std::uint32_t Id = 0; // small and stable while the entry lives: a sort key
    std::uint64_t LastUsedFrame = 0;
    Engine::Ref<const Engine::Mesh> Source;
};

class MeshCache
{
  public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded mesh; nullptr for a mesh without triangles.
    GpuMesh* Get(const Engine::Mesh& mesh, std::uint64_t frame);
    // Deletes buffers of meshes that are gone or unused for a while.
    void Prune(std::uint64_t frame);
    std::size_t Count() const { return m_Entries.size(); }

  private:
    void Upload(GpuMesh& gpu, const Engine::Mesh& mesh);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const Engine::Mesh*, GpuMesh> m_Entries;
    std::vector<float> m_Scratch;
    std::uint32_t m_NextId = 1;
};

// GL textures of engine Textures (rows flipped so that uv (0, 0) is the bottom left), uploaded on
// first use and again when Version changes; mipmapped.
struct GpuTexture
{
    GLuint Id = 0;
    std::uint32_t Version = 0;
    std::uint64_t LastUsedFrame = 0;
    Engine::Ref<const Engine::Texture> Source;
};

class TextureCache
{
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 for no texture or an empty or malformed one (the caller binds its white texture).
    GLuint Get(const Engine::Texture* texture, std::uint64_t frame);
    void Prune(std::uint64_t frame);
    std::size_t Count() const { return m_Entries.size(); }
    std::size_t UploadCount() const { return m_Uploads; }

  private:
    void Upload(GpuTexture& gpu, const Engine::Texture& texture);

    std::unordered_map<const Engine::Texture*, GpuTexture> m_Entries;
    std::vector<std::uint8_t> m_Scratch;
    std::size_t m_Uploads = 0;
};

// Makes an RGBA8 texture of `width` x `height` from rows given bottom to top.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps);
} // namespace Render::Detail

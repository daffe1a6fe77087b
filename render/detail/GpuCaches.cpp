/*
 * Mirrors engine meshes and textures on the GPU, keyed by the address of the source object. Get
 * validates the source, finds or creates its entry, uploads when the content is new or its Version
 * differs, and stamps the entry with the caller's frame number. Prune compares those stamps with
 * the current frame, so both need the same rising counter. An address can be reused after its
 * object dies, so the entry's Source reference is checked as well as the key. The destructors
 * delete GL objects and need the context current.
 */
#include "render/detail/GpuCaches.h"

#include <cstring>

namespace Render::Detail
{
namespace
{
// Entries unused this many frames are dropped even if their source still lives (a level unloaded
// but its meshes kept in a cache somewhere).
constexpr std::uint64_t StaleFrames = 600;
// 3 position + 3 normal + 2 uv + 4 colour floats, 48 bytes a vertex. The offsets 0, 3, 6 and 8 in
// MeshCache::Upload follow this order.
constexpr std::size_t FloatsPerVertex = 12;
} // namespace

// The caller owns the returned texture, which stays bound to the active texture unit.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps)
    {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // GL's default minifying filter expects mipmaps; without this choice a texture that has none
    // would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

MeshCache::~MeshCache()
{
    for (auto& [mesh, gpu] : m_Entries)
    {
        Release(gpu);
    }
}

// Resetting the struct clears the deleted names and drops the Source reference. GL ignores
// deletion of name 0, so a partly filled entry is fine here.
void MeshCache::Release(GpuMesh& gpu)
{
    glDeleteVertexArrays(1, &gpu.Vao);
    glDeleteBuffers(1, &gpu.Vbo);
    glDeleteBuffers(1, &gpu.Ibo);
    gpu = GpuMesh{};
}

// The pointer stays valid while other meshes are added, since unordered_map does not move its
// elements, but not after Prune erases the entry.
GpuMesh* MeshCache::Get(const Engine::Mesh& mesh, std::uint64_t frame)
{
    if (mesh.Indices.empty() || mesh.Positions.empty())
    {
        return nullptr;
    }
    auto it = m_Entries.find(&mesh);
    if (it != m_Entries.end() && (!it->second.Source || !it->second.Source.Refers(&mesh)))
    {
        // A new mesh at the address of one that is gone.
        it->second.Source = Engine::Ref<const Engine::Mesh>(&mesh);
        it->second.Version = mesh.Version + 1; // forces the upload below
    }
    if (it == m_Entries.end())
    {
        GpuMesh gpu;
        gpu.Source = Engine::Ref<const Engine::Mesh>(&mesh);
        gpu.Id = m_NextId++;
        it = m_Entries.emplace(&mesh, std::move(gpu)).first;
        // Uploaded without comparing versions: a fresh entry has Version 0, which would match a
        // mesh still at version 0 and leave it without buffers.
        Upload(it->second, mesh);
    }
    else if (it->second.Version != mesh.Version)
    {
        Upload(it->second, mesh);
    }
    it->second.LastUsedFrame = frame;
    return &it->second;
}

// Interleaves the mesh's separate arrays into m_Scratch. Positions set the vertex count; a shorter
// or empty attribute array is filled up with an upward normal, uv (0, 0) or white, so the vertex
// layout is the same for each mesh.
void MeshCache::Upload(GpuMesh& gpu, const Engine::Mesh& mesh)
{
    const std::size_t count = mesh.Positions.size();
    m_Scratch.resize(count * FloatsPerVertex);
    for (std::size_t i = 0; i < count; ++i)
    {
        float* v = &m_Scratch[i * FloatsPerVertex];
        const Engine::Vec3& p = mesh.Positions[i];
        const Engine::Vec3 n = i < mesh.Normals.size() ? mesh.Normals[i] : Engine::Vec3(0.0f, 1.0f, 0.0f);
        const Engine::Vec2 uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : Engine::Vec2(0.0f);
        const Engine::Color c = i < mesh.Colors.size() ? mesh.Colors[i] : Engine::Color(1.0f);
        const float values[FloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::memcpy(v, values, sizeof(values));
    }
    if (!gpu.Vao)
    {
        glGenVertexArrays(1, &gpu.Vao);
        glGenBuffers(1, &gpu.Vbo);
        glGenBuffers(1, &gpu.Ibo);
    }
    // The vertex array must be bound first: it records the index buffer binding and the attribute
    // pointers set below.
    glBindVertexArray(gpu.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Scratch.size() * sizeof(float)), m_Scratch.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)), mesh.Indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = static_cast<GLsizei>(FloatsPerVertex * sizeof(float));
    auto offset = [](std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(AttrPosition);
    glVertexAttribPointer(AttrPosition, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    glEnableVertexAttribArray(AttrNormal);
    glVertexAttribPointer(AttrNormal, 3, GL_FLOAT, GL_FALSE, stride, offset(3));
    glEnableVertexAttribArray(AttrUv);
    glVertexAttribPointer(AttrUv, 2, GL_FLOAT, GL_FALSE, stride, offset(6));
    glEnableVertexAttribArray(AttrColor);
    glVertexAttribPointer(AttrColor, 4, GL_FLOAT, GL_FALSE, stride, offset(8));
    // Slots 4 to 11 advance once per instance rather than per vertex. They are only enabled here;
    // their pointers must be set to instance data before this vertex array is drawn.
    for (GLuint a = AttrModel0; a <= AttrUvTransform; ++a)
    {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbinding keeps a later index buffer binding from replacing the one stored in this mesh's
    // vertex array.
    glBindVertexArray(0);
    gpu.IndexCount = static_cast<GLsizei>(mesh.Indices.size());
    gpu.Version = mesh.Version;
}

void MeshCache::Prune(std::uint64_t frame)
{
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        // The subtraction is unsigned, so `frame` must not be behind the stamp. An entry last used
        // at frame 100 survives frame 700 and goes at 701.
        if (!it->second.Source || frame - it->second.LastUsedFrame > StaleFrames)
        {
            Release(it->second);
            it = m_Entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

TextureCache::~TextureCache()
{
    for (auto& [texture, gpu] : m_Entries)
    {
        glDeleteTextures(1, &gpu.Id);
    }
}

GLuint TextureCache::Get(const Engine::Texture* texture, std::uint64_t frame)
{
    // Four bytes a pixel: 64 x 32 needs at least 8192 bytes, and Upload does not read beyond that.
    // The casts come before the multiplication so that large sizes do not overflow int.
    if (!texture || texture->Width <= 0 || texture->Height <= 0 ||
        texture->Pixels.size() <
            static_cast<std::size_t>(texture->Width) * static_cast<std::size_t>(texture->Height) * 4)
    {
        return 0;
    }
    auto it = m_Entries.find(texture);
    if (it == m_Entries.end())
    {
        GpuTexture gpu;
        gpu.Source = Engine::Ref<const Engine::Texture>(texture);
        it = m_Entries.emplace(texture, std::move(gpu)).first;
        Upload(it->second, *texture);
    }
    else if (!it->second.Source.Refers(texture) || !it->second.Source ||
             it->second.Version != texture->Version)
    {
        it->second.Source = Engine::Ref<const Engine::Texture>(texture);
        Upload(it->second, *texture);
    }
    it->second.LastUsedFrame = frame;
    return it->second.Id;
}

// Copies the rows in reverse order: with a height of 4, source row 0 lands in row 3. A re-upload
// makes a new GL texture, so an id from an earlier Get must not be kept across a Version change.
void TextureCache::Upload(GpuTexture& gpu, const Engine::Texture& texture)
{
    const std::size_t row = static_cast<std::size_t>(texture.Width) * 4;
    m_Scratch.resize(row * static_cast<std::size_t>(texture.Height));
    for (int y = 0; y < texture.Height; ++y)
    {
        std::memcpy(&m_Scratch[static_cast<std::size_t>(texture.Height - 1 - y) * row],
                    &texture.Pixels[static_cast<std::size_t>(y) * row], row);
    }
    if (gpu.Id)
    {
        glDeleteTextures(1, &gpu.Id);
    }
    gpu.Id = MakeTexture(texture.Width, texture.Height, m_Scratch.data(), true);
    gpu.Version = texture.Version;
    ++m_Uploads;
}

void TextureCache::Prune(std::uint64_t frame)
{
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        if (!it->second.Source || frame - it->second.LastUsedFrame > StaleFrames)
        {
            glDeleteTextures(1, &it->second.Id);
            it = m_Entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
}
} // namespace Render::Detail

#pragma once

#include "tools/entitygen/ClipBuilder.h"
#include "tools/entitygen/SceneNode.h"

#include <string>
#include <vector>

namespace Tools::EntityGen
{
// Everything the generator makes: the files (below Assets/GameMain/) and what the manifest says
// about them. Filled by the art builders in a fixed order, so the output never depends on the
// machine.
class AssetSet
{
  public:
    struct File
    {
        std::string Path; // below Assets/GameMain/
        std::string Text;
    };

    // Writes Entities/{root.Name}.json.
    void AddEntity(int row, const SceneNode& root, std::string look);
    // Writes Entities/Props/{root.Name}.json: a template the city scene includes (no entity row).
    void AddProp(const SceneNode& root, std::string look);
    // Writes Animations/{folder}/{clip}.clip.json, its times multiplied by `playbackSpeed` (the
    // animator plays it that much faster); returns the asset path for a controller.
    std::string AddClip(const std::string& folder, const ClipBuilder& clip, double playbackSpeed = 1.0);
    // Writes Animations/{name}.controller.json; returns its asset path.
    std::string AddController(const std::string& name, const ControllerBuilder& controller);
    // A paragraph for the manifest, under the entity list.
    void AddNote(std::string title, std::string text);

    const std::vector<File>& Files() const { return m_Files; }
    std::string Manifest() const;

  private:
    void AddFile(std::string path, std::string text);

    struct EntityRow
    {
        int Row = 0;
        std::string Name;
        std::string Look;
    };
    struct ClipRow
    {
        std::string Folder;
        ClipBuilder Clip; // as played (not stretched)
    };
    struct Note
    {
        std::string Title;
        std::string Text;
    };

    std::vector<File> m_Files;
    std::vector<EntityRow> m_Entities;
    std::vector<EntityRow> m_Props; // Row unused
    std::vector<ClipRow> m_Clips;
    std::vector<Note> m_Notes;
};

inline constexpr const char* AssetRoot = "Assets/GameMain/";
} // namespace Tools::EntityGen

/*
 * Walks the JSON layouts in the content folder and holds each against three rules: the template
 * parser accepts it, its root is named after the file, and the sprites it names exist on disk. The
 * sprite paths come from a recursive walk over the raw JSON, so a path counts whatever key holds
 * it. The number of layouts is checked last, so an added or lost file shows up too.
 */
#include "engine/templates/Template.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path Content(QUORVANE_CONTENT_DIR);

void CollectSpritePaths(const nlohmann::json& j, std::vector<std::string>& out)
{
    if (j.is_string())
    {
        const auto& s = j.get_ref<const std::string&>();
        // Render textures (the minimap) are no files: the renderer provides them.
        if (s.rfind("Assets/GameMain/", 0) == 0 && s.rfind("Assets/GameMain/RenderTextures/", 0) != 0)
        {
            out.push_back(s);
        }
    }
    else if (j.is_array() || j.is_object())
    {
        // Iterating a JSON object yields its values, so keys are not taken for paths.
        for (const auto& v : j)
        {
            CollectSpritePaths(v, out);
        }
    }
}

TEST(FormLayouts, EveryLayoutParsesAndNamesOnlyAssetsOfTheContent)
{
    const fs::path folder = Content / "Assets/GameMain/UI/UIForms";
    int layouts = 0;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        if (entry.path().extension() != ".json")
        {
            continue;
        }
        ++layouts;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        const auto layout = Engine::Template::Parse(text.str(), entry.path().filename().string(), error);
        EXPECT_NE(layout, nullptr) << error;
        // The root is named after the file, as the form table names the layout.
        const auto json = nlohmann::json::parse(text.str());
        // An object without a name gives the empty string, which fails the comparison instead of
        // throwing.
        EXPECT_EQ(json.value("name", ""), entry.path().stem().string());
        std::vector<std::string> sprites;
        CollectSpritePaths(json, sprites);
        for (const std::string& sprite : sprites)
        {
            EXPECT_TRUE(fs::exists(Content / sprite)) << entry.path().filename() << " names " << sprite;
        }
    }
    EXPECT_EQ(layouts, 9); // one per form row
}
} // namespace

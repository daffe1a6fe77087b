// quorvane-citygen: lays out the city of a run and writes the main scene, its nav mesh and the
// menu scene.
//   quorvane-citygen [--out DIR] [--seed N] [--set Name=value ...] [--only main|menu] [--skip-navmesh]
//                    [--params] [--manifest]
// Writes under DIR/Assets/GameMain/Scenes/ (default: the repository's content folder) and nothing else.
#include "engine/navigation/NavMeshBuilder.h"
#include "tools/citygen/CityLayout.h"
#include "tools/citygen/CityParameters.h"
#include "tools/citygen/CitySummary.h"
#include "tools/citygen/MainSceneWriter.h"
#include "tools/citygen/MenuSceneWriter.h"
#include "tools/citygen/NavMeshBaker.h"
#include "tools/citygen/SceneNode.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Tools::CityGen;

namespace
{
// Written beside the target and renamed over it, so an interrupted run never leaves half a scene.
bool WriteFile(const fs::path& path, const std::string& bytes)
{
    // The result of creating the folders is not tested here: if the folder is missing, opening the
    // temporary file fails and that is reported instead.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        // Binary mode keeps the line ends as they are on every platform. The enclosing block
        // closes the stream before the rename, so the buffered bytes are flushed and the file is
        // no longer held open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good())
        {
            std::cerr << "citygen: can not write " << temporary.string() << "\n";
            return false;
        }
    }
    // The temporary lies in the target's own folder, so the rename stays within one directory and
    // need not copy the data.
    fs::rename(temporary, path, error);
    if (error)
    {
        std::cerr << "citygen: can not replace " << path.string() << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

// Records in the scene how it was made: the tool, the seed and the parameters that differ from a
// default-constructed CityParameters. A parameter set explicitly to its default value is therefore
// not listed, and with no differences the "changed" key is missing.
nlohmann::ordered_json GeneratorInfo(const CityParameters& parameters)
{
    const CityParameters defaults;
    nlohmann::ordered_json changed = nlohmann::ordered_json::object();
    for (const ParameterInfo& info : ParameterTable::All())
    {
        // The seed has its own key below, written even when it is the default.
        if (info.Name == "Seed")
            continue;
        // Each table entry holds a pointer to a member of CityParameters, and the members differ
        // in type; the generic lambda is compiled once for each type, so the comparison and the
        // JSON value keep the field's own type.
        std::visit(
            [&](auto field)
            {
                if (parameters.*field != defaults.*field)
                    changed[std::string(info.Name)] = parameters.*field;
            },
            info.Field);
    }
    nlohmann::ordered_json generator;
    generator["tool"] = "quorvane-citygen";
    generator["seed"] = parameters.Seed;
    if (!changed.empty())
        generator["changed"] = std::move(changed);
    return generator;
}
} // namespace

// Runs in a fixed order: parse, apply the assignments, answer --params, validate, answer
// --manifest, then write the scenes. Returns 0 on success, 1 when the bake or a write fails and 2
// for a parameter that is refused; command line errors return the code CLI11 picks.
int main(int argc, char** argv)
{
    CLI::App app{"Lays out Quorvane's city and writes the main and menu scenes."};
    std::string out = QUORVANE_CONTENT_DIR;
    std::vector<std::string> assignments;
    std::string only;
    bool listParameters = false;
    bool manifest = false;
    bool skipNavMesh = false;
    CityParameters parameters;
    app.add_option("--out", out, "content root to write into (files go under Assets/GameMain/Scenes/)");
    app.add_option("--seed", parameters.Seed, "seed of the city's random numbers");
    app.add_option("--set", assignments, "change a parameter: Name=value (see --params); repeatable");
    app.add_option("--only", only, "write just one scene")->check(CLI::IsMember({"main", "menu"}));
    app.add_flag("--skip-navmesh", skipNavMesh,
                 "write the main scene (with its nav mesh's hash) without baking the nav mesh");
    app.add_flag("--params", listParameters, "print the parameters with their values, write nothing");
    app.add_flag("--manifest", manifest, "print the city's figures (tools/citygen/CITY.md), write nothing");
    CLI11_PARSE(app, argc, argv);

    // Applied after parsing, in the order given, to the struct that --seed has already filled. The
    // first refused assignment ends the run before anything is written.
    for (const std::string& assignment : assignments)
    {
        std::string error;
        if (!ParameterTable::Set(parameters, assignment, error))
        {
            std::cerr << "citygen: " << error << "\n";
            return 2;
        }
    }
    // Comes before the validation, so a set of values that would be refused can still be printed
    // and inspected.
    if (listParameters)
    {
        std::cout << ParameterTable::Describe(parameters);
        return 0;
    }
    // Must stay ahead of every call to Plan, so that the planner gets only parameters that passed.
    if (const std::string problem = ParameterTable::Validate(parameters); !problem.empty())
    {
        std::cerr << "citygen: " << problem << "\n";
        return 2;
    }

    if (manifest)
    {
        std::cout << CitySummary::Describe(CityPlanner::Plan(parameters));
        return 0;
    }

    const fs::path scenes = fs::path(out) / "Assets" / "GameMain" / "Scenes";
    bool ok = true;
    // An empty choice means both scenes.
    if (only.empty() || only == "main")
    {
        const CityLayout city = CityPlanner::Plan(parameters);
        // The path is the one stored in the scene, relative to the content root, while navPath
        // below is where the file goes on disk; the two must name the same file. The hash of 0 is
        // a placeholder that both branches replace.
        NavMeshRecord navMesh{"Assets/GameMain/Scenes/Main.navmesh", 0};
        if (skipNavMesh)
        {
            // Hashes the same Input and Settings that BakeAndSave hands to the builder, without
            // building any mesh. An existing nav mesh file is left as it is.
            navMesh.Hash =
                Engine::NavMeshBuilder::SourceHash(NavMeshBaker::Input(city), NavMeshBaker::Settings());
        }
        else
        {
            NavBakeReport report;
            const fs::path navPath = scenes / "Main.navmesh";
            // The bake comes before the scene because the scene records its hash. A failure ends
            // the run here, so neither scene is written and the old ones stay in place.
            if (!NavMeshBaker::BakeAndSave(city, navPath, report))
            {
                std::cerr << "citygen: the nav mesh could not be made: " << report.Error << "\n";
                return 1;
            }
            navMesh.Hash = report.SourceHash;
            std::cout << fmt::format("citygen: nav mesh of {0} tiles, {1} polygons, {2} bytes\n",
                                     report.Tiles, report.Polygons, fs::file_size(navPath));
        }
        const std::string text = Tools::JsonWriter::Write(
            MainSceneWriter::Build(city, GeneratorInfo(parameters), navMesh), CitySceneLayout);
        ok = WriteFile(scenes / "Main.scene.json", text) && ok;
        std::cout << fmt::format(
            "citygen: main scene with {0} buildings ({1} towers), {2} spawn markers, {3} bytes\n",
            city.BuildingCount(), city.TowerCount(), city.BornPoints.size(), text.size());
    }
    if (only.empty() || only == "menu")
    {
        // Only the seed reaches the menu scene; changes to other parameters do not affect it.
        const std::string text =
            Tools::JsonWriter::Write(MenuSceneWriter::Build(parameters.Seed), CitySceneLayout);
        // WriteFile stands on the left of && so that it runs even when the main scene failed; ok
        // then stays false and the exit code is still 1.
        ok = WriteFile(scenes / "Menu.scene.json", text) && ok;
        std::cout << fmt::format("citygen: menu scene, {0} bytes\n", text.size());
    }
    return ok ? 0 : 1;
}

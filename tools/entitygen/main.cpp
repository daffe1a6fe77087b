// quorvane-entitygen: writes the entity templates, animator controllers and clips of the game.
//   quorvane-entitygen [--out DIR] [--list] [--manifest]
// Writes under DIR/Assets/GameMain/Entities and DIR/Assets/GameMain/Animations (default: the
// repository's content folder) and nothing else.
#include "tools/entitygen/Art.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;
using namespace Tools::EntityGen;

// The asset set is built in memory before the flags are looked at, so --list and --manifest
// describe the same set that a normal run writes. With both flags given, the manifest wins because
// it is tested first.
int main(int argc, char** argv)
{
    CLI::App app{"Writes Quorvane's entity templates and their animations."};
    std::string out = QUORVANE_CONTENT_DIR;
    bool list = false;
    bool manifest = false;
    app.add_option("--out", out, "content root to write into (files go under Assets/GameMain/)");
    app.add_flag("--list", list, "print the path of every file it makes, make nothing");
    app.add_flag("--manifest", manifest, "print the manifest (tools/entitygen/ENTITIES.md), make nothing");
    // The macro returns from main on --help or a bad argument, so nothing is built then.
    CLI11_PARSE(app, argc, argv);

    const AssetSet set = BuildAll();
    if (manifest)
    {
        std::cout << set.Manifest();
        return 0;
    }
    if (list)
    {
        for (const AssetSet::File& f : set.Files())
        {
            std::cout << AssetRoot << f.Path << '\n';
        }
        return 0;
    }

    const fs::path root = fs::path(out) / AssetRoot;
    int failed = 0;
    for (const AssetSet::File& f : set.Files())
    {
        const fs::path path = root / f.Path;
        std::error_code error;
        // The error_code overload does not throw. If the folder is missing, the open below fails,
        // the file is counted and the loop goes on to the next one.
        fs::create_directories(path.parent_path(), error);
        // Binary mode keeps line ends as they are in the text on every platform.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << f.Text;
        if (!file.good())
        {
            std::cerr << "entitygen: could not write " << path.string() << '\n';
            ++failed;
        }
    }
    // At most one failure is counted per file, so this unsigned subtraction cannot wrap.
    std::cout << "entitygen: made " << set.Files().size() - static_cast<std::size_t>(failed)
              << " files under " << root.string() << '\n';
    return failed == 0 ? 0 : 1;
}

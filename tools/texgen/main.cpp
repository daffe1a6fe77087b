// quorvane-texgen: paints the game's outfit textures, store icons, portraits and UI sprites.
//   quorvane-texgen [--out DIR] [--only NAME] [--list] [--manifest]
// Writes PNGs under DIR/Assets/GameMain/ (default: the repository's content folder) and nothing
// else; --manifest prints TEXTURES.md instead.
#include "tools/texgen/PictureCatalog.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;
using namespace Tools::TexGen;

// Runs in one pass over the catalog: options are parsed, then the run either prints (--list is
// tested before --manifest, so it wins when both are given) or paints. Exit code 0 means no
// failure, 1 at least one failed picture, 2 an --only name that matched nothing.
int main(int argc, char** argv)
{
    CLI::App app{"Paints Quorvane's textures and UI pictures."};
    std::string out = QUORVANE_CONTENT_DIR;
    std::string only;
    bool list = false;
    bool manifest = false;
    app.add_option("--out", out, "content root to write into (files go under Assets/GameMain/)");
    app.add_option("--only", only, "paint just the picture of this name");
    app.add_flag("--list", list, "print folder and name of every picture, paint nothing");
    app.add_flag("--manifest", manifest, "print the manifest (tools/texgen/TEXTURES.md), paint nothing");
    // The macro returns from main itself on --help or a bad option, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    const auto catalog = PictureCatalog::All();
    if (list)
    {
        for (const PictureEntry& e : catalog)
        {
            std::cout << e.Folder << '/' << e.Name << ".png\t" << e.Purpose << '\n';
        }
        return 0;
    }
    if (manifest)
    {
        std::cout << PictureCatalog::Manifest(catalog);
        return 0;
    }

    const fs::path game = fs::path(out) / "Assets" / "GameMain";
    int made = 0;
    int failed = 0;
    for (const PictureEntry& e : catalog)
    {
        // The match is exact and case-sensitive, and comes before Paint() so skipped pictures cost
        // no painting.
        if (!only.empty() && e.Name != only)
        {
            continue;
        }
        std::error_code error;
        // With the error_code overload a failed creation does not throw, so the loop carries on.
        fs::create_directories(game / e.Folder, error);
        const Canvas picture = e.Paint();
        // Checked before writing, so a picture of the wrong size never replaces the file on disk.
        if (picture.Width() != e.Width || picture.Height() != e.Height)
        {
            std::cerr << "texgen: " << e.Name << " came out " << picture.Width() << "x" << picture.Height()
                      << ", the catalog says " << e.Width << "x" << e.Height << "\n";
            ++failed;
        }
        else if (picture.WritePng(game / e.Folder / (e.Name + ".png")))
        {
            ++made;
        }
        else
        {
            ++failed;
        }
    }
    // A matched picture that failed gives 0 + 1, so it skips this branch and ends with exit code
    // 1.
    if (!only.empty() && made + failed == 0)
    {
        std::cerr << "texgen: no picture named '" << only << "' (see --list)\n";
        return 2;
    }
    std::cout << "texgen: painted " << made << " pictures under " << game.string() << "\n";
    return failed == 0 ? 0 : 1;
}

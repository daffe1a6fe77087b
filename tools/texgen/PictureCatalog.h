#pragma once

#include "tools/texgen/Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace Tools::TexGen
{
// One generated picture: where it goes under Assets/GameMain/, its name, what it is for and how
// to paint it.
struct PictureEntry
{
    std::string Folder; // "Textures/Roles/Player" or "UI/UISprites"
    std::string Name;   // asset name, without ".png"
    std::string Group;  // heading in the manifest
    std::string Purpose;
    int Width = 0;
    int Height = 0;
    std::function<Canvas()> Paint; // paints a Width x Height canvas
};

// Every picture the game uses, in manifest order.
struct PictureCatalog
{
    static std::vector<PictureEntry> All();
    // The manifest (TEXTURES.md) for `entries`.
    static std::string Manifest(const std::vector<PictureEntry>& entries);
};
} // namespace Tools::TexGen

/*
 * Builds the flat list of pictures the tool can generate and turns such a list into a Markdown
 * table. Outfits come first, then monster portraits, then HUD and menu sprites, the last two added
 * through small local helpers. Building the list paints nothing: an entry carries a closure with
 * its own copies of the style or size it needs, so entries stay valid after All() returns.
 * Manifest() does run those closures, so it costs a full paint of the entries it is given. List
 * order matters, because Manifest() starts a new heading whenever the group changes.
 */
#include "tools/texgen/PictureCatalog.h"

#include "tools/texgen/OutfitArt.h"
#include "tools/texgen/PortraitArt.h"
#include "tools/texgen/UiArt.h"

#include <sstream>

namespace Tools::TexGen
{
namespace
{
// Manifest() joins folder and name with a slash, so these carry no trailing one.
const char* Textures = "Textures/Roles/Player";
const char* Sprites = "UI/UISprites";

using GlyphMaker = std::vector<GlyphLayer> (*)(const GlyphBox&);

// A skill icon of `size` with the pictogram filling the middle of the face.
Canvas Skill(int size, const ButtonLook& look, GlyphMaker glyph, bool usable = true)
{
    // Treats the pictogram as 100 units wide and scales it to half the icon. For size 192, k is
    // 0.96 and the origin is 96 - 48 = 48, so the glyph spans 48 to 144 and stays centred.
    const float k = static_cast<float>(size) / 100.0f * 0.5f;
    const float half = static_cast<float>(size) * 0.5f;
    return UiArt::SkillIcon(size, look, glyph({glm::vec2(half - 50.0f * k, half - 50.0f * k), k}), usable);
}
} // namespace

// Rebuilds the whole list on each call. The push order is the manifest order, so a new picture
// belongs next to the others of its group.
std::vector<PictureEntry> PictureCatalog::All()
{
    std::vector<PictureEntry> all;
    for (const OutfitStyle& style : OutfitArt::Outfits())
    {
        const std::string id = std::to_string(style.Id);
        // Goes into the colour texture's purpose only; the metallic and icon entries leave it out.
        const std::string video = style.VideoUnlock ? ", unlocked by video" : "";
        // The closure must copy `style`: the loop reference points into the temporary vector
        // returned by Outfits(), which is gone once the loop ends. An Id of 45001 gives the name
        // "mech_45001_albedo".
        all.push_back({Textures, "mech_" + id + "_albedo", "Outfits",
                       "outfit " + id + " " + style.Title + video + ": main colour texture, tiles",
                       OutfitArt::TextureSize, OutfitArt::TextureSize,
                       [style] { return OutfitArt::MainTexture(style); }});
        all.push_back({Textures, "mech_" + id + "_metallic", "Outfits",
                       "outfit " + id + ": metallic (RGB) and smoothness (alpha), tiles",
                       OutfitArt::TextureSize, OutfitArt::TextureSize,
                       [style] { return OutfitArt::MetallicTexture(style); }});
        all.push_back({Sprites, "store_outfit_" + id, "Outfits", "outfit " + id + ": store icon",
                       OutfitArt::IconSize, OutfitArt::IconSize,
                       [style] { return OutfitArt::StoreIcon(style); }});
    }
    for (const PortraitStyle& style : PortraitArt::Portraits())
    {
        // Boss titles already begin with "boss: ", so the purpose reads "head portrait of the
        // boss: titan", while a monster gets its prefix here: "head portrait of the monster
        // brawler".
        all.push_back({Sprites, style.Name, "Monster panel portraits",
                       (style.Boss ? "head portrait of the " : "head portrait of the monster ") + style.Title,
                       PortraitArt::Size, PortraitArt::Size, [style] { return PortraitArt::Paint(style); }});
    }

    // Adds one UI sprite. It holds `all` by reference and so works only inside this function, but
    // the closure it stores copies the painter and the size. The same width and height go to the
    // entry and to the painter, which keeps the listed size and the requested size in step.
    auto sprite = [&all](const std::string& group, std::string name, std::string purpose, int width,
                         int height, std::function<Canvas(int, int)> paint)
    {
        all.push_back({Sprites, std::move(name), group, std::move(purpose), width, height,
                       [paint, width, height] { return paint(width, height); }});
    };
    // Wraps sprite() for square icons: one size serves as width and height, so the stored painter
    // ignores its second argument. That painter copies the look, glyph pointer and flag and holds
    // no reference to these local helpers.
    auto skill = [&sprite](std::string name, std::string purpose, int size, ButtonLook look, GlyphMaker glyph,
                           bool usable = true)
    {
        // This text must equal `hud` below. Skill icons are interleaved with sprites added under
        // `hud`, so a differing spelling would make Manifest() repeat its headings.
        sprite("HUD controls", std::move(name), std::move(purpose), size, size,
               [look, glyph, usable](int w, int) { return Skill(w, look, glyph, usable); });
    };
    const std::string hud = "HUD controls";
    sprite(hud, "btn_round_normal", "plain round button", 192, 192,
           [](int w, int) { return UiArt::RoundButton(w, UiArt::Neutral(), false); });
    sprite(hud, "btn_round_pressed", "plain round button, pressed", 192, 192,
           [](int w, int) { return UiArt::RoundButton(w, UiArt::Neutral(), true); });
    sprite(hud, "joystick_base", "joystick ring, bottom left", 320, 320,
           [](int w, int) { return UiArt::JoystickBase(w); });
    sprite(hud, "joystick_knob", "joystick knob", 144, 144,
           [](int w, int) { return UiArt::JoystickKnob(w); });
    skill("icon_attack1", "attack 1 button: fist", 192, UiArt::Attack(), IconGlyphs::Fist);
    skill("icon_attack2", "attack 2 button: blade", 192, UiArt::Blade(), IconGlyphs::Blade);
    skill("icon_skill1", "skill 1 button, 惊雷斩 (thunder slash)", 192, UiArt::Thunder(),
          IconGlyphs::ThunderSlash);
    skill("icon_skill2", "skill 2 button, 雷霆万钧 (thunder storm)", 192, UiArt::Storm(),
          IconGlyphs::ThunderStorm);
    skill("icon_skill3", "skill 3 button: shockwave", 192, UiArt::Wave(), IconGlyphs::Shockwave);
    skill("icon_jump", "jump button", 192, UiArt::Move(), IconGlyphs::Jump);
    skill("icon_transform1_usable", "transformation 1, 仿生变身 (winged jet), usable", 192, UiArt::Flight(),
          IconGlyphs::Jet);
    // Same look and glyph as the usable icon, with just the flag changed, so the two pictures can
    // be swapped in place. Change the look of both together.
    skill("icon_transform1_unusable", "transformation 1, not usable (greyed)", 192, UiArt::Flight(),
          IconGlyphs::Jet, false);
    skill("icon_transform2_usable", "transformation 2, 装甲变身 (ring craft), usable", 192, UiArt::Armour(),
          IconGlyphs::RingCraft);
    skill("icon_transform2_unusable", "transformation 2, not usable (greyed)", 192, UiArt::Armour(),
          IconGlyphs::RingCraft, false);
    skill("icon_up", "flight: climb", 160, UiArt::Neutral(), IconGlyphs::Up);
    skill("icon_down", "flight: descend", 160, UiArt::Neutral(), IconGlyphs::Down);
    skill("icon_flight_attack", "flight attack button: crosshair", 192, UiArt::Attack(),
          IconGlyphs::Crosshair);
    skill("icon_pause", "pause button, top right", 96, UiArt::Neutral(), IconGlyphs::Pause);
    sprite(hud, "lock_overlay", "padlock laid over a locked skill or level", 128, 128,
           [](int w, int) { return UiArt::LockOverlay(w); });
    sprite(hud, "hit_vignette", "red edge flash when the fighter is hit (tinted by the HUD)", 256, 144,
           [](int w, int h) { return UiArt::EdgeVignette(w, h); });
    sprite(hud, "video_badge", "corner badge on buttons that play a rewarded video", 80, 56,
           [](int w, int h) { return UiArt::VideoBadge(w, h); });
    // The 10 px inset comes from the sizes: (520 - 500) / 2 = 10 across and (56 - 36) / 2 = 10
    // down. Resizing the frame means resizing the fills too.
    sprite(hud, "hp_bar_frame", "health bar frame (the fill sits 10 px inside)", 520, 56,
           [](int w, int h) { return UiArt::BarFrame(w, h); });
    sprite(hud, "hp_bar_fill", "player health fill, for horizontal fill amount", 500, 36,
           [](int w, int h)
           { return UiArt::BarFill(w, h, Paints::Hex(0x5dff8a), Paints::Hex(0x0f8a3a), false); });
    // Has the same size as the player's fill, so it fits the same frame.
    sprite(hud, "hp_bar_fill_monster", "monster health fill in the monster panel", 500, 36,
           [](int w, int h)
           { return UiArt::BarFill(w, h, Paints::Hex(0xff5a4a), Paints::Hex(0x9a0f1a), false); });

    const std::string menus = "Panels and menus";
    sprite(menus, "panel_tooltip", "tooltip banner, centre top", 1024, 128,
           [](int w, int h) { return UiArt::TooltipBanner(w, h); });
    sprite(menus, "panel_dialog", "prompt and tips dialog", 720, 440,
           [](int w, int h) { return UiArt::DialogPanel(w, h, Paints::Hex(0x5cc8ff), false); });
    sprite(menus, "panel_result", "result panel (win or lose)", 880, 600,
           [](int w, int h) { return UiArt::DialogPanel(w, h, Paints::Hex(0xffb347), true); });
    // Same inset rule as the health bar: (1040 - 1020) / 2 = 10 and (52 - 32) / 2 = 10.
    sprite(menus, "loading_bar_frame", "loading bar frame (the fill sits 10 px inside)", 1040, 52,
           [](int w, int h) { return UiArt::BarFrame(w, h); });
    sprite(menus, "loading_bar_fill", "loading bar fill", 1020, 32,
           [](int w, int h)
           { return UiArt::BarFill(w, h, Paints::Hex(0xffc23a), Paints::Hex(0xd95a00), true); });
    sprite(menus, "level_button", "level select button, light so the form can tint it", 176, 176,
           [](int w, int) { return UiArt::LevelButton(w); });
    sprite(menus, "btn_rect_normal", "menu button", 360, 112,
           [](int w, int h)
           { return UiArt::RectButton(w, h, Paints::Hex(0xffa53a), Paints::Hex(0xd24a10), false); });
    // Keeps the colours and size of the normal button; the flag alone makes the pressed state, so
    // a colour change has to be made in both entries.
    sprite(menus, "btn_rect_pressed", "menu button, pressed", 360, 112,
           [](int w, int h)
           { return UiArt::RectButton(w, h, Paints::Hex(0xffa53a), Paints::Hex(0xd24a10), true); });
    sprite(menus, "btn_rect_blue", "secondary menu button (cancel, return)", 360, 112,
           [](int w, int h)
           { return UiArt::RectButton(w, h, Paints::Hex(0x4aa8ff), Paints::Hex(0x1a3f9a), false); });
    sprite(menus, "menu_title", "main menu title", 1024, 288,
           [](int w, int h) { return UiArt::MenuTitle(w, h, false); });
    sprite(menus, "menu_title_channel", "main menu title for the Oppo and HuaWei builds", 1024, 288,
           [](int w, int h) { return UiArt::MenuTitle(w, h, true); });
    sprite(menus, "music_on", "menu music toggle, music on", 112, 112,
           [](int w, int) { return UiArt::MusicIcon(w, true); });
    sprite(menus, "music_off", "menu music toggle, music off", 112, 112,
           [](int w, int) { return UiArt::MusicIcon(w, false); });
    sprite(menus, "coin", "coin icon (prices, rewards)", 72, 72, [](int w, int) { return UiArt::Coin(w); });
    sprite(menus, "white_pixel", "plain white, for tinted images", 8, 8,
           [](int w, int) { return UiArt::WhitePixel(w); });
    return all;
}

// Writes the entries in the order given, without sorting. An empty list yields just the
// introduction.
std::string PictureCatalog::Manifest(const std::vector<PictureEntry>& entries)
{
    std::ostringstream md;
    md << "# Pictures made by quorvane-texgen\n\n"
          "Generated by `tools/texgen` (rerun `quorvane-texgen`; this file is `quorvane-texgen "
          "--manifest`).\n"
          "Paths are under `content/Assets/GameMain/`; every file is an 8-bit RGBA PNG.\n";
    std::string group;
    for (const PictureEntry& e : entries)
    {
        // Compares with the previous entry only. Groups A, A, B give two headings, but A, B, A
        // would give three, with A appearing twice.
        if (e.Group != group)
        {
            group = e.Group;
            md << "\n## " << group << "\n\n| file | size | purpose |\n|---|---|---|\n";
        }
        // Paints the picture so that the size column reports the real canvas rather than the
        // declared Width and Height. This makes the call slow, and `Paint` must be set, since an
        // empty std::function throws when called.
        const Canvas c = e.Paint();
        // The purpose is written unescaped, so a vertical bar in it would split the table row into
        // an extra column.
        md << "| `" << e.Folder << '/' << e.Name << ".png` | " << c.Width() << "x" << c.Height() << " | "
           << e.Purpose << " |\n";
    }
    return md.str();
}
} // namespace Tools::TexGen

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Framework
{
class DebuggerManager;
} // namespace Framework

namespace App
{
// One line of the help overlay: the keys, and what they do.
struct HelpLine
{
    std::string Keys;
    std::string Action;
};

// Dear ImGui on the game's window: the help overlay (F1) and the developer windows (F2). Other
// parts of the program register their debug windows by name with a draw callback that issues
// ImGui calls for that window's contents; the host draws each open window in its own ImGui window,
// in registration order, while the debug layer is shown. With the framework's debugger service
// attached, the debug layer also shows its windows: a list of their paths and the selected one's
// contents, and F2 follows (and sets) the service's ActiveWindow flag. Owned by the GameShell; made
// and destroyed with the window's GL context current. An attached debugger must outlive the host
// or be detached first (AttachDebugger(nullptr)).
class ImGuiHost
{
  public:
    using DrawCallback = std::function<void()>;

    // nullptr and `error` when ImGui's backends do not start.
    static std::unique_ptr<ImGuiHost> Create(void* sdlWindow, void* glContext, std::string& error);
    ~ImGuiHost();
    ImGuiHost(const ImGuiHost&) = delete;
    ImGuiHost& operator=(const ImGuiHost&) = delete;

    // Hands an SDL event to ImGui; true when ImGui takes it (a debug window under the mouse, a text
    // field with focus), so the game must not see it.
    bool ProcessEvent(const void* sdlEvent);

    // Where a window first shows (screen pixels); without one windows cascade from the top left.
    struct Placement
    {
        float X = 0.0f;
        float Y = 0.0f;
        float Width = 0.0f;
        float Height = 0.0f; // 0: as tall as its contents
    };

    // Registering a name again replaces its callback. Windows start open.
    void AddWindow(std::string name, DrawCallback draw);
    void AddWindow(std::string name, DrawCallback draw, Placement placement);
    void RemoveWindow(std::string_view name);
    std::size_t WindowCount() const { return m_Windows.size(); }

    void AttachDebugger(Framework::DebuggerManager* debugger) { m_Debugger = debugger; }

    // Drawn before the help and the debug layer in the frames where `shown` answers true (an empty
    // callback clears it): the desktop host's video overlay.
    void SetOverlay(DrawCallback draw, std::function<bool()> shown)
    {
        m_Overlay = std::move(draw);
        m_OverlayShown = std::move(shown);
    }
    bool HasOverlay() const { return static_cast<bool>(m_Overlay); }
    // The overlay's own font (the debug windows keep ImGui's): OverlayFontPath at OverlayFontPixels with
    // printable ASCII and only the glyphs asked for here, so no start-up pays for a CJK font; it is
    // made again before the next frame when a text brings a new glyph. Without the file the overlay
    // draws with ImGui's font, doubled.
    static constexpr const char* OverlayFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr float OverlayFontPixels = 28.0f;
    void UseOverlayGlyphs(std::string_view utf8);
    // True once the overlay's font holds the glyph (after the frame that made it).
    bool OverlayFontHas(char32_t codePoint) const;

    void SetHelp(std::vector<HelpLine> lines) { m_Help = std::move(lines); }
    void ToggleHelp() { m_ShowHelp = !m_ShowHelp; }
    // Showing the debug layer opens every registered window again.
    void ToggleDebug();
    bool HelpShown() const { return m_ShowHelp; }
    bool DebugShown() const;

    // Builds and draws this frame's overlay into the bound framebuffer (nothing when all is hidden).
    void Frame();

  private:
    // One ImGui frame of the overlay, up to its draw data.
    void Build();
    bool OverlayShown() const;
    void DrawDebugger();
    void RebuildFonts();
    struct Entry
    {
        std::string Name;
        DrawCallback Draw;
        bool Open = true;
        std::optional<Placement> Place;
    };
    ImGuiHost() = default;

    std::vector<Entry> m_Windows;
    std::vector<HelpLine> m_Help;
    DrawCallback m_Overlay;
    std::function<bool()> m_OverlayShown;
    std::vector<std::uint32_t> m_OverlayGlyphs; // sorted code points asked for
    std::vector<std::uint16_t> m_GlyphRanges;   // ImGui's pairs, kept while the atlas is made
    void* m_OverlayFont = nullptr;              // the ImFont, or null
    bool m_FontsDirty = false;
    bool m_OverlayFontMade = false;
    bool m_DeviceMade = false; // the GL backend's objects (made by the first frame)
    Framework::DebuggerManager* m_Debugger = nullptr;
    bool m_ShowHelp = false;
    bool m_ShowDebug = false;
    bool m_Shown = false; // something was shown at the last Frame
    bool m_Started = false;
};
} // namespace App

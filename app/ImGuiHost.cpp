/*
 * Runs Dear ImGui on top of the game's picture and decides when any of it is built, drawn or given
 * input. Events go to ImGui through ProcessEvent, and Frame asks whether the help, the debug layer
 * or the overlay is shown and, if so, lets Build issue the windows and then draws the result. The
 * overlay's font is made lazily: UseOverlayGlyphs collects code points and marks the font dirty,
 * and the next Build with a visible overlay remakes it before its ImGui frame begins.
 */
#include "app/ImGuiHost.h"

#include "framework/debugger/DebuggerManager.h"
#include "render/GLContext.h"

#include <SDL.h>
#include <algorithm>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <filesystem>
#include <imgui.h>
#include <imgui_internal.h>

namespace App
{
std::unique_ptr<ImGuiHost> ImGuiHost::Create(void* sdlWindow, void* glContext, std::string& error)
{
    // The context must exist before either backend starts, and each failure below undoes just the
    // steps that succeeded before it.
    IMGUI_CHECKVERSION();
    std::unique_ptr<ImGuiHost> host(new ImGuiHost());
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini next to wherever the game was started
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext))
    {
        ImGui::DestroyContext();
        error = "ImGui's SDL backend did not start";
        return nullptr;
    }
    // The shader version line has to match the kind of context: GLSL 3.30 core on desktop OpenGL,
    // GLSL 3.00 ES otherwise.
    if (!ImGui_ImplOpenGL3_Init(Render::GLContext::CurrentApi() == Render::GLApi::Core33 ? "#version 330 core"
                                                                                         : "#version 300 es"))
    {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        error = "ImGui's OpenGL backend did not start";
        return nullptr;
    }
    // Set last, so that a host dropped on a failure path above has a destructor that does nothing;
    // the context has already been destroyed there.
    host->m_Started = true;
    return host;
}

ImGuiHost::~ImGuiHost()
{
    if (m_Started)
    {
        // Reverse order of Create: the backends keep their data in the ImGui context, so the
        // context goes last.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
}

bool ImGuiHost::ProcessEvent(const void* sdlEvent)
{
    const auto* e = static_cast<const SDL_Event*>(sdlEvent);
    // ImGui gets the event even while nothing is shown, so its idea of the mouse and keys is
    // current when a window appears. The overlay alone does not claim input: only the help or the
    // debug layer gets past the check below.
    ImGui_ImplSDL2_ProcessEvent(e);
    if (!m_ShowHelp && !DebugShown())
    {
        return false;
    }
    const ImGuiIO& io = ImGui::GetIO();
    switch (e->type)
    {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void ImGuiHost::AddWindow(std::string name, DrawCallback draw)
{
    // Replacing a callback keeps the entry's place in the order, its open state and its placement.
    for (Entry& e : m_Windows)
    {
        if (e.Name == name)
        {
            e.Draw = std::move(draw);
            return;
        }
    }
    m_Windows.push_back({std::move(name), std::move(draw), true, std::nullopt});
}

void ImGuiHost::AddWindow(std::string name, DrawCallback draw, Placement placement)
{
    // The name is copied here, not moved, because the search below still needs it. That search
    // also gives the placement to an entry that was already registered.
    AddWindow(name, std::move(draw));
    for (Entry& e : m_Windows)
    {
        if (e.Name == name)
        {
            e.Place = placement;
        }
    }
}

void ImGuiHost::RemoveWindow(std::string_view name)
{
    m_Windows.erase(
        std::remove_if(m_Windows.begin(), m_Windows.end(), [&](const Entry& e) { return e.Name == name; }),
        m_Windows.end());
}

bool ImGuiHost::DebugShown() const
{
    return m_ShowDebug || (m_Debugger && m_Debugger->ActiveWindow());
}

void ImGuiHost::ToggleDebug()
{
    // Toggles what is visible, not the own flag: if the debugger service alone opened the layer,
    // m_ShowDebug is false, DebugShown is true, and the toggle hides it. Setting the service's
    // flag as well keeps the two from disagreeing.
    m_ShowDebug = !DebugShown();
    if (m_Debugger)
    {
        m_Debugger->SetActiveWindow(m_ShowDebug);
    }
    if (m_ShowDebug)
    {
        for (Entry& e : m_Windows)
        {
            e.Open = true;
        }
    }
}

void ImGuiHost::DrawDebugger()
{
    const auto& windows = m_Debugger->Windows();
    ImGui::SetNextWindowPos(ImVec2(400.0f, 16.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(560.0f, 360.0f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Debugger", &open))
    {
        ImGui::BeginChild("paths", ImVec2(180.0f, 0.0f), true);
        for (const auto& w : windows)
        {
            // A click changes the selection at once, so the right-hand pane below already shows
            // the new window in this frame.
            if (ImGui::Selectable(w.Path.c_str(), w.Path == m_Debugger->SelectedWindow()))
            {
                m_Debugger->SelectDebuggerWindow(w.Path);
            }
        }
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::BeginChild("contents");
        if (m_Debugger->SelectedWindow().empty())
            ImGui::TextUnformatted(windows.empty() ? "No debugger windows." : "Pick a window on the left.");
        else
            m_Debugger->DrawWindow(m_Debugger->SelectedWindow());
        ImGui::EndChild();
    }
    // ImGui wants End after each Begin, even one that returned false for a collapsed window;
    // EndChild follows the same rule.
    ImGui::End();
    if (!open)
    {
        // DebugShown is true while either flag is set, so the close button has to clear both.
        m_Debugger->SetActiveWindow(false);
        m_ShowDebug = false;
    }
}

void ImGuiHost::Frame()
{
    const bool shown = m_ShowHelp || DebugShown() || OverlayShown();
    const bool laidOut = m_Shown;
    // Remembered for the next call, where it tells a layer that has just appeared from one that
    // was already there. On such a first frame Build runs twice, and the draw callbacks with it,
    // but only the second result is drawn.
    m_Shown = shown;
    if (!shown)
    {
        return;
    }
    if (!laidOut)
    {
        // ImGui sizes a new auto-sized window in its first frame and shows it from the next: that
        // first frame is built and not drawn, so the overlay is there in the frame it is asked for
        // (a headless run draws one frame only).
        Build();
    }
    Build();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiHost::UseOverlayGlyphs(std::string_view utf8)
{
    m_FontsDirty = m_FontsDirty || !m_OverlayFontMade; // ASCII alone needs the font too
    const char* text = utf8.data();
    const char* end = text + utf8.size();
    while (text < end)
    {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, text, end);
        // Without a positive length the loop could not advance, so decoding stops here.
        if (length <= 0)
        {
            break;
        }
        text += length;
        if (c < 0x80 || c > 0xFFFF) // ASCII is always there; ImGui's glyphs are 16-bit here
        {
            continue;
        }
        // The list stays sorted and free of duplicates, which RebuildFonts relies on to join
        // neighbours. A known glyph does not mark the font dirty, so repeating a text costs no
        // rebuild.
        const auto at = std::lower_bound(m_OverlayGlyphs.begin(), m_OverlayGlyphs.end(), c);
        if (at == m_OverlayGlyphs.end() || *at != c)
        {
            m_OverlayGlyphs.insert(at, c);
            m_FontsDirty = true;
        }
    }
}

bool ImGuiHost::OverlayFontHas(char32_t codePoint) const
{
    const auto* font = static_cast<const ImFont*>(m_OverlayFont);
    // The lookup without fallback gives null for a missing glyph instead of the substitute
    // character. The range check comes first because the cast would cut 0x1F600 down to 0xF600.
    return font != nullptr && codePoint <= 0xFFFF &&
           font->FindGlyphNoFallback(static_cast<ImWchar>(codePoint)) != nullptr;
}

// Must run outside an ImGui frame, since ImGui locks the atlas between NewFrame and Render. Build
// therefore calls it first.
void ImGuiHost::RebuildFonts()
{
    static_assert(sizeof(ImWchar) == sizeof(std::uint16_t));
    m_FontsDirty = false;
    // Set even when the font file is missing, so that the absence alone does not cause another
    // rebuild.
    m_OverlayFontMade = true;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Clearing drops all fonts, ImGui's own included, so the default is added again and the old
    // overlay pointer is reset.
    atlas.Clear();
    atlas.AddFontDefault();
    m_OverlayFont = nullptr;
    std::error_code missing;
    if (std::filesystem::is_regular_file(OverlayFontPath, missing))
    {
        // Builds inclusive first-last pairs closed by a zero. With 0x4E00, 0x4E01 and 0x4E10 asked
        // for, the list becomes 0x20, 0x7E, 0x4E00, 0x4E01, 0x4E10, 0x4E10, 0. ImGui keeps only
        // the pointer until the atlas is built, hence a member and not a local.
        m_GlyphRanges.assign({0x20, 0x7E});
        for (const std::uint32_t c : m_OverlayGlyphs)
        {
            if (m_GlyphRanges.back() + 1u == c)
                m_GlyphRanges.back() = static_cast<std::uint16_t>(c);
            else
                m_GlyphRanges.insert(m_GlyphRanges.end(),
                                     {static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(c)});
        }
        m_GlyphRanges.push_back(0);
        ImFontConfig config;
        config.FontNo = 0;
        config.OversampleH = 2;
        config.OversampleV = 1;
        m_OverlayFont = atlas.AddFontFromFileTTF(OverlayFontPath, OverlayFontPixels, &config,
                                                 reinterpret_cast<const ImWchar*>(m_GlyphRanges.data()));
    }
    // With the backend's objects in place only the font texture is replaced; otherwise creating
    // the objects makes that texture too.
    if (m_DeviceMade)
    {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    else
    {
        m_DeviceMade = ImGui_ImplOpenGL3_CreateDeviceObjects();
    }
    // On the GPU now: the font file (megabytes) and the pixels need not stay.
    atlas.ClearInputData();
    atlas.ClearTexData();
}

bool ImGuiHost::OverlayShown() const
{
    // Both callbacks are tested before the call, because calling an empty std::function throws.
    return m_Overlay && m_OverlayShown && m_OverlayShown();
}

void ImGuiHost::Build()
{
    const bool debug = DebugShown();
    const bool overlay = OverlayShown();
    if (overlay && m_FontsDirty)
    {
        RebuildFonts();
    }
    ImGui_ImplOpenGL3_NewFrame();
    // The backend's NewFrame creates its objects when there are none, so later font rebuilds must
    // take the texture-only path.
    m_DeviceMade = true;
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (overlay)
    {
        auto* font = static_cast<ImFont*>(m_OverlayFont);
        if (font != nullptr)
            ImGui::PushFont(font);
        m_Overlay();
        if (font != nullptr)
            ImGui::PopFont();
    }
    if (m_ShowHelp)
    {
        const ImGuiViewport* viewport = ImGui::GetMainViewport();
        // The pivot of 0.5, 0 centres the window on this point: in a work area 1280 wide starting
        // at 0, its middle sits at x 640 and its top at y 24.
        ImGui::SetNextWindowPos(
            ImVec2(viewport->WorkPos.x + viewport->WorkSize.x * 0.5f, viewport->WorkPos.y + 24.0f),
            ImGuiCond_Always, ImVec2(0.5f, 0.0f));
        ImGui::SetNextWindowBgAlpha(0.85f);
        if (ImGui::Begin("Controls (F1)", &m_ShowHelp,
                         ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings))
        {
            if (ImGui::BeginTable("controls", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV))
            {
                for (const HelpLine& line : m_Help)
                {
                    ImGui::TableNextRow();
                    ImGui::TableSetColumnIndex(0);
                    ImGui::TextUnformatted(line.Keys.c_str());
                    ImGui::TableSetColumnIndex(1);
                    ImGui::TextUnformatted(line.Action.c_str());
                }
                ImGui::EndTable();
            }
        }
        ImGui::End();
    }
    if (debug && m_Debugger)
    {
        DrawDebugger();
    }
    // Uses the value read at the start, so closing the debugger window above takes effect in the
    // next frame.
    if (debug)
    {
        if (m_Windows.empty() && !m_Debugger)
        {
            ImGui::SetNextWindowPos(ImVec2(16, 16), ImGuiCond_FirstUseEver);
            ImGui::Begin("Debug (F2)", &m_ShowDebug, ImGuiWindowFlags_AlwaysAutoResize);
            ImGui::TextUnformatted("No debug windows are registered.");
            ImGui::End();
        }
        // Only open windows without a placement move the cascade on: they first appear at y 16,
        // 56, 96 and so on. The condition applies once per window, so one the user has dragged
        // stays put.
        float y = 16.0f;
        for (Entry& e : m_Windows)
        {
            if (!e.Open)
            {
                continue;
            }
            if (e.Place)
            {
                ImGui::SetNextWindowPos(ImVec2(e.Place->X, e.Place->Y), ImGuiCond_FirstUseEver);
                ImGui::SetNextWindowSize(ImVec2(e.Place->Width, e.Place->Height), ImGuiCond_FirstUseEver);
            }
            else
            {
                ImGui::SetNextWindowPos(ImVec2(16.0f, y), ImGuiCond_FirstUseEver);
                ImGui::SetNextWindowSize(ImVec2(360.0f, 0.0f), ImGuiCond_FirstUseEver);
                y += 40.0f;
            }
            if (ImGui::Begin(e.Name.c_str(), &e.Open))
            {
                // The callback runs while m_Windows is being walked, so it must not add or remove
                // windows.
                e.Draw();
            }
            ImGui::End();
        }
    }
    ImGui::Render();
}
} // namespace App

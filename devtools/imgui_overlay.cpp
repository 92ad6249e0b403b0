/*
 * Runs a private Dear ImGui context on top of the engine's renderer. Pointer and Wheel collect
 * input between frames, Frame feeds it to ImGui and runs the caller's build function, and Draw
 * turns the finished draw lists into engine triangles. Draw does nothing before the first Frame,
 * and it can repeat the last frame without building it again. Methods that use the context switch
 * to it for their own duration only, so another ImGui context in the process is left as it was.
 */
#include "devtools/imgui_overlay.h"

#include <filesystem>
#include <vector>

#include <imgui.h>

namespace devtools {

namespace {

// The shifts are ImGui's own macros, so the result is right for either channel order ImGui was
// built with. A byte of 255 becomes 1.0 and 51 becomes 0.2.
engine::Color Unpacked(ImU32 c) {
    return {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) / 255.0f,
            static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f};
}

// Makes a context current for one scope and puts the former one back on each way out, including an
// exception from a build function. Copying is barred because a second destructor would restore the
// context again at the wrong time.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : m_Previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(m_Previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* m_Previous;
};

}  // namespace

ImGuiOverlay::ImGuiOverlay(const std::string& fontFile, float fontPixels) {
    m_Context = ImGui::CreateContext();
    ContextScope scope(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written beside the game
    io.LogFilename = nullptr;
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined counts as no file instead of
    // throwing, and the built-in font below takes over at the same pixel size.
    if (!fontFile.empty() && std::filesystem::is_regular_file(fontFile, ec))
        io.Fonts->AddFontFromFileTTF(fontFile.c_str(), fontPixels);
    if (io.Fonts->Fonts.empty()) {
        ImFontConfig config;
        config.SizePixels = fontPixels;
        io.Fonts->AddFontDefault(&config);
    }
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0;
    style.FrameRounding = 6;
    style.ScrollbarSize = fontPixels;
    style.TouchExtraPadding = {4, 4};  // finger-sized hits
}

ImGuiOverlay::~ImGuiOverlay() {
    if (m_Context) ImGui::DestroyContext(m_Context);
}

void ImGuiOverlay::Pointer(engine::Vec2 pixels, bool down) {
    // One pointer state per frame: a press and release that arrive together
    // still show the GUI a frame with the button down.
    if (m_Pointer.size() < kMaxQueuedPointer) m_Pointer.push_back({pixels, down});
}

// Steps add up until the next Frame, which uses the sum once and resets it.
void ImGuiOverlay::Wheel(float steps) { m_Wheel += steps; }

// ImGui works this out in NewFrame, so the answer belongs to the latest Frame and not to events
// still queued.
bool ImGuiOverlay::WantsPointer() const {
    ContextScope scope(m_Context);
    return ImGui::GetIO().WantCaptureMouse;
}

void ImGuiOverlay::Frame(float seconds, int width, int height, const std::function<void()>& build) {
    ContextScope scope(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(width), static_cast<float>(height)};
    // ImGui requires a positive time step, so zero or a negative one is replaced by a sixtieth of
    // a second.
    io.DeltaTime = seconds > 0 ? seconds : 1.0f / 60;
    // One event is used per frame, so a press and release queued together take two frames. With an
    // empty queue the last position and button state stay in force.
    if (!m_Pointer.empty()) {
        io.MousePos = {m_Pointer.front().pixels.x, m_Pointer.front().pixels.y};
        io.MouseDown[0] = m_Pointer.front().down;
        m_Pointer.pop_front();
    }
    io.MouseWheel = m_Wheel;
    m_Wheel = 0;
    // Asking for the pixels builds the font atlas, which NewFrame needs; the pixels themselves are
    // not used until Draw.
    if (!io.Fonts->IsBuilt()) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ImGui::NewFrame();
    build();
    ImGui::Render();
    m_HaveFrame = true;
}

void ImGuiOverlay::Draw(engine::RenderBackend& target) {
    if (!m_HaveFrame) return;
    ContextScope scope(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    // A texture belongs to the backend that made it, so drawing to another target creates it anew.
    if (!m_FontTexture || m_FontOwner != &target) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        engine::PixelImage image{w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
        m_FontTexture = target.CreateTexture(image);
        m_FontOwner = &target;
    }
    ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        vertices.clear();
        vertices.reserve(static_cast<std::size_t>(list->VtxBuffer.Size));
        for (const ImDrawVert& v : list->VtxBuffer)
            vertices.push_back({{v.pos.x, v.pos.y}, Unpacked(v.col), {v.uv.x, v.uv.y}});
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Callback commands are skipped, not run.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const ImVec4 clip = cmd.ClipRect;
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            // ImGui gives two corners, while the engine's rectangle takes a corner and a size: 10,
            // 20, 110, 70 becomes 100 wide and 50 high.
            target.SetClip(engine::Rect{clip.x, clip.y, clip.z - clip.x, clip.w - clip.y});
            indices.clear();
            // Indices count from the command's own vertex offset, so index 5 with offset 1000
            // means vertex 1005 of the list.
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                indices.push_back(
                    static_cast<int>(cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]));
            // Every command is drawn with the font atlas, which also holds the white pixel ImGui
            // uses for plain shapes.
            target.DrawTriangles(m_FontTexture.get(), vertices, indices);
        }
    }
    // Lifts the last command's clip so that it does not cut what is drawn next.
    target.SetClip(std::nullopt);
}

}  // namespace devtools

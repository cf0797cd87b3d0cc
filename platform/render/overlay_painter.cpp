#include "platform/render/overlay_painter.h"

#include <imgui.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/render_list.h"
#include "platform/render/ui_layers.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_system.h"

namespace fw {

namespace {

// Typefaces tried in order; the built-in pixel font is the fallback.
constexpr const char* kTypefaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};
// Sizes baked into the atlas; text is drawn from the nearest one at or above the wanted size.
constexpr float kBakedSizes[] = {18.0f, 40.0f};

ImU32 ToImColor(Color c) {
    auto b = [](float v) { return ImU32(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// An arrow, chevron or dot centred at `at` (ImGui pixels), pointing along `dir` (ImGui axes, y down).
void PaintIndicator(ImDrawList& dl, ImVec2 at, ImVec2 dir, float size, Color color, std::string_view sprite) {
    ImVec2 side{-dir.y, dir.x};
    auto P = [&](float f, float s) {
        return ImVec2{at.x + (dir.x * f + side.x * s) * size, at.y + (dir.y * f + side.y * s) * size};
    };
    ImU32 fill = ToImColor(color);
    ImU32 edge = ToImColor(Color{0.05f, 0.05f, 0.05f, 0.75f * color.a});
    if (sprite == "dot") {
        dl.AddCircleFilled(at, size * 0.4f, fill, 24);
        dl.AddCircle(at, size * 0.4f, edge, 24, 2.0f);
    } else if (sprite == "chevron") {
        ImVec2 pts[3] = {P(-0.2f, -0.45f), P(0.3f, 0), P(-0.2f, 0.45f)};
        dl.AddPolyline(pts, 3, edge, 0, size * 0.28f);
        dl.AddPolyline(pts, 3, fill, 0, size * 0.18f);
    } else {
        // The default arrow: a head and a notched tail, drawn as two convex halves.
        ImVec2 tip = P(0.5f, 0), left = P(-0.4f, -0.42f), right = P(-0.4f, 0.42f), notch = P(-0.15f, 0);
        ImVec2 outline[4] = {tip, left, notch, right};
        dl.AddTriangleFilled(tip, left, notch, fill);
        dl.AddTriangleFilled(tip, notch, right, fill);
        dl.AddPolyline(outline, 4, edge, ImDrawFlags_Closed, 2.0f);
    }
}

}  // namespace

OverlayPainter::OverlayPainter() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    for (const char* path : kTypefaces) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 2;
        bool ok = true;
        for (float size : kBakedSizes) ok = ok && io.Fonts->AddFontFromFileTTF(path, size, &cfg) != nullptr;
        if (ok) {
            hasTypeface_ = true;
            break;
        }
        io.Fonts->Clear();
    }
    if (!hasTypeface_) {
        Log::Warning("Overlay: no typeface found; text uses the built-in pixel font");
        for (float size : kBakedSizes) {
            ImFontConfig cfg;
            cfg.SizePixels = size;
            io.Fonts->AddFontDefault(&cfg);
        }
    }
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    ImGui::SetCurrentContext(previous ? previous : context_);
    // Panels that grow to fit their text measure it the way it is drawn.
    SetTextMeasure([this](std::string_view text, float size, float wrap) {
        ImGui::SetCurrentContext(context_);
        std::vector<ImFont*> fonts;
        for (ImFont* f : ImGui::GetIO().Fonts->Fonts) fonts.push_back(f);
        auto lines = UiPainter::LayoutLines(UiPainter::PickFont(fonts, size), size, text, wrap);
        float widest = 0;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        return Vec2{widest, float(std::max<size_t>(1, lines.size())) * size};
    });
}

OverlayPainter::~OverlayPainter() {
    SetTextMeasure({});
    worldLists_.clear();
    if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(context_);
}

void OverlayPainter::FontAtlas(const unsigned char*& pixels, int& width, int& height) {
    ImGui::SetCurrentContext(context_);
    unsigned char* px = nullptr;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&px, &width, &height);
    pixels = px;
}

void OverlayPainter::SetFontTexture(void* texture) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().Fonts->SetTexID(texture);
}

Vec2 OverlayPainter::MeasureText(std::string_view text, float fontSize) const {
    ImGui::SetCurrentContext(context_);
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImFont* font = atlas->Fonts.back();
    for (ImFont* f : atlas->Fonts)
        if (f->FontSize >= fontSize) {
            font = f;
            break;
        }
    ImVec2 s = font->CalcTextSizeA(fontSize, 1e9f, 0, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

ImDrawList* OverlayPainter::NextWorldList() {
    size_t i = worldLayers_.size();
    if (i >= worldLists_.size()) worldLists_.push_back(std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData()));
    ImDrawList* dl = worldLists_[i].get();
    dl->_ResetForNewFrame();
    dl->PushTextureID(ImGui::GetIO().Fonts->TexID);
    dl->PushClipRect({-1e7f, -1e7f}, {1e7f, 1e7f});
    return dl;
}

ImDrawData* OverlayPainter::ScreenLayer() const {
    ImGui::SetCurrentContext(context_);
    return frameOpen_ ? ImGui::GetDrawData() : nullptr;
}

void OverlayPainter::Paint(const RenderList& list, Vec2 screen) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {std::max(1.0f, screen.x), std::max(1.0f, screen.y)};
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    // The screen's layers first, so the dims over the arrows are known before they are painted.
    std::vector<UiDrawItem> layers;
    const std::vector<UiDrawItem>* items = nullptr;
    screenTint_ = Color::Clear();
    layerTints_.clear();
    UiSystem* ui = UiSystem::Current();
    if (ui) {
        items = &ui->BuildDrawList();
        layers = VisibleScreenLayers(*items);
        // Dims fold into what they cover only when the 3D view is at the bottom to take their share.
        if (list.hasCamera) screenTint_ = FoldScreenDims(layers, screen, layerTints_);
        layerTints_.resize(layers.size(), Color::Clear());
        opaqueCores_ = fw::OpaqueCores(layers);
    } else {
        opaqueCores_.clear();
    }
    const Color* painted = nullptr;  // the tint the commands being added mix in (none at first)
    auto tintFor = [&](const Color* tint) {
        if (painted ? painted->r == tint->r && painted->g == tint->g && painted->b == tint->b &&
                          painted->a == tint->a
                    : tint->a <= 0)
            return;
        dl.AddCallback(&OverlayPainter::kTintMark, const_cast<Color*>(tint));
        painted = tint;
    };
    if (!list.indicators.empty()) tintFor(&screenTint_);
    for (const auto& ind : list.indicators) {
        ImVec2 at{ind.position.x, screen.y - ind.position.y};
        ImVec2 dir{std::cos(ind.angle), -std::sin(ind.angle)};
        PaintIndicator(dl, at, dir, ind.size, ind.color, ind.sprite);
    }
    worldLayers_.clear();
    if (ui) {
        UiPainter::Target screenTarget;
        screenTarget.list = &dl;
        for (ImFont* f : io.Fonts->Fonts) screenTarget.fonts.push_back(f);
        screenTarget.flipHeight = screen.y;
        screenTarget.time = gLiveTime ? gLiveTime->unscaledTime : 0.0;
        const Canvas* currentWorld = nullptr;
        UiPainter::Target worldTarget = screenTarget;
        worldTarget.flipHeight = 0;
        for (size_t i = 0; i < layers.size(); ++i) {
            tintFor(&layerTints_[i]);
            UiPainter::Paint(screenTarget, layers[i]);
        }
        bool backFacing = false;
        for (const UiDrawItem& item : *items) {
            if (!item.worldSpace) continue;
            // One draw list per world canvas, in canvas pixels with y down.
            if (item.canvas != currentWorld) {
                currentWorld = item.canvas;
                Vec3 o = item.canvas->SurfaceToWorld({0, 0});
                Vec3 x = item.canvas->SurfaceToWorld({1, 0}) - o;
                Vec3 y = item.canvas->SurfaceToWorld({0, 1}) - o;
                Vec3 n = Vec3::Cross(x, y).Normalized();
                // A board seen from behind shows its back, never its writing mirrored. The surface's right and
                // up cross to its back (the world is left-handed), so a viewer in front sees the normal away.
                backFacing = list.hasCamera && Vec3::Dot(list.cameraPosition - o, n) > 0;
                if (backFacing) continue;
                worldTarget.list = NextWorldList();
                Mat4 m;
                for (int r = 0; r < 3; ++r) {
                    m.At(r, 0) = x[r];
                    m.At(r, 1) = -y[r];
                    m.At(r, 2) = n[r];
                    m.At(r, 3) = o[r];
                }
                worldLayers_.push_back({m, worldTarget.list});
            }
            if (backFacing) continue;
            UiPainter::Paint(worldTarget, item);
        }
    }
    ImGui::Render();
    frameOpen_ = true;
}

}  // namespace fw

/*
 * Replays ImGui draw lists through one shader program, one vertex array and one pair of buffers
 * that are refilled for each list. Init must succeed first, with the GL context current.
 * DrawScreen and DrawWorld then set the matrix, tint and blend state and pass their lists to
 * DrawList, which relies on that state. The hash functions walk the same lists without touching
 * GL, so a caller can tell whether the picture needs composing again.
 */
#include "platform/render/gl_overlay.h"

#include <imgui.h>

#include <cstdint>

#include "platform/render/view_changes.h"

namespace fw {

namespace {

// The locations must match the attribute pointers set in Init. uMatrix is the pixel projection for
// the screen layer, or camera times canvas placement for world layers, where z = 0 is the canvas
// plane.
const char* kOverlayVs = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
}
)";

// The tint changes colour and leaves alpha alone, so glyph edges keep their shape: white under a
// black tint of alpha 0.25 becomes 0.75 grey with its own alpha.
const char* kOverlayFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uScreenTint;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    fragColor = vec4(mix(c.rgb, uScreenTint.rgb, uScreenTint.a), c.a);
}
)";

}  // namespace

GlOverlay::~GlOverlay() {
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Keeps the address of textures, so that object must outlive the drawing. A false return comes
// from the shader build, before any buffer or texture is made.
bool GlOverlay::Init(OverlayPainter& painter, GlTextures& textures, bool gles, std::string* error) {
    textures_ = &textures;
    if (!program_.Build("overlay", kOverlayVs, kOverlayFs, gles, error)) return false;
    matrixLoc_ = program_.Uniform("uMatrix");
    textureLoc_ = program_.Uniform("uTexture");
    tintLoc_ = program_.Uniform("uScreenTint");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this index buffer binding but not the GL_ARRAY_BUFFER one, which is
    // why the draw methods bind vbo_ again and not ibo_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, pos));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, uv));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), (void*)offsetof(ImDrawVert, col));
    glBindVertexArray(0);

    const unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    painter.FontAtlas(pixels, w, h);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    painter.SetFontTexture(reinterpret_cast<void*>(uintptr_t(fontTexture_)));
    return true;
}

// Expects the program, vertex array and vbo_ to be bound already. Returns the number of draw
// calls, leaving out tint marks and commands clipped away.
int GlOverlay::DrawList(const ImDrawList& list, bool scissor, Vec2 fb, const Rect* within) {
    if (list.CmdBuffer.Size == 0 || list.VtxBuffer.Size == 0) return 0;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size * int(sizeof(ImDrawVert))), list.VtxBuffer.Data,
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.IdxBuffer.Size * int(sizeof(ImDrawIdx))),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    int calls = 0;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        // A mark draws nothing: it sets the tint for the commands after it, across lists too,
        // until another mark or the next pass sets the uniform.
        if (cmd.UserCallback == &OverlayPainter::kTintMark) {
            const Color* t = static_cast<const Color*>(cmd.UserCallbackData);
            glUniform4f(tintLoc_, t->r, t->g, t->b, t->a);
            continue;
        }
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        if (scissor) {
            float x0 = std::max(0.0f, cmd.ClipRect.x), y0 = std::max(0.0f, cmd.ClipRect.y);
            float x1 = std::min(fb.x, cmd.ClipRect.z), y1 = std::min(fb.y, cmd.ClipRect.w);
            if (within) {
                // The part asked for, turned to the draw list's top-left origin.
                x0 = std::max(x0, within->x), x1 = std::min(x1, within->x + within->width);
                y0 = std::max(y0, fb.y - (within->y + within->height)), y1 = std::min(y1, fb.y - within->y);
            }
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts rows from the bottom: in a framebuffer 600 high, a clip from y = 20 to 70
            // starts at 530 and is 50 high.
            glScissor(GLint(x0), GLint(fb.y - y1), GLsizei(x1 - x0), GLsizei(y1 - y0));
        }
        // The font atlas, or an interface picture (the painter names those by their Picture, which the
        // image that shows it holds).
        const void* id = cmd.TextureId;
        const void* font = reinterpret_cast<void*>(uintptr_t(fontTexture_));
        GLuint tex = fontTexture_;
        // A null id falls back to the atlas; any other id is dereferenced as a Picture, so the
        // painter must put nothing else there.
        if (id && id != font) tex = textures_->For(*static_cast<const Picture*>(id));
        glBindTexture(GL_TEXTURE_2D, tex);
        // IdxOffset counts indices while GL wants bytes: offset 300 with 16-bit indices is byte
        // 600.
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), indexType,
                       (void*)(uintptr_t(cmd.IdxOffset) * sizeof(ImDrawIdx)));
        ++calls;
    }
    return calls;
}

// What one draw list puts on screen: its vertices, indices, and each command's clip, picture, range and tint.
uint64_t GlOverlay::HashList(uint64_t h, const ImDrawList& l) {
    h = ViewChanges::Hash(h, l.VtxBuffer.Data, size_t(l.VtxBuffer.Size) * sizeof(ImDrawVert));
    h = ViewChanges::Hash(h, l.IdxBuffer.Data, size_t(l.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : l.CmdBuffer) {
        h = ViewChanges::Hash(h, &cmd.ClipRect, sizeof(cmd.ClipRect));
        h = ViewChanges::Hash(h, &cmd.TextureId, sizeof(cmd.TextureId));
        h = ViewChanges::Hash(h, &cmd.ElemCount, sizeof(cmd.ElemCount));
        h = ViewChanges::Hash(h, &cmd.IdxOffset, sizeof(cmd.IdxOffset));
        const bool tint = cmd.UserCallback == &OverlayPainter::kTintMark;
        h = ViewChanges::Hash(h, &tint, sizeof(tint));
        // The colour is hashed by value, because the pointer could stay the same while the colour
        // behind it changes.
        if (tint && cmd.UserCallbackData) h = ViewChanges::Hash(h, cmd.UserCallbackData, sizeof(Color));
    }
    return h;
}

uint64_t GlOverlay::HashScreen(const ImDrawData* data) {
    uint64_t h = 1469598103934665603ull;
    if (!data) return h;
    for (int i = 0; i < data->CmdListsCount; ++i) h = HashList(h, *data->CmdLists[i]);
    return h;
}

int GlOverlay::DrawScreen(const ImDrawData* data, Vec2 fb, std::optional<Rect> within) {
    if (!data || data->CmdListsCount == 0) return 0;
    program_.Use();
    // ImGui pixels (origin top-left, y down) to clip space.
    Mat4 m = Mat4::Ortho(0, fb.x, fb.y, 0, -1, 1);
    glUniformMatrix4fv(matrixLoc_, 1, GL_FALSE, m.m);
    glUniform1i(textureLoc_, 0);
    // The uniform keeps its value between passes, so a tint left by DrawWorld or an earlier mark
    // must be cleared here.
    glUniform4f(tintLoc_, 0, 0, 0, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    int calls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) calls += DrawList(*data->CmdLists[i], true, fb, within ? &*within : nullptr);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

uint64_t GlOverlay::HashWorld(uint64_t h, const std::vector<OverlayPainter::WorldLayer>& layers) {
    for (const auto& layer : layers) {
        h = ViewChanges::Hash(h, &layer.canvasToWorld, sizeof(layer.canvasToWorld));
        if (layer.list) h = HashList(h, *layer.list);
    }
    return h;
}

int GlOverlay::DrawWorld(const std::vector<OverlayPainter::WorldLayer>& layers, const Mat4& viewProjection,
                         Color tint) {
    if (layers.empty()) return 0;
    program_.Use();
    glUniform1i(textureLoc_, 0);
    glUniform4f(tintLoc_, tint.r, tint.g, tint.b, tint.a);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // Canvases are hidden by nearer scene surfaces but write no depth, so the clear edges of one
    // cannot cut holes in the next.
    glDepthMask(GL_FALSE);
    int calls = 0;
    for (const auto& layer : layers) {
        if (!layer.list) continue;
        Mat4 m = viewProjection * layer.canvasToWorld;
        glUniformMatrix4fv(matrixLoc_, 1, GL_FALSE, m.m);
        // No scissor here: clip rectangles are in canvas units, and a canvas seen through the
        // camera need not be an upright rectangle on screen. The empty size goes unread.
        calls += DrawList(*layer.list, false, {});
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace fw

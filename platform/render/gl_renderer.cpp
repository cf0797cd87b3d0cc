#include "platform/render/gl_renderer.h"

#include <stb_image_write.h>

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/render/driver_allocations.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_overlay.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_textures.h"
#include "platform/render/overlay_painter.h"
#include "platform/render/render_list.h"
#include "platform/render/view_changes.h"

namespace fw {

namespace {

static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "MeshInstance is uploaded as 24 floats");

// ---------------------------------------------------------------- shaders

// Every pass of the 3D view mixes its colour towards uScreenTint by its alpha: a flat dim that covers the
// whole screen under the interface is folded in here instead of being blended over every pixel again
// (blending a full-screen layer costs a software GPU about as much as the whole scene). Mixing each
// fragment before it blends gives exactly what blending the dim over the finished view gives.

// Light and haze are worked out per vertex: the light is soft and low-contrast, so across a face it hardly
// changes, and a software GPU then fills each pixel with a colour alone. Big ground planes are a grid, so
// the haze still fades smoothly across them.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmissive;
uniform mat4 uViewProj;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uDoubleSided;
uniform vec4 uScreenTint;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of rotation times scale is rotation over scale: divide by the squared scale.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-10))));
    // A double-sided surface is lit on the side the camera sees.
    if (uDoubleSided > 0.5 && dot(n, uCamera - world.xyz) < 0.0) n = -n;
    // Half-Lambert keeps the side away from the sun readable; the sky and ground fill the rest.
    float wrap = dot(n, uToSun) * 0.5 + 0.5;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 lit = iColor.rgb * (ambient * 0.62 + uSun * (wrap * 0.58));
    lit = mix(lit, iColor.rgb, iEmissive.a) + iEmissive.rgb;
    float fog = clamp((distance(world.xyz, uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
    vColor = vec4(mix(mix(lit, uFogColor, fog), uScreenTint.rgb, uScreenTint.a), iColor.a);
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFs = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The outline shell: every vertex pushed out by the outline's width in screen pixels, along the
// projection of its direction away from the shape's centre.
const char* kOutlineVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aOutline;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iExtra;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform vec4 uScreenTint;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 dir = mat3(model) * aOutline;
    float len = length(dir);
    dir = len > 1e-8 ? dir / len : vec3(0.0);
    vec4 c0 = uViewProj * world;
    vec4 c1 = uViewProj * vec4(world.xyz + dir * 0.05, 1.0);
    vec2 d = (c1.xy / max(c1.w, 1e-4) - c0.xy / max(c0.w, 1e-4)) * uViewport;
    float dl = length(d);
    vec2 push = dl > 1e-6 ? d / dl : vec2(0.0);
    c0.xy += push * iExtra.x * 2.0 / uViewport * c0.w;
    vColor = vec4(mix(iColor.rgb, uScreenTint.rgb, uScreenTint.a), iColor.a);
    gl_Position = c0;
}
)";

const char* kFlatFs = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kBlobVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 iPlace;
layout(location = 4) in vec4 iExtra;
uniform mat4 uViewProj;
out vec2 vUv;
out float vStrength;
void main() {
    vUv = aCorner;
    vStrength = iExtra.x;
    vec3 world = vec3(iPlace.x + aCorner.x * iPlace.w, iPlace.y + 0.015, iPlace.z + aCorner.y * iPlace.w);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* kBlobFs = R"(
in vec2 vUv;
in float vStrength;
uniform vec4 uScreenTint;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vUv);
    float a = vStrength * 0.45 * (1.0 - smoothstep(0.2, 1.0, r));
    if (a < 0.004) discard;
    fragColor = vec4(mix(vec3(0.02, 0.02, 0.03), uScreenTint.rgb, uScreenTint.a), a);
}
)";

const char* kBillboardVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 iPlace;
layout(location = 4) in vec4 iColor;
layout(location = 5) in vec4 iExtra;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
out float vStyle;
void main() {
    vUv = aCorner;
    vColor = iColor;
    vStyle = iExtra.x;
    vec3 world = iPlace.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (iPlace.w * 0.5);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* kBillboardFs = R"(
in vec2 vUv;
in vec4 vColor;
in float vStyle;
uniform vec4 uScreenTint;
layout(location = 0) out vec4 fragColor;
void main() {
    float r = length(vUv);
    float a;
    vec3 c = vColor.rgb;
    if (vStyle > 1.5) {
        a = 1.0 - smoothstep(0.45, 1.0, r);               // droplet
    } else if (vStyle > 0.5) {
        float ring = smoothstep(0.6, 0.8, r) * (1.0 - smoothstep(0.88, 1.0, r));
        float shine = 1.0 - smoothstep(0.0, 0.25, length(vUv - vec2(-0.35, 0.35)));
        a = max(ring * 0.9, shine) + 0.12 * (1.0 - r);    // bubble: a rim and a glint
        c = mix(c, vec3(1.0), shine);
    } else {
        a = 1.0 - smoothstep(0.1, 1.0, r);                // soft puff
        c *= 0.85 + 0.15 * (1.0 - r);
    }
    a *= vColor.a;
    if (a < 0.004) discard;
    fragColor = vec4(mix(c, uScreenTint.rgb, uScreenTint.a), a);
}
)";

// Pictures on squares: the corners are -1..1 in the object's x-y plane, a unit square once halved; the
// texture's rows run from the top.
const char* kPictureVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vTint;
void main() {
    vUv = vec2(aCorner.x * 0.5 + 0.5, 0.5 - aCorner.y * 0.5);
    vTint = iTint;
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * (model * vec4(aCorner * 0.5, 0.0, 1.0));
}
)";

const char* kPictureFs = R"(
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uTexture;
uniform vec4 uScreenTint;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vTint;
    if (c.a < 0.004) discard;
    fragColor = vec4(mix(c.rgb, uScreenTint.rgb, uScreenTint.a), c.a);
}
)";

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---------------------------------------------------------------- state

struct GlRenderer::State {
    struct MeshGpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        bool doubleSided = false;
    };
    struct QuadInstance {
        float a[4];
        float b[4];
        float c[4];
    };

    bool gles = false;
    bool stencil = false;
    GlProgram mesh, outline, blob, billboard, picture;
    struct {
        GLint viewProj, toSun, sun, sky, ground, fogColor, fog, camera, doubleSided;
    } meshLoc{};
    GLint outlineViewProj = -1, outlineViewport = -1, blobViewProj = -1;
    GLint billboardViewProj = -1, billboardRight = -1, billboardUp = -1;
    GLint pictureViewProj = -1, pictureTexture = -1;
    // uScreenTint of each 3D program.
    std::vector<std::pair<const GlProgram*, GLint>> tintUniforms;
    GLuint pictureVao = 0, pictureInstanceVbo = 0;
    GlTextures textures;
    std::vector<float> pictureStaging;
    MeshGpu meshes[RenderList::kMeshSlots];
    GLuint instanceVbo = 0;
    GLuint quadVao = 0, quadVbo = 0, quadInstanceVbo = 0;
    RenderList list;
    OverlayPainter painter;
    GlOverlay overlay;
    RenderStats stats;
    std::vector<MeshInstance> staging;
    std::vector<QuadInstance> quadStaging;
    // Where each batch's instances start in `staging` (opaque, outlines) and how many outlines it has.
    size_t opaqueFirst[RenderList::kMeshSlots] = {}, outlineFirst[RenderList::kMeshSlots] = {};
    size_t outlineCount[RenderList::kMeshSlots] = {};
    size_t transparentFirst = 0;
    int lastWidth = 0, lastHeight = 0;
    bool haveFrame = false;
    // The 3D view kept aside while a full-screen panel covers most of it, redrawn only where it changed.
    bool keepStillView = true;
    ViewChanges viewChanges;
    GLuint viewFbo = 0, viewColor = 0, viewDepth = 0;
    // The window's picture as last composed over the kept view (the window's own buffer is not kept
    // between frames), and what the interface drew into it.
    GLuint composedFbo = 0, composedColor = 0;
    uint64_t composedScreen = 0;
    bool composedValid = false;
    bool viewKeptValid = false;  // the kept view holds the last frame's 3D view
    int viewWidth = 0, viewHeight = 0;

    ~State() {
        for (auto& m : meshes) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
            glDeleteVertexArrays(1, &m.vao);
        }
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &quadVbo);
        glDeleteBuffers(1, &quadInstanceVbo);
        glDeleteVertexArrays(1, &quadVao);
        glDeleteBuffers(1, &pictureInstanceVbo);
        glDeleteVertexArrays(1, &pictureVao);
        ReleaseKeptView();
    }

    bool Init(std::string* error);
    void BindMeshInstances(const MeshGpu& m, size_t firstInstance);
    int DrawMeshes(int slot, size_t first, size_t count);
    void UploadQuads(const std::vector<QuadInstance>& quads);
    void SetMeshUniforms();
    int DrawPictures();
    void StageInstances();
    // Clears the part of the view being drawn (pixels, origin lower-left) and leaves the scissor on it.
    void ClearView(Color bg, GLint x, GLint y, GLsizei width, GLsizei height);
    int Draw3D(GLsizei w, GLsizei h, Color tint);
    ViewFrame DescribeView(Vec2 size, Color tint, Color bg) const;
    bool KeptViewFramebuffer(int w, int h);
    void ReleaseKeptView();
    void Frame(Vec2 size);
};

bool GlRenderer::State::Init(std::string* error) {
    if (!mesh.Build("mesh", kMeshVs, kMeshFs, gles, error)) return false;
    if (!outline.Build("outline", kOutlineVs, kFlatFs, gles, error)) return false;
    if (!blob.Build("shadow blob", kBlobVs, kBlobFs, gles, error)) return false;
    if (!billboard.Build("billboard", kBillboardVs, kBillboardFs, gles, error)) return false;
    if (!picture.Build("picture", kPictureVs, kPictureFs, gles, error)) return false;
    pictureViewProj = picture.Uniform("uViewProj");
    pictureTexture = picture.Uniform("uTexture");
    for (const GlProgram* p : {&mesh, &outline, &blob, &billboard, &picture})
        tintUniforms.push_back({p, p->Uniform("uScreenTint")});
    meshLoc = {mesh.Uniform("uViewProj"), mesh.Uniform("uToSun"), mesh.Uniform("uSun"),
               mesh.Uniform("uSky"), mesh.Uniform("uGround"), mesh.Uniform("uFogColor"),
               mesh.Uniform("uFog"), mesh.Uniform("uCamera"), mesh.Uniform("uDoubleSided")};
    outlineViewProj = outline.Uniform("uViewProj");
    outlineViewport = outline.Uniform("uViewport");
    blobViewProj = blob.Uniform("uViewProj");
    billboardViewProj = billboard.Uniform("uViewProj");
    billboardRight = billboard.Uniform("uRight");
    billboardUp = billboard.Uniform("uUp");

    glGenBuffers(1, &instanceVbo);
    // Meshes: generated once, uploaded once.
    for (int k = 0; k < RenderList::kMeshSlots; ++k) {
        const PrimitiveMesh& src = PrimitiveMesh::Get(RenderList::SlotMesh(k), RenderList::SlotDetail(k));
        MeshGpu& m = meshes[k];
        m.indexCount = GLsizei(src.indices.size());
        m.doubleSided = src.doubleSided;
        if (!src.vertices.empty()) {
            Vec3 lo = src.vertices[0].position, hi = lo;
            for (const MeshVertex& v : src.vertices) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            }
            viewChanges.SetSlotBounds(k, lo, hi);
        }
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(src.vertices.size() * sizeof(MeshVertex)), src.vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(src.indices.size() * sizeof(uint16_t)), src.indices.data(),
                     GL_STATIC_DRAW);
        for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              (void*)offsetof(MeshVertex, outlineDirection));
        // Texture coordinates, for shaders that put a picture on a shape.
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        for (GLuint a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        BindMeshInstances(m, 0);
    }
    // One quad for blobs and billboards, corners at -1..1.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glGenBuffers(1, &quadInstanceVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, quadInstanceVbo);
    for (GLuint a = 3; a <= 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance), (void*)(size_t(a - 3) * 16));
    }
    // The picture squares share the corners; each instance is a model matrix and a tint, 20 floats.
    glGenVertexArrays(1, &pictureVao);
    glGenBuffers(1, &pictureInstanceVbo);
    glBindVertexArray(pictureVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, pictureInstanceVbo);
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    if (!overlay.Init(painter, textures, gles, error)) return false;

    // The default framebuffer's stencil size; core profiles and GLES 3 both answer this query.
    GLint stencilBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    if (glGetError() != GL_NO_ERROR) stencilBits = 0;
    stencil = stencilBits > 0;
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(int(e)) + " while setting up the renderer";
        return false;
    }
    return true;
}

void GlRenderer::State::BindMeshInstances(const MeshGpu& m, size_t first) {
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // GLES 3 has no base instance: point the instance attributes at the first one instead.
    const size_t base = first * sizeof(MeshInstance);
    for (GLuint a = 0; a < 6; ++a)
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), (void*)(base + a * 16));
}

int GlRenderer::State::DrawMeshes(int slot, size_t first, size_t count) {
    if (count == 0) return 0;
    const MeshGpu& m = meshes[slot];
    stats.triangles += int(m.indexCount / 3 * GLsizei(count));
    BindMeshInstances(m, first);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(count));
    return 1;
}

void GlRenderer::State::UploadQuads(const std::vector<QuadInstance>& quads) {
    glBindBuffer(GL_ARRAY_BUFFER, quadInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(QuadInstance)), quads.data(), GL_STREAM_DRAW);
}

void GlRenderer::State::SetMeshUniforms() {
    const LightState& l = list.light;
    mesh.Use();
    glUniformMatrix4fv(meshLoc.viewProj, 1, GL_FALSE, list.viewProjection.m);
    glUniform3f(meshLoc.toSun, l.toSun.x, l.toSun.y, l.toSun.z);
    glUniform3f(meshLoc.sun, l.sun.r, l.sun.g, l.sun.b);
    glUniform3f(meshLoc.sky, l.sky.r, l.sky.g, l.sky.b);
    glUniform3f(meshLoc.ground, l.ground.r, l.ground.g, l.ground.b);
    glUniform3f(meshLoc.fogColor, l.fog.r, l.fog.g, l.fog.b);
    glUniform2f(meshLoc.fog, l.fogStart, l.fogEnd);
    glUniform3f(meshLoc.camera, list.cameraPosition.x, list.cameraPosition.y, list.cameraPosition.z);
    glUniform1f(meshLoc.doubleSided, 0);
}

int GlRenderer::State::DrawPictures() {
    if (list.pictures.empty()) return 0;
    pictureStaging.clear();
    for (const auto& p : list.pictures) {
        pictureStaging.insert(pictureStaging.end(), p.model.m, p.model.m + 16);
        pictureStaging.insert(pictureStaging.end(), {p.tint.r, p.tint.g, p.tint.b, p.tint.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, pictureInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(pictureStaging.size() * sizeof(float)), pictureStaging.data(),
                 GL_STREAM_DRAW);
    picture.Use();
    glUniformMatrix4fv(pictureViewProj, 1, GL_FALSE, list.viewProjection.m);
    glUniform1i(pictureTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(pictureVao);
    glDisable(GL_CULL_FACE);
    int calls = 0;
    // One call for each run of the same picture and kind (the list is grouped that way).
    for (size_t first = 0; first < list.pictures.size();) {
        const auto& head = list.pictures[first];
        size_t end = first + 1;
        while (end < list.pictures.size() && list.pictures[end].decal == head.decal &&
               list.pictures[end].picture == head.picture)
            ++end;
        if (head.decal) {
            // Pulled towards the camera by a few depth steps, so it wins against the surface it lies on.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        }
        glBindTexture(GL_TEXTURE_2D, textures.For(*head.picture));
        // GLES 3 has no base instance: point the instance attributes at the run's first one.
        const size_t base = first * 20 * sizeof(float);
        for (GLuint a = 0; a < 5; ++a)
            glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, 20 * sizeof(float), (void*)(base + a * 16));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(end - first));
        ++calls;
        if (head.decal) glDisable(GL_POLYGON_OFFSET_FILL);
        first = end;
    }
    glEnable(GL_CULL_FACE);
    return calls;
}

void GlRenderer::State::StageInstances() {
    // One upload for every shape instance of the frame: opaque by mesh, then see-through, then outlines.
    staging.clear();
    constexpr int kSlots = RenderList::kMeshSlots;
    for (int k = 0; k < kSlots; ++k) {
        opaqueFirst[k] = staging.size();
        staging.insert(staging.end(), list.opaque[size_t(k)].begin(), list.opaque[size_t(k)].end());
    }
    transparentFirst = staging.size();
    for (const auto& t : list.transparent) staging.push_back(t.instance);
    // Outlines grouped by mesh so each mesh is one call.
    for (int k = 0; k < kSlots; ++k) {
        outlineFirst[k] = staging.size();
        for (const auto& o : list.outlines)
            if (o.slot == k) staging.push_back({o.model, o.color, Color{o.width, 0, 0, 0}});
        outlineCount[k] = staging.size() - outlineFirst[k];
    }
}

void GlRenderer::State::ClearView(Color bg, GLint x, GLint y, GLsizei cw, GLsizei ch) {
    // Only the part asked for: the scissor stays on it for the drawing that follows.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, cw, ch);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Under an opaque card of the interface nothing of the 3D view shows: the depth there starts nearest, so
    // a software GPU skips shading those pixels.
    if (!list.hasCamera || painter.OpaqueCores().empty()) return;
    glClearDepthf(0);
    for (const Rect& r : painter.OpaqueCores()) {
        GLint x0 = std::max(x, GLint(std::ceil(r.x))), y0 = std::max(y, GLint(std::ceil(r.y)));
        GLint x1 = std::min(x + cw, GLint(std::floor(r.x + r.width)));
        GLint y1 = std::min(y + ch, GLint(std::floor(r.y + r.height)));
        if (x1 <= x0 || y1 <= y0) continue;
        glScissor(x0, y0, x1 - x0, y1 - y0);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glClearDepthf(1);
    glScissor(x, y, cw, ch);
}

int GlRenderer::State::Draw3D(GLsizei w, GLsizei h, Color tint) {
    constexpr int kSlots = RenderList::kMeshSlots;
    int calls = 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging.size() * sizeof(MeshInstance)), staging.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our shapes run clockwise seen from outside (see primitive_mesh.h).
    glFrontFace(GL_CW);
    SetMeshUniforms();
    // Single-sided shapes first: the ground, drawn last, then skips every pixel they already cover.
    int order[kSlots];
    int n = 0;
    for (int k = 0; k < kSlots; ++k)
        if (!meshes[k].doubleSided) order[n++] = k;
    for (int k = 0; k < kSlots; ++k)
        if (meshes[k].doubleSided) order[n++] = k;
    for (int k : order) {
        bool open = meshes[k].doubleSided;
        if (open) {
            glDisable(GL_CULL_FACE);
            glUniform1f(meshLoc.doubleSided, 1);
        }
        calls += DrawMeshes(k, opaqueFirst[k], list.opaque[size_t(k)].size());
        if (open) {
            glEnable(GL_CULL_FACE);
            glUniform1f(meshLoc.doubleSided, 0);
        }
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    // Shadow blobs lie on the ground, under everything see-through.
    if (!list.blobs.empty()) {
        quadStaging.clear();
        for (const auto& b : list.blobs)
            quadStaging.push_back({{b.position.x, b.position.y, b.position.z, b.radius}, {b.strength, 0, 0, 0}, {}});
        UploadQuads(quadStaging);
        blob.Use();
        glUniformMatrix4fv(blobViewProj, 1, GL_FALSE, list.viewProjection.m);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(quadVao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(quadStaging.size()));
        ++calls;
        glEnable(GL_CULL_FACE);
    }

    // Decals on their surfaces, then pictures on squares.
    calls += DrawPictures();

    // See-through shapes, far to near, one at a time.
    if (!list.transparent.empty()) {
        SetMeshUniforms();
        for (size_t i = 0; i < list.transparent.size(); ++i) {
            int slot = list.transparent[i].slot;
            bool open = meshes[slot].doubleSided;
            if (open) glDisable(GL_CULL_FACE);
            glUniform1f(meshLoc.doubleSided, open ? 1.0f : 0.0f);
            calls += DrawMeshes(slot, transparentFirst + i, 1);
            if (open) glEnable(GL_CULL_FACE);
        }
    }

    // Outlines: mark the outlined shapes in the stencil, then draw the pushed-out shell around them.
    if (!list.outlines.empty()) {
        if (stencil) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            SetMeshUniforms();
            glDisable(GL_CULL_FACE);
            for (int k = 0; k < kSlots; ++k) calls += DrawMeshes(k, outlineFirst[k], outlineCount[k]);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
            // Without a stencil buffer: only the shell's back faces, which the shape itself hides.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
        }
        outline.Use();
        glUniformMatrix4fv(outlineViewProj, 1, GL_FALSE, list.viewProjection.m);
        glUniform2f(outlineViewport, float(w), float(h));
        for (int k = 0; k < kSlots; ++k) calls += DrawMeshes(k, outlineFirst[k], outlineCount[k]);
        glDisable(GL_STENCIL_TEST);
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    }

    // Particles, far to near.
    if (!list.billboards.empty()) {
        quadStaging.clear();
        for (const auto& b : list.billboards)
            quadStaging.push_back({{b.position.x, b.position.y, b.position.z, b.size},
                                   {b.color.r, b.color.g, b.color.b, b.color.a},
                                   {float(b.style), 0, 0, 0}});
        UploadQuads(quadStaging);
        billboard.Use();
        glUniformMatrix4fv(billboardViewProj, 1, GL_FALSE, list.viewProjection.m);
        glUniform3f(billboardRight, list.cameraRight.x, list.cameraRight.y, list.cameraRight.z);
        glUniform3f(billboardUp, list.cameraUp.x, list.cameraUp.y, list.cameraUp.z);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(quadVao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(quadStaging.size()));
        ++calls;
    }

    calls += overlay.DrawWorld(painter.WorldLayers(), list.viewProjection, tint);
    glDepthMask(GL_TRUE);
    return calls;
}

ViewFrame GlRenderer::State::DescribeView(Vec2 size, Color tint, Color bg) const {
    ViewFrame f;
    f.size = size;
    f.viewProjection = list.viewProjection;
    f.opaque.assign(staging.begin(), staging.begin() + std::ptrdiff_t(transparentFirst));
    f.opaqueSlot.reserve(transparentFirst);
    for (int k = 0; k < RenderList::kMeshSlots; ++k) f.opaqueSlot.insert(f.opaqueSlot.end(), list.opaque[size_t(k)].size(), k);
    f.blobs = list.blobs;
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* bytes, size_t n) { h = ViewChanges::Hash(h, bytes, n); };
    mix(staging.data() + transparentFirst, (staging.size() - transparentFirst) * sizeof(MeshInstance));
    for (const auto& t : list.transparent) mix(&t.slot, sizeof(t.slot));
    for (const auto& o : list.outlines) mix(&o.slot, sizeof(o.slot));
    mix(list.billboards.data(), list.billboards.size() * sizeof(RenderList::Billboard));
    for (const auto& p : list.pictures) {
        mix(&p.model, sizeof(p.model));
        mix(&p.tint, sizeof(p.tint));
        const uint64_t serial = p.picture ? uint64_t(p.picture->serial) : 0;
        mix(&serial, sizeof(serial));
        mix(&p.decal, sizeof(p.decal));
    }
    h = overlay.HashWorld(h, painter.WorldLayers());
    mix(&tint, sizeof(tint));
    mix(&bg, sizeof(bg));
    mix(&list.light, sizeof(list.light));
    mix(&list.cameraPosition, sizeof(Vec3));
    mix(&list.cameraRight, sizeof(Vec3));
    mix(&list.cameraUp, sizeof(Vec3));
    for (const Rect& r : painter.OpaqueCores()) mix(&r, sizeof(r));
    f.rest = h;
    return f;
}

bool GlRenderer::State::KeptViewFramebuffer(int w, int h) {
    if (viewFbo && viewWidth == w && viewHeight == h) return true;
    ReleaseKeptView();
    glGenFramebuffers(1, &viewFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, viewFbo);
    glGenRenderbuffers(1, &viewColor);
    glBindRenderbuffer(GL_RENDERBUFFER, viewColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, viewColor);
    glGenRenderbuffers(1, &viewDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, viewDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, viewDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &composedFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, composedFbo);
    glGenRenderbuffers(1, &composedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, composedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, composedColor);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Drawn straight to the window from now on, as without a panel.
        Log::Warning("Renderer: no framebuffer to keep the 3D view in; it is drawn every frame");
        ReleaseKeptView();
        keepStillView = false;
        return false;
    }
    viewWidth = w;
    viewHeight = h;
    return true;
}

void GlRenderer::State::ReleaseKeptView() {
    if (viewFbo) glDeleteFramebuffers(1, &viewFbo);
    if (viewColor) glDeleteRenderbuffers(1, &viewColor);
    if (viewDepth) glDeleteRenderbuffers(1, &viewDepth);
    if (composedFbo) glDeleteFramebuffers(1, &composedFbo);
    if (composedColor) glDeleteRenderbuffers(1, &composedColor);
    viewFbo = viewColor = viewDepth = composedFbo = composedColor = 0;
    composedValid = viewKeptValid = false;
    viewWidth = viewHeight = 0;
}

void GlRenderer::State::Frame(Vec2 size) {
    const double start = NowMs();
    stats = {};
    list.Gather(size);
    const double gathered = NowMs();
    painter.Paint(list, size);
    stats.gatherMs = gathered - start;
    stats.paintMs = NowMs() - gathered;

    DriverAllocations driver;
    // Textures of pictures that nothing holds any more (this frame's list and images hold theirs).
    textures.Prune();
    const GLsizei w = GLsizei(std::max(1.0f, size.x)), h = GLsizei(std::max(1.0f, size.y));
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // The dim folded into the 3D passes (see the shaders), the clear colour and the world canvases.
    const Color tint = list.hasCamera ? painter.ScreenTint() : Color::Clear();
    for (auto [program, loc] : tintUniforms) {
        program->Use();
        glUniform4f(loc, tint.r, tint.g, tint.b, tint.a);
    }
    Color bg = list.hasCamera ? list.clearColor : Color{0.08f, 0.08f, 0.1f, 1};
    if (list.hasCamera) bg = Color::Lerp(bg, tint.WithAlpha(1), tint.a);

    int calls = 0;
    // A full-screen panel (an opaque card) over the 3D view: the view is kept aside and redrawn only where
    // it changed, then copied to the window under the interface. While all of it keeps changing (a camera
    // moving) it is drawn straight to the window as without a panel, so a moving view costs no copies.
    const bool panel = keepStillView && list.hasCamera && !painter.OpaqueCores().empty();
    if (list.hasCamera) StageInstances();
    ViewChange change;
    if (panel) {
        change = viewChanges.Compare(DescribeView({float(w), float(h)}, tint, bg));
    } else {
        viewChanges.Reset();
    }
    const bool keep = panel && change.kind != ViewChange::Kind::All && KeptViewFramebuffer(w, h);
    if (!keep) {
        viewKeptValid = false;
        composedValid = false;
        ClearView(bg, 0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        if (list.hasCamera) calls += Draw3D(w, h, tint);
        stats.viewPixelsDrawn = list.hasCamera ? int(w) * int(h) : 0;
        calls += overlay.DrawScreen(painter.ScreenLayer(), {float(w), float(h)});
        stats.composedPixels = int(w) * int(h);
    } else {
        // The kept view is brought up to date where it changed, or whole once after being left.
        if (!viewKeptValid) change.kind = ViewChange::Kind::All;
        viewKeptValid = true;
        glBindFramebuffer(GL_FRAMEBUFFER, viewFbo);
        // The part of the window to compose again: where the view changed, or all of it when the
        // interface drew anything differently.
        GLint x = 0, y = 0;
        GLsizei cw = 0, ch = 0;
        if (change.kind != ViewChange::Kind::None) {
            const bool all = change.kind == ViewChange::Kind::All;
            x = all ? 0 : change.x, y = all ? 0 : change.y;
            cw = all ? w : change.width, ch = all ? h : change.height;
            ClearView(bg, x, y, cw, ch);
            calls += Draw3D(w, h, tint);
            glDisable(GL_SCISSOR_TEST);
            stats.viewPixelsDrawn = int(cw) * int(ch);
        }
        const uint64_t screen = GlOverlay::HashScreen(painter.ScreenLayer());
        if (!composedValid || screen != composedScreen) {
            x = 0, y = 0, cw = w, ch = h;
        }
        composedScreen = screen;
        composedValid = true;
        if (cw > 0 && ch > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, viewFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, composedFbo);
            glBlitFramebuffer(x, y, x + cw, y + ch, x, y, x + cw, y + ch, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, composedFbo);
            calls += overlay.DrawScreen(painter.ScreenLayer(), {float(w), float(h)}, Rect{float(x), float(y), float(cw), float(ch)});
            stats.composedPixels = int(cw) * int(ch);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, composedFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glBindVertexArray(0);

    lastWidth = int(w);
    lastHeight = int(h);
    haveFrame = true;
    stats.drawCalls = calls;
    stats.shapes = list.shapesVisible;
    stats.shapesCulled = list.shapesCulled;
    stats.billboards = int(list.billboards.size());
    stats.textures = textures.Count();
    stats.cpuMs = NowMs() - start;
}

// ---------------------------------------------------------------- the renderer

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}
GlRenderer::~GlRenderer() {
    DriverAllocations driver;
    state_.reset();
}

std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles, std::string* error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->state_->gles = gles;
    DriverAllocations driver;
    if (!r->state_->Init(error)) return nullptr;
    return r;
}

void GlRenderer::Render(Vec2 drawableSize) { state_->Frame(drawableSize); }

void GlRenderer::SetKeepStillView(bool keep) {
    state_->keepStillView = keep;
    if (!keep) {
        DriverAllocations driver;
        state_->ReleaseKeptView();
    }
}

const RenderStats& GlRenderer::Stats() const { return state_->stats; }

void GlRenderer::Finish() {
    DriverAllocations driver;
    glFinish();
}

bool GlRenderer::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (!state_->haveFrame) return false;
    width = state_->lastWidth;
    height = state_->lastHeight;
    std::vector<unsigned char> raw(size_t(width) * size_t(height) * 4);
    DriverAllocations driver;
    // Everything queued must be drawn before it is read back.
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        Log::Error("Screenshot: reading the frame failed (GL error " + std::to_string(int(e)) + ")");
        return false;
    }
    // GL rows run from the bottom; pictures run from the top.
    rgba.resize(raw.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + size_t(height - 1 - y) * row, row, rgba.data() + size_t(y) * row);
    // The window's alpha is whatever blending left there; a picture is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot: no frame has been drawn yet; nothing written to '" + file.string() + "'");
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4)) {
        Log::Error("Screenshot: cannot write '" + file.string() +
                   "' (check that the folder exists and is writable)");
        return false;
    }
    Log::Info("Screenshot: wrote " + file.string() + " (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

}  // namespace fw

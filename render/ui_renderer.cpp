/*
 * Draws the interface in two passes: screen-space canvases over the framebuffer, and world-space
 * canvases inside the 3D scene. Each pass collects its canvases, saves the GL state, sets its own
 * and calls Submit, which brings the meshes up to date, uploads vertices whose build number moved
 * and draws batch by batch. The passes share the shader, the atlas textures and the picture cache,
 * but keep separate meshes and vertex buffers. Construction, drawing and destruction all need the
 * GL context current.
 */
#include "render/ui_renderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine.h"
#include "platform/ui/ui_draw_list.h"

namespace rs {

// An atlas's GL texture with the atlas version it was last filled from. It owns the GL name, so a
// copy would delete that name twice.
struct UiRenderer::AtlasTexture {
    GLuint id = 0;
    uint64_t version = 0;

    AtlasTexture() { glGenTextures(1, &id); }
    ~AtlasTexture() { glDeleteTextures(1, &id); }
    AtlasTexture(const AtlasTexture&) = delete;
    AtlasTexture& operator=(const AtlasTexture&) = delete;
};

namespace {

// Written in the subset shared by GLSL 3.30 and GLSL ES 3.00; GlProgram puts
// the version line in front.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
uniform vec2 u_uvSpan;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv / u_uvSpan;
    v_color = a_color;
    gl_Position = u_matrix * vec4(a_position, 0.0, 1.0);
}
)";

// A plain rectangle inside a glyph batch has its -1 divided by the atlas size too; -1/512 is still
// below zero, so the test holds.
constexpr const char* kFragmentShader = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    // Sampled either way, so the lookup stays out of a branch.
    vec4 sampled = texture(u_texture, v_uv);
    o_color = (v_uv.x < 0.0 ? vec4(1.0) : sampled) * v_color;
}
)";

// Acts on the texture bound to the active unit, so bind first. Neither filter reads mipmaps; GL's
// default minifying filter does, and would leave a texture without them incomplete.
void SetSampling(bool smooth, bool repeat) {
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The state a pass changes, put back when it ends so the 3D renderer finds
// the context as it left it.
class SavedGlState {
  public:
    SavedGlState() {
        blend_ = glIsEnabled(GL_BLEND);
        depthTest_ = glIsEnabled(GL_DEPTH_TEST);
        cull_ = glIsEnabled(GL_CULL_FACE);
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb_);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb_);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha_);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha_);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
        // Noted before the switch to unit 0, whose texture binding is the one the passes replace.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0_);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment_);
    }
    ~SavedGlState() {
        Set(GL_BLEND, blend_);
        Set(GL_DEPTH_TEST, depthTest_);
        Set(GL_CULL_FACE, cull_);
        Set(GL_SCISSOR_TEST, scissor_);
        glDepthMask(depthMask_);
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glBlendFuncSeparate(blendSrcRgb_, blendDstRgb_, blendSrcAlpha_, blendDstAlpha_);
        glUseProgram(program_);
        glBindVertexArray(vertexArray_);
        // The array buffer binding is not part of the vertex array's state, so it needs restoring
        // by itself.
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer_);
        // Unit 0 gets its texture back before the caller's unit becomes active; the other way
        // round the binding could land on the wrong unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture0_);
        glActiveTexture(activeTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment_);
    }
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

  private:
    static void Set(GLenum capability, GLboolean on) {
        if (on) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }
    GLboolean blend_, depthTest_, cull_, scissor_, depthMask_;
    GLint viewport_[4];
    GLint blendSrcRgb_, blendDstRgb_, blendSrcAlpha_, blendDstAlpha_;
    GLint program_, vertexArray_, arrayBuffer_, activeTexture_, texture0_, unpackAlignment_;
};

void PrepareBlending() {
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that drawing over an opaque target leaves it opaque: a
    // half-transparent panel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 =
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A mirrored canvas transform reverses the winding of its triangles, and culling could then
    // drop them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // Atlas rows are uploaded at one byte a texel. With GL's default alignment of 4, a row 510
    // wide would be read as if it took 512 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

}  // namespace

// The vertex array remembers which buffer its attributes read, so a later draw binds the vertex
// array alone. Both are left bound here; buffers are created during Submit, whose callers put the
// bindings back through SavedGlState.
UiRenderer::CanvasBuffer::CanvasBuffer() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, rgba)));
}

UiRenderer::CanvasBuffer::~CanvasBuffer() {
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vertexArray);
}

UiRenderer::UiRenderer(const std::vector<std::filesystem::path>& fontFolders)
    : fonts_(fontFolders), screen_(fonts_), world_(fonts_) {
    if (!program_.Build("interface", kVertexShader, kFragmentShader)) {
        throw std::runtime_error("the interface shaders do not build (the log says why)");
    }
    matrixLocation_ = program_.Uniform("u_matrix");
    uvSpanLocation_ = program_.Uniform("u_uvSpan");
    // glUniform1i writes to the program in use, so ours is switched in for the call and the
    // caller's put back.
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    program_.Use();
    glUniform1i(program_.Uniform("u_texture"), 0);
    glUseProgram(previousProgram);
}

// Defined where AtlasTexture is a complete type, which its unique_ptrs need in order to delete it.
UiRenderer::~UiRenderer() {
    atlases_.clear();
}

void UiRenderer::Draw(Engine& engine, int framebufferWidth, int framebufferHeight) {
    auto screenWidth = static_cast<float>(engine.screenWidth());
    auto screenHeight = static_cast<float>(engine.screenHeight());
    const std::vector<UiCanvasView> views = CollectCanvases(engine, CanvasSpaces::ScreenOnly);
    // One matrix repeated, as these canvases share the screen's space with y up: on a 1280 by 720
    // screen, (640, 360) lands at the centre.
    const std::vector<Mat4> matrices(
        views.size(), glm::ortho(0.0f, screenWidth, 0.0f, screenHeight, -1.0f, 1.0f));

    // Has to come before the first state change below; its destructor restores the state as Draw
    // returns.
    SavedGlState saved;
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glDisable(GL_DEPTH_TEST);
    PrepareBlending();
    // Bakes text at framebuffer density: 2560 pixels across a screen 1280 wide gives 2 pixels per
    // unit.
    Submit(screen_, views, framebufferWidth / screenWidth, matrices);
}

void UiRenderer::DrawWorld(Engine& engine, const Mat4& viewProjection) {
    const std::vector<UiCanvasView> views = CollectCanvases(engine, CanvasSpaces::WorldOnly);
    std::vector<Mat4> matrices;
    matrices.reserve(views.size());
    for (const UiCanvasView& view : views)
        matrices.push_back(viewProjection * view.world);

    SavedGlState saved;
    // Hidden behind walls like any object, but see-through panels must not
    // hide what is drawn after them.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    PrepareBlending();
    // A fixed density means a moving camera changes the matrices alone and causes no rebuild.
    Submit(world_, views, 1, matrices);
}

void UiRenderer::Submit(Pass& pass, const std::vector<UiCanvasView>& views, float pixelsPerUnit,
                        const std::vector<Mat4>& canvasMatrices) {
    const std::vector<const UiCanvasMeshes::Entry*>& entries =
        pass.meshes.Update(views, pixelsPerUnit);
    lastBatchCount_ = 0;
    // Buffers start unmarked and DrawCanvas marks those it draws. The sweep after the loop deletes
    // the rest, including those of entries Update has just dropped.
    for (auto& [entry, buffer] : pass.buffers)
        buffer.used = false;
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    // Entries come in the order of the views, so i also picks the canvas's matrix; skipping an
    // empty mesh must not shift it.
    for (size_t i = 0; i < entries.size(); ++i) {
        const UiCanvasMeshes::Entry& entry = *entries[i];
        if (entry.mesh.vertices.empty())
            continue;
        glUniformMatrix4fv(matrixLocation_, 1, GL_FALSE, glm::value_ptr(canvasMatrices[i]));
        DrawCanvas(entry, pass.buffers[&entry]);
    }
    std::erase_if(pass.buffers, [](const auto& keyed) { return !keyed.second.used; });
    pictures_.Sweep();
}

void UiRenderer::DrawCanvas(const UiCanvasMeshes::Entry& entry, CanvasBuffer& buffer) {
    buffer.used = true;
    glBindVertexArray(buffer.vertexArray);
    // A new entry may sit at the address of a freed one and find its buffer here. Build numbers
    // are not reused within a pass, so the old vertices are still replaced.
    if (buffer.build != entry.build) {
        const std::vector<UiVertex>& vertices = entry.mesh.vertices;
        // Binding the vertex array does not bind its buffer to GL_ARRAY_BUFFER, where glBufferData
        // writes.
        glBindBuffer(GL_ARRAY_BUFFER, buffer.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                     vertices.data(), GL_DYNAMIC_DRAW);
        buffer.build = entry.build;
    }
    for (const UiBatch& batch : entry.mesh.batches) {
        // Comes before the span is set, so an atlas that has grown is uploaded at the same size
        // the coordinates are divided by.
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch));
        // Glyphs are placed in atlas pixels (see UiCanvasMesh); pictures span 0..1.
        if (batch.kind == UiBatch::Kind::Glyphs) {
            glUniform2f(uvSpanLocation_, static_cast<float>(batch.atlas->width()),
                        static_cast<float>(batch.atlas->height()));
        } else {
            glUniform2f(uvSpanLocation_, 1, 1);
        }
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
    }
    lastBatchCount_ += static_cast<int>(entry.mesh.batches.size());
}

GLuint UiRenderer::TextureFor(const UiBatch& batch) {
    switch (batch.kind) {
        case UiBatch::Kind::Picture:
            return pictures_.Get(batch.picture);
        case UiBatch::Kind::Glyphs:
            return AtlasTextureFor(*batch.atlas);
        case UiBatch::Kind::Plain:
            break;
    }
    // The shader draws a plain batch white whatever the texel, so the choice of texture does not
    // affect its colour.
    return pictures_.Get(nullptr);
}

GLuint UiRenderer::AtlasTextureFor(GlyphAtlas& atlas) {
    // Keyed by address, so an atlas has to stay where it is while its texture is kept.
    std::unique_ptr<AtlasTexture>& entry = atlases_[&atlas];
    if (!entry) {
        entry = std::make_unique<AtlasTexture>();
        glBindTexture(GL_TEXTURE_2D, entry->id);
        SetSampling(true, false);
        // One coverage channel read as white with that coverage as alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    glBindTexture(GL_TEXTURE_2D, entry->id);
    // The storage is specified anew, not updated in place, because the atlas may have grown
    // taller. The upload relies on the unpack alignment set by PrepareBlending.
    if (entry->version != atlas.version()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels().data());
        entry->version = atlas.version();
    }
    return entry->id;
}

void DrawUi(UiRenderer& renderer, Engine& engine, int framebufferWidth, int framebufferHeight) {
    renderer.Draw(engine, framebufferWidth, framebufferHeight);
}

}  // namespace rs

#pragma once
// Draws the user interface with OpenGL (3.3 core, or ES 3.0: the shaders get
// their version line when they are built). Screen-space canvases are drawn
// over the finished 3D picture; world-space canvases are drawn into the 3D
// picture with the camera's view-projection, tested against its depth.
//
// The window code owns the GL context and calls, each frame:
//   3D pass, then ui.DrawWorld(engine, viewProjection), then
//   DrawUi(ui, engine, framebufferWidth, framebufferHeight).
// Both calls leave the GL state they change (blending, depth, culling,
// scissor, viewport) as they found it.

#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "render/font_atlas.h"
#include "render/gl_program.h"
#include "render/gl_texture_cache.h"
#include "render/ui_canvas_meshes.h"
#include "render/ui_mesh.h"

namespace rs {

class Engine;

class UiRenderer {
  public:
    // Needs a current GL context. Throws std::runtime_error when a font is
    // missing (the message names every path tried) or a shader fails.
    explicit UiRenderer(
        const std::vector<std::filesystem::path>& fontFolders = DefaultFontFolders());
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Screen-space canvases, in sortingOrder, over everything in the framebuffer.
    // The engine's screen size is the layout size; the framebuffer may have
    // more pixels (a high-density display), and text is baked for those.
    void Draw(Engine& engine, int framebufferWidth, int framebufferHeight);
    // World-space canvases, with the camera's view-projection matrix, into
    // the bound framebuffer and its current viewport.
    void DrawWorld(Engine& engine, const Mat4& viewProjection);

    FontLibrary& fonts() { return fonts_; }
    // Draw calls of the last Draw or DrawWorld, for the frame statistics.
    int lastBatchCount() const { return lastBatchCount_; }
    // Canvases whose vertices were built (and uploaded) so far, both passes together: one that
    // draws what it drew last frame is neither.
    uint64_t canvasBuilds() const { return screen_.meshes.builds() + world_.meshes.builds(); }

  private:
    struct AtlasTexture;
    // A canvas's vertices on the GPU, with the attribute layout that reads them.
    struct CanvasBuffer {
        CanvasBuffer();
        ~CanvasBuffer();
        CanvasBuffer(const CanvasBuffer&) = delete;
        CanvasBuffer& operator=(const CanvasBuffer&) = delete;
        GLuint vertexArray = 0;
        GLuint buffer = 0;
        uint64_t build = 0;  // of the entry whose vertices it holds
        bool used = false;   // by the current pass
    };
    // A pass's canvases, each with its vertices in a buffer of its own.
    struct Pass {
        explicit Pass(FontLibrary& fonts) : meshes(fonts) {}
        UiCanvasMeshes meshes;
        std::unordered_map<const UiCanvasMeshes::Entry*, CanvasBuffer> buffers;
    };
    void Submit(Pass& pass, const std::vector<UiCanvasView>& views, float pixelsPerUnit,
                const std::vector<Mat4>& canvasMatrices);
    void DrawCanvas(const UiCanvasMeshes::Entry& entry, CanvasBuffer& buffer);
    GLuint TextureFor(const UiBatch& batch);
    GLuint AtlasTextureFor(GlyphAtlas& atlas);

    FontLibrary fonts_;
    GlProgram program_;
    GLint matrixLocation_ = -1;
    GLint uvSpanLocation_ = -1;
    GlTextureCache pictures_;
    std::unordered_map<const GlyphAtlas*, std::unique_ptr<AtlasTexture>> atlases_;
    Pass screen_;
    Pass world_;
    int lastBatchCount_ = 0;
};

// The screen-space pass, for the window's main loop.
void DrawUi(UiRenderer& renderer, Engine& engine, int framebufferWidth, int framebufferHeight);

}  // namespace rs

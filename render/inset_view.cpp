/*
 * Keeps a small camera's picture in textures of its own and paints it into a rectangle of the
 * screen. A drawing goes into color_ between Begin and End, ShowDrawn then makes it showable,
 * through a copy in shown_ where the GL can copy, and CopyTo has the painter sample whichever of
 * the two applies. Begin rebuilds the GL objects when the size changes and otherwise lets one call
 * in kDrawEvery draw.
 */
#include "render/inset_view.h"

#include "render/gl_picture_copy.h"

namespace rs {
namespace {

GLuint MakeColorPicture(int width, int height) {
    GLuint picture = 0;
    glGenTextures(1, &picture);
    glBindTexture(GL_TEXTURE_2D, picture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter wants mipmaps, and this texture has a single level, so it would
    // count as incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return picture;
}

// Two triangles over the whole viewport, made from the vertex number alone.
constexpr const char* kPaintVertex = R"(
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// gl_FragCoord counts from the framebuffer's corner, not the viewport's, so the origin comes off
// first: with uOrigin.x at 300, the pixel centred on 300.5 reads texel 0.
constexpr const char* kPaintFragment = R"(
uniform sampler2D uPicture;
uniform ivec2 uOrigin;
out vec4 fragColor;
void main() { fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy) - uOrigin, 0); }
)";

}  // namespace

InsetPainter::~InsetPainter() {
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
}

bool InsetPainter::Init() {
    if (!program_.Build("inset", kPaintVertex, kPaintFragment))
        return false;
    program_.Use();
    glUniform1i(program_.Uniform("uPicture"), 0);
    origin_ = program_.Uniform("uOrigin");
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void InsetPainter::Paint(GLuint picture, int x, int y, int width, int height) const {
    GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLboolean blend = glIsEnabled(GL_BLEND);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glViewport(x, y, width, height);
    program_.Use();
    glUniform2i(origin_, x, y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(vertexArray_);
    // Vertices 0 to 3 become the corners (0,0), (1,0), (0,1) and (1,1), a strip that fills the
    // viewport without any vertex buffer.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    if (blend)
        glEnable(GL_BLEND);
}

InsetView::~InsetView() {
    Release();
}

void InsetView::Release() {
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    for (GLuint picture : {color_, shown_}) {
        if (picture)
            glDeleteTextures(1, &picture);
    }
    if (depthStencil_)
        glDeleteRenderbuffers(1, &depthStencil_);
    framebuffer_ = color_ = shown_ = depthStencil_ = 0;
    // A size of zero makes the next Begin see a change and build everything again.
    width_ = height_ = 0;
    drawn_ = shows_ = false;
}

bool InsetView::Begin(int width, int height) {
    const bool resized = width != width_ || height != height_;
    if (resized) {
        Release();
        color_ = MakeColorPicture(width, height);
        if (GlCopiesPictures())
            shown_ = MakeColorPicture(width, height);
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil_);
        width_ = width;
        height_ = height;
        frame_ = 0;
    }
    // A resize draws at once and leaves frame_ at 0; the next calls count 1, 2, 3 without drawing,
    // and the one that reaches 4 draws.
    const bool draw = resized || ++frame_ % kDrawEvery == 0;
    if (draw)
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return draw;
}

void InsetView::End() {
    drawn_ = true;
}

void InsetView::ShowDrawn() {
    if (!drawn_)
        return;
    if (shown_)
        GlCopyPicture(color_, shown_, 0, 0, width_, height_);
    drawn_ = false;
    shows_ = true;
}

void InsetView::CopyTo(const InsetPainter& painter, int x, int y) const {
    painter.Paint(shown_ ? shown_ : color_, x, y, width_, height_);
}

}  // namespace rs

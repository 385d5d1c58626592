/*
 * Draws a string over the finished picture as coloured triangles. Init must succeed before Draw,
 * with the GL context current for both and for the destructor. Draw has stb_easy_font lay the text
 * out as quads, scales and places them in pixels, and sends them in one batch behind a dark
 * backing box.
 */
#include "render/debug_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include <stb_easy_font.h>

namespace rs {
namespace {

// Turns pixels with the origin at the top left into clip space: x from 0 to the width becomes -1
// to 1, and y is flipped so that 0 lands at the top.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

struct Vertex {
    float x, y;
    float r, g, b, a;
};

// stb_easy_font's own vertex: position and a byte colour, four per quad.
struct EasyFontVertex {
    // Must match the 16 bytes the library writes per vertex. Only x and y are read back; the
    // colour comes from Draw's argument.
    float x, y, z;
    unsigned char color[4];
};

void AddRect(std::vector<Vertex>& out, float x0, float y0, float x1, float y1, Color c) {
    Vertex corners[4] = {{x0, y0, c.r, c.g, c.b, c.a},
                         {x1, y0, c.r, c.g, c.b, c.a},
                         {x1, y1, c.r, c.g, c.b, c.a},
                         {x0, y1, c.r, c.g, c.b, c.a}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back(corners[i]);
}

}  // namespace

DebugText::~DebugText() {
    // The handles are tested because they may never have been created, as when the program fails
    // to build.
    if (vao_)
        glDeleteVertexArrays(1, &vao_);
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
}

bool DebugText::Init() {
    if (!program_.Build("debug text", kVertex, kFragment))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // The colour follows the two position floats, 8 bytes into each 24 byte vertex.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void DebugText::Draw(std::string_view text, float x, float y, float scale, Color color,
                     int framebufferWidth, int framebufferHeight) {
    // The library reads up to a terminating zero, which a string_view does not promise.
    std::string line(text);
    // Room for 17 quads per character, and one more so that empty text still has a buffer. The
    // size passed on is in bytes, and the library stops when it is full.
    std::vector<EasyFontVertex> quads(line.size() * 70 + 4);
    int quadCount = stb_easy_font_print(0, 0, line.data(), nullptr, quads.data(),
                                        static_cast<int>(quads.size() * sizeof(EasyFontVertex)));
    float width = static_cast<float>(stb_easy_font_width(line.data())) * scale;
    float height = static_cast<float>(stb_easy_font_height(line.data())) * scale;

    std::vector<Vertex> vertices;
    float pad = 3 * scale;
    // Added first, so the letters blend over it. The margin grows with the text: 6 pixels at scale
    // 2.
    AddRect(vertices, x - pad, y - pad, x + width + pad, y + height + pad, {0, 0, 0, 0.6f});
    for (int q = 0; q < quadCount; ++q) {
        const EasyFontVertex* v = &quads[static_cast<size_t>(q) * 4];
        // Corners 0 and 2 are opposite, which is enough to rebuild the upright rectangle.
        AddRect(vertices, x + v[0].x * scale, y + v[0].y * scale, x + v[2].x * scale,
                y + v[2].y * scale, color);
    }

    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glDisable(GL_DEPTH_TEST);
    // The flip of y reverses the winding, so culling could drop the triangles.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(framebufferWidth),
                static_cast<float>(framebufferHeight));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
    // Blending is switched off again, but depth testing and culling stay off for whatever draws
    // next.
    glDisable(GL_BLEND);
}

}  // namespace rs

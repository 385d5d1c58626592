// Draws the interface into an offscreen framebuffer of a headless GL context
// (EGL with no window, as Mesa offers it) and checks the pixels.
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render/ui_renderer.h"
#include "support/engine_test.h"

namespace rs {
namespace {

// UI scenes are built in an engine, drawn by UiRenderer into a framebuffer of this size, and
// judged by pixels read back with glReadPixels. The fixture makes the GL context first, then the
// renderer that needs it, and a canvas for the helpers to fill. A test adds images or text, calls
// draw(), which clears and runs the screen pass, and then samples points; world-space canvases
// take a separate pass with a camera matrix. Pixel coordinates count from the bottom left, like
// the rects given to the helpers. The suite runs once on desktop GL and once on GL ES.
constexpr int kWidth = 320, kHeight = 180;

// A GL context with no window and a colour framebuffer of kWidth x kHeight.
class OffscreenGl {
  public:
    // Makes an OpenGL 3.3 core context, or an OpenGL ES 3.0 one when `es` is true, and leaves it
    // current with the framebuffer bound. On failure context_ stays or is set back to
    // EGL_NO_CONTEXT, which ok() reports and the destructor tests.
    explicit OffscreenGl(bool es) {
        display_ =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr))
            return;
        // eglCreateContext makes a context for the API bound at that moment, so this has to come
        // first.
        eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
        EGLint desktop[] = {EGL_CONTEXT_MAJOR_VERSION,
                            3,
                            EGL_CONTEXT_MINOR_VERSION,
                            3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                            EGL_NONE};
        EGLint mobile[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        // No config is needed because the context never gets an EGL surface; drawing goes to the
        // framebuffer object made below.
        context_ =
            eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? mobile : desktop);
        if (context_ == EGL_NO_CONTEXT ||
            !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
            context_ = EGL_NO_CONTEXT;
            return;
        }
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        // GL_FRAMEBUFFER binds for drawing and reading alike, so the renderer's output and
        // glReadPixels meet in the same buffer. A context without a surface has no usable default
        // framebuffer to fall back on.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glViewport(0, 0, kWidth, kHeight);
    }
    ~OffscreenGl() {
        // The GL objects are deleted while their context is still current; it is then released
        // before being destroyed.
        if (context_ != EGL_NO_CONTEXT) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(1, &color_);
            glDeleteRenderbuffers(1, &depth_);
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
    }
    bool ok() const { return context_ != EGL_NO_CONTEXT; }

    void Clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Color Pixel(int x, int y) const {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    // Pixels in a box brighter than half in any channel.
    int LitPixels(int x, int y, int w, int h) const {
        // Widening w first makes the whole product size_t. At four bytes a pixel, each row already
        // meets GL's default pack alignment of 4, so rows follow one another without padding.
        std::vector<uint8_t> p(static_cast<size_t>(w) * h * 4);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        int lit = 0;
        for (size_t i = 0; i < p.size(); i += 4)
            lit += (p[i] > 127 || p[i + 1] > 127 || p[i + 2] > 127);
        return lit;
    }

  private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

// The tolerance allows two 8-bit steps of rounding: half alpha falls on 127.5 and may be stored as
// 127 or 128. Alpha is not compared.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 2.5f / 255) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class UiRendererTest : public testing::EngineTest, public ::testing::WithParamInterface<bool> {
  protected:
    // renderer_ stays null when there is no context; SetUp() then skips the test before draw()
    // could use it.
    UiRendererTest() : gl_(GetParam()) {
        engine().SetScreenSize(kWidth, kHeight);
        if (gl_.ok())
            renderer_ = std::make_unique<UiRenderer>();
        canvas_ = &CreateUiObject("Canvas").AddComponent<Canvas>();
    }
    // Skipping here, and not in the test, keeps the test body from running at all.
    void SetUp() override {
        if (!gl_.ok())
            GTEST_SKIP() << "no headless GL context on this machine";
    }

    // The rect's corner is placed from the parent's bottom left, so on the fixture's canvas
    // `pixels` matches what Pixel() reads. Without a parent the image goes on that canvas.
    Image& image(const std::string& name, Rect pixels, Color color, Transform* parent = nullptr) {
        GameObject& object = CreateUiObject(name, parent ? parent : &canvas_->transform());
        object.GetComponent<RectTransform>()->PlaceAt({0, 0}, pixels.min(), pixels.size(), {0, 0});
        Image& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }
    Text& text(const std::string& name, Rect pixels, const std::string& content) {
        GameObject& object = CreateUiObject(name, &canvas_->transform());
        object.GetComponent<RectTransform>()->PlaceAt({0, 0}, pixels.min(), pixels.size(), {0, 0});
        Text& text = object.AddComponent<Text>();
        text.color = Color::White();
        text.fontSize = 32;
        text.setText(content);
        return text;
    }
    // Clears first, so nothing from an earlier draw can pass a check. glGetError also returns an
    // error recorded earlier, so a bad call during setup shows up here too.
    void draw() {
        gl_.Clear();
        renderer_->Draw(engine(), kWidth, kHeight);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Declared before renderer_, so the context is made first and destroyed last: the renderer is
    // destroyed while it is still current.
    OffscreenGl gl_;
    std::unique_ptr<UiRenderer> renderer_;
    Canvas* canvas_;
};

TEST_P(UiRendererTest, images_draw_in_hierarchy_and_sorting_order_with_group_alpha) {
    image("background", {0, 0, 320, 180}, Color::Red());
    image("left", {0, 0, 160, 180}, Color::Blue());
    Image& faded = image("faded", {200, 0, 40, 40}, Color::White());
    // White at half alpha over red keeps red at 1 and lifts green and blue to 0.5, the colour
    // expected at (220, 20).
    faded.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    Canvas& top = CreateUiObject("Top").AddComponent<Canvas>();
    top.sortingOrder = 1;
    image("corner", {300, 160, 20, 20}, Color::Green(), &top.transform());
    // It is the last child and would cover the whole canvas in white, so the checks below pass
    // only if a zero scale draws nothing.
    image("hidden", {0, 0, 320, 180}, Color::White()).transform().setLocalScale({0, 0, 0});
    draw();
    ExpectColor(gl_.Pixel(80, 90), Color::Blue());
    ExpectColor(gl_.Pixel(250, 90), Color::Red());
    ExpectColor(gl_.Pixel(220, 20), {1, 0.5f, 0.5f});
    ExpectColor(gl_.Pixel(310, 170), Color::Green());

    // The green corner belonged to this canvas, so the red background must show there again.
    top.setEnabled(false);
    draw();
    ExpectColor(gl_.Pixel(310, 170), Color::Red());
}

TEST_P(UiRendererTest, filled_images_show_only_their_filled_part) {
    Image& bar = image("bar", {0, 0, 160, 90}, Color::White());
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    // A quarter of 160 pixels is 40, so x = 20 is filled and x = 60 is not.
    bar.setFillAmount(0.25f);
    Image& clock = image("clock", {160, 0, 160, 160}, Color::White());
    clock.type = ImageType::Filled;
    clock.fillMethod = FillMethod::Radial360;
    // The clock's centre is (240, 80). A quarter turn clockwise from the bottom sweeps the bottom
    // left, so the other two points sampled stay black.
    clock.fillOrigin = FillOrigin::RadialBottom;
    clock.setFillAmount(0.25f);
    draw();
    ExpectColor(gl_.Pixel(20, 45), Color::White());
    ExpectColor(gl_.Pixel(60, 45), Color::Black());
    ExpectColor(gl_.Pixel(200, 40), Color::White());  // bottom-left quarter of the clock
    ExpectColor(gl_.Pixel(280, 40), Color::Black());
    ExpectColor(gl_.Pixel(200, 120), Color::Black());
}

TEST_P(UiRendererTest, pictures_keep_their_top_row_at_the_top) {
    TexturePtr picture = Texture::Solid("quadrants", 2, 2, Color::White());
    picture->smooth = false;
    picture->SetPixel(0, 0, Color::Red());   // top left
    picture->SetPixel(1, 1, Color::Blue());  // bottom right
    // Stretched over the screen, each texel becomes a block of 160 x 90 pixels. Texture row 0 is
    // the top one while GL counts y upwards, so red belongs at y = 150 and blue at y = 30.
    image("picture", {0, 0, 320, 180}, Color::White()).sprite = picture;
    draw();
    ExpectColor(gl_.Pixel(40, 150), Color::Red());
    ExpectColor(gl_.Pixel(280, 30), Color::Blue());
    ExpectColor(gl_.Pixel(280, 150), Color::White());

    picture->SetPixel(0, 0, Color::Green());
    // The picture has already been drawn once, so this checks that an edit followed by Touch()
    // reaches the next draw.
    picture->Touch();
    draw();
    ExpectColor(gl_.Pixel(40, 150), Color::Green());
}

TEST_P(UiRendererTest, text_draws_inside_its_rect_in_its_colours) {
    Text& label = text("TaskText", {20, 100, 280, 60}, "<color=red>TASK</color> Go");
    label.alignment = TextAnchor::MiddleCenter;
    draw();
    int inside = gl_.LitPixels(20, 100, 280, 60);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(gl_.LitPixels(0, 0, 320, 100), 0);
    // Some red from the tag, some white from the text's own colour.
    std::vector<uint8_t> p(280 * 60 * 4);
    glReadPixels(20, 100, 280, 60, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
    int red = 0, white = 0;
    for (size_t i = 0; i < p.size(); i += 4) {
        // Blended edge pixels may fit neither test, so the counts rest on the solid parts of the
        // strokes.
        red += p[i] > 200 && p[i + 1] < 60;
        white += p[i] > 200 && p[i + 1] > 200 && p[i + 2] > 200;
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);

    // The same letters without the tag. LitPixels counts red and white alike, so losing the red
    // does not skew the comparison with `inside`.
    label.setText("TASK Go");
    label.fontStyle = FontStyle::Bold;
    draw();
    EXPECT_GT(gl_.LitPixels(20, 100, 280, 60), inside);  // bold strokes cover more
}

TEST_P(UiRendererTest, world_space_canvases_draw_with_the_camera_matrix) {
    GameObject& gaugeObject = CreateUiObject("PatienceGauge");
    Canvas& gauge = gaugeObject.AddComponent<Canvas>();
    gauge.renderMode = RenderMode::WorldSpace;
    gaugeObject.GetComponent<RectTransform>()->setSizeDelta({100, 100});
    gaugeObject.transform().setLocalScale(Vec3(0.01f));  // one world unit wide
    GameObject& fill = CreateUiObject("Fill", &gaugeObject.transform());
    fill.GetComponent<RectTransform>()->Fill();
    fill.AddComponent<Image>().color = Color::Green();

    // A camera looking at the origin that shows x and y from -2 to 2.
    Mat4 viewProjection = glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, -10.0f, 10.0f);
    // draw() is not used here, because the world pass must follow later on the same frame without
    // a clear between them.
    gl_.Clear();
    renderer_->Draw(engine(), kWidth, kHeight);
    ExpectColor(gl_.Pixel(160, 90), Color::Black());  // not in the screen pass
    renderer_->DrawWorld(engine(), viewProjection);
    // Four units across 320 pixels make 80 pixels a unit, so the gauge spans x from 120 to 200 and
    // 220 lies outside it.
    ExpectColor(gl_.Pixel(160, 90), Color::Green());
    ExpectColor(gl_.Pixel(160 + 60, 90), Color::Black());  // beyond half a unit

    // Moved a unit to the right (80 pixels): drawn there from the vertices it had.
    const uint64_t builds = renderer_->canvasBuilds();
    gaugeObject.transform().setLocalPosition({1, 0, 0});
    gl_.Clear();
    renderer_->DrawWorld(engine(), viewProjection);
    ExpectColor(gl_.Pixel(160, 90), Color::Black());
    ExpectColor(gl_.Pixel(160 + 80, 90), Color::Green());
    // An unchanged count means the move was handled without rebuilding the canvas's vertices.
    EXPECT_EQ(renderer_->canvasBuilds(), builds);
}

TEST_P(UiRendererTest, kept_canvases_draw_the_same_while_another_grows_the_glyph_atlas) {
    text("TaskText", {20, 100, 280, 60}, "Go");
    // Reads whatever the framebuffer holds at the moment of the call, so each call has to come
    // right after the draw it is about.
    auto taskPixels = [] {
        std::vector<uint8_t> p(280 * 60 * 4);
        glReadPixels(20, 100, 280, 60, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    draw();
    const std::vector<uint8_t> first = taskPixels();
    const uint64_t builds = renderer_->canvasBuilds();
    // Nothing changed since the first draw, so this one must reuse the canvas and give identical
    // bytes.
    draw();
    EXPECT_EQ(renderer_->canvasBuilds(), builds);
    EXPECT_EQ(taskPixels(), first);

    // A menu whose text bakes enough new glyphs of the same size to make the atlas taller.
    const int atlasHeight = renderer_->fonts().Atlas(false, 32).height();
    Canvas& menu = CreateUiObject("Menu").AddComponent<Canvas>();
    menu.sortingOrder = 1;
    GameObject& words = CreateUiObject("Words", &menu.transform());
    // The menu's rect ends at y = 90, below the task text's rect, which starts at 100, so the area
    // compared holds the task text alone.
    words.GetComponent<RectTransform>()->PlaceAt({0, 0}, {0, 0}, {320, 90}, {0, 0});
    Text& all = words.AddComponent<Text>();
    all.fontSize = 32;
    std::string letters;
    // Ends at '~', which is 126, so the last increment to 127 still fits a signed char and the
    // loop stops.
    for (char c = '!'; c <= '~'; ++c)
        letters += c;
    all.setText(letters +
                "\u00c0\u00c1\u00c2\u00c4\u00c7\u00c8\u00c9\u00d1\u00d6\u00dc\u00df\u00e0\u00e9"
                "\u00f1\u00f6");
    draw();
    EXPECT_GT(renderer_->fonts().Atlas(false, 32).height(), atlasHeight);
    // The one extra build is the menu's. The task canvas keeps its old vertices, so they must
    // still find their glyphs in the taller atlas.
    EXPECT_EQ(renderer_->canvasBuilds(), builds + 1);
    EXPECT_EQ(taskPixels(), first);
}

TEST_P(UiRendererTest, the_passes_leave_the_gl_state_as_they_found_it) {
    image("background", {0, 0, 320, 180}, Color::Red());
    // Blending off, depth test and culling on, and a viewport unlike the screen's 320 x 180: if a
    // pass left its own settings behind, these checks would tell them apart.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glViewport(10, 10, 100, 100);
    draw();
    renderer_->DrawWorld(engine(), Mat4(1));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Element 2 is the width; a viewport left at the screen's size would give 320.
    EXPECT_EQ(viewport[2], 100);
}

INSTANTIATE_TEST_SUITE_P(Gl, UiRendererTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The name is added to each test's own, so a failure shows which kind
                             // of context it came from.
                             return info.param ? "OpenGlEs3" : "OpenGl33Core";
                         });

}  // namespace
}  // namespace rs

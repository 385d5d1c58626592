// The interface's kept vertices: a canvas is built again exactly when
// something it draws changed, and what is kept is what a new build gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "render/font_atlas.h"
#include "render/ui_canvas_meshes.h"
#include "support/engine_test.h"

namespace rs {
namespace {

// Compares the sizes first, which also keeps the byte comparison within both arrays. The vertices
// must match to the last bit, as a kept mesh should equal a new build exactly and not just nearly.
bool SameMesh(const UiCanvasMesh& a, const UiCanvasMesh& b) {
    if (a.vertices.size() != b.vertices.size() || a.batches.size() != b.batches.size())
        return false;
    for (size_t i = 0; i < a.batches.size(); ++i) {
        // Batches say which picture or atlas a run of vertices is drawn with, so a changed texture
        // is noticed even where the vertices are the same.
        const UiBatch &x = a.batches[i], &y = b.batches[i];
        if (x.kind != y.kind || x.picture != y.picture || x.atlas != y.atlas ||
            x.firstVertex != y.firstVertex || x.vertexCount != y.vertexCount)
            return false;
    }
    return std::memcmp(a.vertices.data(), b.vertices.data(),
                       a.vertices.size() * sizeof(UiVertex)) == 0;
}

// A HUD, a menu over it and a patience gauge in the world, as the station has them.
class UiCanvasMeshesTest : public testing::EngineTest {
  protected:
    UiCanvasMeshesTest() : meshes_(fonts_) {
        engine().SetScreenSize(320, 180);
        Canvas& hud = canvas("Hud");
        panel_ = &image("Panel", hud.transform(), {0, 0, 200, 100});
        gauge_ = &image("Gauge", panel_->transform(), {10, 10, 100, 20});
        gauge_->type = ImageType::Filled;
        gauge_->fillMethod = FillMethod::Horizontal;
        // Half full, so that changing the fill's method or origin alters what is drawn.
        gauge_->setFillAmount(0.5f);
        icon_ = &image("Icon", panel_->transform(), {120, 10, 40, 40});
        // Twice as wide as high in a square place, so keeping the aspect makes a visible
        // difference.
        icon_->sprite = Texture::Solid("coin", 4, 2, Color::Yellow());
        icon_->preserveAspect = true;
        // Carries markup so that turning rich text off changes the drawn text.
        label_ = &text("Label", hud.transform(), {10, -60, 120, 50}, "<b>Coins</b> 500 today");
        hint_ = &text("Hint", hud.transform(), {150, -60, 160, 50}, "Go to the pump");
        // Starts hidden, for the tests that show it later.
        hint_->gameObject().SetActive(false);

        Canvas& menu = canvas("Menu");
        menu.sortingOrder = 1;
        image("MenuBack", menu.transform(), {-60, -30, 60, 30}, {1, 1});

        Canvas& world = canvas("PatienceGauge");
        world.renderMode = RenderMode::WorldSpace;
        // Brings the gauge's 100 units down to one unit in the world.
        world.transform().setLocalScale(Vec3(0.01f));
        patience_ = &image("Fill", world.transform(), {0, 0, 100, 100});
        patience_->type = ImageType::Filled;
        patience_->setFillAmount(1);
    }

    // The name is also the key under which draw() files the canvas, so each canvas in a test needs
    // its own.
    Canvas& canvas(const std::string& name) { return CreateUiObject(name).AddComponent<Canvas>(); }
    // Placed from the parent's corner at `anchor` (bottom left unless given).
    Image& image(const std::string& name, Transform& parent, Rect place, Vec2 anchor = {0, 0}) {
        GameObject& object = CreateUiObject(name, &parent);
        object.GetComponent<RectTransform>()->PlaceAt(anchor, place.min(), place.size(), {0, 0});
        return object.AddComponent<Image>();
    }
    Text& text(const std::string& name, Transform& parent, Rect place, const std::string& words) {
        GameObject& object = CreateUiObject(name, &parent);
        // From the top left corner, as the HUD's column is.
        object.GetComponent<RectTransform>()->PlaceAt({0, 1}, place.min(), place.size(), {0, 0});
        Text& text = object.AddComponent<Text>();
        text.setText(words);
        return text;
    }

    // One frame of the renderer: the meshes of every canvas by name, and their build numbers.
    struct Drawn {
        std::map<std::string, UiCanvasMesh> meshes;
        std::map<std::string, uint64_t> builds;
        std::map<std::string, UiCanvasMesh> fresh;  // a new build of each, to hold them against
    };
    // Runs a frame first so that changes made since the last call take effect, then collects the
    // canvases and updates the kept meshes. Beside each kept mesh it builds the same view from
    // nothing with a separate builder, which gives the tests something to compare with that owes
    // nothing to what was kept.
    Drawn draw(float pixelsPerUnit = 1) {
        runFrames(1);
        views_ = CollectCanvases(engine());
        const auto& entries = meshes_.Update(views_, pixelsPerUnit);
        Drawn drawn;
        UiMeshBuilder builder(fonts_);
        for (size_t i = 0; i < views_.size(); ++i) {
            const std::string& name = views_[i].canvas->gameObject().name();
            // Copied, because the kept mesh may be rebuilt by a later update while a test still
            // compares with this one. Entries come in the order of the views, so one index serves
            // both.
            drawn.meshes[name] = entries[i]->mesh;
            drawn.builds[name] = entries[i]->build;
            builder.Build(views_[i], pixelsPerUnit, drawn.fresh[name]);
        }
        return drawn;
    }

    FontLibrary fonts_;
    // Built from fonts_, so it must stay declared after it: members are constructed in the order
    // of their declaration.
    UiCanvasMeshes meshes_;
    // Kept from the last draw, so a test can look up a canvas's world matrix after it.
    std::vector<UiCanvasView> views_;
    Image* panel_;
    Image* gauge_;
    Image* icon_;
    Text* label_;
    Text* hint_;
    Image* patience_;
};

TEST_F(UiCanvasMeshesTest, a_change_shows_at_the_next_frame_and_rebuilds_only_its_canvas) {
    const std::set<std::string> hud{"Hud"}, screens{"Hud", "Menu"}, world{"PatienceGauge"};
    // One edit with the names of the canvases that must be built again for it; every other canvas
    // has to keep its mesh.
    struct Change {
        const char* what;
        std::function<void()> make;
        std::set<std::string> rebuilt;
    };
    // The edits pile up on the same objects, so their order matters: the gauge is moved and
    // resized before it is hidden, and the icon is scaled before it is disabled. An edit put after
    // those would change nothing drawn and fail.
    const std::vector<Change> changes{
        {"a colour", [&] { panel_->color = Color::Red(); }, hud},
        {"a state tint",
         [&] {
             label_->setStateTint({0.5f, 0.5f, 0.5f, 1});
         },
         hud},
        {"a sprite", [&] { icon_->sprite = Texture::Solid("note", 2, 4, Color::Green()); }, hud},
        {"the fill amount", [&] { gauge_->setFillAmount(0.75f); }, hud},
        {"the fill method", [&] { gauge_->fillMethod = FillMethod::Vertical; }, hud},
        {"the fill origin", [&] { gauge_->fillOrigin = FillOrigin::Top; }, hud},
        {"keeping the aspect", [&] { icon_->preserveAspect = false; }, hud},
        {"the text", [&] { label_->setText("<b>Coins</b> 480 today"); }, hud},
        {"the font size", [&] { label_->fontSize = 18; }, hud},
        {"the font style", [&] { label_->fontStyle = FontStyle::Italic; }, hud},
        {"the alignment", [&] { label_->alignment = TextAnchor::MiddleCenter; }, hud},
        {"the line spacing", [&] { label_->lineSpacing = 1.5f; }, hud},
        {"rich text", [&] { label_->richText = false; }, hud},
        {"wrapping", [&] { label_->horizontalOverflow = HorizontalWrapMode::Overflow; }, hud},
        {"best fit", [&] { label_->resizeTextForBestFit = true; }, hud},
        {"a rect moving",
         [&] {
             gauge_->GetComponent<RectTransform>()->setAnchoredPosition({12, 14});
         },
         hud},
        {"a rect resized",
         [&] {
             gauge_->GetComponent<RectTransform>()->setSizeDelta({80, 30});
         },
         hud},
        {"an object scaled", [&] { icon_->transform().setLocalScale(Vec3(1.2f)); }, hud},
        {"an object shown", [&] { hint_->gameObject().SetActive(true); }, hud},
        {"an object hidden", [&] { gauge_->gameObject().SetActive(false); }, hud},
        {"a graphic disabled", [&] { icon_->setEnabled(false); }, hud},
        {"a group's alpha",
         [&] { panel_->gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f); }, hud},
        {"the screen's size", [&] { engine().SetScreenSize(400, 200); }, screens},
        {"a world gauge easing", [&] { patience_->setFillAmount(0.6f); }, world},
    };
    Drawn before = draw();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Drawn after = draw();
        for (const auto& [name, mesh] : after.meshes) {
            SCOPED_TRACE(name);
            bool rebuilt = change.rebuilt.contains(name);
            // A new build number must appear for the named canvases and for no others.
            EXPECT_EQ(after.builds[name] != before.builds[name], rebuilt);
            // The drawn result must differ exactly where a rebuild happened. A rebuild that gives
            // the same vertices fails here, and so does an edit that has no visible effect.
            EXPECT_EQ(SameMesh(mesh, before.meshes[name]), !rebuilt);
            // Catches a canvas that should have been rebuilt but was not, as well as a rebuild
            // that reused something stale.
            EXPECT_TRUE(SameMesh(mesh, after.fresh[name]));
        }
        // Each edit is measured against the frame just before it, not against the first one.
        before = std::move(after);
    }
}

TEST_F(UiCanvasMeshesTest, what_draws_the_same_is_not_built_or_laid_out_again) {
    draw();
    const uint64_t builds = meshes_.builds();
    // One build for each canvas: the HUD, the menu and the world gauge.
    EXPECT_EQ(builds, 3u);
    // Frames that pass, and settings written with the values they have, change nothing drawn.
    label_->setText(label_->text());
    panel_->color = panel_->color;
    gauge_->setFillAmount(gauge_->fillAmount());
    draw();
    draw();
    EXPECT_EQ(meshes_.builds(), builds);

    // A canvas built again for a gauge lays out none of its texts; a changed text only itself.
    const uint64_t layouts = meshes_.textLayouts();
    gauge_->setFillAmount(0.25f);
    draw();
    EXPECT_EQ(meshes_.builds(), builds + 1);
    EXPECT_EQ(meshes_.textLayouts(), layouts);
    hint_->gameObject().SetActive(true);
    // Together with the hint being shown, this falls into one rebuild of the HUD, yet costs two
    // layouts: the hint's first and the label's new words.
    label_->setText("<b>Coins</b> 520 today");
    draw();
    EXPECT_EQ(meshes_.textLayouts(), layouts + 2);
    // A text's colour counts as a change to its layout too, so this adds a third.
    label_->color = Color::Green();
    draw();
    EXPECT_EQ(meshes_.textLayouts(), layouts + 3);

    // A world canvas that moves keeps its vertices: its world matrix places them as it draws.
    auto worldOfGauge = [&] {
        for (const UiCanvasView& view : views_) {
            if (view.canvas == patience_->canvas())
                return view.world;
        }
        return Mat4(0);
    };
    const Mat4 world = worldOfGauge();
    patience_->canvas()->transform().setPosition({3, 1, 2});
    draw();
    EXPECT_NE(worldOfGauge(), world);
    // The three builds since the first count are the gauge's fill, the two texts and the label's
    // colour; the move adds none.
    EXPECT_EQ(meshes_.builds(), builds + 3);

    // Text baked for a denser screen is laid out again.
    draw(2);
    // All three canvases are built again, 3 + 3 = 6, and the two visible texts bring the layouts
    // from 3 to 5.
    EXPECT_EQ(meshes_.builds(), builds + 6);
    EXPECT_EQ(meshes_.textLayouts(), layouts + 5);
}

}  // namespace
}  // namespace rs

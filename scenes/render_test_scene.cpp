/*
 * Registers a test scene whose build callback first fills the world with shapes, lights, lines and
 * cameras, then lays a small HUD over it. The two builders share no state and hand nothing back:
 * objects that are looked for later carry names from render_test, so those constants are the link
 * to whoever inspects the picture. Positions, colours and draw flags are plain numbers chosen to
 * keep the objects apart on screen, so moving one can cover another.
 */
#include "scenes/render_test_scene.h"

#include "platform/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_world.h"
#include "platform/graphics/light.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

// Has no parameters and returns nothing; each object is configured fully right after it is
// created. Shapes without a position, such as the floor, stay at the origin, and the heights of
// the others are worked out from a floor at y = 0.
void BuildWorld() {
    RenderSettings::Current().ambientLight = Color(0.35f, 0.36f, 0.4f);

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.1f;

    // Looks along +z from behind the shapes: the red box on the left, the
    // green sphere on the right.
    GameObject& eye = GameObject::Create(render_test::kCamera);
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 2.4f, -6.5f});
    // A positive x angle tilts the view down. From a height of 2.4, 14 degrees brings the middle
    // of the view to the floor about 2.4 / tan(14°) = 9.6 ahead, near z = 3.1, where the cylinder
    // and the sign stand.
    eye.transform().setEulerAngles({14, 0, 0});
    eye.AddComponent<Camera>();

    GameObject& floor =
        CreatePrimitive(PrimitiveType::Plane, "Floor", nullptr, Color::FromBytes(120, 124, 130));
    floor.transform().setLocalScale({3, 1, 3});

    GameObject& box = CreatePrimitive(PrimitiveType::Box, render_test::kRedBox, nullptr,
                                      Color::FromBytes(220, 40, 40));
    // The centre is half the height up, so the box rests on the floor: 1.5 high, centre at 0.75.
    // The sphere follows the same rule with 1.8 and 0.9.
    box.transform().setPosition({-2.2f, 0.75f, 0});
    box.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    box.transform().setEulerAngles({0, 30, 0});
    box.AddComponent<Outline>().color = Color::FromBytes(255, 128, 0);

    GameObject& sphere = CreatePrimitive(PrimitiveType::Sphere, render_test::kGreenSphere, nullptr,
                                         Color::FromBytes(40, 200, 60));
    sphere.transform().setPosition({2.2f, 0.9f, 0});
    sphere.transform().setLocalScale({1.8f, 1.8f, 1.8f});

    GameObject& cylinder = CreatePrimitive(PrimitiveType::Cylinder, render_test::kBlueCylinder,
                                           nullptr, Color::FromBytes(50, 90, 220));
    cylinder.transform().setPosition({0, 0.8f, 3});
    // The cylinder primitive is 2 high before scaling, so 0.8 makes it 1.6 high and the centre at
    // 0.8 puts its base on the floor.
    cylinder.transform().setLocalScale({1, 0.8f, 1});

    GameObject& capsule =
        CreatePrimitive(PrimitiveType::Capsule, "Capsule", nullptr, Color::FromBytes(150, 80, 200));
    capsule.transform().setPosition({-0.6f, 1, -1.5f});
    capsule.transform().setLocalScale({0.5f, 0.5f, 0.5f});

    // A sign facing the camera with a picture that shows which way is up and
    // which is left, drawn as it is (unlit), and a see-through pane.
    GameObject& sign = CreatePrimitive(PrimitiveType::Quad, render_test::kSign);
    // Shares the cylinder's x and z but clears it: the sign covers heights 2.2 to 3.0, and the
    // cylinder ends at 1.6.
    sign.transform().setPosition({0, 2.6f, 3});
    sign.transform().setLocalScale({2.4f, 0.8f, 1});
    auto bytes = [](const int(&rgb)[3]) { return Color::FromBytes(rgb[0], rgb[1], rgb[2]); };
    // All four pixels start white, then the two of row 0 are overwritten. Row 0 is the top one,
    // which leaves white for the lower half.
    auto picture = Texture::Solid("SignPicture", 2, 2, bytes(render_test::kSignColors[2]));
    // Smoothing would blend four pixels into a gradient over the whole sign; without it each
    // colour keeps a flat quarter.
    picture->smooth = false;
    picture->SetPixel(0, 0, bytes(render_test::kSignColors[0]));
    picture->SetPixel(1, 0, bytes(render_test::kSignColors[1]));
    // Taken by reference, so the changes below reach the renderer's own material and not a copy.
    Material& signLook = sign.GetComponent<MeshRenderer>()->material;
    signLook.texture = picture;
    signLook.unlit = true;

    // The guidance line: stripes along the floor from the camera's feet towards the cylinder.
    auto stripes = Texture::Solid("Stripes", 2, 1, bytes(render_test::kStripeColors[0]));
    stripes->SetPixel(1, 0, bytes(render_test::kStripeColors[1]));
    // The tiling below goes past 1, beyond the edge of this two-pixel picture, so the picture has
    // to wrap round for the stripes to continue.
    stripes->repeat = true;
    stripes->smooth = false;
    auto& line = GameObject::Create(render_test::kGuidanceLine).AddComponent<LineRenderer>();
    // Lies 0.02 above the floor, since at the same height the two surfaces would flicker through
    // each other. It ends at z = 1.5, one unit short of the cylinder's near side at 2.5.
    line.SetPositions({{0.4f, 0.02f, -4.5f}, {0.4f, 0.02f, -1}, {0.2f, 0.02f, 1.5f}});
    line.startWidth = line.endWidth = 0.3f;
    line.material.texture = stripes;
    line.material.tiling = {1.5f, 1};

    GameObject& pane =
        CreatePrimitive(PrimitiveType::Box, "Pane", nullptr, Color(0.6f, 0.9f, 1.0f, 0.35f));
    pane.transform().setPosition({0.9f, 0.6f, -2});
    pane.transform().setLocalScale({0.8f, 1.2f, 0.05f});
    // Has the pane blended, so that its alpha of 0.35 lets what stands behind it show through.
    pane.GetComponent<MeshRenderer>()->material.transparent = true;

    // Two separate ways of being hidden are covered: this box is active with its renderer on and
    // only its parent is off, while the later one is active and only its renderer is off. Both are
    // pure cyan, a colour nothing else here has, so either would stand out if drawn.
    GameObject& hiddenParent = GameObject::Create(render_test::kHiddenParent);
    GameObject& hidden = CreatePrimitive(PrimitiveType::Box, render_test::kHiddenBox,
                                         &hiddenParent.transform(), Color(0, 1, 1));
    hidden.transform().setPosition({-1.6f, 0.3f, -3.5f});
    hidden.transform().setLocalScale({0.6f, 0.6f, 0.6f});
    hiddenParent.SetActive(false);
    GameObject& disabled =
        CreatePrimitive(PrimitiveType::Box, render_test::kDisabledBox, nullptr, Color(0, 1, 1));
    disabled.transform().setPosition({1.8f, 0.3f, -3.5f});
    disabled.transform().setLocalScale({0.6f, 0.6f, 0.6f});
    disabled.GetComponent<MeshRenderer>()->enabled = false;

    // The minimap: a top-down view in the top-right corner.
    GameObject& above = GameObject::Create(render_test::kMinimapCamera);
    above.transform().setPosition({0, 20, 0});
    above.transform().setEulerAngles({90, 0, 0});
    auto& minimap = above.AddComponent<Camera>();
    minimap.orthographic = true;
    minimap.orthographicSize = 6;
    // Cameras draw in order of depth, and the inset has to come after the full-screen view or it
    // would be painted over.
    minimap.depth = 1;
    // Fractions of the window, measured from the bottom left: 0.78 + 0.2 and 0.7 + 0.28 both end
    // at 0.98, leaving a 2% margin at the right and the top.
    minimap.rect = {0.78f, 0.7f, 0.2f, 0.28f};
    minimap.clearColor = Color::FromBytes(30, 40, 50);
}

// The canvas comes first because the other elements are parented under it. Each is pinned to a
// corner of its parent, with y pointing up, so the offsets from a top corner are negative.
void BuildHud() {
    GameObject& canvasObject = CreateUiObject("Canvas");
    canvasObject.AddComponent<Canvas>();

    GameObject& task = CreateUiObject(render_test::kTaskText, &canvasObject.transform());
    task.GetComponent<RectTransform>()->PlaceAt({0, 1}, {24, -24}, {760, 60}, {0, 1});
    auto& text = task.AddComponent<Text>();
    text.fontSize = 40;
    text.color = Color::White();
    text.setText("<color=yellow>TASK : </color>Go To Computer");

    GameObject& back = CreateUiObject(render_test::kGaugeBack, &canvasObject.transform());
    // Anchor and pivot are both the bottom-right corner, so the bar covers 40 to 440 units from
    // the right edge and 40 to 88 from the bottom.
    back.GetComponent<RectTransform>()->PlaceAt({1, 0}, {-40, 40}, {400, 48}, {1, 0});
    back.AddComponent<Image>().color = Color::FromBytes(20, 20, 30);

    // A child of the bar's back, stretched over it, so it follows any change in the back's place
    // or size.
    GameObject& fill = CreateUiObject(render_test::kGaugeFill, &back.transform());
    fill.GetComponent<RectTransform>()->Fill();
    auto& gauge = fill.AddComponent<Image>();
    gauge.color = Color::FromBytes(255, 0, 255);
    // The fill amount counts only for a filled image. At 0.5 from the left, 200 of the 400 units
    // are drawn and the back shows in the rest.
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Horizontal;
    gauge.fillOrigin = FillOrigin::Left;
    gauge.setFillAmount(0.5f);
}

}  // namespace

// Only stores the callback; the objects are made when the scene manager runs it. It captures
// nothing, so it can run again on a later load.
void RegisterRenderTestScene(SceneManager& scenes, int buildIndex) {
    scenes.Register(buildIndex, "RenderTest", [](Scene&) {
        BuildWorld();
        BuildHud();
    });
}

}  // namespace rs

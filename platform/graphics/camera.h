#pragma once
// A view into the world. The renderer draws every enabled camera on an active
// object, lowest depth first, each into its own rectangle of the screen: the
// player's view fills the screen and the minimap is a second camera with a
// higher depth in a corner, usually orthographic and looking straight down.
//
// Screen points are in pixels of the engine's screen size, origin at the
// bottom left, like the touch-control layer's pointer and touches.

#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/graphics/ray.h"
#include "platform/math.h"

namespace rs {

// A part of the screen in 0..1 units from the bottom left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

enum class CameraClear {
    SolidColor,  // fills its rectangle with clearColor first
    DepthOnly,   // draws over what earlier cameras drew
};

class Camera final : public Component {
  public:
    Camera();

    float fieldOfView = 60;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ViewportRect rect;
    float depth = 0;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color clearColor = Color::FromBytes(150, 190, 230);
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    uint32_t cullingMask = ~0u;  // layers drawn (bit n = layer n)
    bool enabled = true;

    // The enabled camera on an active object tagged "MainCamera", else the
    // first enabled one, else nullptr.
    static Camera* main();
    // Every camera that draws, lowest depth first (equal depths keep their order).
    static std::vector<Camera*> allCameras();

    bool isRendering() const;
    bool DrawsLayer(int layer) const { return (cullingMask >> layer) & 1u; }

    // The camera's rectangle in pixels of the current screen size.
    ViewportRect pixelRect() const;
    float aspect() const;

    // To the renderer's eye space: the world's +z forward becomes -z, so the
    // right-handed clip space sees +x on the right and +y up.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return Matrices().viewProjection; }

    // The ray from the near plane through a screen pixel.
    Ray ScreenPointToRay(const Vec2& pixel) const;
    // Pixel x, y of a world point and its distance in front of the camera as z
    // (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point at pixel x, y and distance z in front of the camera.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;

  private:
    // What the matrices were made from: a look ray every frame from a camera that stood still
    // reuses them instead of inverting a matrix each time.
    struct ViewInputs {
        uint64_t poseAt = 0;
        float fieldOfView = 0, nearClipPlane = 0, farClipPlane = 0, orthographicSize = 0;
        float x = 0, y = 0, width = 0, height = 0;
        int screenWidth = 0, screenHeight = 0;
        bool orthographic = false;
        friend bool operator==(const ViewInputs&, const ViewInputs&) = default;
    };
    struct ViewMatrices {
        ViewInputs inputs;
        bool made = false;
        Mat4 viewProjection{1};
        Mat4 inverseViewProjection{1};
    };
    ViewInputs CurrentInputs() const;
    const ViewMatrices& Matrices() const;
    mutable ViewMatrices matrices_;
};

}  // namespace rs

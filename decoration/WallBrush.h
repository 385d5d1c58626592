#pragma once
// The paint screen's brush: while the screen is open, a finger (or the mouse)
// dragged over the view paints the shop's paintable walls, as the paint
// camera shows them, in the colour of the paint chosen on the screen. A
// finger that lands on one of the screen's controls works the control and
// paints nothing.
//
// What each wall wears is kept in the store, one text entry a wall
// ("PaintedWall" + its number, decoration/painted_surface_code.h), written
// in the frame the stroke ends, and painted back when the scene starts. An
// entry that cannot be read leaves its wall clean, says why, and stays in the
// store until a stroke on that wall replaces it.

#include <memory>
#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/color.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/painting/paint_sphere.h"
#include "platform/painting/paintable_texture.h"

namespace rs {

class WallBrush : public Behaviour {
  public:
    static inline Ref<WallBrush> instance;

    // The view the player paints through, and the screen that must be open.
    Ref<Camera> paintCamera;
    Ref<GameObject> paintScreen;
    // The chosen paint (the paint screen's Defaultmt): the brush's colour.
    std::shared_ptr<Material> paint;
    // The kit's brush, aimed along the finger's ray for each dab; its own
    // updates stay off, so it paints only when a finger drags.
    Ref<PaintSphere> brush;
    // The walls, in the order of their store numbers.
    std::vector<Ref<PaintableTexture>> walls;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Dab(Vec2 pixel);
    void DabAlong(Vec2 from, Vec2 to);
    // Writes every wall the stroke changed.
    void EndStroke();

    std::optional<int> finger_;
    Vec2 last_{0, 0};
    std::vector<uint64_t> savedVersions_;
};

// The share (0 to 1) of a paintable wall's texels that wear `colour` (to the
// byte); 0 for an object that is not a paintable wall.
float PaintedShare(const GameObject& wall, Color colour);

}  // namespace rs

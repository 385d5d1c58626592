#pragma once
// The translucent picture of the piece being placed. The copy is made from
// the piece's template and is only a picture: every drawn part shows the
// preview material, tinted white on a free spot and red on a taken one; its
// colliders, its navigation obstacle and its behaviours are switched off, so
// it blocks no one, no look ray finds it, it is never saved, never counts as
// placed furniture and cannot be picked up. Its box still says how much room
// the piece takes (previewBox).

#include <memory>

#include "platform/engine.h"
#include "platform/graphics/material.h"
#include "platform/physics/collider.h"

namespace rs {

class PreviewSystem : public Behaviour {
  public:
    static constexpr float kPreviewAlpha = 0.15f;

    // The copy, named "previewObject"; empty while no placement runs.
    Ref<GameObject> previewObject;
    // Shared by every drawn part of the copy; should be transparent.
    std::shared_ptr<Material> previewMaterial;

    // Shows a copy of `piece` there, replacing any copy shown before.
    void StartShowingPlacementPreview(const Template& piece, const Vec3& position,
                                      const Quat& rotation);
    void StopShowingPreview();
    // Moves and turns the copy (angles in degrees) and tints it by `valid`.
    void UpdateDisplay(const Vec3& position, const Vec3& angles, bool valid);
    // The copy's box (the first on its root), whose world bounds are the room
    // the piece takes; nullptr without a copy.
    const BoxCollider* previewBox() const;

  private:
    void ApplyFeedbackToPreview(bool valid);
    void MakePicture(GameObject& copy) const;
};

}  // namespace rs

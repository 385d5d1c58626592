#include "store/PreviewSystem.h"

#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/navigation/nav_surface.h"
#include "platform/ui/canvas.h"

namespace rs {

void PreviewSystem::StartShowingPlacementPreview(const Template& piece, const Vec3& position,
                                                 const Quat& rotation) {
    StopShowingPreview();
    GameObject& copy = Instantiate(piece, position, rotation);
    copy.setName("previewObject");
    MakePicture(copy);
    previewObject = &copy;
}

// The copy's behaviours (its container, shelf slots, pick-up) are turned off
// before its first frame, so they never start, and are gone from the end of
// this frame: nothing looking for furniture finds the picture.
void PreviewSystem::MakePicture(GameObject& copy) const {
    copy.setTag("Untagged");
    for (Behaviour* behaviour : copy.GetComponentsInChildren<Behaviour>(true)) {
        behaviour->setEnabled(false);
        Destroy(*behaviour);
    }
    for (Collider* collider : copy.GetComponentsInChildren<Collider>(true))
        collider->setEnabled(false);
    for (NavObstacle* obstacle : copy.GetComponentsInChildren<NavObstacle>(true))
        obstacle->enabled = false;
    for (Outline* outline : copy.GetComponentsInChildren<Outline>(true))
        outline->enabled = false;
    // Price tags and other writing would stand out solid from the picture.
    for (Canvas* canvas : copy.GetComponentsInChildren<Canvas>(true))
        canvas->gameObject().SetActive(false);
    for (MeshRenderer* renderer : copy.GetComponentsInChildren<MeshRenderer>(true)) {
        renderer->sharedMaterial = previewMaterial;
        renderer->castShadows = false;
    }
}

void PreviewSystem::StopShowingPreview() {
    if (GameObject* copy = previewObject.get())
        Destroy(*copy);
    previewObject.reset();
}

void PreviewSystem::UpdateDisplay(const Vec3& position, const Vec3& angles, bool valid) {
    GameObject* copy = previewObject.get();
    if (!copy)
        return;
    copy->transform().SetPositionAndRotation(position, QuatFromEuler(angles));
    ApplyFeedbackToPreview(valid);
}

void PreviewSystem::ApplyFeedbackToPreview(bool valid) {
    if (!previewMaterial)
        return;
    const float v = valid ? 1.0f : 0.0f;
    previewMaterial->color = Color(1, v, v, kPreviewAlpha);
}

const BoxCollider* PreviewSystem::previewBox() const {
    const GameObject* copy = previewObject.get();
    return copy ? copy->GetComponent<BoxCollider>() : nullptr;
}

}  // namespace rs

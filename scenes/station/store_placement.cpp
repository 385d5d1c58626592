// The preview material is one material shared by every part of the preview,
// so tinting it tints the whole picture at once; it starts white, the colour
// of a free spot.

#include "scenes/station/store_placement.h"

#include <memory>

#include "scenes/station/builder_kit.h"
#include "store/PlacmentManager.h"
#include "store/PreviewSystem.h"

namespace rs::station {

void BuildStorePlacement() {
    Transform& managers = Named("StoreManagers").transform();
    auto& preview = Group("PreviewSystem", &managers).AddComponent<PreviewSystem>();
    preview.previewMaterial = std::make_shared<Material>();
    preview.previewMaterial->color = Color(1, 1, 1, PreviewSystem::kPreviewAlpha);
    preview.previewMaterial->transparent = true;

    auto& placement = Group("PlacmentManager", &managers).AddComponent<PlacmentManager>();
    placement.previewSystem = &preview;
}

}  // namespace rs::station

// The sun over the station, and the minimap: a second camera high above the
// forecourt looking straight down, drawn into the top right corner over the
// player's view.

#include "platform/graphics/graphics_world.h"
#include "platform/graphics/light.h"
#include "scenes/station/builder_kit.h"
#include "scenes/station/station_layout.h"
#include "scenes/station/station_parts.h"

namespace rs::station {

Ref<Camera> BuildSunAndMinimap() {
    RenderSettings::Current().ambientLight = Color(0.4f, 0.42f, 0.48f);
    GameObject& sun = Group("Sun", nullptr);
    // Late-morning light from the south-east, so the canopy and the shop cast
    // their shadows onto the forecourt.
    sun.transform().setEulerAngles({48, -35, 0});
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.05f;
    light.color = Color::FromBytes(255, 248, 236);

    GameObject& above = Group("MinimapCamera", nullptr, layout::kMinimapCentre + Vec3(0, 150, 0));
    above.transform().setEulerAngles({90, 0, 0});
    auto& minimap = above.AddComponent<Camera>();
    minimap.orthographic = true;
    minimap.orthographicSize = layout::kMinimapHalfHeight;
    minimap.rect = layout::kMinimapRect;
    minimap.depth = 1;
    minimap.nearClipPlane = 1;
    minimap.farClipPlane = 400;
    minimap.clearColor = Color::FromBytes(40, 52, 44);
    return &minimap;
}

}  // namespace rs::station

#include "forecourt/WaterJet.h"

#include <cmath>
#include <optional>

#include "forecourt/CarWashhandler_Gas.h"
#include "platform/time.h"

namespace rs {

void WaterJet::LateUpdate() {
    const std::optional<RaycastHit> hit = WaterLandsOn(
        transform().position(), transform().forward(), Reach, Physics::DefaultRaycastLayers);
    landing_ = {0, 0, hit ? hit->distance : Reach};
    if (Splash) {
        Splash->SetActive(hit.has_value());
        Splash->transform().setLocalPosition(landing_);
    }

    const Vec3 along = landing_ - Nozzle;
    const float length = glm::length(along);
    if (length < 1e-3f)
        return;
    if (Stream) {
        Stream->setLocalPosition(Nozzle + along * 0.5f);
        // The cylinder stands along y: tipped onto z, then turned along the water.
        Stream->setLocalRotation(LookRotation(along) * QuatFromEuler({90, 0, 0}));
        Stream->setLocalScale({StreamWidth, length * 0.5f, StreamWidth});
    }
    // Each drop's share of the way down, moving on with the water and starting
    // again at the tip once it has landed.
    travelled_ = std::fmod(travelled_ + DropSpeed * Time::deltaTime() / length, 1.0f);
    const float spacing = Drops.empty() ? 0 : 1.0f / static_cast<float>(Drops.size());
    for (size_t i = 0; i < Drops.size(); ++i) {
        if (!Drops[i])
            continue;
        const float share = std::fmod(travelled_ + spacing * static_cast<float>(i), 1.0f);
        Drops[i]->setLocalPosition(Nozzle + along * share);
    }
}

}  // namespace rs

#include "forecourt/TrashSpawnHandler_Gas.h"

#include <string>

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace rs {
namespace {

// The forecourt's open ground: east of the pump, the two strips beside the
// shop, the north apron and the south apron.
constexpr std::array<TrashSpawnHandler_Gas::SpotArea, TrashSpawnHandler_Gas::kSpotCount> kSpots{{
    {81, 96, 80, 122.5f},
    {51, 54.5f, 92, 105},
    {61, 64.5f, 92, 105},
    {40, 80, 111, 123},
    {40, 80, 80, 85},
}};
// Restored litter keeps a metre further from the north apron's edge than new litter.
constexpr int kNorthApron = 3;
constexpr float kRestoredNorthApronMinZ = 112;

}  // namespace

TrashSpawnHandler_Gas::SpotArea TrashSpawnHandler_Gas::Area(int spot, Occasion occasion) {
    SpotArea area = kSpots.at(static_cast<size_t>(spot));
    if (spot == kNorthApron && occasion == Occasion::Restore)
        area.minZ = kRestoredNorthApronMinZ;
    return area;
}

void TrashSpawnHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
}

void TrashSpawnHandler_Gas::Start() {
    if (SavedInt(Keys::AllTask) != 1)
        return;
    // The count is re-read after every piece: it is the store, not this loop,
    // that says how much litter there is.
    for (int laid = 0; laid < SavedInt(Keys::Trash); ++laid) {
        if (!LayOut(Occasion::Restore))
            return;
    }
}

void TrashSpawnHandler_Gas::trashSpawn() {
    if (SavedInt(Keys::Trash) > kMaxTrash - 1)
        return;
    // A piece that could not be laid is not counted: the count is what the player can pick up.
    if (LayOut(Occasion::NewPiece))
        AddToSavedInt(Keys::Trash, 1);
}

void TrashSpawnHandler_Gas::DrawSpots(Occasion occasion) {
    for (int spot = 0; spot < kSpotCount; ++spot) {
        const SpotArea area = Area(spot, occasion);
        const float x = Random::Range(area.minX, area.maxX);
        const float z = Random::Range(area.minZ, area.maxZ);
        pos[static_cast<size_t>(spot)] = {x, kHeight, z};
    }
}

bool TrashSpawnHandler_Gas::LayOut(Occasion occasion) {
    if (trash.empty()) {
        Log::Warning("TrashSpawnHandler_Gas: no litter models in 'trash'; no litter laid");
        return false;
    }
    DrawSpots(occasion);
    const Template& model =
        trash[static_cast<size_t>(Random::Range(0, static_cast<int>(trash.size())))];
    const Vec3& spot = pos[static_cast<size_t>(Random::Range(0, kSpotCount))];
    if (!model) {
        Log::Warning("TrashSpawnHandler_Gas: an entry of 'trash' makes nothing; no litter laid");
        return false;
    }
    // The model keeps the turn it was made with, so pieces of a kind lie alike.
    GameObject& piece = Instantiate(model);
    piece.transform().setPosition(spot);
    // Copies share the model's name and a number, so each can be told apart.
    piece.setName(piece.name() + std::to_string(++laid_));
    return true;
}

}  // namespace rs

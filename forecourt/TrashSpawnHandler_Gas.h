#pragma once
// The litter spawner. Every second car that arrives in a bay drops a piece of
// litter somewhere on the forecourt, until ten pieces ("Trash") lie about;
// at ten, walk-in customers stay away. The count is stored, so the same
// number of pieces is laid out again when the station opens after the task
// chain is done.

#include <array>
#include <vector>

#include "frame/pref_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace rs {

class TrashSpawnHandler_Gas : public Behaviour {
  public:
    static inline Ref<TrashSpawnHandler_Gas> instance;

    // At this many pieces no new litter is dropped.
    static constexpr int kMaxTrash = kMostTrash;
    // Litter is laid this high above the forecourt; each piece's model hangs
    // down from its origin to the ground.
    static constexpr float kHeight = 0.5f;
    static constexpr int kSpotCount = 5;

    // A rectangle of the forecourt, in world x and z, a piece may land in.
    struct SpotArea {
        float minX, maxX, minZ, maxZ;
    };
    // Why a piece is laid: the two differ only in where spot 3 starts.
    enum class Occasion { Restore, NewPiece };

    // The area spot `spot` (0 to 4) is drawn from.
    static SpotArea Area(int spot, Occasion occasion);

    // Litter models; one is picked at random for each piece.
    std::vector<Template> trash;
    // Bay arrivals since the last piece of litter.
    int Trashindex = 0;

    void Awake() override;
    // Lays out the stored litter once the task chain is done.
    void Start() override;
    // Lays one new piece of litter on the forecourt, unless ten lie about already.
    void trashSpawn();

  private:
    void DrawSpots(Occasion occasion);
    // Lays one piece at one of freshly drawn spots; false when there is no model to lay.
    bool LayOut(Occasion occasion);

    std::array<Vec3, kSpotCount> pos{};
    int laid_ = 0;
};

}  // namespace rs

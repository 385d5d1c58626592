#pragma once
// Turns the overlaps and contacts of each physics step into the behaviour
// calls: trigger exits, enters and stays, then collision enters, each in the
// order the colliders were made. Private to the physics folder.

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace rs {

class Collider;

namespace detail {

// Two colliders, the one made first first.
struct ColliderPair {
    uint64_t firstSerial = 0;
    uint64_t secondSerial = 0;
    Collider* first = nullptr;
    Collider* second = nullptr;

    bool Involves(const Collider& collider) const {
        return first == &collider || second == &collider;
    }
    friend bool operator==(const ColliderPair& a, const ColliderPair& b) {
        return a.firstSerial == b.firstSerial && a.secondSerial == b.secondSerial;
    }
    friend auto operator<=>(const ColliderPair& a, const ColliderPair& b) {
        if (auto order = a.firstSerial <=> b.firstSerial; order != 0)
            return order;
        return a.secondSerial <=> b.secondSerial;
    }
};

ColliderPair MakePair(Collider* a, uint64_t aSerial, Collider* b, uint64_t bSerial);

struct Contact {
    ColliderPair pair;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // out of the second collider's surface, towards the first
    Vec3 firstVelocity{0, 0, 0};
    Vec3 secondVelocity{0, 0, 0};
};

class ContactEvents {
  public:
    // This step's trigger overlaps and body contacts, each sorted by pair without repeats.
    void Step(std::vector<ColliderPair> triggers, std::vector<Contact> contacts);
    // A collider leaves for good: every trigger pair it was in exits now.
    void Forget(const Collider& collider);
    void Clear();

    const std::vector<ColliderPair>& triggerPairs() const { return triggers_; }

  private:
    std::vector<ColliderPair> triggers_;
    std::vector<ColliderPair> contacts_;
};

}  // namespace detail
}  // namespace rs

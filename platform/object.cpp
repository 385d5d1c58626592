/*
 * Gives each object a slot in one table for as long as it lives, and the id that references look
 * it up by. The constructor takes a freed slot before growing the table; the destructor empties
 * the slot and changes its generation, which is what makes ids handed out earlier miss.
 */
#include "platform/object.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace rs {
namespace {

// Slots are reused; each reuse bumps the generation so old ids stay dead.
struct Registry {
    using Slot = detail::RegistrySlot;
    Registry() { Publish(); }
    // Look-ups made after the table is gone then find size 0 and return nullptr.
    ~Registry() { detail::registryView = {}; }
    // Tells the inlined look-up where the table is now, after it grew.
    void Publish() { detail::registryView = {slots.data(), static_cast<uint32_t>(slots.size())}; }
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> freeSlots;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    uint32_t slot;
    if (!registry.freeSlots.empty()) {
        slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(registry.slots.size());
        registry.slots.push_back({});
        // Growing may move the slots, and the view would keep the old address and size.
        registry.Publish();
    }
    registry.slots[slot].object = this;
    id_ = {slot, registry.slots[slot].generation};
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Registry::Slot& slot = registry.slots[id_.slot];
    slot.object = nullptr;
    // Generation 0 marks a null id, so a counter that wraps round skips it.
    if (++slot.generation == 0)
        slot.generation = 1;
    registry.freeSlots.push_back(id_.slot);
}

void Object::setName(std::string name) {
    if (name == name_)
        return;
    std::string previous = std::exchange(name_, std::move(name));
    NameChanged(previous);
}

void FailEmptyRef(const char* typeName) {
    std::string message =
        std::string("used an empty reference to ") + typeName +
        ": check the reference before using it (the object was destroyed or never "
        "set)";
    Log::Error(message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace rs

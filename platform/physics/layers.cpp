/*
 * Keeps one name for each layer and translates between names, indices and bit masks.
 * Layers::Define is the only function that changes the table, and the LayerMask functions read it.
 * Names must therefore be defined before a mask is built from them, or their bits are left out.
 */
#include "platform/physics/layers.h"

#include <array>

#include "platform/log.h"

namespace rs {
namespace {

// One table for the process: layer names are part of the game's data, not of one engine run.
std::array<std::string, kLayerCount>& LayerNames() {
    // Filled on first use, so the built-in names are there even for code that runs during static
    // initialisation.
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> builtIn;
        builtIn[0] = "Default";
        builtIn[1] = "TransparentFX";
        builtIn[2] = "Ignore Raycast";
        builtIn[4] = "Water";
        builtIn[5] = "UI";
        return builtIn;
    }();
    return names;
}

}  // namespace

bool Layers::Define(int index, std::string_view name) {
    if (index < 0 || index >= kLayerCount) {
        Log::Error("Layers::Define: layer index " + std::to_string(index) + " for '" +
                   std::string(name) + "' is outside 0-31");
        return false;
    }
    // An empty string marks an unnamed slot, so it cannot serve as a name.
    if (name.empty()) {
        Log::Error("Layers::Define: layer " + std::to_string(index) + " needs a name");
        return false;
    }
    int existing = LayerMask::NameToLayer(name);
    // Finding the name on this same layer is no conflict, so repeating a definition succeeds
    // quietly.
    if (existing >= 0 && existing != index) {
        Log::Error("Layers::Define: the name '" + std::string(name) +
                   "' already belongs to layer " + std::to_string(existing) + ", so layer " +
                   std::to_string(index) + " cannot take it");
        return false;
    }
    std::string& slot = LayerNames()[static_cast<size_t>(index)];
    // A rename goes through with a warning, for built-in names too. The old name is then no longer
    // found, while masks already made keep their bits.
    if (!slot.empty() && slot != name) {
        Log::Warning("Layers::Define: layer " + std::to_string(index) + " renamed from '" + slot +
                     "' to '" + std::string(name) + "'");
    }
    slot = std::string(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unnamed slot, which is layer 3 in the
    // starting table.
    if (name.empty())
        return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        return {};
    return LayerNames()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that layer 31 can use the top bit; the returned int is then negative but holds
    // the right bits. "Default" and "Water" give 1 | 16 = 17.
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask::GetMask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace rs

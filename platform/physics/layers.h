#pragma once
// Named layers 0–31. An object's layer (GameObject::layer) decides which ray
// casts and overlaps see it; masks are one bit per layer. The engine names the
// first few layers the way common engines do; the game names the rest once at
// start-up ("Interactable", "Player", "Car", "Ground"…).

#include <initializer_list>
#include <string>
#include <string_view>

namespace rs {

inline constexpr int kLayerCount = 32;

namespace Layers {
// Names layer `index`. A bad index, an empty name or a name already given to
// another layer is refused with an error naming it.
bool Define(int index, std::string_view name);
}  // namespace Layers

namespace LayerMask {
// The layer with this name, or -1 if no layer has it.
int NameToLayer(std::string_view name);
// The name of a layer, or an empty string for an unnamed or out-of-range one.
std::string LayerToName(int layer);
// The mask with the bits of the named layers; unknown names are reported and left out.
int GetMask(std::initializer_list<std::string_view> names);
}  // namespace LayerMask

}  // namespace rs

#pragma once
// Store furniture built from its authored description: a cabinet of equal
// compartments, each one shelf slot, with a price tag under every slot and
// the spot where shoppers stand in front.
//
// The piece stands on its origin and faces +z. Its root is tagged "Object"
// (placed furniture blocks placing more on top of it) and carries the
// ProductContainer, as its first collider a solid box around the whole piece,
// a navigation obstacle of the same box (shoppers walk round it), and the
// PickAble and its outline that let the player move it. Each slot is a child "ProductDisplay<i>"
// with a solid box over its compartment on the layer named "Interactable" (if the scene has named
// one), which the look ray that shelves goods hits; slots are made bottom level first, left to
// right, which is their save order. The container's `product` is left for whoever places the piece
// to set.

#include "platform/engine.h"
#include "store/catalogue_data.h"

namespace rs {

inline constexpr const char* kFurnitureTag = "Object";
inline constexpr const char* kShelfSlotLayer = "Interactable";

// Outer size of the piece (width, height, depth).
Vec3 FurnitureSize(const ShelfGrid& slots);
// The piece of furniture, with its ProductContainer and shelf slots.
Template FurnitureTemplate(const FurnitureEntry& furniture);
// What a furniture delivery box holds: one small model of the piece.
Template FurnitureBoxContent(const FurnitureEntry& furniture);

}  // namespace rs

#pragma once
// The templates of a good, built from its authored unit model: one unit (for
// the counter and a shopper's hand) and the slot template (every unit at its
// place on a shelf slot).

#include <string>
#include <vector>

#include "platform/engine.h"
#include "store/catalogue_data.h"

namespace rs {

// One unit named `name`: an unscaled root with a trigger collision box the
// size of the unit (a unit in a hand or on the counter is tapped but never
// pushes anything) and a child "Model" that shows the shape.
Template UnitTemplate(std::string name, const UnitModel& unit);

// A root named `name` + " Points" whose direct children are the unit models
// (shape only, no collision box) at the positions of UnitPositions, in that
// order, all unscaled and unrotated.
Template SlotTemplate(std::string name, const UnitModel& unit, const UnitLayout& layout);

// Where the units of a layout stand, relative to the slot's origin at the
// centre of its floor, in the order a slot fills: the bottom level first,
// each level from the front row (+z) back, each row from left (-x) to right.
std::vector<Vec3> UnitPositions(const UnitModel& unit, const UnitLayout& layout);

}  // namespace rs

/*
 * Measures the block that a slot's units fill, from outer face to outer face.
 */
#include "store/catalogue_data.h"

namespace rs {

// Four columns have three gaps between centres, so units 0.08 wide and 0.1 apart take 3 x 0.1 +
// 0.08 = 0.38.
Vec3 UnitLayout::extent(const Vec3& unitSize) const {
    return {(columns - 1) * spacing.x + unitSize.x, (levels - 1) * spacing.y + unitSize.y,
            (rows - 1) * spacing.z + unitSize.z};
}

}  // namespace rs

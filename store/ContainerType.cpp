/*
 * Converts furniture kinds to names and back, with one switch serving both directions.
 */
#include "store/ContainerType.h"

namespace rs {

std::string_view ContainerTypeName(ContainerType type) {
    switch (type) {
        case ContainerType::None:
            return "None";
        case ContainerType::Frezzer:
            return "Frezzer";
        case ContainerType::Shelf:
            return "Shelf";
        case ContainerType::VendingMechine:
            return "VendingMechine";
    }
    // Reached only by a value outside the enum.
    return "None";
}

std::optional<ContainerType> ContainerTypeFromName(std::string_view name) {
    for (ContainerType type : kContainerTypes) {
        // Case matters; an unknown or empty name gives nullopt, not None.
        if (ContainerTypeName(type) == name)
            return type;
    }
    return std::nullopt;
}

}  // namespace rs

#pragma once
// The kinds of store furniture. A good may stand only on furniture of the kind
// it names, and the member names are printed as they are on order cards and
// licence rows, so "Frezzer" and "VendingMechine" are spelt the way players
// have always seen them.

#include <optional>
#include <string_view>

namespace rs {

enum class ContainerType { None = 0, Frezzer = 1, Shelf = 2, VendingMechine = 3 };

inline constexpr ContainerType kContainerTypes[] = {ContainerType::None, ContainerType::Frezzer,
                                                    ContainerType::Shelf,
                                                    ContainerType::VendingMechine};

// The member name: "None", "Frezzer", "Shelf" or "VendingMechine".
std::string_view ContainerTypeName(ContainerType type);
// The member with this exact name, if there is one.
std::optional<ContainerType> ContainerTypeFromName(std::string_view name);

}  // namespace rs

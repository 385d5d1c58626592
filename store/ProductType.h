#pragma once
// Whether a catalogue record is a good sold to shoppers or a piece of
// furniture. Saved boxes store the member name ("Product" or "Displayer").

#include <optional>
#include <string_view>

namespace rs {

enum class ProductType { Product = 0, Displayer = 1 };

std::string_view ProductTypeName(ProductType type);
std::optional<ProductType> ProductTypeFromName(std::string_view name);

}  // namespace rs

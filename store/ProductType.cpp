/*
 * Converts record types to and from their saved names; an unknown name gives an empty optional, so
 * callers must check the result.
 */
#include "store/ProductType.h"

namespace rs {

std::string_view ProductTypeName(ProductType type) {
    return type == ProductType::Displayer ? "Displayer" : "Product";
}

std::optional<ProductType> ProductTypeFromName(std::string_view name) {
    if (name == "Product")
        return ProductType::Product;
    if (name == "Displayer")
        return ProductType::Displayer;
    return std::nullopt;
}

}  // namespace rs

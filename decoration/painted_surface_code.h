#pragma once
// The compact form in which the store keeps what the brush painted on a
// surface: only the texels that differ from the surface's clean picture, as
// runs along its rows, with the paint colours they wear listed once.
//
//   "64x17;ce2a26ff,286eaaff;300.12a5.40b..."
//
// is a 64 x 17 picture whose colours (red, green, blue, opacity) are ce2a26ff
// ('a') and 286eaaff ('b'); its runs, from the top left row by row, are a
// count and a symbol: '.' for a clean texel, a letter for a colour of the list
// ('a' to 'z', then 'A' to 'Z'). A count of 1 is left out. Every texel is in
// exactly one run.
//
// A stroke on a wall of a few thousand texels makes a few hundred characters;
// a picture untouched is a single run.

#include <string>

#include "platform/texture.h"

namespace rs {

// The form of `painted`, measured against `clean` (the same size). Texels of
// more colours than the form can name (52) are kept as clean ones.
std::string EncodePaintedSurface(const Texture& painted, const Texture& clean);

// Paints `onto` (which starts as the clean picture) with what `code` holds.
// False, with `problem` saying what is wrong and `onto` untouched, when the
// form is broken or made for a picture of another size.
bool DecodePaintedSurface(const std::string& code, Texture& onto, std::string& problem);

}  // namespace rs

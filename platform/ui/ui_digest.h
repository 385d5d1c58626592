#pragma once
// A 64-bit fingerprint of what a canvas draws, taken while its tree is walked:
// the renderer keeps a canvas's vertices while the fingerprint stays the same.
// Widget settings are plain fields the game assigns anywhere, so watching the
// values themselves is what cannot miss a change; a setter's stamp would be
// one forgotten call away from a stale HUD.
//
// Values go in as 64-bit words folded through a 128-bit multiply, so the order
// counts (two swapped widgets differ) and an accidental match of two different
// frames is as likely as a random one: one in 2^64.

#include <bit>
#include <cstdint>
#include <type_traits>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/ui/ui_geometry.h"

namespace rs {

class UiDigest {
  public:
    void Add(uint64_t word) {
        unsigned __int128 product =
            static_cast<unsigned __int128>(state_ ^ word) * 0x9E3779B97F4A7C15ull;
        state_ = static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
    }
    // Bit for bit: a float that changes at all is seen (-0 and 0 differ, which only costs a
    // build).
    void Add(float a, float b) {
        Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(a)) << 32 | std::bit_cast<uint32_t>(b));
    }
    void Add(float value) { Add(value, 0.0f); }
    void Add(bool value) { Add(static_cast<uint64_t>(value) | 0x100); }
    void Add(int value) { Add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
    void Add(const void* pointer) {
        Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)));
    }
    void Add(Vec2 value) { Add(value.x, value.y); }
    void Add(const Color& color) {
        Add(color.r, color.g);
        Add(color.b, color.a);
    }
    void Add(const Rect& rect) {
        Add(rect.x, rect.y);
        Add(rect.width, rect.height);
    }
    void Add(const Affine2& map) {
        Add(map.x);
        Add(map.y);
        Add(map.offset);
    }
    template <class E>
    requires std::is_enum_v<E>
    void Add(E value) { Add(static_cast<int>(value)); }

    uint64_t value() const { return state_; }

  private:
    uint64_t state_ = 0x243F6A8885A308D3ull;
};

}  // namespace rs

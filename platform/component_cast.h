#pragma once
// A component as one of its types, the question GetComponent<T> asks of every component on an
// object. A dynamic_cast walks the component's bases and compares type names along the way, and
// a type test compares the names of every type that is not the one asked for; the game asks the
// same questions of the same few kinds of component every frame (the store's look targets, the
// canvas groups over a button, the colliders of a moved object). So the answer for each exact type
// is worked out once, by the cast itself, and kept: where the T part of a component of that type
// sits, or that it has none. An exact type's layout never changes, so the answer holds for every
// component of that type.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/component.h"

namespace rs::detail {

// The kept answers for one T, by the exact type asked about: a small open table without removal,
// shared by every thread (a table per thread would be laid out in every thread's own memory, the
// GL's rasteriser threads included, for every T). Each slot is one word holding both the type and
// its answer, so a thread reads a whole answer or none; an exact type it has no room for, or whose
// answer does not fit a word, is cast each time, as before.
class CastAnswers {
  public:
    static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;

    // The offset of the T part in a component of `type`, or kNotOne; false when not kept yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        const uint64_t key = Key(type);
        for (size_t i = Home(type), probes = 0; probes < kProbes; i = (i + 1) % kSlots, ++probes) {
            const uint64_t word = slots_[i].load(std::memory_order_relaxed);
            if (word == 0)
                return false;
            if ((word & ~kAnswerMask) == key) {
                offset = Decode(word & kAnswerMask);
                return true;
            }
        }
        return false;
    }

    void Keep(const std::type_info* type, std::ptrdiff_t offset) {
        const auto address = reinterpret_cast<uintptr_t>(type);
        if (address >> (64 - kAnswerBits) != 0 || !Encodable(offset))
            return;
        const uint64_t word = Key(type) | Encode(offset);
        for (size_t i = Home(type), probes = 0; probes < kProbes; i = (i + 1) % kSlots, ++probes) {
            uint64_t expected = 0;
            if (slots_[i].compare_exchange_strong(expected, word, std::memory_order_relaxed) ||
                (expected & ~kAnswerMask) == Key(type))
                return;
        }
    }

  private:
    static constexpr size_t kSlots = 64;
    static constexpr size_t kProbes = 8;
    // The low bits of a word hold the answer, the rest the type's address (user-space addresses
    // leave the top bits free).
    static constexpr int kAnswerBits = 16;
    static constexpr uint64_t kAnswerMask = (uint64_t{1} << kAnswerBits) - 1;
    static constexpr uint64_t kNotOneCode = kAnswerMask;
    static constexpr std::ptrdiff_t kBias = std::ptrdiff_t{1} << (kAnswerBits - 1);

    static size_t Home(const std::type_info* type) {
        return (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 58;
    }
    static uint64_t Key(const std::type_info* type) {
        return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) << kAnswerBits;
    }
    // Offsets code as offset + kBias in 0 .. kNotOneCode - 1; kNotOneCode is "none".
    static bool Encodable(std::ptrdiff_t offset) {
        return offset == kNotOne || (offset >= -kBias && offset < kBias - 1);
    }
    static uint64_t Encode(std::ptrdiff_t offset) {
        return offset == kNotOne ? kNotOneCode : static_cast<uint64_t>(offset + kBias);
    }
    static std::ptrdiff_t Decode(uint64_t code) {
        return code == kNotOneCode ? kNotOne : static_cast<std::ptrdiff_t>(code) - kBias;
    }

    std::atomic<uint64_t> slots_[kSlots] = {};
};

// The component as a T, or null.
template <class T>
T* ComponentAs(Component* component) {
    // Filled in as the answers are first needed.
    static constinit CastAnswers answers{};
    const std::type_info* type = &typeid(*component);
    std::ptrdiff_t offset;
    if (!answers.Find(type, offset)) {
        T* cast;
        if constexpr (std::is_final_v<T>) {
            // A type nothing derives from needs no walk over the component's bases: its exact
            // type says it.
            cast = *type == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            cast = dynamic_cast<T*>(component);
        }
        offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component)
                      : CastAnswers::kNotOne;
        answers.Keep(type, offset);
        return cast;
    }
    if (offset == CastAnswers::kNotOne)
        return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

}  // namespace rs::detail

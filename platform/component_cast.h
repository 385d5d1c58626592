#pragma once
// A component as one of its types, the question GetComponent<T> asks of every component on an
// object. A dynamic_cast walks the component's bases and compares type names along the way, and
// a type test compares the names of every type that is not the one asked for; the game asks the
// same questions of the same few kinds of component every frame (the store's look targets, the
// canvas groups over a button, the colliders of a moved object). So the answer for each exact type
// is worked out once, by the cast itself, and kept: where the T part of a component of that type
// sits, or that it has none. An exact type's layout never changes, so the answer holds for every
// component of that type.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/component.h"

namespace rs::detail {

// The kept answers for one T, by the exact type asked about. A small open table without removal:
// an exact type it has no room for is cast each time, as before.
class CastAnswers {
  public:
    static constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;

    // The offset of the T part in a component of `type`, or kNotOne; false when not kept yet.
    bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
        for (size_t i = Home(type), probes = 0; probes < kProbes; i = (i + 1) % kSlots, ++probes) {
            if (slots_[i].type == type) {
                offset = slots_[i].offset;
                return true;
            }
            if (!slots_[i].type)
                return false;
        }
        return false;
    }

    void Keep(const std::type_info* type, std::ptrdiff_t offset) {
        for (size_t i = Home(type), probes = 0; probes < kProbes; i = (i + 1) % kSlots, ++probes) {
            if (!slots_[i].type) {
                slots_[i] = {type, offset};
                return;
            }
        }
    }

  private:
    static constexpr size_t kSlots = 64;
    static constexpr size_t kProbes = 8;
    static size_t Home(const std::type_info* type) {
        return (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 58;
    }
    struct Slot {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    Slot slots_[kSlots];
};

// The component as a T, or null.
template <class T>
T* ComponentAs(Component* component) {
    // Each thread keeps its own answers: they are filled in as they are first needed.
    static thread_local constinit CastAnswers answers{};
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

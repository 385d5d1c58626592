#pragma once
// Every scene object and component is an Object with a generational id. Fields
// that point at other objects hold a Ref<T> (the id), never a raw pointer, so a
// reference to something destroyed reads as empty instead of dangling.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace rs {

struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 means "no object"

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);

    // True once Destroy was called; the object lives on until the end of the frame.
    bool destroyPending() const { return destroyPending_; }

  protected:
    virtual void NameChanged(const std::string& /*previousName*/) {}

  private:
    friend class Engine;
    ObjectId id_;
    std::string name_;
    bool destroyPending_ = false;
};

namespace detail {
// The registry's table of slots, readable where a reference is followed: every Ref<T> read
// goes through it, many times a frame, so the look-up is inlined there. The registry
// (object.cpp) keeps this view in step whenever its table grows.
struct RegistrySlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct RegistryView {
    const RegistrySlot* slots = nullptr;
    uint32_t size = 0;
};
inline RegistryView registryView;
}  // namespace detail

// The live object with this id, or nullptr once it was destroyed.
inline Object* FindObjectById(ObjectId id) {
    const detail::RegistryView& view = detail::registryView;
    if (id.IsNull() || id.slot >= view.size)
        return nullptr;
    const detail::RegistrySlot& slot = view.slots[id.slot];
    return slot.generation == id.generation ? slot.object : nullptr;
}

// Reports a use of an empty reference and stops the program: a plain null
// dereference would be undefined behaviour with no hint of what was empty.
[[noreturn]] void FailEmptyRef(const char* typeName);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* object = FindObjectById(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* checked() const {
        T* target = get();
        if (!target)
            FailEmptyRef(typeid(T).name());
        return target;
    }
    ObjectId id_;
};

}  // namespace rs

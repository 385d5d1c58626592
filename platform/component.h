#pragma once
// A component is a piece of data or behaviour attached to one scene object,
// owned by it and destroyed with it. Components are made only through
// GameObject::AddComponent, which tells the constructor its owner, so game
// classes need no constructor boilerplate.

#include <cstddef>
#include <cstdint>

#include "platform/object.h"

namespace rs {

class Behaviour;
class GameObject;
class ObjectIndex;
struct ComponentBucket;
class Transform;

class Component : public Object {
  public:
    Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;

    // The component as a behaviour, or null: cheaper than a dynamic_cast, which the engine would
    // otherwise do for every component it calls into.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    // Which of the parts a canvas is built from the component is, if any: the canvases' walk
    // asks it of every component of every widget, each frame, where dynamic_casts would cost
    // a comparison of type names for each.
    enum class UiPart : uint8_t { None, Graphic, Canvas, CanvasGroup };
    virtual UiPart uiPart() const { return UiPart::None; }

  protected:
    // Called by the engine just before the component is deleted, after the
    // behaviour callbacks; lets engine-side components unhook themselves.
    virtual void OnComponentDestroyed() {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectIndex;
    GameObject* owner_;
    // Its place in the engine's index of components by type.
    ComponentBucket* indexBucket_ = nullptr;
    size_t indexSlot_ = 0;
    uint64_t indexOrder_ = 0;
};

namespace detail {
// The object whose AddComponent is running; read by Component's constructor.
GameObject*& ConstructingOwner();
}  // namespace detail

}  // namespace rs

#pragma once
// A component is a piece of data or behaviour attached to one scene object,
// owned by it and destroyed with it. Components are made only through
// GameObject::AddComponent, which tells the constructor its owner, so game
// classes need no constructor boilerplate.

#include "platform/object.h"

namespace rs {

class GameObject;
class Transform;

class Component : public Object {
  public:
    Component();

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;

  protected:
    // Called by the engine just before the component is deleted, after the
    // behaviour callbacks; lets engine-side components unhook themselves.
    virtual void OnComponentDestroyed() {}

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_;
};

namespace detail {
// The object whose AddComponent is running; read by Component's constructor.
GameObject*& ConstructingOwner();
}  // namespace detail

}  // namespace rs

#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and the
// components attached to it. Objects are owned by their scene; game code holds
// them through Ref<GameObject> and destroys them with Destroy().

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/component.h"
#include "platform/component_cast.h"
#include "platform/transform.h"

namespace rs {

class Scene;

class GameObject final : public Object {
  public:
    // Makes an object in the active scene (or under `parent`, in the parent's scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only, in every loaded scene.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  protected:
    void NameChanged(const std::string& previousName) override;

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class ObjectIndex;
    GameObject(std::string name, Scene& scene);
    Component& Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    size_t sceneSlot_ = 0;
    // When its scene took it in: a scene keeps its objects in this order.
    uint64_t sceneOrder_ = 0;
    // Its places in the engine's index by name and by tag.
    bool indexed_ = false;
    size_t nameSlot_ = 0;
    size_t tagSlot_ = 0;
};

// Marks an object or component for destruction at the end of this frame, or
// after `delay` seconds of game time. Destroying a GameObject destroys its
// children and components.
void Destroy(Object& target, double delay = 0);
void Destroy(Object* target, double delay = 0);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

namespace detail {
template <class T>
void CollectInChildren(const Transform& from, bool includeInactive, std::vector<T*>& out,
                       bool firstOnly);
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
    GameObject*& constructing = detail::ConstructingOwner();
    GameObject* previous = constructing;
    constructing = this;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    constructing = previous;
    return static_cast<T&>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = detail::ComponentAs<T>(component.get()))
            return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = detail::ComponentAs<T>(component.get()))
            found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    detail::CollectInChildren(transform(), includeInactive, found, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    detail::CollectInChildren(transform(), includeInactive, found, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
void detail::CollectInChildren(const Transform& from, bool includeInactive, std::vector<T*>& out,
                               bool firstOnly) {
    const GameObject& object = from.gameObject();
    if (!includeInactive && !object.activeInHierarchy())
        return;
    for (const auto& component : object.components()) {
        if (auto* typed = detail::ComponentAs<T>(component.get())) {
            out.push_back(typed);
            if (firstOnly)
                return;
        }
    }
    for (const Transform* child : from.children()) {
        CollectInChildren(*child, includeInactive, out, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

}  // namespace rs

/*
 * Builds scene objects, hands them to their scene and keeps the engine's index of names, tags and
 * components in step with later changes. Create gives ownership to the scene first and hooks the
 * object under its parent after that, then works out the active flag, which depends on the parent
 * link. Components learn their owner from one shared pointer set around their construction.
 * Lookups by name or indexed tag ask the index, other tags walk the scenes, and both skip inactive
 * objects.
 */
#include "platform/game_object.h"

#include <utility>

#include "platform/engine.h"
#include "platform/scene.h"

namespace rs {

GameObject*& detail::ConstructingOwner() {
    static GameObject* owner = nullptr;
    return owner;
}

Component::Component() : owner_(detail::ConstructingOwner()) {}

GameObject::GameObject(std::string name, Scene& scene) : scene_(&scene) {
    setName(std::move(name));
    GameObject*& constructing = detail::ConstructingOwner();
    // Saved and put back rather than cleared: this may run inside a component's constructor that
    // makes another object, and that component's own owner must be current again afterwards.
    GameObject* previous = constructing;
    constructing = this;
    auto transform = std::make_unique<Transform>();
    constructing = previous;
    // The raw pointer stays good after the move below, since only ownership changes hands and the
    // transform itself stays put.
    transform_ = transform.get();
    components_.push_back(std::move(transform));
    ObjectIndex& index = Engine::Current().index();
    index.AddComponent(*transform_);
    index.AddObject(*this);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_)
        return;
    // tag_ already holds the new tag when the index is told, so the old one is passed along with
    // the object.
    std::string previous = std::exchange(tag_, std::move(tag));
    if (indexed_)
        Engine::Current().index().Retagged(*this, previous);
}

void GameObject::NameChanged(const std::string& previousName) {
    if (indexed_)
        Engine::Current().index().Renamed(*this, previousName);
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    Scene& scene = parent ? parent->gameObject().scene() : engine.scenes().activeScene();
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GameObject> created(new GameObject(std::move(name), scene));
    GameObject& object = *created;
    scene.Adopt(std::move(created));
    if (parent) {
        object.transform_->AttachTo(*parent);
        object.transform_->Touch();
        // A new object starts out active; under an inactive parent this turns its flag off and
        // tells the engine. It must follow AttachTo, which sets the parent it reads.
        object.RefreshActiveInHierarchy();
    }
    return object;
}

void GameObject::setLayer(int layer) {
    // Layers run from 0 to 31, one per bit of a camera's 32-bit culling mask; 32 or -1 becomes 0.
    layer_ = (layer >= 0 && layer < 32) ? layer : 0;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    components_.push_back(std::move(component));
    Engine::Current().index().AddComponent(attached);
    if (auto* behaviour = attached.AsBehaviour()) {
        Engine::Current().RegisterBehaviour(*behaviour);
    }
    return attached;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // Under an inactive parent, switching on changes activeSelf_ alone: true && false leaves the
    // effective flag false.
    RefreshActiveInHierarchy();
}

// Recomputes the flag for this subtree and tells the engine about every
// object whose effective state flipped, parents before children.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (Engine* engine = Engine::TryCurrent())
            engine->ActivationChanged(*this, now);
    }
    // Children read this object's flag, so it has to be stored before they are visited.
    for (Transform* child : transform_->children())
        child->gameObject().RefreshActiveInHierarchy();
}

namespace {
// Searches the active scene, then the persistent one, and stops at the first active object that
// `match` accepts.
template <class Match>
GameObject* FindFirstActive(Match&& match) {
    Engine& engine = Engine::Current();
    for (Scene* scene : {&engine.scenes().activeScene(), &engine.scenes().persistentScene()}) {
        for (GameObject* object : scene->allObjects()) {
            if (object->activeInHierarchy() && match(*object))
                return object;
        }
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* object : Engine::Current().index().ObjectsNamed(name)) {
        if (object->activeInHierarchy())
            return object;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    if (ObjectIndex::Indexes(tag)) {
        for (GameObject* object : Engine::Current().index().ObjectsTagged(tag)) {
            if (object->activeInHierarchy())
                return object;
        }
        return nullptr;
    }
    return FindFirstActive([&](const GameObject& o) { return o.CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    if (ObjectIndex::Indexes(tag)) {
        // `found` is this function's own vector, so dropping inactive objects from it leaves the
        // index untouched.
        std::vector<GameObject*> found = Engine::Current().index().ObjectsTagged(tag);
        std::erase_if(found, [](const GameObject* o) { return !o->activeInHierarchy(); });
        return found;
    }
    std::vector<GameObject*> found;
    FindFirstActive([&](GameObject& o) {
        if (o.CompareTag(tag))
            found.push_back(&o);
        // Refusing each object keeps the walk going, so it collects them all instead of stopping
        // at the first.
        return false;
    });
    return found;
}

void Destroy(Object& target, double delay) {
    Engine::Current().MarkForDestroy(target, delay);
}

void Destroy(Object* target, double delay) {
    if (target)
        Destroy(*target, delay);
}

void DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, so passing a child keeps its root and siblings too.
    Transform* root = object.transform().root();
    MoveToScene(root->gameObject(), Engine::Current().scenes().persistentScene());
}

}  // namespace rs

/*
 * Keeps lists of components by concrete type and of objects by name and tag, and answers look-ups
 * from them. An entry stores its place in its list, so removal moves the last entry into the gap
 * without a search, and the lists lose their order. Look-ups that return a list therefore gather
 * the matches in the active and persistent scenes and sort them by scene and order numbers.
 * Look-ups by type go through a cached family of buckets, which relies on buckets never being
 * removed.
 */
#include "platform/object_index.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace rs {

// Every live component of one concrete type, in no particular order.
struct ComponentBucket {
    std::vector<Component*> members;
};

// The buckets whose type is (or derives from) one looked-up type. A bucket is judged by one of
// its members, so buckets that were empty when last looked at wait in `unjudged`.
struct ObjectIndex::Family {
    std::vector<ComponentBucket*> members;
    std::vector<ComponentBucket*> unjudged;
    size_t seen = 0;
};

// Defined here because the header only declares Family and ComponentBucket, and destroying their
// unique_ptrs needs the full types.
ObjectIndex::ObjectIndex() = default;
ObjectIndex::~ObjectIndex() = default;

void ObjectIndex::AddComponent(Component& component) {
    // typeid gives the type the object has at this moment, so the component must be fully
    // constructed; during a base constructor it would land in the base's bucket.
    auto [at, added] = byType_.try_emplace(std::type_index(typeid(component)), nullptr);
    if (added) {
        buckets_.push_back(std::make_unique<ComponentBucket>());
        at->second = buckets_.back().get();
    }
    ComponentBucket& bucket = *at->second;
    component.indexBucket_ = &bucket;
    component.indexSlot_ = bucket.members.size();
    component.indexOrder_ = nextOrder_++;
    bucket.members.push_back(&component);
}

void ObjectIndex::RemoveComponent(Component& component) {
    ComponentBucket* bucket = component.indexBucket_;
    if (!bucket)
        return;
    // With members A, B, C, removing A puts C in slot 0 and tells C so. When the component is
    // itself the last, both writes change nothing and the pop removes it. An emptied bucket stays,
    // as byType_ and the families point to it.
    Component* last = bucket->members.back();
    bucket->members[component.indexSlot_] = last;
    last->indexSlot_ = component.indexSlot_;
    bucket->members.pop_back();
    component.indexBucket_ = nullptr;
}

void ObjectIndex::Insert(Keyed& keyed, const std::string& key, GameObject& object, Slot slot) {
    std::vector<GameObject*>& list = keyed[key];
    object.*slot = list.size();
    list.push_back(&object);
}

// `key` must be the text the object was inserted under, which is why a rename passes the previous
// name.
void ObjectIndex::Erase(Keyed& keyed, const std::string& key, GameObject& object, Slot slot) {
    auto found = keyed.find(key);
    if (found == keyed.end())
        return;
    std::vector<GameObject*>& list = found->second;
    const size_t at = object.*slot;
    // The stored place is trusted only if the object really stands there; otherwise another object
    // would be dropped.
    if (at >= list.size() || list[at] != &object)
        return;
    GameObject* last = list.back();
    list[at] = last;
    last->*slot = at;
    list.pop_back();
    if (list.empty())
        keyed.erase(found);
}

void ObjectIndex::AddObject(GameObject& object) {
    Insert(byName_, object.name(), object, &GameObject::nameSlot_);
    if (Indexes(object.tag()))
        Insert(byTag_, object.tag(), object, &GameObject::tagSlot_);
    object.indexed_ = true;
}

void ObjectIndex::RemoveObject(GameObject& object) {
    if (!object.indexed_)
        return;
    Erase(byName_, object.name(), object, &GameObject::nameSlot_);
    if (Indexes(object.tag()))
        Erase(byTag_, object.tag(), object, &GameObject::tagSlot_);
    object.indexed_ = false;
}

void ObjectIndex::Renamed(GameObject& object, const std::string& previousName) {
    Erase(byName_, previousName, object, &GameObject::nameSlot_);
    Insert(byName_, object.name(), object, &GameObject::nameSlot_);
}

// Going from "Untagged" to another tag only inserts, and going back only erases.
void ObjectIndex::Retagged(GameObject& object, const std::string& previousTag) {
    if (Indexes(previousTag))
        Erase(byTag_, previousTag, object, &GameObject::tagSlot_);
    if (Indexes(object.tag()))
        Insert(byTag_, object.tag(), object, &GameObject::tagSlot_);
}

// The verdicts are cached under `type`, so `isA` must be the test for that same type on every
// call.
const std::vector<ComponentBucket*>& ObjectIndex::FamilyOf(std::type_index type, IsA isA) {
    std::unique_ptr<Family>& slot = families_[type];
    if (!slot)
        slot = std::make_unique<Family>();
    Family& family = *slot;
    // Buckets are only ever appended, so a count is enough to find the new ones: with `seen` at 3
    // and five buckets, those at 3 and 4 are added.
    for (; family.seen < buckets_.size(); ++family.seen)
        family.unjudged.push_back(buckets_[family.seen].get());
    // `isA` needs an instance, so an empty bucket keeps waiting. One member settles it for good,
    // since a bucket holds a single concrete type.
    std::erase_if(family.unjudged, [&](ComponentBucket* bucket) {
        if (bucket->members.empty())
            return false;
        if (isA(*bucket->members.front()))
            family.members.push_back(bucket);
        return true;
    });
    return family.members;
}

namespace {

// Where a walk over the scenes would meet the component: the active scene first.
struct Place {
    int scene;
    uint64_t object;
    uint64_t component;
    friend auto operator<=>(const Place&, const Place&) = default;
};

}  // namespace

std::vector<Component*> ObjectIndex::Find(std::type_index type, IsA isA, bool includeInactive,
                                          bool firstOnly) {
    SceneManager& scenes = Engine::Current().scenes();
    const Scene* active = &scenes.activeScene();
    const Scene* persistent = &scenes.persistentScene();
    std::vector<std::pair<Place, Component*>> found;
    for (const ComponentBucket* bucket : FamilyOf(type, isA)) {
        for (Component* component : bucket->members) {
            const GameObject& object = component->gameObject();
            if (object.destroyPending() || component->destroyPending())
                continue;
            if (!includeInactive && !object.activeInHierarchy())
                continue;
            const Scene* scene = &object.scene();
            if (scene != active && scene != persistent)
                continue;
            found.push_back(
                {{scene == active ? 0 : 1, object.sceneOrder_, component->indexOrder_}, component});
        }
    }
    auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Only the earliest is wanted here, and one pass finds it without a full sort.
    if (firstOnly && found.size() > 1) {
        found = {*std::min_element(found.begin(), found.end(), earlier)};
    } else {
        std::sort(found.begin(), found.end(), earlier);
    }
    std::vector<Component*> result;
    result.reserve(found.size());
    for (const auto& [place, component] : found)
        result.push_back(component);
    return result;
}

std::vector<GameObject*> ObjectIndex::ObjectsNamed(std::string_view name) const {
    return InLoadedScenes(byName_, name);
}

// "Untagged" gives an empty list even when such objects exist, because they are never inserted.
std::vector<GameObject*> ObjectIndex::ObjectsTagged(std::string_view tag) const {
    return InLoadedScenes(byTag_, tag);
}

bool ObjectIndex::AnyTagged(std::string_view tag,
                            const std::function<bool(GameObject&)>& test) const {
    auto found = byTag_.find(std::string(tag));
    if (found == byTag_.end())
        return false;
    SceneManager& scenes = Engine::Current().scenes();
    const Scene* active = &scenes.activeScene();
    const Scene* persistent = &scenes.persistentScene();
    // `test` must not add, remove or retag objects of this tag, as that would change the list
    // during the walk.
    for (GameObject* object : found->second) {
        const Scene* scene = &object->scene();
        if ((scene == active || scene == persistent) && test(*object))
            return true;
    }
    return false;
}

// Unlike Find, this tests neither activity nor a pending destroy; it filters by scene alone.
std::vector<GameObject*> ObjectIndex::InLoadedScenes(const Keyed& keyed, std::string_view key) {
    auto found = keyed.find(std::string(key));
    if (found == keyed.end())
        return {};
    SceneManager& scenes = Engine::Current().scenes();
    const Scene* active = &scenes.activeScene();
    const Scene* persistent = &scenes.persistentScene();
    std::vector<std::pair<std::pair<int, uint64_t>, GameObject*>> listed;
    for (GameObject* object : found->second) {
        const Scene* scene = &object->scene();
        if (scene == active || scene == persistent)
            listed.push_back({{scene == active ? 0 : 1, object->sceneOrder_}, object});
    }
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GameObject*> result;
    result.reserve(listed.size());
    for (const auto& [place, object] : listed)
        result.push_back(object);
    return result;
}

}  // namespace rs

/*
 * Keeps each scene's objects in a vector of slots and swaps one active scene for another. Removing
 * an object leaves a null in its slot until Compact closes the gaps, so the slots stored in other
 * objects stay right meanwhile. Load requests only record a build index, or a background operation
 * that supplies one later; ProcessPendingLoad acts on it, and Replace tears down the old scene
 * before it builds the new one.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace rs {

// Defined here because destroying the object list needs the full GameObject type, which the header
// only declares.
Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    static uint64_t adopted = 0;
    // The counter is shared by all scenes, so an object that moves to another scene gets a new,
    // higher order there.
    object->sceneOrder_ = ++adopted;
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
    ++liveCount_;
}

// The object must belong to this scene, since its slot indexes this list. The caller becomes the
// owner.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    std::unique_ptr<GameObject> owned = std::move(objects_[object.sceneSlot_]);
    holes_ = true;
    --liveCount_;
    return owned;
}

void Scene::Compact() {
    if (!holes_)
        return;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
    // With slots A, null, C, the erase moves C from 2 to 1; its stored slot must follow, or
    // Release would take the wrong entry.
    for (size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->sceneSlot_ = i;
    holes_ = false;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object && !object->transform().parent())
            roots.push_back(object.get());
    }
    return roots;
}

std::vector<GameObject*> Scene::allObjects() const {
    std::vector<GameObject*> all;
    all.reserve(liveCount_);
    for (const auto& object : objects_) {
        if (object)
            all.push_back(object.get());
    }
    return all;
}

void MoveToScene(GameObject& object, Scene& target) {
    if (&object.scene() != &target)
        target.Adopt(object.scene().Release(object));
    // Children are visited even when the parent was already in the target, as they may still be
    // elsewhere.
    for (Transform* child : object.transform().children())
        MoveToScene(child->gameObject(), target);
}

// --- scene manager ---

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    std::erase_if(entries_, [&](const Entry& e) { return e.buildIndex == buildIndex; });
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::Lookup(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name)
            return &entry;
    }
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it is not registered; register it with "
               "SceneManager::Register");
    return nullptr;
}

const SceneManager::Entry* SceneManager::Lookup(int buildIndex) const {
    for (const Entry& entry : entries_) {
        if (entry.buildIndex == buildIndex)
            return &entry;
    }
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not registered");
    return nullptr;
}

bool SceneManager::HasScene(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<const Entry*> sorted;
    for (const Entry& entry : entries_)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry* a, const Entry* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> names;
    for (const Entry* entry : sorted)
        names.push_back(entry->name);
    return names;
}

void SceneManager::LoadScene(std::string_view name) {
    // A later request replaces an earlier one, while a failed lookup leaves the earlier one
    // standing.
    if (const Entry* entry = Lookup(name))
        pendingIndex_ = entry->buildIndex;
}

void SceneManager::LoadScene(int buildIndex) {
    if (const Entry* entry = Lookup(buildIndex))
        pendingIndex_ = entry->buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const Entry* entry = Lookup(name);
    // An unknown name becomes -1, which the other overload answers with a finished operation and
    // no second log line.
    return LoadSceneAsync(entry ? entry->buildIndex : -1);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || !Lookup(buildIndex)) {
        operation->done_ = true;
        return operation;
    }
    operation->buildIndex_ = buildIndex;
    loading_.push_back(operation);
    return operation;
}

Scene& SceneManager::activeScene() {
    if (!active_)
        active_ = std::make_unique<Scene>("Untitled", -1);
    return *active_;
}

Scene& SceneManager::persistentScene() {
    if (!persistent_)
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *persistent_;
}

void SceneManager::ProcessPendingLoad() {
    // Background loads: the scene is "read" a third per frame, then waits at 0.9.
    for (auto& operation : loading_) {
        // Progress reads 0.3, 0.6 and 0.9 after three calls, so the fourth is the earliest that
        // can activate the scene. One operation at most claims pendingIndex_ per call; if a
        // LoadScene already holds it, the operation waits.
        if (operation->progress_ < 0.9f) {
            operation->progress_ = std::min(0.9f, operation->progress_ + 0.3f);
        } else if (operation->allowSceneActivation && pendingIndex_ < 0) {
            pendingIndex_ = operation->buildIndex_;
            operation->progress_ = 1.0f;
            operation->done_ = true;
        }
    }
    std::erase_if(loading_, [](const auto& op) { return op->done_; });

    if (pendingIndex_ < 0)
        return;
    const Entry* entry = Lookup(pendingIndex_);
    // Cleared before Replace, so a LoadScene made while the new scene is being built stays pending
    // for the next call.
    pendingIndex_ = -1;
    if (entry)
        Replace(*entry);
}

void SceneManager::Replace(const Entry& entry) {
    if (active_) {
        active_->loaded_ = false;
        engine_.DestroyAll(*active_);
        active_.reset();
    }
    // Installed before the builder runs, so activeScene() already returns the new scene to code
    // called from it.
    active_ = std::make_unique<Scene>(entry.name, entry.buildIndex);
    {
        Engine::BuildScope build;
        entry.builder(*active_);
    }
    engine_.SceneLoaded(*active_);
}

}  // namespace rs

#pragma once
// Scenes own their objects. The scene manager knows every scene by build index
// and by name, and replaces the current scene at the start of a frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rs {

class Engine;
class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// Moves an object and its children into another scene.
void MoveToScene(GameObject& object, Scene& target);

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> rootObjects() const;
    // Every object of the scene, children included, in creation order.
    std::vector<GameObject*> allObjects() const;
    size_t objectCount() const { return liveCount_; }

  private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    friend void MoveToScene(GameObject& object, Scene& target);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void Compact();

    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t liveCount_ = 0;
    bool holes_ = false;
};

// A background load: progress rises to 0.9 and holds there until
// allowSceneActivation is set; then the scene replaces the current one.
class AsyncOperation {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(entries_.size()); }
    // Names in build-index order.
    std::vector<std::string> sceneNames() const;

    // Takes effect at the start of the next frame.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene& activeScene();
    // The scene of objects that survive loads.
    Scene& persistentScene();

    void ProcessPendingLoad();

  private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
    };
    const Entry* Lookup(std::string_view name) const;
    const Entry* Lookup(int buildIndex) const;
    void Replace(const Entry& entry);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingIndex_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> loading_;
};

}  // namespace rs

#pragma once
// A single-instance base that finds or makes its instance on first use and
// keeps it across scene changes. Once the instance is destroyed (the game is
// quitting) the accessor answers nothing for the rest of the run.

#include <mutex>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_name.h"

namespace rs {

template <class T>
class Singleton_Gas : public Behaviour {
  public:
    static T* Instance();

    void Create() {}
    void OnDestroy() override { quittingSession() = Engine::Current().session(); }

    static bool applicationIsQuitting() {
        Engine* engine = Engine::TryCurrent();
        return engine && quittingSession() == engine->session();
    }

  protected:
    static inline Ref<T> _instance;

  private:
    static std::recursive_mutex& lock() {
        static std::recursive_mutex _lock;
        return _lock;
    }
    static uint64_t& quittingSession() {
        static uint64_t session = 0;
        return session;
    }
};

template <class T>
T* Singleton_Gas<T>::Instance() {
    const std::string typeName = TypeName<T>();
    if (applicationIsQuitting()) {
        Log::Warning("[Singleton] Instance '" + typeName +
                     "' already destroyed on application quit. Won't create again - returning "
                     "null.");
        return nullptr;
    }
    std::lock_guard guard(lock());
    if (!_instance) {
        std::vector<T*> found = FindObjectsOfType<T>();
        if (!found.empty())
            _instance = found.front();
        if (found.size() > 1) {
            Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 "
                "singleton! Reopening the scene might fix it.");
        } else if (found.empty()) {
            GameObject& singleton = GameObject::Create("(singleton) " + typeName);
            _instance = &singleton.AddComponent<T>();
            DontDestroyOnLoad(singleton);
        } else {
            Log::Info("[Singleton] Using instance already created: " +
                      _instance->gameObject().name());
        }
    }
    return _instance.get();
}

}  // namespace rs

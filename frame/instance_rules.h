#pragma once
// How managers take their static instance field when their scene starts.
// An instance whose scene was unloaded has been destroyed, so its Ref reads
// empty and counts as not live.

#include "platform/game_object.h"

namespace rs {

// The new object always becomes the instance (the last one started wins).
template <class T>
void RegisterOverwrite(Ref<T>& instance, T& self) {
    instance = &self;
}

// The object becomes the instance only if no live instance is registered.
template <class T>
void RegisterKeepFirst(Ref<T>& instance, T& self) {
    if (!instance)
        instance = &self;
}

// As keep-first, and the instance survives scene changes; a later copy
// destroys itself. Returns false for such a copy.
template <class T>
bool RegisterKeepFirstAndSurvive(Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace rs

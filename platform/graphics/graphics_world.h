#pragma once
// The engine's list of everything the renderer draws: mesh renderers, line
// renderers, cameras, lights and outlines, plus the scene-wide lighting
// settings. Components put themselves on the list when they are made, so the
// renderer walks a short list instead of every object of every scene. Entries
// are weak references: a destroyed component simply drops off the next walk.

#include <algorithm>
#include <vector>

#include "platform/color.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace rs {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class Outline;

// The components of one kind, in the order they were made.
template <class T>
class ComponentList {
  public:
    // A run without a renderer never walks the list, so it is swept here too,
    // each time it has doubled since the last sweep: made and destroyed
    // components (delivered units, cars) would otherwise pile up for good.
    void Add(T* component) {
        if (entries_.size() >= 2 * sweptSize_ + 64) {
            std::erase_if(entries_, [](const Ref<T>& ref) { return !ref; });
            sweptSize_ = entries_.size();
        }
        entries_.emplace_back(component);
    }

    // Calls `visit` with every live component; forgets the destroyed ones.
    template <class Fn>
    void ForEach(Fn&& visit) {
        bool stale = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            T* component = entries_[i].get();
            if (!component || component->destroyPending()) {
                stale = stale || !component;
                continue;
            }
            visit(*component);
        }
        if (stale)
            std::erase_if(entries_, [](const Ref<T>& ref) { return !ref; });
    }

    // Entries held, destroyed ones not yet swept included.
    size_t size() const { return entries_.size(); }

    std::vector<T*> Live() {
        std::vector<T*> live;
        ForEach([&](T& component) { live.push_back(&component); });
        return live;
    }

  private:
    std::vector<Ref<T>> entries_;
    size_t sweptSize_ = 0;
};

// Lighting that belongs to the whole scene rather than to one light.
struct RenderSettings {
    // Added to every lit surface, so faces turned away from the sun are not black.
    Color ambientLight{0.42f, 0.44f, 0.5f, 1};

    // The settings of the current engine.
    static RenderSettings& Current();
};

class GraphicsWorld final : public EngineSystem {
  public:
    // The list of the current engine (made on first use).
    static GraphicsWorld& Current();

    ComponentList<MeshRenderer> meshRenderers;
    ComponentList<LineRenderer> lineRenderers;
    ComponentList<Camera> cameras;
    ComponentList<Light> lights;
    ComponentList<Outline> outlines;
    RenderSettings settings;
};

}  // namespace rs

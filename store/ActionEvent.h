#pragma once
// An event without arguments that behaviours join and leave with one of their
// own operations, as the furniture placement does with the store's place and
// turn keys: it joins when a placement starts and leaves when it ends.
//
// The same operation of the same behaviour may join twice and is then called
// twice; leaving takes one of them away. Leaving with an operation that never
// joined does nothing. A behaviour that is destroyed drops out by itself, so
// an event never calls into something gone. Raising the event runs the
// handlers present when it starts, even if one of them joins or leaves.

#include <concepts>
#include <memory>
#include <vector>

#include "platform/object.h"

namespace rs {

class ActionEvent {
  public:
    template <std::derived_from<Object> T>
    void AddListener(T& owner, void (T::*operation)()) {
        Prune();
        handlers_.push_back(std::make_shared<Bound<T>>(&owner, operation));
    }

    template <std::derived_from<Object> T>
    void RemoveListener(T& owner, void (T::*operation)()) {
        Prune();
        const Bound<T> wanted(&owner, operation);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if ((*it)->Same(wanted)) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }

    void Invoke() const;
    // Handlers whose behaviour is still there.
    int listenerCount() const;

  private:
    struct Handler {
        virtual ~Handler() = default;
        virtual bool Alive() const = 0;
        virtual void Call() const = 0;
        virtual bool Same(const Handler& other) const = 0;
    };

    template <class T>
    struct Bound final : Handler {
        Bound(T* owner, void (T::*operation)()) : owner(owner), operation(operation) {}
        bool Alive() const override { return static_cast<bool>(owner); }
        void Call() const override {
            if (T* target = owner.get())
                (target->*operation)();
        }
        bool Same(const Handler& other) const override {
            const auto* bound = dynamic_cast<const Bound*>(&other);
            return bound && bound->owner.id() == owner.id() && bound->operation == operation;
        }
        Ref<T> owner;
        void (T::*operation)();
    };

    void Prune();

    std::vector<std::shared_ptr<const Handler>> handlers_;
};

}  // namespace rs

#pragma once
// A behaviour is a component the engine calls: at creation (Awake, OnEnable),
// before its first update (Start), every frame (Update, LateUpdate), every
// fixed step (FixedUpdate), on physics contacts and when it goes away.

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/routine.h"

namespace rs {

class Collider;
struct Collision;

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();
    // Calls `call` after `seconds` of game time, unless cancelled first.
    void Invoke(std::function<void()> call, double seconds, std::string name = {});
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name = {}) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour that does not override one of these is left out of that call from then on.
    virtual void FixedUpdate() { skips_ |= kSkipsFixedUpdate; }
    virtual void Update() { skips_ |= kSkipsUpdate; }
    virtual void LateUpdate() { skips_ |= kSkipsLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

    bool started() const { return started_; }
    Behaviour* AsBehaviour() final { return this; }

  private:
    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    bool queuedForStart_ = false;
    bool queuedForWake_ = false;
    size_t slot_ = 0;  // index in the engine's behaviour list
    static constexpr unsigned kSkipsFixedUpdate = 1, kSkipsUpdate = 2, kSkipsLateUpdate = 4;
    unsigned skips_ = 0;
};

}  // namespace rs

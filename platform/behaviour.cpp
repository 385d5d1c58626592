/*
 * Hands a behaviour's routines and delayed calls to the current engine's scheduler and reports
 * enable changes to the engine. Those calls abort the process when no engine is current, while
 * isActiveAndEnabled needs none.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace rs {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Stored before the engine is told, because EnabledChanged reads this flag to choose between
    // OnEnable and OnDisable.
    enabled_ = enabled;
    Engine::Current().EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroyPending() && gameObject().activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(std::move(routine), *this);
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    Engine::Current().routines().Stop(routine);
}

void Behaviour::StopAllRoutines() {
    Engine::Current().routines().StopAll(*this);
}

void Behaviour::Invoke(std::function<void()> call, double seconds, std::string name) {
    Engine::Current().routines().Invoke(*this, std::move(call), seconds, std::move(name));
}

void Behaviour::CancelInvoke(std::string_view name) {
    Engine::Current().routines().CancelInvoke(*this, name);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return Engine::Current().routines().IsInvoking(*this, name);
}

}  // namespace rs

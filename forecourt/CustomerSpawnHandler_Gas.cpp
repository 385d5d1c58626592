/*
 * Runs walk-in arrivals as a routine of which more than one copy may be alive, since it can be
 * started again while an older copy still waits. The copies share spawn, gapWatched_ and
 * gapEndsAt_: the copy that makes a customer closes spawn, waits out the gap and opens it again. A
 * copy that finds spawn closed either leaves or takes over the rest of the gap.
 */
#include "forecourt/CustomerSpawnHandler_Gas.h"

#include <algorithm>
#include <string>

#include "frame/instance_rules.h"
#include "frame/pref_keys.h"
#include "frame/saved_value.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"

namespace rs {

CustomerSpawnHandler_Gas::GapWatch::GapWatch(CustomerSpawnHandler_Gas& spawner)
    : spawner_(&spawner) {
    spawner.gapWatched_ = true;
}

CustomerSpawnHandler_Gas::GapWatch::~GapWatch() {
    if (CustomerSpawnHandler_Gas* spawner = spawner_.get())
        spawner->gapWatched_ = false;
}

void CustomerSpawnHandler_Gas::Awake() {
    RegisterOverwrite(instance, *this);
    ActiveCustomers = 0;
}

void CustomerSpawnHandler_Gas::SpawnCustomer() {
    StartRoutine(SpawnCustomers());
}

bool CustomerSpawnHandler_Gas::CreateCustomer() {
    if (Customers.empty() || Pos.empty()) {
        Log::Warning(
            "CustomerSpawnHandler_Gas: no customer models or no entry points 'Pos' set; no "
            "walk-in customers come");
        return false;
    }
    const Template& model = Customers[Random::Range(0, static_cast<int>(Customers.size()))];
    const Ref<Transform>& entry = Pos[Random::Range(0, static_cast<int>(Pos.size()))];
    if (!entry) {
        Log::Warning("CustomerSpawnHandler_Gas: an entry point in 'Pos' is gone; no customer");
        return false;
    }
    GameObject& customer = Instantiate(model, entry->position(), Quat(1, 0, 0, 0));
    // Copies share the model's name and a number, so each can be told apart.
    customer.setName(customer.name() + std::to_string(++created_));
    return true;
}

Routine CustomerSpawnHandler_Gas::SpawnCustomers() {
    for (;;) {
        if (ActiveCustomers >= kMaxCustomers) {
            co_await Wait(kPollSeconds);
            continue;
        }
        // Looked at only when there is room for a customer; with three in the scene the routine
        // just polls.
        if (SavedInt(Keys::Trash) >= kTrashKeepsCustomersAway || SavedInt(Keys::Handle) != 1)
            co_return;
        if (!spawn) {
            // The copy that made the last customer frees the next one.
            if (gapWatched_)
                co_return;
            // That copy was stopped during its gap: sit out what is left of it here.
            {
                GapWatch watch(*this);
                // With a customer made at 100 s the gap ends at 160 s: a copy started at 130 s
                // waits 30 s, one started at 170 s waits 0.
                co_await Wait(std::max(0.0, gapEndsAt_ - Time::timeAsDouble()));
            }
            spawn = true;
            continue;
        }
        // spawn is still true here, so a later start can try again without a gap.
        if (!CreateCustomer())
            co_return;
        spawn = false;
        ActiveCustomers += 1;
        gapEndsAt_ = Time::timeAsDouble() + kSecondsBetweenCustomers;
        {
            GapWatch watch(*this);
            co_await Wait(kSecondsBetweenCustomers);
        }
        spawn = true;
    }
}

}  // namespace rs

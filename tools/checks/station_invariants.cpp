/*
 * Compares the saved balances with the game's counters and follows each car from first sight until
 * it is gone, asking the application to quit at the first rule that fails. LateUpdate runs
 * FirstBroken, which returns the text of the first failed rule or an empty string, and keeps that
 * text in violation_ with the frame and time. The balances are judged against bases taken on an
 * early call, so the counters need not start at zero. The car rules compare with what the previous
 * call stored, so the result depends on the order of calls.
 */
#include "tools/checks/station_invariants.h"

#include <cmath>

#include "frame/application_quit.h"
#include "frame/game_stats.h"
#include "frame/pref_keys.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/prefs.h"

namespace rs {
namespace {

double CountedCoins() {
    return GameStats::Get(GameStats::CoinsEarned) - GameStats::Get(GameStats::CoinsLost);
}

double CountedCash() {
    return GameStats::Amount(GameStats::StoreCashEarned) -
           GameStats::Amount(GameStats::StoreCashSpentOnGoods) -
           GameStats::Amount(GameStats::StoreCashSpentOnFurniture) -
           GameStats::Amount(GameStats::StoreCashSpentOnLicences) -
           GameStats::Amount(GameStats::StoreCashSpentOnSections);
}

// Adds sizes, not signed amounts, so income and spending that cancel out still widen the rounding
// allowance in FirstBroken.
double CashFlow() {
    double flow = 0;
    for (const auto& [what, amount] : GameStats::Amounts())
        flow += std::abs(amount);
    return flow;
}

const char* OutcomeName(CarManager_Gas::Visit outcome) {
    switch (outcome) {
        case CarManager_Gas::Visit::Served:
            return "served";
        case CarManager_Gas::Visit::Refused:
            return "refused";
        case CarManager_Gas::Visit::Left:
            return "left";
        case CarManager_Gas::Visit::Open:
            break;
    }
    return "open";
}

}  // namespace

void StationInvariants::LateUpdate() {
    // Later frames are skipped once something broke, so the first message survives and the quit is
    // requested once.
    if (!violation_.empty())
        return;
    const std::string broken = FirstBroken();
    if (broken.empty())
        return;
    const Clock& clock = Engine::Current().clock();
    violation_ = "invariant broken at frame " + std::to_string(clock.frameCount()) +
                 " (game time " + Format("{0:0.000}", clock.time()) + " s): " + broken;
    RequestApplicationQuit();
}

std::string StationInvariants::FirstBroken() {
    const int coins = Prefs::GetInt(Keys::Coins);
    const int petrol = Prefs::GetInt(Keys::Petrol);
    const float cash = Prefs::GetFloat(Keys::Cash);
    if (coins < 0)
        return "the coins are " + std::to_string(coins);
    if (petrol < 0)
        return "the tank holds " + std::to_string(petrol) + " units of fuel";
    if (cash < 0)
        return "the store cash is " + ShortestFloat(cash);
    // The base is the balance less what is counted so far: 500 coins with 20 earned and 5 lost
    // give 485. The comparisons below therefore hold on this first call and test changes from then
    // on.
    if (!started_) {
        started_ = true;
        coinsBase_ = coins - CountedCoins();
        cashBase_ = cash - CountedCash();
    }
    if (coins != coinsBase_ + CountedCoins()) {
        return "the coins are " + std::to_string(coins) + ", but " + ShortestFloat(coinsBase_) +
               " at the start + " + std::to_string(GameStats::Get(GameStats::CoinsEarned)) +
               " earned - " + std::to_string(GameStats::Get(GameStats::CoinsLost)) + " lost make " +
               ShortestFloat(coinsBase_ + CountedCoins());
    }
    // The cash is saved as a float: each write may round it by half a cent's worth of its size.
    const double expectedCash = cashBase_ + CountedCash();
    // A cent of slack plus a millionth of all money moved: a flow of 10000 allows 0.02.
    if (std::abs(cash - expectedCash) > 0.01 + 1e-6 * CashFlow()) {
        return "the store cash is " + ShortestFloat(cash) +
               ", but what was counted in and out of it makes " + Format("{0:0.00}", expectedCash);
    }

    // Cars come one at a time, 40 s apart at least, and each is the newest car when it wakes.
    if (CarManager_Gas* newest = CarManager_Gas::instance.get();
        newest && (cars_.empty() || cars_.back().car.get() != newest)) {
        // The whole list is searched, as a second entry for the same car would count its visit
        // twice in closedVisits_.
        bool known = false;
        for (const SeenCar& seen : cars_)
            known = known || seen.car.get() == newest;
        if (!known)
            cars_.push_back({newest});
    }
    for (auto seen = cars_.begin(); seen != cars_.end();) {
        CarManager_Gas* car = seen->car.get();
        // The car is gone. That is a fault only if it had waited for service and was last seen
        // Open; one that never waited is dropped quietly.
        if (!car) {
            if (seen->awaited && seen->outcome == CarManager_Gas::Visit::Open)
                return "a car left its bay with no outcome";
            seen = cars_.erase(seen);
            continue;
        }
        const CarManager_Gas::Visit now = car->outcome();
        // An outcome is final: a change to another one fails, and so does a return to Open.
        if (seen->outcome != CarManager_Gas::Visit::Open && now != seen->outcome) {
            return car->gameObject().name() + " was " + OutcomeName(seen->outcome) + ", then " +
                   OutcomeName(now);
        }
        // Must come before seen->outcome is overwritten, since the step from Open to closed is
        // what gets counted, once for each car.
        if (seen->outcome == CarManager_Gas::Visit::Open && now != CarManager_Gas::Visit::Open)
            ++closedVisits_;
        seen->outcome = now;
        seen->awaited = seen->awaited || car->AwaitsService();
        ++seen;
    }
    // Compared after the loop, so that outcomes reached in this frame are already in
    // closedVisits_.
    const int counted =
        GameStats::Get(GameStats::CarsServed) + GameStats::Get(GameStats::CarsWashed) +
        GameStats::Get(GameStats::CarsRefused) + GameStats::Get(GameStats::CarsLeftUnserved);
    if (counted != closedVisits_) {
        return std::to_string(counted) + " car outcomes were counted for " +
               std::to_string(closedVisits_) + " cars that have one";
    }
    return "";
}

}  // namespace rs

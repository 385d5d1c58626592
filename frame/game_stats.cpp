/*
 * Keeps two process-wide tables keyed by name, whole-number counts and fractional amounts, so one
 * name used in both holds two unrelated totals. Count and Add share AddTo; Get and Amount share
 * Read, which gives 0 for a name not yet recorded.
 */
#include "frame/game_stats.h"

#include "frame/lost_customers.h"

namespace rs::GameStats {
namespace {
template <class T>
using Totals = std::map<std::string, T, std::less<>>;

Totals<int>& Counts() {
    static Totals<int> counts;
    return counts;
}

Totals<double>& AmountTotals() {
    static Totals<double> amounts;
    return amounts;
}

template <class T>
void AddTo(Totals<T>& totals, std::string_view what, T amount) {
    // The transparent std::less<> lets find take the string_view as it is; a std::string is built
    // just when a name is new.
    auto found = totals.find(what);
    if (found == totals.end()) {
        totals.emplace(std::string(what), amount);
    } else {
        found->second += amount;
    }
}

template <class T>
T Read(const Totals<T>& totals, std::string_view what) {
    auto found = totals.find(what);
    return found == totals.end() ? T{} : found->second;
}

}  // namespace

void Count(std::string_view what, int amount) {
    AddTo(Counts(), what, amount);
}

int Get(std::string_view what) {
    return Read(Counts(), what);
}

void Add(std::string_view what, double amount) {
    AddTo(AmountTotals(), what, amount);
}

double Amount(std::string_view what) {
    return Read(AmountTotals(), what);
}

// Hands out the live table, so later Add calls show through the reference and Reset empties it.
const std::map<std::string, double, std::less<>>& Amounts() {
    return AmountTotals();
}

const std::map<std::string, int, std::less<>>& All() {
    return Counts();
}

void Reset() {
    Counts().clear();
    AmountTotals().clear();
    ResetCustomerLosses();
}

}  // namespace rs::GameStats

#pragma once
// Every customer the station loses, with the reason in plain words: a car
// whose driver gave up waiting, a car sent away, a walk-in who gave up at the
// counter, a shopper who walked out without paying. Each loss is counted by
// who and why (the simulator's report lists them) and shown for a moment in
// the HUD's feed, so a player sees what costs them customers.

#include <map>
#include <string>
#include <string_view>

namespace rs {

// Who was lost; the texts are the report's group names.
namespace LostCustomer {
inline constexpr const char* Car = "car left unserved";
inline constexpr const char* RefusedCar = "car refused";
inline constexpr const char* WalkIn = "walk-in left";
inline constexpr const char* Shopper = "shopper left without paying";
}  // namespace LostCustomer

// Why, as counted: short and without numbers, so the same cause adds up.
namespace LossCause {
inline constexpr const char* NoOneAtPump = "no one at the pump";
inline constexpr const char* NoOneAtWash = "no one at the car wash";
inline constexpr const char* TankShort = "tank short";
inline constexpr const char* NoOneAtCounter = "no one at the counter";
inline constexpr const char* OutOfStock = "the shop is out of stock";
inline constexpr const char* NothingOnShelves = "nothing on the shelves";
inline constexpr const char* ShelvesRanDry = "the shelves ran dry";
}  // namespace LossCause

// Counts the loss under `who` and `cause` and shows `line` in the feed (when
// the scene has one).
void CustomerLost(std::string_view who, std::string_view cause, std::string line);

// The words of a loss after waiting: "left after 31 s: no one at the pump".
std::string LeftAfter(float seconds, std::string_view why);
// "tank short by 4 units"
std::string TankShortBy(int units);

// Losses so far, by who and then by cause.
using LossCounts = std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>>;
const LossCounts& CustomerLosses();
int CustomerLosses(std::string_view who, std::string_view cause);
void ResetCustomerLosses();

}  // namespace rs

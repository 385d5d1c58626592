#pragma once
// Counts of what happened in a run (cars spawned, served, refused, fuel
// sold…), kept for the simulator's report. Counting is cheap and has no
// effect on play.

#include <map>
#include <string>
#include <string_view>

namespace rs::GameStats {

inline constexpr const char* CarsSpawned = "cars spawned";
inline constexpr const char* WashCarsSpawned = "wash cars spawned";
inline constexpr const char* CarsServed = "cars served";
inline constexpr const char* CarsRefused = "cars refused";
inline constexpr const char* CarsLeftUnserved = "cars left unserved";
inline constexpr const char* FuelSold = "fuel sold";
inline constexpr const char* VendingPurchases = "vending purchases";
inline constexpr const char* CoinsEarned = "coins earned";
inline constexpr const char* CoinsLost = "coins lost";
inline constexpr const char* RpEarned = "rp earned";
inline constexpr const char* RpLost = "rp lost";

void Count(std::string_view what, int amount = 1);
int Get(std::string_view what);
const std::map<std::string, int, std::less<>>& All();
void Reset();

}  // namespace rs::GameStats

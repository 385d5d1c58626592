#pragma once
// Counts of what happened in a run (cars spawned, served, refused, fuel
// sold, shoppers served…) and amounts of money and experience (the store's
// cash earned and spent), kept for the simulator's report. Counting is cheap
// and has no effect on play.

#include <map>
#include <string>
#include <string_view>

namespace rs::GameStats {

inline constexpr const char* CarsSpawned = "cars spawned";
inline constexpr const char* WashCarsSpawned = "wash cars spawned";
inline constexpr const char* CarsServed = "cars served";
inline constexpr const char* CarsWashed = "cars washed";
inline constexpr const char* CarsRefused = "cars refused";
inline constexpr const char* CarsLeftUnserved = "cars left unserved";
inline constexpr const char* FuelSold = "fuel sold";
inline constexpr const char* VendingPurchases = "vending purchases";
inline constexpr const char* CoinsEarned = "coins earned";
inline constexpr const char* CoinsLost = "coins lost";
inline constexpr const char* RpEarned = "rp earned";
inline constexpr const char* RpLost = "rp lost";

inline constexpr const char* ShoppersArrived = "shoppers arrived";
inline constexpr const char* ShoppersServed = "shoppers served";
// Walked out without a sale: nothing left to take, or the shelves ran dry on the way.
inline constexpr const char* ShoppersLeftUnpaid = "shoppers left without paying";
inline constexpr const char* UnitsSold = "units sold";

// Amounts (Add): store cash in dollars, shop experience in points.
inline constexpr const char* StoreCashEarned = "store cash earned";
inline constexpr const char* StoreCashSpentOnGoods = "store cash spent on goods";
inline constexpr const char* StoreCashSpentOnFurniture = "store cash spent on furniture";
inline constexpr const char* StoreCashSpentOnLicences = "store cash spent on licences";
inline constexpr const char* StoreCashSpentOnSections = "store cash spent on sections";
inline constexpr const char* ShopXpEarned = "shop xp earned";

void Count(std::string_view what, int amount = 1);
int Get(std::string_view what);
const std::map<std::string, int, std::less<>>& All();

void Add(std::string_view what, double amount);
double Amount(std::string_view what);
const std::map<std::string, double, std::less<>>& Amounts();

// Clears the counts, the amounts and the lost customers (frame/lost_customers.h).
void Reset();

}  // namespace rs::GameStats

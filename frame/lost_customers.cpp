/*
 * Counts each loss in a two-level map, by who and then by cause, and passes the display line to
 * the feed if one is live. The count is made first and does not depend on the feed.
 */
#include "frame/lost_customers.h"

#include <cmath>

#include "frame/WhyTheyLeftFeed.h"

namespace rs {
namespace {

LossCounts& Counts() {
    static LossCounts counts;
    return counts;
}

}  // namespace

void CustomerLost(std::string_view who, std::string_view cause, std::string line) {
    auto group = Counts().find(who);
    if (group == Counts().end())
        group = Counts().emplace(std::string(who), LossCounts::mapped_type{}).first;
    auto count = group->second.find(cause);
    if (count == group->second.end())
        group->second.emplace(std::string(cause), 1);
    else
        ++count->second;
    if (WhyTheyLeftFeed* feed = WhyTheyLeftFeed::instance.get())
        feed->Show(std::move(line));
}

std::string LeftAfter(float seconds, std::string_view why) {
    // A negative wait counts as 0, and halves round up: 30.4 gives "left after 30 s", 30.5 gives
    // 31.
    const long whole = std::lround(std::max(0.0f, seconds));
    return "left after " + std::to_string(whole) + " s: " + std::string(why);
}

std::string TankShortBy(int units) {
    return "tank short by " + std::to_string(units) + (units == 1 ? " unit" : " units");
}

const LossCounts& CustomerLosses() {
    return Counts();
}

// Looks up with find rather than [], so asking about a loss that never happened gives 0 and adds
// no empty group to the report.
int CustomerLosses(std::string_view who, std::string_view cause) {
    auto group = Counts().find(who);
    if (group == Counts().end())
        return 0;
    auto count = group->second.find(cause);
    return count == group->second.end() ? 0 : count->second;
}

void ResetCustomerLosses() {
    Counts().clear();
}

}  // namespace rs

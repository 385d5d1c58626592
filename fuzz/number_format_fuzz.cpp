// The number patterns the game shows: any pattern with any value, as a double, a float and an
// int, through the single-number and the composite formats.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "platform/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rs;
    double number = 0;
    float single = 0;
    int32_t whole = 0;
    if (size < sizeof number + sizeof single + sizeof whole)
        return 0;
    std::memcpy(&number, data, sizeof number);
    std::memcpy(&single, data + sizeof number, sizeof single);
    std::memcpy(&whole, data + sizeof number + sizeof single, sizeof whole);
    const size_t used = sizeof number + sizeof single + sizeof whole;
    const std::string_view pattern = fuzz::AsText(data + used, size - used);
    FormatNumber(number, pattern);
    FormatNumber(single, pattern);
    FormatNumber(whole, pattern);
    ShortestFloat(single);
    ShortestNumber(number);
    Format(pattern, number, single, whole, "text");
    return 0;
}

// data/ads.json's loader.
#include "ads/ad_settings.h"
#include "fuzz/fuzz_support.h"

// An input passes if it parses or is refused with a message containing "ads.json"; other messages
// abort.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rs;
    fuzz::QuietLog();
    fuzz::ExpectReadOrNamed("ads.json",
                            [&] { ParseAdSettings(fuzz::AsText(data, size), "ads.json"); });
    return 0;
}

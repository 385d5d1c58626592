// data/sections.json's loader, beside the shipped catalogue's licence titles.
#include "fuzz/fuzz_support.h"
#include "store/section_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rs;
    fuzz::QuietLog();
    // Built on the first input and kept for later ones, so each run checks against the same four
    // titles.
    static const std::vector<std::string> licences = {"Everyday Goods", "Frozen Goods",
                                                      "Vending Goods", "Household Goods"};
    fuzz::ExpectReadOrNamed("sections.json", [&] {
        ParseSections(fuzz::AsText(data, size), "sections.json", licences);
    });
    // libFuzzer takes 0 as a normal run.
    return 0;
}

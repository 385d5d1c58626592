// data/catalogue.json's loader.
#include "fuzz/fuzz_support.h"
#include "store/catalogue_loader.h"

// Loader and check get the same kCatalogueFile, so a refusal has to contain exactly that name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rs;
    fuzz::QuietLog();
    fuzz::ExpectReadOrNamed(kCatalogueFile,
                            [&] { ParseCatalogue(fuzz::AsText(data, size), kCatalogueFile); });
    return 0;
}

// The game's own sections file, checked against its catalogue's licences. Apart
// from the parser, which reads any text on its own.
#include <optional>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "store/section_loader.h"
#include "store/store_catalogue.h"

namespace rs {

const std::vector<SectionEntry>& GameSections() {
    static std::optional<std::vector<SectionEntry>> loaded;
    if (!loaded) {
        std::vector<std::string> licenceTitles;
        for (const LicenceCatalogue& licence : GameCatalogue().licenses)
            licenceTitles.push_back(licence.title);
        loaded = ParseSections(ReadDataFile(kSectionsFile), kSectionsFile, licenceTitles);
    }
    return *loaded;
}

}  // namespace rs

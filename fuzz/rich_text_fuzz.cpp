// The rich-text parser: its runs hold exactly the characters the player sees, none of them
// empty, and no two neighbours share a style.
#include "fuzz/fuzz_support.h"
#include "platform/ui/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rs;
    const std::string_view text = fuzz::AsText(data, size);
    const TextStyle base{Color{1, 1, 1, 1}, 20, false, false};
    const std::vector<TextRun> runs = ParseRichText(text, base);
    std::string shown;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].text.empty())
            fuzz::Broken("an empty run");
        if (i > 0 && runs[i].style == runs[i - 1].style)
            fuzz::Broken("two neighbouring runs of one style");
        shown += runs[i].text;
    }
    if (shown != StripRichText(text))
        fuzz::Broken("the runs and the stripped text disagree");
    ParseColorName(text);
    return 0;
}

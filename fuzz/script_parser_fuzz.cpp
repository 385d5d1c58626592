// The scenario-script parser: any text is a script or a message saying why not.
#include "app/scenario_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rs;
    std::string error;
    const std::optional<Script> script = ParseScript(fuzz::AsText(data, size), "fuzz.txt", error);
    if (!script && error.empty())
        fuzz::Broken("a script refused without a message");
    if (script) {
        for (const ScriptCommand& command : script->commands) {
            if (command.name.empty() || command.line < 1)
                fuzz::Broken("a command with no name or line");
        }
    }
    return 0;
}

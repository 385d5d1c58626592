/*
 * Writes log messages, text changes and store writes as timed lines to one file. Attach installs
 * three callbacks that format their event and pass it to Line, which stamps it with the engine's
 * game time. The callbacks hold a pointer to the trace, so Close, also run by the destructor,
 * removes them before it closes the file. The first error is kept in error_ and decides what Close
 * returns.
 */
#include "platform/trace.h"

#include <cerrno>
#include <cstring>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"

namespace rs {
std::string PrefValueText(const PrefValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value))
        return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value))
        return ShortestFloat(*f);
    return Quoted(std::get<std::string>(value));
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            // A raw line break would split one event over two lines of the trace.
            case '\n':
                quoted += "\\n";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + "\"";
}

Trace::Trace(const std::filesystem::path& file) : file_(file) {
    out_ = std::fopen(file.c_str(), "w");
    if (!out_)
        error_ = "cannot write the trace file " + file.string() + ": " + std::strerror(errno);
}

Trace::~Trace() {
    Close();
}

// The attached_ test keeps a trace that never hooked in from clearing observers set by another.
// The engine may already be gone here, hence TryCurrent.
void Trace::Detach() {
    if (!attached_)
        return;
    attached_ = false;
    Log::RemoveSink(logToken_);
    Text::SetChangeObserver({});
    if (Engine* engine = Engine::TryCurrent())
        engine->prefs().SetWriteObserver({});
}

bool Trace::Close() {
    Detach();
    if (!out_)
        return error_.empty();
    // fclose can fail too, as it writes out what is still buffered, so its result counts as a
    // write error.
    const bool closed = std::fclose(out_) == 0;
    // From here Line does nothing, and a second Close just repeats the verdict.
    out_ = nullptr;
    if (!closed && error_.empty())
        error_ = "cannot write the trace file " + file_.string() + ": " + std::strerror(errno);
    return error_.empty();
}

void Trace::Attach() {
    if (!out_ || attached_)
        return;
    attached_ = true;
    logToken_ = Log::AddSink([this](LogLevel level, std::string_view message) {
        Line("log", std::string(LogLevelName(level)) + " " + std::string(message));
    });
    Text::SetChangeObserver([this](const Text& text, const std::string& newText) {
        Line("text", text.gameObject().name() + " " + Quoted(newText));
    });
    Engine::Current().prefs().SetWriteObserver(
        [this](std::string_view key, PrefType type, const PrefValue& value) {
            ++prefWrites_;
            Line("pref", std::string(key) + " " + PrefTypeName(type) + " " + PrefValueText(value));
        });
}

void Trace::MarkCommitted() {
    // After three writes the counts are 3 and 0, so a commit line is due; calling again at 3 and 3
    // adds nothing.
    if (prefWrites_ == markedWrites_)
        return;
    markedWrites_ = prefWrites_;
    Line("commit", "");
}

void Trace::Line(const std::string& kind, const std::string& body) {
    if (!out_)
        return;
    // Lines written while there is no engine carry time 0.000.
    double time = 0;
    if (Engine* engine = Engine::TryCurrent())
        time = engine->clock().time();
    const bool written =
        (body.empty() ? std::fprintf(out_, "%.3f %s\n", time, kind.c_str())
                      : std::fprintf(out_, "%.3f %s %s\n", time, kind.c_str(), body.c_str())) >= 0;
    // The first failure is the one to tell; the run goes on, and Close reports it.
    if ((std::fflush(out_) != 0 || !written) && error_.empty())
        error_ = "cannot write the trace file " + file_.string() + ": " + std::strerror(errno);
}

}  // namespace rs

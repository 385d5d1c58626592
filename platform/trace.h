#pragma once
// A run's trace: one line per event with the game time — every log line,
// every change of a text widget's text (with the widget's object name) and
// every key-value store write. It is how a run is checked and debugged.
//
//   12.350 log warning Default Audio Clip is required for SoundManager
//   12.350 text TaskText "<color=yellow>TASK : </color>Go To Computer and Order Dust Bin"
//   12.350 pref Coins int 500
//   12.350 commit
//
// A "commit" line says that every store write above it has reached the file, so a run killed
// at any moment can be checked against its trace (roadstop-crashcheck --sim).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs.h"

namespace rs {

class Trace {
  public:
    // Opens `file` for writing; on failure `ok()` is false and `error()` says why.
    explicit Trace(const std::filesystem::path& file);
    ~Trace();
    Trace(const Trace&) = delete;

    bool ok() const { return out_ != nullptr; }
    const std::string& error() const { return error_; }

    // Hooks the log, the text widgets and the current store.
    void Attach();

    void Line(const std::string& kind, const std::string& body);

    // Called once the store holds nothing pending: writes a "commit" line when store writes were
    // traced since the last one.
    void MarkCommitted();

    // Unhooks and closes the file; false, with error() saying why, when any line could not be
    // written (a full disk) or the file could not be closed.
    bool Close();

  private:
    void Detach();

    std::FILE* out_ = nullptr;
    std::filesystem::path file_;
    std::string error_;
    int logToken_ = 0;
    long long prefWrites_ = 0;
    long long markedWrites_ = 0;
    bool attached_ = false;
};

// A text in double quotes with quotes, backslashes and line breaks escaped.
std::string Quoted(const std::string& text);

// A stored value as a "pref" line writes it: the int, the float's shortest form, the quoted text.
std::string PrefValueText(const PrefValue& value);

}  // namespace rs

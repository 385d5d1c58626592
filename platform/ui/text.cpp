/*
 * Holds a text widget's string and splits it into styled runs on demand. A changed string gets a
 * fresh version number, which the draw digest and the run cache compare instead of the words.
 * Colour, size and font style are compared by value in runs(), so they can change without telling
 * the cache.
 */
#include "platform/ui/text.h"

#include <atomic>

#include "platform/ui/ui_digest.h"

namespace rs {

namespace {

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
Text::ChangeObserver& Observer() {
    static Text::ChangeObserver observer;
    return observer;
}

}  // namespace

float HorizontalFraction(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 0.5f;
        default:
            return 1;
    }
}

float VerticalFraction(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 0;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 1;
    }
}

void Text::SetChangeObserver(ChangeObserver observer) {
    Observer() = std::move(observer);
}

void Text::setText(std::string text) {
    // Setting the same words again keeps the version, so the parsed runs stay valid and the
    // observer is not called.
    if (text == text_)
        return;
    // A copy, so an observer that swaps itself out mid-call stays alive.
    if (ChangeObserver observer = Observer())
        observer(*this, text);
    // Stored only now, so the widget still held the old words while the observer was given the new
    // ones.
    text_ = std::move(text);
    textVersion_ = NextTextVersion();
}

uint64_t Text::NextTextVersion() {
    static std::atomic<uint64_t> last{0};
    // The counter is shared by the widgets and starts handing out at 1. Relaxed order is enough,
    // as the numbers only have to differ.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Text::AddDrawSettings(UiDigest& digest) const {
    Graphic::AddDrawSettings(digest);
    // The version stands for the words: comparing it costs the same however long they are.
    digest.Add(textVersion_);
    digest.Add(fontSize);
    digest.Add(fontStyle);
    digest.Add(alignment);
    digest.Add(richText);
    digest.Add(horizontalOverflow);
    digest.Add(verticalOverflow);
    digest.Add(lineSpacing);
    digest.Add(resizeTextForBestFit);
    digest.Add(resizeTextMinSize, resizeTextMaxSize);
}

TextStyle Text::baseStyle() const {
    TextStyle style;
    style.color = color;
    style.size = fontSize;
    style.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    style.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    return style;
}

const std::vector<TextRun>& Text::runs() const {
    TextStyle base = baseStyle();
    if (parsedVersion_ == textVersion_ && parsedStyle_ == base && parsedRich_ == richText) {
        // This refers to the cache itself, so a later call that parses again changes what the
        // caller sees.
        return runs_;
    }
    runs_.clear();
    if (richText) {
        runs_ = ParseRichText(text_, base);
    } else if (!text_.empty()) {
        // Plain text becomes a single run, tags and all; empty text leaves no runs.
        runs_.push_back({text_, base});
    }
    parsedVersion_ = textVersion_;
    parsedStyle_ = base;
    parsedRich_ = richText;
    return runs_;
}

std::string Text::visibleText() const {
    return richText ? StripRichText(text_) : text_;
}

}  // namespace rs

#pragma once
// A text label. Its words are laid out and drawn by the renderer (which owns
// the fonts); this side holds what to show and how.
//
// Every change of the shown text goes through setText, which tells the
// process-wide change observer (the game's trace writes one line per change,
// named after the widget's object) -- but only when the text really changes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace rs {

// Where the lines sit in the rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 left / bottom, 0.5 centre, 1 right / top.
float HorizontalFraction(TextAnchor anchor);
float VerticalFraction(TextAnchor anchor);

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
// Wrap breaks lines at the rectangle's width; Overflow lets them run on.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate drops the lines that do not fit the rectangle's height.
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
  public:
    using ChangeObserver = std::function<void(const Text& text, const std::string& newText)>;

    Text() { color = Color::FromBytes(50, 50, 50); }

    // In canvas units (pixels at a scale factor of 1), the font's em size.
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    // Multiplies the font's line height.
    float lineSpacing = 1;
    // The largest size from minSize to maxSize that fits the rectangle
    // replaces fontSize (sizes set by tags scale along).
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;

    const std::string& text() const { return text_; }
    // Runs the change observer first when `text` differs from what is shown
    // (text() still reads the old value inside it).
    void setText(std::string text);

    // What to draw: styled runs from the rich-text tags, or the whole text in
    // the base style when rich text is off. Colours are the text's own
    // colour (or the tag's), before the state tint and group alpha.
    const std::vector<TextRun>& runs() const;
    // The visible characters, tags removed when rich text is on.
    std::string visibleText() const;

    // Replaces the process-wide observer; an empty function removes it.
    static void SetChangeObserver(ChangeObserver observer);

    void AddDrawSettings(UiDigest& digest) const override;

  private:
    TextStyle baseStyle() const;
    // Unique across every text of the process, so a new label in the place of an old one
    // never reads as the old text.
    static uint64_t NextTextVersion();

    std::string text_;
    uint64_t textVersion_ = NextTextVersion();
    // Parsed once per change, not once per frame.
    mutable std::vector<TextRun> runs_;
    mutable TextStyle parsedStyle_;
    mutable uint64_t parsedVersion_ = 0;
    mutable bool parsedRich_ = false;
};

}  // namespace rs

#pragma once
// The HUD's small feed of lost customers, under the task line: each loss
// shows as one line for a few seconds, the newest on top; older lines move
// down and the oldest gives way when every line is taken. Lines age on game
// time, so a paused game keeps them.

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ui/text.h"

namespace rs {

class WhyTheyLeftFeed : public Behaviour {
  public:
    static inline Ref<WhyTheyLeftFeed> instance;

    static constexpr float kShownSeconds = 8;

    // The feed's text lines, top first, each on a band of its own (its parent),
    // shown with the line and hidden while the line holds nothing.
    std::vector<Ref<Text>> Lines;

    void Awake() override;
    void Update() override;

    void Show(std::string line);
    // What the feed shows now, top first.
    std::vector<std::string> Shown() const;

  private:
    struct Entry {
        std::string words;
        float shownAt = 0;
    };
    void Redraw();

    std::vector<Entry> entries_;  // newest first
};

}  // namespace rs

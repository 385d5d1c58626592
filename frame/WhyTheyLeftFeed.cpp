/*
 * Keeps a newest-first list of lines, each with the time it was shown, and copies it onto the text
 * objects so that Lines[i] carries entries_[i]. Show and Update change the list and then call
 * Redraw, which is what keeps the screen in step with it.
 */
#include "frame/WhyTheyLeftFeed.h"

#include "frame/instance_rules.h"
#include "platform/game_object.h"
#include "platform/time.h"

namespace rs {

void WhyTheyLeftFeed::Awake() {
    RegisterOverwrite(instance, *this);
    Redraw();
}

void WhyTheyLeftFeed::Update() {
    const float now = Time::time();
    const size_t before = entries_.size();
    std::erase_if(entries_,
                  [now](const Entry& entry) { return now - entry.shownAt >= kShownSeconds; });
    if (entries_.size() != before)
        Redraw();
}

void WhyTheyLeftFeed::Show(std::string line) {
    entries_.insert(entries_.begin(), {std::move(line), Time::time()});
    // With three text objects and three entries, a new one takes index 0 and the resize cuts index
    // 3, the oldest.
    if (entries_.size() > Lines.size())
        entries_.resize(Lines.size());
    Redraw();
}

std::vector<std::string> WhyTheyLeftFeed::Shown() const {
    std::vector<std::string> shown;
    for (const Entry& entry : entries_)
        shown.push_back(entry.words);
    return shown;
}

void WhyTheyLeftFeed::Redraw() {
    for (size_t i = 0; i < Lines.size(); ++i) {
        Text* line = Lines[i].get();
        // An unset slot still uses up its index, so the entry there is held but not drawn.
        if (!line)
            continue;
        const bool used = i < entries_.size();
        line->setText(used ? entries_[i].words : "");
        GameObject& band = line->transform().parent() ? line->transform().parent()->gameObject()
                                                      : line->gameObject();
        band.SetActive(used);
    }
}

}  // namespace rs

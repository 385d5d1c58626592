/*
 * Fills a stage from a catalogue entry and keeps its purchase flag in the preferences under its
 * title; saving or loading the flag also redraws the cards.
 */
#include "store/Section.h"

#include "frame/saved_value.h"
#include "platform/prefs.h"
#include "store/SectionHandler.h"
#include "store/section_loader.h"

namespace rs {
namespace {

void RedrawCards() {
    if (SectionHandler* handler = SectionHandler::instance.get())
        handler->UpdateDisplay();
}

}  // namespace

void Section::UseEntry(const SectionEntry& entry) {
    // Changing the title changes the preference key, while Purchased keeps its old value until the
    // next Load.
    title = entry.title;
    price = entry.price;
    requriedShopLevel = entry.requriedShopLevel;
    requriedSectionLevel = entry.requriedSectionLevel;
}

void Section::Save() {
    Prefs::SetInt(title, Purchased);
    RedrawCards();
}

void Section::Load() {
    Purchased = SavedInt(title, kSavedFlag);
    RedrawCards();
}

GameObject* Section::Scenery() const {
    const auto& children = transform().children();
    return children.empty() ? nullptr : &children.front()->gameObject();
}

}  // namespace rs

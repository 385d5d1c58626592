#pragma once
// A feed of lost customers for the hand-made forecourt fixtures, which have
// no HUD: three lines, as the station's HUD has.

#include <string>

#include "frame/WhyTheyLeftFeed.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"

namespace rs::testing {

inline WhyTheyLeftFeed& MakeLostCustomerFeed() {
    GameObject& root = GameObject::Create("WhyTheyLeftFeed");
    auto& feed = root.AddComponent<WhyTheyLeftFeed>();
    for (int i = 0; i < 3; ++i) {
        GameObject& band = GameObject::Create("WhyTheyLeftLine" + std::to_string(i));
        band.transform().SetParent(&root.transform());
        GameObject& words = GameObject::Create("WhyTheyLeftLineText");
        words.transform().SetParent(&band.transform());
        feed.Lines.emplace_back(&words.AddComponent<Text>());
    }
    return feed;
}

}  // namespace rs::testing

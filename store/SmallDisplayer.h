#pragma once
// A two-line text row; a licence card shows one per good (its name and the
// furniture kind it needs).

#include <string>

#include "platform/game_object.h"
#include "platform/ui/text.h"

namespace rs {

class SmallDisplayer : public Behaviour {
  public:
    Ref<Text> title;
    Ref<Text> desplay;

    void Spawn(std::string t1, std::string t2);
};

}  // namespace rs

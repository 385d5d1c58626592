#pragma once
// A screen the back key closes: the office computer's windows, the store's
// order, licence and expansion boards, the paint screens. It sits on the
// screen's root and names the button that closes it; the back key presses
// that button, so closing by key and by tap are one and the same.

#include "platform/behaviour.h"
#include "platform/ui/button.h"

namespace rs {

class ClosableScreen : public Behaviour {
  public:
    Ref<Button> closeButton;

    // Shown, on a canvas that draws.
    bool open() const;
};

// The open screen drawn on top of the others, or none.
ClosableScreen* TopOpenScreen();

// Presses the close button of the top open screen; false when none is open.
bool CloseTopScreen();

}  // namespace rs

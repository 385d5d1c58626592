/*
 * Finds which closable screen lies on top and presses its close button. Each open screen gets a
 * list of numbers for its place in the drawing, and the greatest list wins.
 */
#include "frame/ClosableScreen.h"

#include <vector>

#include "platform/engine.h"
#include "platform/ui/canvas.h"

namespace rs {
namespace {

const Canvas* RootCanvasOf(const Transform& at) {
    const Canvas* root = nullptr;
    for (const Transform* t = &at; t; t = t->parent()) {
        // Overwritten on the way up, so the outermost canvas is the one returned.
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>())
            root = canvas;
    }
    return root;
}

bool CanvasesDraw(const Transform& at) {
    // One disabled canvas anywhere above is enough to hide the widget.
    for (const Transform* t = &at; t; t = t->parent()) {
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>();
            canvas && !canvas->enabled())
            return false;
    }
    return true;
}

// Where a widget comes in the drawing: its root canvas's order, then its
// place in that canvas's tree (later siblings draw over earlier ones).
std::vector<int> DrawOrder(const Transform& at) {
    std::vector<int> path;
    for (const Transform* t = &at; t->parent(); t = t->parent())
        path.insert(path.begin(), t->GetSiblingIndex());
    const Canvas* root = RootCanvasOf(at);
    path.insert(path.begin(), root ? root->sortingOrder : 0);
    return path;
}

}  // namespace

bool ClosableScreen::open() const {
    return gameObject().activeInHierarchy() && CanvasesDraw(transform());
}

ClosableScreen* TopOpenScreen() {
    ClosableScreen* top = nullptr;
    std::vector<int> topOrder;
    for (ClosableScreen* screen : FindObjectsOfType<ClosableScreen>()) {
        if (!screen->open())
            continue;
        std::vector<int> order = DrawOrder(screen->transform());
        // Lists compare number by number: {0, 2, 1} beats {0, 1, 5}, and a child's {0, 2, 0} beats
        // its parent's {0, 2}.
        if (!top || order > topOrder) {
            top = screen;
            topOrder = std::move(order);
        }
    }
    return top;
}

bool CloseTopScreen() {
    ClosableScreen* top = TopOpenScreen();
    if (!top)
        return false;
    // A missing or disabled button is not pressed, yet the result is still true because a screen
    // was open.
    if (Button* close = top->closeButton.get(); close && close->IsInteractable())
        close->OnClick();
    return true;
}

}  // namespace rs

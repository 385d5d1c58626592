/*
 * Sets the forecourt's task text, dropping the new text when the manager or its text object is
 * missing.
 */
#include "frame/scene_objects.h"

#include "frame/GamePlayHandler_Gas.h"

namespace rs {

void SetTaskLine(std::string text) {
    GamePlayHandler_Gas* game = GamePlayHandler_Gas::instance.get();
    if (game && game->TaskText)
        game->TaskText->setText(std::move(text));
}

}  // namespace rs

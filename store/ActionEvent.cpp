/*
 * Calls, counts and prunes an event's handlers.
 */
#include "store/ActionEvent.h"

#include <algorithm>

namespace rs {

void ActionEvent::Invoke() const {
    // Copying the shared pointers keeps the loop valid and its handlers allocated while a callback
    // changes the list.
    const std::vector<std::shared_ptr<const Handler>> running = handlers_;
    for (const auto& handler : running)
        handler->Call();
}

int ActionEvent::listenerCount() const {
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(),
                                          [](const auto& handler) { return handler->Alive(); }));
}

void ActionEvent::Prune() {
    std::erase_if(handlers_, [](const auto& handler) { return !handler->Alive(); });
}

}  // namespace rs

#pragma once
// A list of handlers a widget calls in order (a button's click, a toggle's
// new value).

#include <functional>
#include <utility>
#include <vector>

namespace rs {

template <class... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }

    // Runs the handlers present when the call starts, even if one of them
    // adds or removes handlers.
    void Invoke(Args... args) const {
        std::vector<Handler> running = handlers_;
        for (const Handler& handler : running)
            handler(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace rs

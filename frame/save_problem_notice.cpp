#include "frame/save_problem_notice.h"

#include "frame/MessageSystem.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace rs {

std::string SaveProblemNotice::MessageFor(const std::string& problem) {
    return "Progress cannot be saved: " + problem;
}

void SaveProblemNotice::Update() {
    const std::string& problem = Prefs::Current()->saveProblem();
    // Unscaled time keeps the repeat running while game time is slowed or stopped.
    sinceShown_ += Time::unscaledDeltaTime();
    // Forgetting the text lets the same problem show at once if it returns, without waiting out
    // repeatSeconds.
    if (problem.empty()) {
        shown_.clear();
        return;
    }
    if (problem == shown_ && sinceShown_ < repeatSeconds)
        return;
    ShowMessage(MessageFor(problem));
    shown_ = problem;
    sinceShown_ = 0;
}

}  // namespace rs

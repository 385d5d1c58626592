#pragma once
// Plays a scenario script in the running game: it moves the player, turns
// the view, presses on-screen buttons through the same input a finger gives,
// and checks texts, store values and what is shown. It taps 3D objects (a good
// on the counter) where they show on the screen. The first failed check
// (or a name that matches no object) stops the script with its line number.
// Where two objects share a name, a path tells them apart ("Cart/BuyBtn").

#include <functional>
#include <string>

#include "app/scenario_script.h"
#include "platform/game_object.h"

namespace rs {

class ScenarioRunner : public Behaviour {
  public:
    Script script;
    // Writes the frame being drawn to a file; empty when there is no window.
    std::function<void(const std::string& file)> screenshot;

    // Plays `script` from the first frame (a runner with no commands waits to be used).
    void Start() override;

    bool finished() const { return finished_; }
    // 0 when every line passed.
    int exitCode() const { return failure_.empty() ? 0 : 1; }
    // "FILE:LINE: what differed", or empty.
    const std::string& failure() const { return failure_; }

    // Plays one command, waits included, as a line of the script would; a
    // failure is kept in failure(). Other players (the simulator's) use it too.
    Routine Perform(ScriptCommand command);
    void ClearFailure() { failure_.clear(); }
    // The run ended before the script did (--seconds ran out, or a stop was asked): a script
    // that did not play to its end checked less than it says, which is a failure.
    void CutShort(const std::string& why);

  private:
    Routine Run();
    // Runs one command; returns false (with failure_ set) when it failed.
    bool Do(const ScriptCommand& command);
    bool Fail(const ScriptCommand& command, const std::string& why);
    // The object a script names: its name, or a path "Parent/Child" whose
    // earlier names are ancestors of the last, nearest first from the right.
    GameObject* Named(const ScriptCommand& command, const std::string& name);
    Routine Drag();
    bool ButtonCentre(const ScriptCommand& command, GameObject& button, Vec2& pixel);
    // Where a finger touches the 3D object to tap it: the middle of what shows of it.
    bool ObjectCentre(const ScriptCommand& command, GameObject& object, Vec2& pixel);
    // expect-painted: the wall's share in a paint of the paint screen.
    bool ExpectPainted(const ScriptCommand& command, const GameObject& wall);

    bool finished_ = false;
    std::string failure_;
    // The line being played; 0 before the first.
    int line_ = 0;
    // Set by `hold`: the finger to lift once the wait is over.
    Vec2 heldAt_{0, 0};
    double waitSeconds_ = 0;
    bool lift_ = false;
    // Set by `drag`: the stroke's ends in pixels.
    bool dragging_ = false;
    Vec2 dragFrom_{0, 0};
    Vec2 dragTo_{0, 0};
};

// Shown on screen: active in the hierarchy, and for interface objects on an
// enabled canvas with no zero scale above them.
bool IsShown(const GameObject& object);

}  // namespace rs

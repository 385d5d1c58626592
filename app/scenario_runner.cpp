/*
 * Plays a script's commands one by one in the running game, as a coroutine spread over frames.
 * Perform hands each command to Do, which either acts at once or leaves work in fields:
 * waitSeconds_, lift_ with heldAt_, and dragging_ with the stroke's ends. Perform then carries
 * that work out and lets further frames pass, so that injected input has been handled before the
 * next command. A failure travels as text in failure_, with false as the return value, and Run
 * stops at the first one. Named turns names into objects; ButtonCentre and ObjectCentre give a
 * pixel only where a finger would reach that very object.
 */
#include "app/scenario_runner.h"

#include <charconv>
#include <cmath>

#include "app/store_settings.h"
#include "decoration/WallBrush.h"
#include "decoration/WallsPaintHandler_Gas.h"
#include "platform/format.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/player/first_person_controller.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace rs {
namespace {

// Unscaled seconds a wait may spend with the game's time standing still.
constexpr double kLongestStandstill = 30;

// Reads any finite number from 0 up, so fractions, seeds and paint numbers go through it too. The
// number must fill the whole word: "1.5" passes and "1.5s" does not. The isfinite test is needed
// because from_chars accepts "inf" and "nan".
bool ReadSeconds(const std::string& text, double& seconds) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) &&
           seconds >= 0;
}

// A single letter gives the same key in either case, as its lower-case character code. A single
// digit is no letter, so it falls through to the numeric branch: "5" means key code 5.
std::optional<KeyCode> ReadKey(const std::string& name) {
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        return static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    if (name == "Escape")
        return KeyCode::Escape;
    if (name == "Space")
        return KeyCode::Space;
    if (name == "Return")
        return KeyCode::Return;
    if (name == "F3")
        return KeyCode::F3;
    int code = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // The whole word must be a number, and 0 and kKeyCodeCount itself are both out of range.
    if (error == std::errc() && end == name.data() + name.size() && code > 0 &&
        code < kKeyCodeCount) {
        return static_cast<KeyCode>(code);
    }
    return std::nullopt;
}

// The middle of what the player sees of an object.
Vec3 VisibleCentre(const GameObject& object) {
    // The transform's position is the last resort, because an object's origin need not lie in its
    // middle.
    if (const auto* collider = object.GetComponent<Collider>())
        return collider->bounds().center;
    if (const auto* renderer = object.GetComponentInChildren<MeshRenderer>()) {
        Vec3 centre, half;
        renderer->WorldBounds(centre, half);
        return centre;
    }
    return object.transform().position();
}

// The larger of the collider's two horizontal extents, with height left out; extents of 1.0 and
// 0.4 give 1.0. 'goto' adds this to its distance, so a wide object keeps the player further off.
float Reach(const GameObject& object) {
    if (const auto* collider = object.GetComponent<Collider>()) {
        Vec3 extents = collider->bounds().extents;
        return std::max(extents.x, extents.z);
    }
    return 0.3f;
}

// Gives a store value as text, so that expect-key can compare words without knowing the entry's
// type. A missing key reads as "(absent)", which lets a script check that nothing is stored by
// writing that as the expected value.
std::string StoreText(const std::string& key) {
    std::vector<std::pair<std::string, PrefValue>> entries = Prefs::Current()->Entries();
    for (const auto& [name, value] : entries) {
        if (name != key)
            continue;
        if (const int32_t* i = std::get_if<int32_t>(&value))
            return std::to_string(*i);
        if (const float* f = std::get_if<float>(&value))
            return ShortestFloat(*f);
        // std::get throws if the variant holds anything but text here, so a further kind of store
        // value would need its own branch above.
        return std::get<std::string>(value);
    }
    return "(absent)";
}

// An object is named by its own name, or by a path "A/B/C": C's name, with
// an ancestor named B and above that one named A. A name that itself holds a
// slash matches as it stands.
bool MatchesPath(const GameObject& object, std::string_view path) {
    if (object.name() == path)
        return true;
    size_t cut = path.rfind('/');
    if (cut == std::string_view::npos || object.name() != path.substr(cut + 1))
        return false;
    const Transform* above = object.transform().parent();
    std::string_view rest = path.substr(0, cut);
    // Works from the right end of the path towards the root. Levels between two names may be
    // skipped: "Shop/BuyBtn" matches a BuyBtn inside a Cart inside Shop. Taking the nearest
    // ancestor that fits is enough, since a higher one would only leave fewer ancestors for the
    // names still to be found.
    while (!rest.empty()) {
        cut = rest.rfind('/');
        const std::string_view wanted = cut == std::string_view::npos ? rest : rest.substr(cut + 1);
        while (above && above->gameObject().name() != wanted)
            above = above->parent();
        if (!above)
            return false;
        // Steps past the ancestor just matched, so one object cannot stand for two names: "A/A/B"
        // needs two ancestors named A.
        above = above->parent();
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(0, cut);
    }
    return true;
}

}  // namespace

bool IsShown(const GameObject& object) {
    if (!object.activeInHierarchy())
        return false;
    // The walk starts at the object itself and goes up to the root, so one disabled canvas or
    // flattened parent at any level hides it.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& level = t->gameObject();
        if (const Canvas* canvas = level.GetComponent<Canvas>()) {
            if (!canvas->enabled())
                return false;
        }
        // Scale is tested only on levels with a RectTransform, so a 3D object scaled to zero still
        // counts as shown.
        if (level.GetComponent<RectTransform>()) {
            Vec3 scale = t->localScale();
            if (scale.x == 0 || scale.y == 0)
                return false;
        }
    }
    return true;
}

void ScenarioRunner::Start() {
    StartRoutine(Run());
}

void ScenarioRunner::CutShort(const std::string& why) {
    if (finished_)
        return;
    finished_ = true;
    failure_ =
        script.source + ":" + std::to_string(line_) + ": " + why + " before the script's end";
    Log::Error("script failed: " + failure_);
}

Routine ScenarioRunner::Run() {
    // The scene's first frame runs before the first line.
    co_await NextFrame();
    for (const ScriptCommand& command : script.commands) {
        // Set before the command runs, so that CutShort can name a line that is still waiting.
        line_ = command.line;
        co_await Perform(command);
        if (!failure_.empty())
            break;
    }
    finished_ = true;
    if (!failure_.empty())
        Log::Error("script failed: " + failure_);
}

// Takes the command by value because the coroutine outlives the call: its own copy stays valid
// across every wait, whatever the caller does with the original. A command that fails in Do
// returns at once, without the frames at the end.
Routine ScenarioRunner::Perform(ScriptCommand command) {
    if (!Do(command))
        co_return;
    if (dragging_)
        co_await Drag();
    if (waitSeconds_ > 0) {
        // Game time, which stands still while the game is paused or under an
        // advertisement: a road that waits there forever fails instead.
        const double until = Time::timeAsDouble() + waitSeconds_;
        // Cleared before the first wait, so that the time is not carried over into the next
        // command, even when this one fails below.
        waitSeconds_ = 0;
        double frozenFor = 0;
        // Added-up frame times can land a hair short of the target; the small margin keeps that
        // rounding from costing another frame.
        while (Time::timeAsDouble() < until - 1e-9) {
            co_await NextFrame();
            // Counts real time, and starts again from zero as soon as game time moves. Two pauses
            // of 20 seconds with play between them pass; a single one of more than 30 fails.
            frozenFor = Time::timeScale() == 0 ? frozenFor + Time::unscaledDeltaTime() : 0;
            if (frozenFor > kLongestStandstill) {
                Fail(command,
                     "the game's time stands still (paused, or under an "
                     "advertisement), so 'wait' would never end");
                co_return;
            }
        }
    }
    // For 'hold', the finger went down in Do and comes up only here, after the wait, at the pixel
    // where it began.
    if (lift_) {
        Engine::Current().input().InjectTouch(0, TouchPhase::Ended, heldAt_);
        lift_ = false;
    }
    // Every command takes effect before the next is read: a tap begins in the
    // next frame, ends in the one after, and its click is handled late in that frame.
    co_await NextFrame();
    co_await NextFrame();
    co_await EndOfFrame();
}

// Puts the finger down in the current frame, moves it once in each of the next 20 and lifts it in
// the one after. At 60 frames a second the moves take a third of a second. Step 5 is a quarter of
// the way along, and step 20 lands exactly on dragTo_.
Routine ScenarioRunner::Drag() {
    // Its own finger, so a held button's stays where it is.
    constexpr int kFinger = 9;
    constexpr int kSteps = 20;
    // The request is used up here, or the next command would draw the same stroke again.
    dragging_ = false;
    Input& input = Engine::Current().input();
    input.InjectTouch(kFinger, TouchPhase::Began, dragFrom_);
    for (int step = 1; step <= kSteps; ++step) {
        // Waiting before each move gives every touch event a frame of its own.
        co_await NextFrame();
        const float along = static_cast<float>(step) / kSteps;
        input.InjectTouch(kFinger, TouchPhase::Moved, glm::mix(dragFrom_, dragTo_, along));
    }
    co_await NextFrame();
    input.InjectTouch(kFinger, TouchPhase::Ended, dragTo_);
}

// Returns false so that a check can record its reason and give up in one statement. The line comes
// from the command rather than from line_, because Perform may also be called from outside Run. A
// later failure replaces an earlier one.
bool ScenarioRunner::Fail(const ScriptCommand& command, const std::string& why) {
    failure_ = script.source + ":" + std::to_string(command.line) + ": " + why;
    return false;
}

// Prefers an active object and falls back to the first hidden match, which expect-hidden and the
// "is hidden" messages rely on. Null means that nothing matched and failure_ is already set.
GameObject* ScenarioRunner::Named(const ScriptCommand& command, const std::string& name) {
    GameObject* hidden = nullptr;
    // A path ends in the object's own name.
    ObjectIndex& index = Engine::Current().index();
    // The full text is looked up first, for names that hold a slash themselves. For "Cart/BuyBtn"
    // the objects named just "BuyBtn" are added after that, and MatchesPath drops those without a
    // Cart above them.
    std::vector<GameObject*> candidates = index.ObjectsNamed(name);
    if (const size_t cut = name.rfind('/'); cut != std::string::npos) {
        for (GameObject* object : index.ObjectsNamed(std::string_view(name).substr(cut + 1)))
            candidates.push_back(object);
    }
    for (GameObject* object : candidates) {
        // An object already marked for destruction is passed over, so that a replacement with the
        // same name can be found.
        if (!MatchesPath(*object, name) || object->destroyPending())
            continue;
        if (object->activeInHierarchy())
            return object;
        if (!hidden)
            hidden = object;
    }
    if (!hidden)
        Fail(command, "no object is named '" + name + "'");
    return hidden;
}

// Sets `pixel` to the middle of the button, which the caller may use only when this returns true.
// The checks run before any touch is sent, so a refused press leaves the input untouched.
bool ScenarioRunner::ButtonCentre(const ScriptCommand& command, GameObject& button, Vec2& pixel) {
    const std::string& name = button.name();
    auto* selectable = button.GetComponent<Selectable>();
    auto* rect = button.GetComponent<RectTransform>();
    if (!selectable || !rect)
        return Fail(command, "'" + name + "' is not an on-screen button");
    if (!IsShown(button))
        return Fail(command, "the button '" + name + "' is hidden");
    if (!selectable->interactable() || !selectable->enabled()) {
        return Fail(command, "the button '" + name + "' cannot be used now");
    }
    pixel = rect->screenRect().center();
    UiRaycastHit hit = EventSystem::Current().Raycast(pixel);
    // Compares the control that the ray reports, not the graphic, since the question is which
    // control would take the touch. The graphic serves only to name the cover in the message.
    if (hit.selectable != selectable) {
        std::string cover = hit.graphic ? "'" + hit.graphic->gameObject().name() + "'" : "nothing";
        return Fail(command, "the button '" + name + "' is covered by " + cover);
    }
    return true;
}

// Asks three things in turn: whether the object's middle is in the camera's view, whether the
// interface covers that pixel, and whether a ray through it meets the object first. `pixel` may be
// filled in even when the answer is false.
bool ScenarioRunner::ObjectCentre(const ScriptCommand& command, GameObject& object, Vec2& pixel) {
    const std::string& name = object.name();
    if (!object.activeInHierarchy())
        return Fail(command, "'" + name + "' is hidden");
    const Camera* camera = Camera::main();
    if (!camera)
        return Fail(command, "there is no camera to see '" + name + "' through");
    const Vec3 onScreen = camera->WorldToScreenPoint(VisibleCentre(object));
    const ViewportRect view = camera->pixelRect();
    pixel = {onScreen.x, onScreen.y};
    // The depth test comes first because a point behind the camera can still project to a pixel
    // inside the view. Pixels exactly on the edge count as on screen.
    if (onScreen.z <= camera->nearClipPlane || pixel.x < view.x || pixel.y < view.y ||
        pixel.x > view.x + view.width || pixel.y > view.y + view.height) {
        return Fail(command, "'" + name + "' is off screen");
    }
    UiRaycastHit cover = EventSystem::Current().Raycast(pixel);
    if (cover.graphic) {
        return Fail(command, "'" + name + "' is covered by the on-screen '" +
                                 cover.graphic->gameObject().name() + "'");
    }
    // Brings the colliders up to date with objects moved since the last physics step, or the ray
    // would test their old places.
    Physics::SyncTransforms();
    const Ray ray = camera->ScreenPointToRay(pixel);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider)
        return Fail(command, "a finger on '" + name + "' touches nothing there");
    // The collider that was hit may sit on a child of the named object, so the walk goes up from
    // it. A collider on the object's parent does not count.
    for (const Transform* part = &hit.collider->transform(); part; part = part->parent()) {
        if (part == &object.transform())
            return true;
    }
    return Fail(command, "'" + name + "' is behind '" + hit.collider->gameObject().name() + "'");
}

bool ScenarioRunner::ExpectPainted(const ScriptCommand& command, const GameObject& wall) {
    const std::vector<std::string>& words = command.arguments;
    const WallsPaintHandler_Gas* paints = WallsPaintHandler_Gas::instance.get();
    double paint = 0, low = 0, high = 0;
    // ReadSeconds serves here as a reader of non-negative numbers, and the floor test then refuses
    // a paint such as "1.5".
    if (!ReadSeconds(words[1], paint) || paint != std::floor(paint) ||
        !ReadSeconds(words[2], low) || !ReadSeconds(words[3], high) || low > high || high > 1) {
        return Fail(command,
                    "expect-painted takes a paint number and two fractions, the lower first");
    }
    // Paint numbers index paintmt from 0. The comparison is made in double, before the cast, so
    // that a huge number is refused rather than converted.
    if (!paints || paint >= static_cast<double>(paints->paintmt.size()))
        return Fail(command, "there is no paint " + words[1] + " on the paint screen");
    // The share is found by colour, so two paints of the same colour count alike. Both bounds are
    // inclusive.
    const float share = PaintedShare(wall, paints->paintmt[static_cast<size_t>(paint)]->color);
    if (share >= low && share <= high)
        return true;
    return Fail(command, "'" + wall.name() + "' wears paint " + words[1] + " on " +
                             ShortestFloat(share) + " of it, not " + words[2] + " to " + words[3]);
}

// Reads its words without checking how many there are: ParseScript guarantees the count, and
// anyone else calling Perform must do the same. Branches that wait or drag only note the request,
// which Perform carries out after this returns.
bool ScenarioRunner::Do(const ScriptCommand& command) {
    const std::string& verb = command.name;
    const std::vector<std::string>& words = command.arguments;
    Input& input = Engine::Current().input();

    if (verb == "wait") {
        if (!ReadSeconds(words[0], waitSeconds_))
            return Fail(command, "wait takes seconds");
        return true;
    }
    if (verb == "set") {
        std::string problem = ApplyStoreSetting(words[0] + "=" + words[1]);
        // An empty problem gives true; otherwise Fail records it and the whole expression is
        // false.
        return problem.empty() || Fail(command, problem);
    }
    if (verb == "seed") {
        double seed = 0;
        if (!ReadSeconds(words[0], seed) || seed < 0 || seed != std::floor(seed))
            return Fail(command, "seed takes a whole number");
        Random::Seed(static_cast<uint32_t>(seed));
        return true;
    }
    if (verb == "key") {
        std::optional<KeyCode> key = ReadKey(words[0]);
        if (!key)
            return Fail(command, "there is no key '" + words[0] + "'");
        input.InjectKeyTap(*key);
        return true;
    }
    if (verb == "drag") {
        double ends[4] = {};
        for (int i = 0; i < 4; ++i) {
            if (!ReadSeconds(words[static_cast<size_t>(i)], ends[i]) || ends[i] > 1)
                return Fail(command, "drag takes four fractions of the screen, from 0 to 1");
        }
        const Engine& engine = Engine::Current();
        const Vec2 screen(static_cast<float>(engine.screenWidth()),
                          static_cast<float>(engine.screenHeight()));
        // Scales x by the width and y by the height: "0.5 0.25" on a screen of 800 by 400 is the
        // pixel (400, 100).
        dragFrom_ = Vec2(static_cast<float>(ends[0]), static_cast<float>(ends[1])) * screen;
        dragTo_ = Vec2(static_cast<float>(ends[2]), static_cast<float>(ends[3])) * screen;
        dragging_ = true;
        return true;
    }
    if (verb == "press" || verb == "hold") {
        GameObject* button = Named(command, words[0]);
        Vec2 pixel;
        if (!button || !ButtonCentre(command, *button, pixel))
            return false;
        if (verb == "press") {
            TapAt(input, pixel);
            return true;
        }
        // The time is read before the finger goes down, so a bad number never leaves a touch that
        // nobody lifts.
        if (!ReadSeconds(words[1], waitSeconds_))
            return Fail(command, "hold takes seconds");
        input.InjectTouch(0, TouchPhase::Began, pixel);
        heldAt_ = pixel;
        lift_ = true;
        return true;
    }
    if (verb == "tap") {
        GameObject* object = Named(command, words[0]);
        Vec2 pixel;
        if (!object || !ObjectCentre(command, *object, pixel))
            return false;
        TapAt(input, pixel);
        return true;
    }
    if (verb == "screenshot") {
        // Without a window the command still passes, so one script can run both ways.
        if (screenshot) {
            screenshot(words[0]);
        } else {
            Log::Info("script: no window, so no screenshot " + words[0]);
        }
        return true;
    }
    if (verb == "expect-key") {
        std::string held = StoreText(words[0]);
        if (held == words[1])
            return true;
        return Fail(command,
                    "the store holds " + held + " under '" + words[0] + "', not " + words[1]);
    }

    // From here on the first word names an object. It must exist even for expect-hidden: a
    // misspelt name fails instead of passing as hidden.
    GameObject* object = Named(command, words[0]);
    if (!object)
        return false;
    if (verb == "expect-visible" || verb == "expect-hidden") {
        bool wanted = verb == "expect-visible";
        if (IsShown(*object) == wanted)
            return true;
        return Fail(command, "'" + words[0] + "' is " + (wanted ? "hidden" : "shown"));
    }
    if (verb == "expect-painted")
        return ExpectPainted(command, *object);
    if (verb == "expect-text") {
        auto* text = object->GetComponent<Text>();
        if (!text)
            return Fail(command, "'" + words[0] + "' has no text");
        if (text->text() == words[1])
            return true;
        return Fail(command, "'" + words[0] + "' shows " + Quoted(text->text()) + ", not " +
                                 Quoted(words[1]));
    }

    // The remaining commands move or turn the player.
    GameObject* player = GameObject::FindWithTag("Player");
    auto* controller = player ? player->GetComponent<FirstPersonController>() : nullptr;
    if (!controller)
        return Fail(command, "there is no player (an object tagged \"Player\")");
    if (verb == "goto") {
        // Stand an arm's length in front of the object, on the side the player comes from.
        Vec3 target = object->transform().position();
        Vec3 away = player->transform().position() - target;
        away.y = 0;
        // A player standing right above or on the object gives no direction, and normalizing a
        // zero vector would divide by zero, so a fixed side is used.
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(0, 0, -1);
        // With a reach of 0.5, an object at x = 0 and the player at x = 4, the player is put at x
        // = 1.5.
        Vec3 stand = target + away * (Reach(*object) + 1.0f);
        Vec3 onFloor;
        // Takes walkable floor near that spot if there is some; otherwise the player keeps the
        // present height.
        if (NavMesh::SamplePosition(stand, 3.0f, onFloor)) {
            stand = onFloor;
        } else {
            stand.y = player->transform().position().y;
        }
        player->transform().setPosition(stand + Vec3(0, 0.05f, 0));
        // Turned only after the move, since the direction to the object depends on where the
        // player stands.
        controller->LookAt(VisibleCentre(*object));
        Physics::SyncTransforms();
        return true;
    }
    if (verb == "look") {
        controller->LookAt(VisibleCentre(*object));
        return true;
    }
    // ParseScript refuses unknown commands earlier, so this is reached only by a command built in
    // some other way.
    return Fail(command, "unknown command '" + verb + "'");
}

}  // namespace rs

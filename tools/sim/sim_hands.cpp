/*
 * Plays single commands for the simulator's player and keeps advertisements out of their way. Two
 * routines work side by side, each with its own runner: Do plays a command through runner_, while
 * CloseAdvertisements presses the close button through adHand_. They share adsClosed_, from which
 * Do learns that an advertisement was closed while its command ran. CloseAdvertisements must
 * therefore be started before commands are played, or Do would wait behind the first advertisement
 * for good.
 */
#include "tools/sim/sim_hands.h"

#include "platform/ads/ad_overlay.h"
#include "platform/log.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/time.h"

namespace rs {
namespace {

// Advertisements stay up across scene loads, so they are among the few
// objects of the persistent scene: a look there is cheap enough for every frame.
bool AdvertisementShown() {
    for (GameObject* object : Engine::Current().scenes().persistentScene().allObjects()) {
        if (object->name() == ads::AdOverlay::kName && object->activeInHierarchy() &&
            !object->destroyPending())
            return true;
    }
    return false;
}

}  // namespace

GameObject* FindNamed(std::string_view name) {
    Scene& scene = Engine::Current().scenes().activeScene();
    for (GameObject* object : Engine::Current().index().ObjectsNamed(name)) {
        // The scene test passes over objects of the same name elsewhere, such as in the persistent
        // scene.
        if (&object->scene() == &scene && object->activeInHierarchy())
            return object;
    }
    return nullptr;
}

bool Shown(std::string_view name) {
    GameObject* object = FindNamed(name);
    return object && IsShown(*object);
}

double Deadline(double seconds) {
    return Time::timeAsDouble() + seconds;
}

bool Passed(double deadline) {
    return Time::timeAsDouble() >= deadline;
}

void SimHands::StandAt(const Vec3& spot) {
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player)
        return;
    Vec3 at = spot;
    Vec3 onFloor;
    // Takes the floor's height when the mesh has a point within 2 units of the spot, and otherwise
    // keeps the player's present height. A spot at y = 1.4 over a floor at 0 puts the player at
    // 0.05.
    at.y =
        NavMesh::SamplePosition(spot, 2.0f, onFloor) ? onFloor.y : player->transform().position().y;
    player->transform().setPosition(at + Vec3(0, 0.05f, 0));
    Physics::SyncTransforms();
}

void SimHands::Stumble(const std::string& why) {
    ++stumbles_;
    Log::Warning("sim player: " + why);
}

// The strings are taken by value because the routine goes on after the caller's expression has
// ended.
Routine SimHands::Do(std::string verb, std::string first, std::string second) {
    ScriptCommand command{0, std::move(verb), {std::move(first)}};
    if (!second.empty())
        command.arguments.push_back(std::move(second));
    // An advertisement covers everything until it is closed; one that came up
    // in the middle of the command is closed and the command played again.
    for (int tries = 0; tries < 2; ++tries) {
        co_await WaitWhile(AdvertisementShown);
        const int adsBefore = adsClosed_;
        co_await runner_->Perform(command);
        lastWentThrough_ = runner_->failure().empty();
        // Only a failure with an advertisement in play earns a second try. If adsClosed_ went from
        // 3 to 4, the command is played again; if it is still 3 and none shows, the loop ends and
        // the failure becomes a stumble.
        if (lastWentThrough_ || (adsClosed_ == adsBefore && !AdvertisementShown()))
            break;
        runner_->ClearFailure();
    }
    if (!lastWentThrough_) {
        Stumble(runner_->failure());
        runner_->ClearFailure();
    }
}

Routine SimHands::CloseAdvertisements() {
    for (;;) {
        co_await WaitUntil(AdvertisementShown);
        ScriptCommand close;
        close.name = "press";
        close.arguments = {ads::AdOverlay::kCloseButtonName};
        // A separate runner is needed here, because runner_ may still be in the middle of the
        // command that the advertisement interrupted.
        co_await adHand_->Perform(std::move(close));
        ++adsClosed_;
        if (!adHand_->failure().empty()) {
            Stumble(adHand_->failure());
            adHand_->ClearFailure();
        }
    }
}

}  // namespace rs

#include "platform/physics/contact_events.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"

namespace rs::detail {
namespace {

// Calls every behaviour of the object that still lives. Trigger and collision calls reach
// disabled behaviours too, so one can switch itself on when something arrives; an object going
// away (or in a scene being unloaded) hears nothing more.
template <class Call>
void SendToObject(GameObject& object, const Call& call) {
    if (object.destroyPending() || !object.scene().isLoaded())
        return;
    // A call may add components, which hear the next call rather than this one, or destroy what
    // follows it; destruction waits for the end of the frame, so meanwhile the list only grows
    // and the flags say who is gone.
    const size_t count = object.components().size();
    for (size_t i = 0; i < count; ++i) {
        if (object.destroyPending())
            return;
        Behaviour* behaviour = object.components()[i]->AsBehaviour();
        if (behaviour && !behaviour->destroyPending())
            call(*behaviour);
    }
}

// The collider's own object hears it, and so does the object of the body it moves with.
template <class Call>
void SendTo(Collider& collider, const Call& call) {
    GameObject& own = collider.gameObject();
    SendToObject(own, call);
    Rigidbody* body = BulletWorld::BodyOf(collider);
    // When the body sits on the collider's own object, that object has already heard the call;
    // without this test it would hear it twice.
    if (body && &body->gameObject() != &own)
        SendToObject(body->gameObject(), call);
}

void SendTriggerExit(const ColliderPair& pair) {
    SendTo(*pair.first, [&](Behaviour& b) { b.OnTriggerExit(*pair.second); });
    SendTo(*pair.second, [&](Behaviour& b) { b.OnTriggerExit(*pair.first); });
}

void SendTriggerEnter(const ColliderPair& pair) {
    SendTo(*pair.first, [&](Behaviour& b) { b.OnTriggerEnter(*pair.second); });
    SendTo(*pair.second, [&](Behaviour& b) { b.OnTriggerEnter(*pair.first); });
}

void SendTriggerStay(const ColliderPair& pair) {
    SendTo(*pair.first, [&](Behaviour& b) { b.OnTriggerStay(*pair.second); });
    SendTo(*pair.second, [&](Behaviour& b) { b.OnTriggerStay(*pair.first); });
}

void SendCollisionEnter(const Contact& contact) {
    Collider& first = *contact.pair.first;
    Collider& second = *contact.pair.second;
    // The contact's normal and velocities are stored from the first collider's side, so the second
    // gets both turned round. If the first moves at 5 along x into a second at rest, the first is
    // told 5 and the second -5.
    Collision toFirst{&second, BulletWorld::BodyOf(second), contact.point, contact.normal,
                      contact.firstVelocity - contact.secondVelocity};
    Collision toSecond{&first, BulletWorld::BodyOf(first), contact.point, -contact.normal,
                       contact.secondVelocity - contact.firstVelocity};
    SendTo(first, [&](Behaviour& b) { b.OnCollisionEnter(toFirst); });
    SendTo(second, [&](Behaviour& b) { b.OnCollisionEnter(toSecond); });
}

}  // namespace

ColliderPair MakePair(Collider* a, uint64_t aSerial, Collider* b, uint64_t bSerial) {
    // The lower serial goes first, so two colliders make the same pair whichever way round they
    // are passed: serials 7 and 3 give (3, 7), with the pointers swapped to match. Comparing one
    // step with the next depends on this.
    if (bSerial < aSerial)
        return {bSerial, aSerial, b, a};
    return {aSerial, bSerial, a, b};
}

void ContactEvents::Step(std::vector<ColliderPair> triggers, std::vector<Contact> contacts) {
    std::vector<ColliderPair> exits;
    std::vector<ColliderPair> enters;
    std::vector<ColliderPair> stays;
    size_t i = 0;
    size_t j = 0;
    // Walks both sorted lists together. With old pairs A, B and new pairs B, C, A exits, B stays
    // and C enters. An unsorted list or a repeated pair would produce false exits and enters.
    while (i < triggers_.size() || j < triggers.size()) {
        // The old pair comes before every new one that is left, so it cannot turn up later and has
        // ended.
        if (j == triggers.size() || (i < triggers_.size() && triggers_[i] < triggers[j])) {
            exits.push_back(triggers_[i++]);
        } else if (i == triggers_.size() || triggers[j] < triggers_[i]) {
            enters.push_back(triggers[j++]);
        } else {
            stays.push_back(triggers[j]);
            ++i;
            ++j;
        }
    }
    // Replaced only now, because the walk above reads the old list.
    triggers_ = std::move(triggers);

    // These point into the contacts parameter, which must stay unchanged until the calls at the
    // end.
    std::vector<const Contact*> touches;
    for (const Contact& contact : contacts) {
        // Only a pair that was not touching in the step before counts as a new touch. The search
        // needs contacts_ sorted, which holds because contacts arrive sorted and are copied in
        // that order.
        if (!std::binary_search(contacts_.begin(), contacts_.end(), contact.pair)) {
            touches.push_back(&contact);
        }
    }
    contacts_.clear();
    for (const Contact& contact : contacts)
        contacts_.push_back(contact.pair);

    for (const ColliderPair& pair : exits)
        SendTriggerExit(pair);
    for (const ColliderPair& pair : enters)
        SendTriggerEnter(pair);
    for (const ColliderPair& pair : stays)
        SendTriggerStay(pair);
    for (const Contact* contact : touches)
        SendCollisionEnter(*contact);
}

void ContactEvents::Forget(const Collider& collider) {
    // Contacts have no exit call, so these pairs go silently.
    std::erase_if(contacts_, [&](const ColliderPair& pair) { return pair.Involves(collider); });
    std::vector<ColliderPair> ended;
    // The pairs leave triggers_ before any call goes out, so a Forget made from within
    // OnTriggerExit cannot send the same exit twice.
    std::erase_if(triggers_, [&](const ColliderPair& pair) {
        if (!pair.Involves(collider))
            return false;
        ended.push_back(pair);
        return true;
    });
    for (const ColliderPair& pair : ended)
        SendTriggerExit(pair);
}

void ContactEvents::Clear() {
    // No exits are sent. An overlap that still exists at the next Step counts as new and enters
    // again.
    triggers_.clear();
    contacts_.clear();
}

}  // namespace rs::detail

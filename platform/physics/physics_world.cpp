/*
 * Runs one engine's physics on top of Bullet and reports what touched. Colliders and bodies join
 * through Register, which gives each a record of its Bullet state; component and record point at
 * each other, so that link must be cut when either goes. A fixed step syncs transforms in,
 * simulates, writes poses back, gathers trigger pairs and contacts, and then hands both lists to
 * ContactEvents. Changes to who takes part raise structureChanged for a later sync, which is why
 * the box queries and the counts call SyncIfStale before reading records.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace rs {

using detail::BodyRecord;
using detail::ColliderPair;
using detail::ColliderRecord;
using detail::Contact;
using detail::FromBullet;
using detail::Placement;

namespace {

constexpr Vec3 kEarthGravity{0, -9.81f, 0};

// Colliders that belong together never pair: the parts of one body, or an object and its
// children (a car's sensor and its hull).
bool SameThing(const ColliderRecord& a, const ColliderRecord& b) {
    // A null body means the collider moves with no body. Two such colliders are not one thing, so
    // null must not count as a match.
    if (a.body && a.body == b.body)
        return true;
    const Transform& ta = a.collider->transform();
    const Transform& tb = b.collider->transform();
    return ta.IsChildOf(&tb) || tb.IsChildOf(&ta);
}

// The velocity a collider brought into the step. Contacts are read after the simulation, when the
// solver has already changed dynamic bodies, so those answer with the value FixedStep saved: a
// ball landing at -5 still reports -5 even if the impact stopped it. Impacts do not push a
// kinematic body, so its current velocity serves.
Vec3 VelocityOf(const ColliderRecord& record) {
    if (!record.body || !record.body->body)
        return Vec3(0);
    if (record.body->kinematic)
        return FromBullet(record.body->body->getLinearVelocity());
    return record.body->velocityBeforeStep;
}

}  // namespace

// --- the Bullet world ---

detail::BulletWorld::BulletWorld() {
    world.setGravity(detail::ToBullet(kEarthGravity));
    // Static colliders sleep; the sync refreshes their bounds when they move.
    world.setForceUpdateAllAabbs(false);
}

detail::BulletWorld::~BulletWorld() {
    // Components can outlive the world, so their pointers back are cleared before the records are
    // freed. Colliders placed as children need no removal here: they sit in their body's compound
    // shape and leave with the body.
    for (auto& record : colliders) {
        if (record->placement == Placement::Own)
            world.removeCollisionObject(record->object.get());
        if (record->collider) {
            record->collider->record_ = nullptr;
            record->collider->world_ = nullptr;
        }
    }
    for (auto& body : bodies) {
        if (body->inWorld)
            world.removeRigidBody(body->body.get());
        if (body->rigidbody) {
            body->rigidbody->record_ = nullptr;
            body->rigidbody->world_ = nullptr;
        }
    }
}

// Lists the trigger pairs that overlap now, sorted and without repeats, for ContactEvents::Step to
// merge with the previous list into exits, enters and stays. Each placed trigger takes one of
// three searches, depending on whether it moved and whether its last answer can be reused.
std::vector<ColliderPair> detail::BulletWorld::FindTriggerPairs() {
    std::vector<ColliderPair> pairs;
    // SameThing depends on parentage, so after a re-parenting the remembered overlaps may hold
    // pairs that no longer count or lack some that now do.
    if (hierarchyAtTriggers != Transform::hierarchyChanges()) {
        hierarchyAtTriggers = Transform::hierarchyChanges();
        triggersTestAll = true;
    }
    bodyBounds.clear();
    for (const auto& body : bodies) {
        if (!body->rigidbody || !body->inWorld || body->children.empty())
            continue;
        BodyBounds& near = bodyBounds.emplace_back(BodyBounds{body.get(), {}, {}});
        body->body->getCollisionShape()->getAabb(body->body->getWorldTransform(), near.min,
                                                 near.max);
        // A body the step moved (one that was or is awake) may have left the look or entered it.
        if (look.kept && !body->kinematic && (body->awakeBeforeStep || body->body->isActive()))
            LookMayChange(*body);
    }
    // Sorting by address is just what unique needs to drop a collider listed twice; it does not
    // affect the order of calls, because the pairs are sorted by serial at the end.
    std::sort(movedSinceTriggers.begin(), movedSinceTriggers.end());
    movedSinceTriggers.erase(std::unique(movedSinceTriggers.begin(), movedSinceTriggers.end()),
                             movedSinceTriggers.end());
    movedOwn.clear();
    for (ColliderRecord* moved : movedSinceTriggers) {
        if (moved->collider && moved->placement == Placement::Own)
            movedOwn.push_back({moved, moved->boundsMin, moved->boundsMax, moved->movedAt});
    }
    for (ColliderRecord* record : PlacedTriggers()) {
        if (!record->collider || record->placement != Placement::Own || !record->trigger)
            continue;
        const ColliderRecord& trigger = *record;
        // Two triggers meet once: the one made first asks.
        auto consider = [&](const ColliderRecord& other) {
            // With triggers of serials 3 and 7, 3 accepts 7 but 7 turns down 3. A solid collider
            // does no asking, so a trigger accepts it whatever its serial.
            if (&other == &trigger || (other.trigger && other.serial < trigger.serial))
                return false;
            return !SameThing(trigger, other);
        };
        const auto& shape = *static_cast<const btConvexShape*>(record->shape.get());
        // Both stamps are values of the change counter, and an overlapsAt of 0 forces a new
        // search. Searched at 15 and moved at 12, a trigger reuses its last answer; moved at 18,
        // it searches around itself. One that stayed put but may not reuse its answer, as after a
        // hierarchy change, takes the full search in the last branch.
        const bool unmoved =
            !triggersTestAll && record->overlapsAt != 0 && record->movedAt <= record->overlapsAt;
        std::vector<ColliderRecord*>& found = foundByTrigger;
        found.clear();
        if (unmoved) {
            OverlappingUnmoved(*record, consider, found);
        } else if (record->movedAt > record->overlapsAt) {
            OverlappingNearby(*record, consider, found);
        } else {
            found = Overlapping(shape, record->object->getWorldTransform(), consider, record);
        }
        record->lastOverlaps.clear();
        for (ColliderRecord* other : found) {
            pairs.push_back(
                detail::MakePair(record->collider, record->serial, other->collider, other->serial));
            // Parts of compound bodies are not remembered, so a later pass cannot count on this
            // list to know about them.
            if (other->placement == Placement::Own)
                record->lastOverlaps.push_back(other);
        }
        record->overlapsAt = changes;
    }
    movedSinceTriggers.clear();
    movedOwn.clear();
    triggersTestAll = false;
    // ContactEvents::Step walks the old and new lists side by side, which works only if both are
    // sorted by serial and free of repeats.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

// The list is cached until placedTriggersStale is set, so whatever changes a collider's placement
// or trigger flag has to set it. The pointers are borrowed from colliders.
const std::vector<ColliderRecord*>& detail::BulletWorld::PlacedTriggers() {
    if (placedTriggersStale) {
        placedTriggers.clear();
        for (auto& record : colliders) {
            if (record->collider && record->placement == Placement::Own && record->trigger)
                placedTriggers.push_back(record.get());
        }
        placedTriggersStale = false;
    }
    return placedTriggers;
}

// Reduces the contact points Bullet holds after the step to one Contact per pair of solid
// colliders, sorted by pair. Triggers are skipped because FindTriggerPairs covers them.
std::vector<Contact> detail::BulletWorld::FindContacts() {
    std::vector<Contact> contacts;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // The index tells Resolve which part was hit when the Bullet object is a compound of
            // several colliders.
            ColliderRecord* a = Resolve(manifold->getBody0(), point.m_index0);
            ColliderRecord* b = Resolve(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b || a->trigger || b->trigger)
                continue;
            if (a->body && a->body == b->body)
                continue;
            Contact contact;
            contact.pair = detail::MakePair(a->collider, a->serial, b->collider, b->serial);
            // MakePair orders by serial, while Bullet orders the two bodies its own way. If a has
            // serial 9 and b has 4, b comes first: the normal is flipped to point from a towards
            // b, and the velocities swap too.
            const bool aFirst = contact.pair.first == a->collider;
            // Bullet's normal points out of b towards a.
            const Vec3 normal = FromBullet(point.m_normalWorldOnB);
            contact.normal = aFirst ? normal : -normal;
            contact.point = (FromBullet(point.getPositionWorldOnA()) +
                             FromBullet(point.getPositionWorldOnB())) *
                            0.5f;
            contact.firstVelocity = aFirst ? VelocityOf(*a) : VelocityOf(*b);
            contact.secondVelocity = aFirst ? VelocityOf(*b) : VelocityOf(*a);
            contacts.push_back(contact);
        }
    }
    // One pair can have several points. The stable sort keeps them in the order Bullet gave them,
    // so unique keeps the first.
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const Contact& x, const Contact& y) { return x.pair < y.pair; });
    contacts.erase(std::unique(contacts.begin(), contacts.end(),
                               [](const Contact& x, const Contact& y) { return x.pair == y.pair; }),
                   contacts.end());
    return contacts;
}

// The record knows which body the collider was simulated with. Without a record or a place in the
// world, the collider itself is asked.
Rigidbody* detail::BulletWorld::BodyOf(const Collider& collider) {
    const ColliderRecord* record = collider.record_;
    if (!record || record->placement == Placement::None)
        return collider.attachedRigidbody();
    return record->body ? record->body->rigidbody : nullptr;
}

// --- the system ---

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<detail::BulletWorld>()) {}

// Defined here because the header only declares BulletWorld, and unique_ptr needs the complete
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Engine::Current().System<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return FromBullet(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    impl_->world.setGravity(detail::ToBullet(gravity));
    // A Bullet body keeps its own gravity, so the new value is passed to each body that uses
    // gravity, sleeping ones included.
    for (auto& body : impl_->bodies) {
        if (body->body && body->gravity)
            body->body->setGravity(detail::ToBullet(gravity));
    }
}

// Serials only grow, so they give the order of making that pairs are sorted by. The raw pointer
// kept in the collider stays good when the vector grows, because the record is allocated
// separately. Placing it in the Bullet world is left to a sync.
void PhysicsWorld::Register(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->serial = impl_->nextSerial++;
    collider.record_ = record.get();
    collider.world_ = this;
    collider.transform().CountColliders(1);
    impl_->ListOnTransform(*record);
    impl_->colliders.push_back(std::move(record));
    impl_->structureChanged = true;
}

void PhysicsWorld::Register(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->serial = impl_->nextSerial++;
    rigidbody.record_ = record.get();
    rigidbody.world_ = this;
    impl_->bodies.push_back(std::move(record));
    impl_->structureChanged = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    impl_->RemoveCollider(collider, false);
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody) {
    impl_->RemoveBody(rigidbody);
}

void PhysicsWorld::ColliderEnabledChanged(Collider&) {
    impl_->structureChanged = true;
}

namespace {

// Searches the whole subtree and stops at the first collider or body found.
bool HoldsPhysics(const Transform& transform) {
    for (const auto& component : transform.gameObject().components()) {
        if (dynamic_cast<const Collider*>(component.get()) ||
            dynamic_cast<const Rigidbody*>(component.get()))
            return true;
    }
    return std::any_of(transform.children().begin(), transform.children().end(),
                       [](const Transform* child) { return HoldsPhysics(*child); });
}

}  // namespace

// Who takes part may have changed: the next sync looks at every collider again. A sign, a panel
// or a coin with no collider or body under it changes nothing here, and those come and go far
// more often than the colliders do.
void PhysicsWorld::ObjectsChanged(Object& changed) {
    // Besides saving the walk, this keeps the assignments below from overwriting a pending true
    // with false.
    if (impl_->structureChanged)
        return;
    if (auto* object = dynamic_cast<GameObject*>(&changed)) {
        impl_->structureChanged = HoldsPhysics(object->transform());
    } else {
        impl_->structureChanged =
            dynamic_cast<Collider*>(&changed) || dynamic_cast<Rigidbody*>(&changed);
    }
}

void PhysicsWorld::ComponentDestroyed(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) {
        // A collider that has already left, or that belongs to another world, is not this world's
        // to remove.
        if (collider->world_ == this)
            impl_->RemoveCollider(*collider, true);
    } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(&component)) {
        if (rigidbody->world_ == this)
            impl_->RemoveBody(*rigidbody);
    }
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync();
}

void PhysicsWorld::FixedStep(float dt) {
    detail::BulletWorld& impl = *impl_;
    impl.SyncForStep();
    // Saved before the simulation, since the solver overwrites velocities and may wake or put
    // bodies to sleep. VelocityOf and FindTriggerPairs read these values afterwards.
    for (auto& body : impl.bodies) {
        if (body->rigidbody && body->inWorld) {
            body->velocityBeforeStep = FromBullet(body->body->getLinearVelocity());
            body->awakeBeforeStep = body->body->isActive();
        }
    }
    // One step of exactly dt: the engine already runs fixed steps.
    impl.world.stepSimulation(dt, 0, dt);
    impl.WriteBackDynamicPoses();
    impl.ResyncTriggersOnBodies();
    // Both lists are complete before the first call goes out, because behaviours may move or
    // remove things while they are being told.
    std::vector<ColliderPair> triggers = impl.FindTriggerPairs();
    std::vector<Contact> contacts = impl.FindContacts();

    impl.sendingCalls = true;
    impl.events.Step(std::move(triggers), std::move(contacts));
    impl.sendingCalls = false;
}

namespace {

// A query box, with the Bullet shape its exact tests take made only once one is needed.
class QueryBox {
  public:
    QueryBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation)
        : halfExtents_(halfExtents),
          pose_(detail::ToBullet(glm::normalize(rotation)), detail::ToBullet(center)) {
        // Its world bounds, a hair larger than they are so that rounding never leaves a part out.
        const btMatrix3x3 turned = pose_.getBasis().absolute();
        // The absolute rotation matrix times the half extents gives the half size of the enclosing
        // upright box. Half extents of 1 turned 45 degrees about Y reach 1.414 along X and Z and 1
        // along Y, plus the 0.01 margin.
        const btVector3 reach =
            turned * detail::ToBullet(glm::abs(halfExtents)) + btVector3(0.01f, 0.01f, 0.01f);
        min_ = pose_.getOrigin() - reach;
        max_ = pose_.getOrigin() + reach;
    }

    // A cheap rejection: false rules out an overlap, while true still needs the exact test. Bounds
    // that just touch count as meeting.
    bool BoundsMeet(const ColliderRecord& record) const {
        return record.boundsMin.x() <= max_.x() && min_.x() <= record.boundsMax.x() &&
               record.boundsMin.y() <= max_.y() && min_.y() <= record.boundsMax.y() &&
               record.boundsMin.z() <= max_.z() && min_.z() <= record.boundsMax.z();
    }

    bool Overlaps(const btConvexShape& shape, const btTransform& shapePose) {
        // The shape is kept for later calls, so testing several colliders against one box builds
        // it once.
        if (!shape_)
            shape_ = detail::MakeBox(halfExtents_);
        return detail::ShapesOverlap(*shape_, pose_, shape, shapePose);
    }

  private:
    Vec3 halfExtents_;
    btTransform pose_;
    btVector3 min_;
    btVector3 max_;
    std::unique_ptr<btBoxShape> shape_;
};

// Whether the box overlaps the collider as the world last synced it. A collider of its own is
// first measured by the bounds of its last move, which hold all of it.
bool BoxMeets(const ColliderRecord& record, QueryBox& box) {
    btTransform shapePose;
    if (record.placement == Placement::Own) {
        if (!box.BoundsMeet(record))
            return false;
        shapePose = record.object->getWorldTransform();
    } else if (record.placement == Placement::Child && record.body->inWorld &&
               record.body->compound && record.childIndex >= 0) {
        // A child has no world pose of its own: its place within the compound is carried through
        // the body's pose.
        shapePose = record.body->body->getWorldTransform() *
                    record.body->compound->getChildTransform(record.childIndex);
    } else {
        return false;
    }
    return box.Overlaps(*static_cast<const btConvexShape*>(record.shape.get()), shapePose);
}

}  // namespace

bool PhysicsWorld::OverlapsBox(const Collider& collider, const Vec3& center,
                               const Vec3& halfExtents, const Quat& rotation,
                               const QueryFilter& filter) {
    // Must come before the record is read, as the sync may change its placement and bounds.
    impl_->SyncIfStale();
    const ColliderRecord* record = collider.record_;
    if (!record || collider.world_ != this || !impl_->Accepts(*record, filter))
        return false;
    QueryBox box(center, halfExtents, rotation);
    return BoxMeets(*record, box);
}

bool PhysicsWorld::OverlapsBox(const GameObject& object, const Vec3& center,
                               const Vec3& halfExtents, const Quat& rotation,
                               const QueryFilter& filter) {
    impl_->SyncIfStale();
    QueryBox box(center, halfExtents, rotation);
    for (const ColliderRecord* record : impl_->CollidersOn(object.transform())) {
        if (impl_->Accepts(*record, filter) && BoxMeets(*record, box))
            return true;
    }
    return false;
}

int PhysicsWorld::activeColliderCount() const {
    // The count may sync the world although the method is const, because impl_ is a pointer and
    // what it points to stays mutable.
    impl_->SyncIfStale();
    return static_cast<int>(
        std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](const auto& record) {
            return record->collider && record->placement != Placement::None;
        }));
}

int PhysicsWorld::activeBodyCount() const {
    impl_->SyncIfStale();
    return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                          [](const auto& body) { return body->inWorld; }));
}

}  // namespace rs

// Keeping Bullet in step with the scene: which colliders take part, which body
// each one moves with, their shapes and poses, and the settings of every body.

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace rs {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::Placement;
using detail::Pose;
using detail::ToBullet;

namespace {

// Mirrors the scene's colliders and rigidbodies into a Bullet world through one record each,
// comparing the present state with what was last applied so that unchanged objects cost little.
// Sync runs in a fixed order: drop dead records, map game objects to their bodies, place each
// collider, then update each body from the children it was given. A collider becomes either a
// child shape in its body's compound or a collision object of its own, and the childrenChanged
// flag carries that choice to the compound rebuild. After a step, the write-back copies dynamic
// poses to the transforms and remembers them, so the next sync can tell a move by hand from one by
// Bullet.
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;

bool Participates(const Collider& collider) {
    const GameObject& object = collider.gameObject();
    return collider.enabled() && object.activeInHierarchy() && !collider.destroyPending() &&
           !object.destroyPending();
}

bool Participates(const Rigidbody& body) {
    const GameObject& object = body.gameObject();
    return object.activeInHierarchy() && !body.destroyPending() && !object.destroyPending();
}

Pose WorldPose(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

// Position plus rotated offset. The offset is not scaled here because the one kept in a record
// comes out of ScaleShape with the scale already in it.
Pose ShapePose(const Transform& transform, const Vec3& offset) {
    Pose pose = WorldPose(transform);
    pose.position += pose.rotation * offset;
    return pose;
}

// Undoes the body's rotation with the conjugate, which is the inverse only for unit quaternions.
// For a body at (10, 0, 0) turned 90 degrees about y, a shape at (10, 0, -1) comes out at (1, 0,
// 0). The body's own scale plays no part.
Pose PoseInBody(const ColliderRecord& record, const BodyRecord& body) {
    const Pose shape = ShapePose(record.collider->transform(), record.offset);
    const Pose owner = WorldPose(body.rigidbody->transform());
    const Quat toBody = glm::conjugate(owner.rotation);
    return {toBody * (shape.position - owner.position), glm::normalize(toBody * shape.rotation)};
}

// Bullet multiplies velocity by (1 - damping)^dt, so a damping of 1 - e^-drag gives a decay of
// e^(-drag * dt) whatever the step length. Drag 1 becomes about 0.632. The negated test also turns
// NaN into 0.
float DampingFor(float drag) {
    if (!(drag > 0))
        return 0;
    return std::clamp(1.0f - std::exp(-drag), 0.0f, 1.0f);
}

btVector3 FreedAxes(RigidbodyConstraints constraints, RigidbodyConstraints x,
                    RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasConstraint(constraints, x) ? 0.0f : 1.0f,
            HasConstraint(constraints, y) ? 0.0f : 1.0f,
            HasConstraint(constraints, z) ? 0.0f : 1.0f};
}

std::string Describe(const Component& component) {
    return "'" + component.gameObject().name() + "'";
}

// Without an engine each call gives the same default stamp, so after one sync only
// structureChanged makes SyncIfStale run again.
detail::SyncStamp CurrentStamp() {
    Engine* engine = Engine::TryCurrent();
    if (!engine)
        return {};
    const Clock& clock = engine->clock();
    return {clock.frameCount(), clock.fixedTime(), clock.inFixedStep()};
}

}  // namespace

void detail::BulletWorld::SyncIfStale() {
    if (structureChanged) {
        Sync();
    } else if (lastSync != CurrentStamp()) {
        SyncMoved();
    }
}

void detail::BulletWorld::SyncForStep() {
    if (structureChanged || shapesReadAt != ShapeFieldWrites()) {
        Sync();
    } else {
        SyncMoved();
    }
}

// Only what moved needs a look: who takes part changes through calls that mark the structure
// changed, and the shapes' fields are read again once one of them was written.
void detail::BulletWorld::SyncMoved() {
    if (sendingCalls)
        return;
    Transform::TakeMovedWithColliders(movedTransforms);
    std::vector<ColliderRecord*>& moved = movedRecords;
    moved.clear();
    for (ObjectId id : movedTransforms) {
        // A transform freed since it moved took its colliders with it; its slot's generation moved
        // on.
        if (id.slot >= collidersBySlot.size() ||
            collidersBySlot[id.slot].generation != id.generation)
            continue;
        const auto& records = collidersBySlot[id.slot].records;
        moved.insert(moved.end(), records.begin(), records.end());
    }
    // In the order the colliders were made, as a whole sync takes them.
    std::sort(moved.begin(), moved.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->serial < b->serial;
    });
    for (ColliderRecord* record : moved)
        PlaceCollider(*record);
    for (auto& body : bodies) {
        if (body->rigidbody && body->participates)
            SyncBody(*body);
    }
    retiredShapes.clear();
    retiredCompounds.clear();
    lastSync = CurrentStamp();
    ++syncs;
}

void detail::BulletWorld::Sync() {
    // Calls into behaviours may add or remove colliders; the world changes shape only between them.
    if (sendingCalls)
        return;
    // Everything is looked at: what moved meanwhile needs no list of its own.
    Transform::TakeMovedWithColliders(movedTransforms);
    shapesReadAt = ShapeFieldWrites();
    look.kept = false;
    if (holes) {
        movedSinceTriggers.clear();
        triggersTestAll = true;
        for (auto& record : colliders) {
            record->nearbyKnown = false;
            record->nearby.clear();
        }
        std::erase_if(colliders, [](const auto& record) { return record->collider == nullptr; });
        std::erase_if(bodies, [](const auto& record) { return record->rigidbody == nullptr; });
        holes = false;
    }
    std::unordered_map<const GameObject*, BodyRecord*> participating;
    for (auto& body : bodies) {
        body->participates = Participates(*body->rigidbody);
        if (body->participates) {
            participating[&body->rigidbody->gameObject()] = body.get();
        } else if (body->inWorld) {
            RemoveBodyFromWorld(*body);
        }
    }
    bodiesChanged = participating != bodyByObject;
    bodyByObject = std::move(participating);
    for (auto& record : colliders)
        PlaceCollider(*record);
    for (auto& body : bodies) {
        if (body->participates)
            SyncBody(*body);
    }
    retiredShapes.clear();
    retiredCompounds.clear();
    structureChanged = false;
    lastSync = CurrentStamp();
    ++syncs;
}

// Walks from the object itself up through its parents, so the nearest participating body wins. A
// body that does not take part is missing from the map and is passed over in favour of one further
// up.
BodyRecord* detail::BulletWorld::OwnerOf(const GameObject& object) const {
    if (bodyByObject.empty())
        return nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        auto found = bodyByObject.find(&t->gameObject());
        if (found != bodyByObject.end())
            return found->second;
    }
    return nullptr;
}

void detail::BulletWorld::PlaceCollider(ColliderRecord& record) {
    if (!record.collider)
        return;
    Collider& collider = *record.collider;
    if (!Participates(collider)) {
        if (record.placement != Placement::None)
            Detach(record);
        record.body = nullptr;
        return;
    }
    // Nothing from it up to its root moved, and the same bodies take part: its owner, scale and
    // pose are what they were at the last sync.
    const uint64_t now = Transform::changeCount();
    const bool placedAmongSameBodies = record.placement != Placement::None && !bodiesChanged;
    const bool unmoved =
        placedAmongSameBodies && collider.transform().worldChangedAt() <= record.syncedAt;
    // A body is found by walking up the parents: while no object changed its parent, a move
    // leaves the collider with the body it had.
    const uint64_t hierarchy = Transform::hierarchyChanges();
    const bool sameParents = placedAmongSameBodies && record.ownerAt == hierarchy;
    BodyRecord* owner = (unmoved || sameParents) ? record.body : OwnerOf(collider.gameObject());
    record.ownerAt = hierarchy;
    const bool trigger = collider.isTrigger;
    const Placement wanted = (trigger || !owner) ? Placement::Own : Placement::Child;
    const ColliderShape shape = collider.shape();
    const Vec3 scale = unmoved ? record.builtScale : collider.transform().lossyScale();
    const bool reshaped = !record.shape || shape != record.builtShape || scale != record.builtScale;

    if (!reshaped && wanted == record.placement && owner == record.body &&
        trigger == record.trigger) {
        record.syncedAt = now;
        if (unmoved)
            return;
        if (wanted == Placement::Own) {
            SyncOwnPose(record);
        } else {
            Pose pose = PoseInBody(record, *owner);
            if (pose != record.pose) {
                record.pose = pose;
                look.kept = false;
                if (!owner->childrenChanged && owner->compound && record.childIndex >= 0) {
                    owner->compound->updateChildTransform(record.childIndex, ToBullet(pose));
                    if (owner->inWorld)
                        world.updateSingleAabb(owner->body.get());
                }
            }
        }
        return;
    }

    Detach(record);
    if (reshaped) {
        std::string problem = ShapeProblem(shape);
        if (!problem.empty() && !record.reportedProblem) {
            Log::Warning("collider on " + Describe(collider) + " has " + problem +
                         "; using its size as positive");
        }
        record.reportedProblem = !problem.empty();
        if (record.shape)
            retiredShapes.push_back(std::move(record.shape));
        const ScaledShape scaled = ScaleShape(shape, scale);
        record.shape = detail::MakeShape(scaled);
        record.offset = scaled.offset;
        record.builtShape = shape;
        record.builtScale = scale;
    }
    record.trigger = trigger;
    record.body = owner;
    record.placement = wanted;
    record.syncedAt = now;
    if (wanted == Placement::Child) {
        record.pose = PoseInBody(record, *owner);
        owner->children.push_back(&record);
        owner->childrenChanged = true;
        return;
    }
    if (!record.object) {
        record.object = std::make_unique<btCollisionObject>();
        record.object->setUserPointer(&record);
        record.object->setUserIndex(detail::kColliderObject);
    }
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    record.pose = ShapePose(collider.transform(), record.offset);
    record.poseAt = now;
    object.setWorldTransform(ToBullet(record.pose));
    MarkMoved(record);
    // Triggers never pair inside Bullet: the world tests them itself after each step.
    world.addCollisionObject(&object, trigger ? kTriggerGroup : kStaticGroup,
                             trigger ? 0 : (btBroadphaseProxy::AllFilter ^ kStaticGroup));
    // Static objects sleep so the step does not refresh their bounds; the sync does when they move.
    object.forceActivationState(ISLAND_SLEEPING);
    if (!trigger)
        WakeBodiesNear(record);
}

void detail::BulletWorld::Detach(ColliderRecord& record) {
    if (record.placement == Placement::Own) {
        world.removeCollisionObject(record.object.get());
    } else if (record.placement == Placement::Child && record.body) {
        std::erase(record.body->children, &record);
        record.body->childrenChanged = true;
    }
    record.placement = Placement::None;
    record.childIndex = -1;
    look.kept = false;
    // Whatever it is placed as next is listed again.
    placedTriggersStale = true;
    // What moved while it was out went by unseen: once back it searches round itself afresh.
    record.nearbyKnown = false;
}

void detail::BulletWorld::MarkMoved(ColliderRecord& record) {
    record.movedAt = ++changes;
    movedSinceTriggers.push_back(&record);
    record.shape->getAabb(record.object->getWorldTransform(), record.boundsMin, record.boundsMax);
    LookMayChange(record);
}

void detail::BulletWorld::LookMayChange(const ColliderRecord& record) {
    if (look.kept && record.inLook == look.serial)
        look.kept = false;
    LookMayChange(record.boundsMin, record.boundsMax);
}

// A box reaches the look's line if the line passes through it grown by kLookLineGrowth, which
// rounding cannot cross.
void detail::BulletWorld::LookMayChange(const btVector3& min, const btVector3& max) {
    if (!look.kept)
        return;
    // Most boxes are nowhere near the line's own.
    for (int axis = 0; axis < 3; ++axis) {
        if (min[axis] > look.lineMax[axis] || max[axis] < look.lineMin[axis])
            return;
    }
    const float kGrowth = kLookLineGrowth;
    const Vec3 from = look.eye;
    const Vec3 span = look.direction * look.reach;
    float enter = 0;
    float leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = min[axis] - kGrowth;
        const float high = max[axis] + kGrowth;
        if (std::abs(span[axis]) < 1e-12f) {
            if (from[axis] < low || from[axis] > high)
                return;
            continue;
        }
        float a = (low - from[axis]) / span[axis];
        float b = (high - from[axis]) / span[axis];
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (!(enter <= leave))
            return;
    }
    look.kept = false;
}

void detail::BulletWorld::LookMayChange(const BodyRecord& body) {
    if (!look.kept || body.children.empty())
        return;
    for (const ColliderRecord* part : body.children) {
        if (part->inLook == look.serial) {
            look.kept = false;
            return;
        }
    }
    btVector3 min;
    btVector3 max;
    body.body->getCollisionShape()->getAabb(body.body->getWorldTransform(), min, max);
    LookMayChange(min, max);
}

void detail::BulletWorld::SyncOwnPose(ColliderRecord& record) {
    const Transform& transform = record.collider->transform();
    if (transform.worldChangedAt() <= record.poseAt)
        return;
    record.poseAt = Transform::changeCount();
    Pose pose = ShapePose(transform, record.offset);
    if (pose == record.pose)
        return;
    record.pose = pose;
    record.object->setWorldTransform(ToBullet(pose));
    MarkMoved(record);
    if (record.trigger) {
        // The broadphase looks for the pairs a moved box makes at once; a trigger makes none (its
        // mask is empty), so that search is skipped, and its box is moved in the tree as before.
        broadphase.m_deferedcollide = true;
        MoveInBroadphase(record);
        broadphase.m_deferedcollide = false;
        return;
    }
    MoveInBroadphase(record);
    WakeBodiesNear(record);
}

// What the world's own update of a static object's box does, from the bounds the move already
// took instead of asking the shape for them again.
void detail::BulletWorld::MoveInBroadphase(ColliderRecord& record) {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    broadphase.setAabb(record.object->getBroadphaseHandle(), record.boundsMin - threshold,
                       record.boundsMax + threshold, &dispatcher);
}

// A static collider moved by hand (a car on its route) must wake the bodies it reaches, or a
// sleeping box would let it pass through.
void detail::BulletWorld::WakeBodiesNear(const ColliderRecord& record) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other->getUserIndex() == detail::kBodyObject && !other->isActive())
                other->activate();
            return true;
        }
    } waker;
    broadphase.aabbTest(record.boundsMin, record.boundsMax, waker);
}

void detail::BulletWorld::SyncBody(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    Transform& transform = rigidbody.transform();
    if (!body.body) {
        body.empty = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, body.empty.get());
        body.body = std::make_unique<btRigidBody>(info);
        body.body->setUserPointer(&body);
        body.body->setUserIndex(detail::kBodyObject);
        body.written = WorldPose(transform);
        body.writtenAt = Transform::changeCount();
        body.body->setWorldTransform(ToBullet(body.written));
        body.body->setInterpolationWorldTransform(body.body->getWorldTransform());
        body.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
        body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
        body.childrenChanged = true;
    }
    btRigidBody& bullet = *body.body;
    if (body.childrenChanged)
        RebuildCompound(body);
    ApplyBodySettings(body);
    if (!body.inWorld)
        AddBodyToWorld(body);

    if (rigidbody.pendingForce_ != Vec3(0) || rigidbody.pendingTorque_ != Vec3(0)) {
        bullet.applyCentralForce(ToBullet(rigidbody.pendingForce_));
        bullet.applyTorque(ToBullet(rigidbody.pendingTorque_));
        bullet.activate();
        rigidbody.pendingForce_ = Vec3(0);
        rigidbody.pendingTorque_ = Vec3(0);
    }

    // A kinematic body follows its transform; a dynamic one is only teleported when the game
    // moved its transform by hand since the last step.
    if (transform.worldChangedAt() <= body.writtenAt)
        return;
    body.writtenAt = Transform::changeCount();
    const Pose pose = WorldPose(transform);
    if (pose == body.written)
        return;
    body.written = pose;
    LookMayChange(body);
    bullet.setWorldTransform(ToBullet(pose));
    LookMayChange(body);
    if (!body.kinematic) {
        bullet.setInterpolationWorldTransform(bullet.getWorldTransform());
        bullet.activate();
    }
    world.updateSingleAabb(&bullet);
}

void detail::BulletWorld::RebuildCompound(BodyRecord& body) {
    look.kept = false;
    if (body.inWorld)
        RemoveBodyFromWorld(body);
    if (body.compound)
        retiredCompounds.push_back(std::move(body.compound));
    if (body.children.empty()) {
        body.body->setCollisionShape(body.empty.get());
    } else {
        body.compound =
            std::make_unique<btCompoundShape>(true, static_cast<int>(body.children.size()));
        for (size_t i = 0; i < body.children.size(); ++i) {
            ColliderRecord& child = *body.children[i];
            child.childIndex = static_cast<int>(i);
            body.compound->addChildShape(ToBullet(child.pose), child.shape.get());
        }
        body.body->setCollisionShape(body.compound.get());
    }
    body.childrenChanged = false;
    body.mass = -1;  // the inertia follows the new shape
}

void detail::BulletWorld::ApplyBodySettings(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& bullet = *body.body;
    const bool kinematic = rigidbody.isKinematic;
    float mass = rigidbody.mass;
    // Written as a negation so that NaN is caught too; a NaN mass would never equal the stored one
    // and would be reapplied on every sync. The warning is given once until the mass is valid or
    // the body turns kinematic.
    if (!kinematic && !(mass > 0)) {
        if (!body.warnedMass) {
            Log::Warning("Rigidbody on " + Describe(rigidbody) + " has mass " +
                         std::to_string(rigidbody.mass) +
                         "; a dynamic body needs more than 0, using 0.001");
            body.warnedMass = true;
        }
        mass = 0.001f;
    } else {
        body.warnedMass = false;
    }
    // RebuildCompound leaves the stored mass at -1, which no dynamic mass can equal at this point,
    // so a new shape always gets here and has its inertia recalculated.
    if (kinematic != body.kinematic || mass != body.mass) {
        if (body.inWorld)
            RemoveBodyFromWorld(body);
        int flags = bullet.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) {
            // A mass of 0 makes Bullet mark the body static, so the flags, read earlier with that
            // bit cleared, are written after this call.
            bullet.setMassProps(0, btVector3(0, 0, 0));
            bullet.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            bullet.setLinearVelocity(btVector3(0, 0, 0));
            bullet.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // The fallback is a solid ball's 0.4 * m * r^2 with r^2 = 0.01: a mass of 10 gives
            // 0.04 about each axis.
            if (body.compound) {
                body.compound->calculateLocalInertia(mass, inertia);
            } else {
                // No solid shape: spin it like a small ball rather than not at all.
                inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.01f);
            }
            // Also scales the body's weight to the new mass.
            bullet.setMassProps(mass, inertia);
            bullet.setCollisionFlags(flags);
            bullet.updateInertiaTensor();
            // Forced, because a body that was kinematic carries DISABLE_DEACTIVATION, which the
            // ordinary state setter does not overwrite.
            bullet.forceActivationState(ACTIVE_TAG);
        }
        body.kinematic = kinematic;
        body.mass = mass;
    }
    // The flag is needed besides the zero vector: Bullet gives world gravity to a dynamic body
    // whenever it is added, unless this flag is set.
    if (rigidbody.useGravity != body.gravity) {
        body.gravity = rigidbody.useGravity;
        int flags = bullet.getFlags();
        bullet.setFlags(body.gravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY)
                                     : (flags | BT_DISABLE_WORLD_GRAVITY));
        bullet.setGravity(body.gravity ? world.getGravity() : btVector3(0, 0, 0));
    }
    if (rigidbody.constraints != body.constraints) {
        using C = RigidbodyConstraints;
        body.constraints = rigidbody.constraints;
        bullet.setLinearFactor(FreedAxes(body.constraints, C::FreezePositionX, C::FreezePositionY,
                                         C::FreezePositionZ));
        bullet.setAngularFactor(FreedAxes(body.constraints, C::FreezeRotationX, C::FreezeRotationY,
                                          C::FreezeRotationZ));
    }
    if (rigidbody.drag != body.drag || rigidbody.angularDrag != body.angularDrag) {
        body.drag = rigidbody.drag;
        body.angularDrag = rigidbody.angularDrag;
        bullet.setDamping(DampingFor(body.drag), DampingFor(body.angularDrag));
    }
}

void detail::BulletWorld::AddBodyToWorld(BodyRecord& body) {
    btRigidBody& bullet = *body.body;
    int group = kDynamicGroup;
    int mask = btBroadphaseProxy::AllFilter ^ kTriggerGroup;
    if (body.children.empty()) {
        mask = 0;  // nothing solid to touch with: it only falls
    } else if (body.kinematic) {
        group = kKinematicGroup;
        mask = btBroadphaseProxy::AllFilter ^ (kStaticGroup | kKinematicGroup | kTriggerGroup);
    }
    look.kept = false;
    world.addRigidBody(&bullet, group, mask);
    if (body.kinematic) {
        bullet.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        bullet.activate(true);
    }
    body.inWorld = true;
}

void detail::BulletWorld::RemoveBodyFromWorld(BodyRecord& body) {
    look.kept = false;
    world.removeRigidBody(body.body.get());
    body.inWorld = false;
}

void detail::BulletWorld::WriteBackDynamicPoses() {
    for (auto& body : bodies) {
        if (!body->rigidbody || !body->inWorld || body->kinematic)
            continue;
        // A body that slept through the whole step stays where the world last left it.
        if (!body->awakeBeforeStep && !body->body->isActive())
            continue;
        const btTransform& pose = body->body->getWorldTransform();
        const Pose moved{detail::FromBullet(pose.getOrigin()),
                         detail::FromBullet(pose.getRotation())};
        Transform& transform = body->rigidbody->transform();
        if (moved == WorldPose(transform))
            continue;
        transform.SetPositionAndRotation(moved.position, moved.rotation);
        // What the transform reads back, so rounding in a parent's space is not taken for a move.
        body->written = WorldPose(transform);
        body->writtenAt = Transform::changeCount();
    }
}

// A collider of its own that moves with a body is a trigger: a solid one would be a part of it.
void detail::BulletWorld::ResyncTriggersOnBodies() {
    for (ColliderRecord* record : PlacedTriggers()) {
        if (record->collider && record->placement == Placement::Own && record->body &&
            !record->body->kinematic) {
            SyncOwnPose(*record);
        }
    }
}

void detail::BulletWorld::ListOnTransform(ColliderRecord& record) {
    const ObjectId id = record.collider->transform().id();
    if (id.slot >= collidersBySlot.size())
        collidersBySlot.resize(id.slot + 1);
    CollidersOnTransform& entry = collidersBySlot[id.slot];
    if (entry.generation != id.generation) {
        entry.generation = id.generation;
        entry.records.clear();
    }
    entry.records.push_back(&record);
}

const std::vector<ColliderRecord*>& detail::BulletWorld::CollidersOn(
    const Transform& transform) const {
    static const std::vector<ColliderRecord*> kNone;
    const ObjectId id = transform.id();
    if (id.slot >= collidersBySlot.size() || collidersBySlot[id.slot].generation != id.generation)
        return kNone;
    return collidersBySlot[id.slot].records;
}

void detail::BulletWorld::UnlistOnTransform(const ColliderRecord& record) {
    const ObjectId id = record.collider->transform().id();
    if (id.slot < collidersBySlot.size() && collidersBySlot[id.slot].generation == id.generation)
        std::erase(collidersBySlot[id.slot].records, &record);
}

void detail::BulletWorld::RemoveCollider(Collider& collider, bool sendExits) {
    ColliderRecord* record = collider.record_;
    if (!record)
        return;
    UnlistOnTransform(*record);
    collider.transform().CountColliders(-1);
    if (sendExits) {
        const bool wasSending = sendingCalls;
        sendingCalls = true;
        events.Forget(collider);
        sendingCalls = wasSending;
    }
    Detach(*record);
    if (record->shape)
        retiredShapes.push_back(std::move(record->shape));
    record->object.reset();
    record->collider = nullptr;
    record->body = nullptr;
    collider.record_ = nullptr;
    collider.world_ = nullptr;
    holes = true;
    structureChanged = true;
}

void detail::BulletWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (!body)
        return;
    if (body->inWorld)
        RemoveBodyFromWorld(*body);
    // Its colliders fall back to static (or to a body further up) at the next sync.
    for (auto& record : colliders) {
        if (record->body != body)
            continue;
        if (record->placement == Placement::Child)
            record->placement = Placement::None;
        record->body = nullptr;
        // Looked at again at the next sync even if it stands still: a body further up may take it.
        record->syncedAt = 0;
        record->ownerAt = 0;
        record->childIndex = -1;
    }
    if (body->compound)
        retiredCompounds.push_back(std::move(body->compound));
    body->children.clear();
    body->body.reset();
    body->empty.reset();
    body->rigidbody = nullptr;
    bodyByObject.erase(&rigidbody.gameObject());
    rigidbody.record_ = nullptr;
    rigidbody.world_ = nullptr;
    holes = true;
    structureChanged = true;
}

}  // namespace rs

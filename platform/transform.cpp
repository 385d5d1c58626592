/*
 * Keeps the tree of scene objects and converts between local and world poses. Only local values
 * are stored as truth; world values are worked out through the parents and cached until a newer
 * change stamp appears on the transform or above it. Every change of pose or parent therefore has
 * to end in Touch, which also lists the moved colliders. Collider counts are kept on every
 * ancestor, so attaching and detaching must adjust the whole chain above.
 */
#include "platform/transform.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace rs {
namespace {

// A zero scale squashes an axis flat; dividing by it keeps the value instead of making infinities.
Vec3 SafeDivide(const Vec3& value, const Vec3& scale) {
    Vec3 result;
    // With scale (2, 0, 1), the value (4, 5, 6) gives (2, 5, 6).
    for (int i = 0; i < 3; ++i)
        result[i] = scale[i] == 0 ? value[i] : value[i] / scale[i];
    return result;
}

}  // namespace

Transform& Component::transform() const {
    return owner_->transform();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)];
}

// When several children share the name, the first in sibling order is returned.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name() == childName)
            return child;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_)
        return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the erase, when the list is one shorter: of three children the last valid
    // index is 2, so the 3 that SetAsLastSibling passes becomes 2 and appends.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() : 0);
}

// Expects a transform without a parent. It neither stamps the change nor checks for loops;
// SetParent does both around it.
void Transform::AttachTo(Transform& parent) {
    parent_ = &parent;
    parent.children_.push_back(this);
    for (Transform* above = parent_; above; above = above->parent_)
        above->collidersHere_ += collidersHere_;
}

// The walk starts at the transform itself, so it counts as its own child; SetParent relies on this
// to refuse parenting an object to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor)
            return true;
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// The change goes to this transform's own count and to the subtree count of it and each ancestor,
// so a collider on a hand also makes the arm and body report one.
void Transform::CountColliders(int change) {
    colliders_ += change;
    for (Transform* t = this; t; t = t->parent_)
        t->collidersHere_ += change;
}

// A hidden object's colliders take no part, and showing it again places them where they stand
// then: a hidden branch is left out. Shoppers and drivers carry hidden looks along everywhere.
void Transform::ListMovedColliders() {
    if (!gameObject().activeInHierarchy())
        return;
    // The listing number changes with each TakeMovedWithColliders, so a transform that moves five
    // times between two takes is listed once.
    if (colliders_ > 0 && listedIn_ != listing_) {
        listedIn_ = listing_;
        movedWithColliders_.push_back(id());
    }
    for (Transform* child : children_) {
        if (child->collidersHere_ > 0)
            child->ListMovedColliders();
    }
}

void Transform::DetachFromParent() {
    if (!parent_)
        return;
    // The counts above must drop while parent_ still leads there.
    for (Transform* above = parent_; above; above = above->parent_)
        above->collidersHere_ -= collidersHere_;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    ++hierarchyChanges_;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_)
        return;
    if (newParent && newParent->IsChildOf(this))
        return;  // would make a loop
    // The world pose has to be read before detaching, since afterwards the old parents no longer
    // contribute to it.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    DetachFromParent();
    if (newParent) {
        // Objects live in the scene of their root.
        MoveToScene(gameObject(), newParent->gameObject().scene());
        AttachTo(*newParent);
        ++hierarchyChanges_;
        // Needed even though the local pose is the same. A root stamped 9 put under a parent
        // stamped 4 would still read 9, and its cached matrix would pass as current.
        Touch();
    }
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // Division by the new parent's scale undoes the product in lossyScale: world scale 6 under
        // a parent of scale 2 becomes local 3.
        localScale_ = SafeDivide(worldScale, parentScale);
        Touch();
    }
    gameObject().RefreshActiveInHierarchy();
}

void Transform::setLocalRotation(const Quat& rotation) {
    SetLocalRotationIfChanged(glm::normalize(rotation));
}

// Billboards and followers set the same pose frame after frame; what stands still stays unmarked,
// so the physics and the shadows leave it alone.
void Transform::SetLocalRotationIfChanged(const Quat& rotation) {
    if (SameBits(rotation, localRotation_))
        return;
    localRotation_ = rotation;
    Touch();
}

Mat4 Transform::localToWorldMatrix() const {
    return Cached(worldMatrix_, [this] {
        // Read from the right: a point is scaled, then rotated, then moved, the same order as in
        // TransformPoint.
        Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(Mat4(1), localScale_);
        return parent_ ? parent_->localToWorldMatrix() * local : local;
    });
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    if (!parent_)
        return localPosition_;
    return Cached(worldPosition_, [this] { return parent_->TransformPoint(localPosition_); });
}

Quat Transform::rotation() const {
    if (!parent_)
        return localRotation_;
    return Cached(worldRotation_, [this] { return parent_->rotation() * localRotation_; });
}

Vec3 Transform::lossyScale() const {
    if (!parent_)
        return localScale_;
    // A plain product per axis, so skew from a rotated child under an uneven parent scale shows
    // only in the matrix.
    return Cached(worldScale_, [this] { return parent_->lossyScale() * localScale_; });
}

void Transform::setPosition(const Vec3& world) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up in the stored rotation.
    SetLocalRotationIfChanged(
        glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world));
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& worldRotation) {
    setPosition(world);
    setRotation(worldRotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 point = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(point) : point;
}

// Undoes TransformPoint from the root down. For a root at x = 1 with scale 2 and no rotation,
// world x = 5 gives (5 - 1) / 2 = 2.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    return SafeDivide(unrotated, localScale_);
}

void Transform::Rotate(const Vec3& localEulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    setLocalRotation(localRotation_ * QuatFromEuler(localEulerDegrees));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 direction = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f)
        return;
    setRotation(LookRotation(direction, worldUp));
}

}  // namespace rs

#pragma once
// Position, rotation and scale of a scene object, relative to its parent.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace rs {

// Equal to the bit, so that a zero's sign or a NaN's payload set again is kept as given.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class Transform final : public Component {
  public:
    Transform() = default;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // This is the live list, so reparenting or reordering children while looping over it
    // invalidates the iterators.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // An index out of range gives null.
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children only
    // A root reports 0, and setting its index has no effect.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Keeps the world pose by default, like moving an object in an editor.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& position) {
        if (SameBits(position, localPosition_))
            return;
        localPosition_ = position;
        Touch();
    }
    void setLocalRotation(const Quat& rotation);
    void setLocalScale(const Vec3& scale) {
        if (SameBits(scale, localScale_))
            return;
        localScale_ = scale;
        Touch();
    }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(QuatFromEuler(degrees)); }

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(const Vec3& world, const Quat& worldRotation);

    // Only rotation enters these directions, so scale does not change their length.
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    // The offset follows world axes, whereas Rotate takes angles about the object's own axes.
    void Translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
    void Rotate(const Vec3& localEulerDegrees);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);
    void LookAt(const Transform& target, const Vec3& worldUp = kUp) {
        LookAt(target.position(), worldUp);
    }

    // Counts every change of a pose or a parent (setting the pose it already has is none): the
    // world pose is as it was at `stamp` (an earlier changeCount()) while worldChangedAt() <=
    // stamp. Lets the physics sync skip the colliders that did not move, without the matrix work of
    // comparing poses.
    static uint64_t changeCount() { return changes_; }
    // Counts every change of any object's parent.
    static uint64_t hierarchyChanges() { return hierarchyChanges_; }
    // The latest change of this transform or of any above it. A change is stamped on the
    // transform that changed alone and found here by looking up the parents, so moving a walker
    // does not visit every part of its body.
    uint64_t worldChangedAt() const {
        uint64_t at = changedAt_;
        for (const Transform* above = parent_; above; above = above->parent_)
            at = std::max(at, above->changedAt_);
        return at;
    }

    // The physics world counts the colliders on each object's transform; those that moved since
    // the last TakeMovedWithColliders() are listed there, so a sync between physics steps can
    // look at them alone.
    void CountColliders(int change);
    // The list goes into `into`, whose room the next listing takes over.
    static void TakeMovedWithColliders(std::vector<ObjectId>& into) {
        ++listing_;
        into.clear();
        std::swap(into, movedWithColliders_);
    }

  private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    void AttachTo(Transform& parent);
    void SetLocalRotationIfChanged(const Quat& rotation);
    void Touch() {
        changedAt_ = ++changes_;
        // Most moves (a limb's swing, a gauge's turn) carry no collider along.
        if (collidersHere_ > 0)
            ListMovedColliders();
    }
    // Lists this transform and those under it that carry colliders: they moved with it. Parts
    // with no collider on or under them are left out.
    void ListMovedColliders();

    static inline uint64_t changes_ = 0;
    static inline uint64_t hierarchyChanges_ = 0;
    uint64_t changedAt_ = ++changes_;
    static inline std::vector<ObjectId> movedWithColliders_;
    static inline uint64_t listing_ = 1;
    uint64_t listedIn_ = 0;
    int colliders_ = 0;
    // The colliders on this transform and all under it.
    int collidersHere_ = 0;

    // Both links are plain pointers that this class never deletes.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    // The w part comes first, so this is the identity rotation.
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    // The world pose as last worked out, each part with the worldChangedAt() it was worked out
    // at: while nothing at or above this transform moved, a read is a copy instead of a walk up
    // the parents, and the same sums made again would give the same bits.
    template <class T>
    struct Worked {
        T value;
        uint64_t at = 0;
    };
    template <class T, class Work>
    const T& Cached(Worked<T>& part, Work&& work) const {
        const uint64_t now = worldChangedAt();
        if (part.at != now) {
            part.value = work();
            part.at = now;
        }
        return part.value;
    }
    mutable Worked<Vec3> worldPosition_;
    mutable Worked<Quat> worldRotation_;
    mutable Worked<Vec3> worldScale_;
    mutable Worked<Mat4> worldMatrix_;
};

}  // namespace rs

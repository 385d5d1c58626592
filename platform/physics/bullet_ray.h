#pragma once
// Ray tests against the Bullet world that solve the game's shapes exactly (boxes, spheres,
// capsules and bodies made of them) instead of running Bullet's convex cast on each one, and
// report to a ray result callback as Bullet's own ray test would: the same candidates from the
// broadphase in the same order, the same filter, a result only when nearer than the nearest
// reported so far. Private to this folder.

#include <btBulletCollisionCommon.h>

namespace rs::detail {

// The segment against every collision object whose bounds it crosses.
void RayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& results);
// The segment against one collision object, whatever its bounds.
void RayTestObject(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                   btCollisionWorld::RayResultCallback& results);

}  // namespace rs::detail

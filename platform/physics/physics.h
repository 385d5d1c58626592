#pragma once
// Everything a behaviour needs from physics: layers, colliders, bodies,
// queries and the collision record passed to OnCollisionEnter.

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/queries.h"
#include "platform/physics/rigidbody.h"

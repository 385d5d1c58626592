// The shapes scenes are built from: their size, and triangles that face out.

#include <gtest/gtest.h>

#include "platform/graphics/primitive_mesh.h"

namespace rs {
namespace {

TEST(PrimitiveMeshTest, should_fit_each_shape_in_its_documented_box) {
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        auto type = static_cast<PrimitiveType>(i);
        SCOPED_TRACE(std::string(PrimitiveName(type)));
        const MeshData& mesh = PrimitiveMesh(type);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vec3 low(1e9f), high(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-4);
        }
        Vec3 half = PrimitiveHalfExtents(type);
        EXPECT_LT(glm::distance(high, half), 1e-4f);
        EXPECT_LT(glm::distance(low, -half), 1e-4f);
    }
}

// Every triangle must wind clockwise seen from the side its normals face:
// the renderer culls the others, so one wound the wrong way leaves a hole.
TEST(PrimitiveMeshTest, should_wind_every_triangle_clockwise_from_outside) {
    for (int i = 0; i < kPrimitiveTypeCount; ++i) {
        auto type = static_cast<PrimitiveType>(i);
        SCOPED_TRACE(std::string(PrimitiveName(type)));
        const MeshData& mesh = PrimitiveMesh(type);
        int wrong = 0;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[t]];
            const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
            Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            Vec3 outward = a.normal + b.normal + c.normal;
            // Convex shapes centred on the origin: outward also points away from it.
            Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            if (glm::dot(facing, outward) >= 0)
                ++wrong;
            if (type != PrimitiveType::Plane && type != PrimitiveType::Quad &&
                glm::dot(outward, centroid) <= 0) {
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PrimitiveMeshTest, should_face_the_plane_up_and_the_quad_towards_minus_z) {
    for (const MeshVertex& v : PrimitiveMesh(PrimitiveType::Plane).vertices) {
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    }
    for (const MeshVertex& v : PrimitiveMesh(PrimitiveType::Quad).vertices) {
        EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    }
}

}  // namespace
}  // namespace rs

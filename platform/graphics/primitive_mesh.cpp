/*
 * Builds the vertices and triangles of the primitive shapes, the round ones at two levels of
 * detail, and keeps them for the rest of the program. Each shape function feeds corners to its own
 * MeshBuilder, which orders a triangle's corners by their vertex normals, and then takes the
 * finished lists out. PrimitiveMesh builds the whole table on its first call and afterwards only
 * picks from it. The half extents are written out separately and have to agree with what the
 * builders make.
 */
#include "platform/graphics/primitive_mesh.h"

#include <array>
#include <cmath>
#include <vector>

namespace rs {
namespace {

constexpr float kPi = 3.14159265358979f;

// Segments around cylinders, spheres and capsules, and rings from pole to pole.
struct Roundness {
    int segments;
    int rings;
};
// Both ring counts are even, so ring `rings / 2` falls on the equator, where MakeRound splits a
// capsule.
constexpr Roundness kFull{20, 12};
constexpr Roundness kCoarse{8, 6};

class MeshBuilder {
  public:
    // Returns the index that Triangle and Quad take. Equal vertices are not merged, so a shape can
    // repeat a corner with another normal or uv.
    uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
        mesh_.vertices.push_back({position, normal, uv});
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }

    // Orders the corners so the triangle winds clockwise seen from the side
    // its vertex normals point to, whatever order the caller listed them in.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const MeshVertex& va = mesh_.vertices[a];
        const MeshVertex& vb = mesh_.vertices[b];
        const MeshVertex& vc = mesh_.vertices[c];
        Vec3 facing = glm::cross(vb.position - va.position, vc.position - va.position);
        Vec3 outward = va.normal + vb.normal + vc.normal;
        if (glm::dot(facing, outward) > 0)
            std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // Corners in order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // The cut runs from a to c; corners listed out of order would give overlapping triangles.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Moves the lists out, so this has to be the last call on a builder.
    MeshData Take() { return std::move(mesh_); }

  private:
    MeshData mesh_;
};

// A flat rectangle centred at `center`, spanning `u` and `v` (half sizes), facing `normal`.
void AddFace(MeshBuilder& mesh, const Vec3& center, const Vec3& u, const Vec3& v,
             const Vec3& normal) {
    uint32_t a = mesh.Vertex(center - u - v, normal, {0, 0});
    uint32_t b = mesh.Vertex(center + u - v, normal, {1, 0});
    uint32_t c = mesh.Vertex(center + u + v, normal, {1, 1});
    uint32_t d = mesh.Vertex(center - u + v, normal, {0, 1});
    mesh.Quad(a, b, c, d);
}

MeshData MakeBox() {
    MeshBuilder mesh;
    const std::array<Vec3, 3> axes{kRight, kUp, kForward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 normal = axes[axis] * side;
            // The next two axes, wrapping round, span the face: for axis 2 (forward) they are
            // right and up.
            Vec3 u = axes[(axis + 1) % 3] * 0.5f;
            Vec3 v = axes[(axis + 2) % 3] * 0.5f;
            AddFace(mesh, normal * 0.5f, u, v, normal);
        }
    }
    return mesh.Take();
}

MeshData MakePlane() {
    MeshBuilder mesh;
    AddFace(mesh, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, kUp);
    return mesh.Take();
}

MeshData MakeQuad() {
    MeshBuilder mesh;
    AddFace(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, -kForward);
    return mesh.Take();
}

Vec3 Around(int segment, int segments, float radius, float y) {
    // Segment 0 lies on +x, and with 20 segments segment 5 lies on +z. Segment `segments` comes
    // back to the start, which callers use to close the circle.
    float angle = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

void AddDisc(MeshBuilder& mesh, int segments, float y, const Vec3& normal) {
    uint32_t center = mesh.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<uint32_t> rim;
    // The first rim point is added again at the end, so the last triangle can use `rim[i + 1]`
    // without wrapping.
    for (int i = 0; i <= segments; ++i) {
        Vec3 p = Around(i, segments, 0.5f, y);
        rim.push_back(mesh.Vertex(p, normal, {p.x + 0.5f, p.z + 0.5f}));
    }
    for (int i = 0; i < segments; ++i)
        mesh.Triangle(center, rim[i], rim[i + 1]);
}

MeshData MakeCylinder(Roundness detail) {
    MeshBuilder mesh;
    int n = detail.segments;
    for (int i = 0; i < n; ++i) {
        float u0 = static_cast<float>(i) / static_cast<float>(n);
        float u1 = static_cast<float>(i + 1) / static_cast<float>(n);
        // Normals point straight out from the axis. Neighbouring segments repeat the same normal
        // at their common edge, so the wall shades smoothly although they share no vertices.
        Vec3 n0 = glm::normalize(Around(i, n, 1, 0));
        Vec3 n1 = glm::normalize(Around(i + 1, n, 1, 0));
        uint32_t a = mesh.Vertex(Around(i, n, 0.5f, -1), n0, {u0, 0});
        uint32_t b = mesh.Vertex(Around(i + 1, n, 0.5f, -1), n1, {u1, 0});
        uint32_t c = mesh.Vertex(Around(i + 1, n, 0.5f, 1), n1, {u1, 1});
        uint32_t d = mesh.Vertex(Around(i, n, 0.5f, 1), n0, {u0, 1});
        mesh.Quad(a, b, c, d);
    }
    // The caps have their own rim vertices with vertical normals, which keeps the edge to the wall
    // sharp.
    AddDisc(mesh, n, 1, kUp);
    AddDisc(mesh, n, -1, -kUp);
    return mesh.Take();
}

// A sphere of radius 0.5 whose upper half is lifted by `stretch` and lower
// half lowered by it: 0 gives the sphere, 0.5 the capsule.
MeshData MakeRound(float stretch, Roundness detail) {
    MeshBuilder mesh;
    float height = 1 + 2 * stretch;
    // Rings run from the south pole (0) to the north pole; the
    // equator is duplicated when stretched so the straight part gets its own band.
    std::vector<std::vector<uint32_t>> band;
    auto addRing = [&](float latitude, float lift) {
        std::vector<uint32_t> ring;
        // One vertex more than there are segments: the first and last share a place but have u 0
        // and 1, so the picture does not run backwards across the seam.
        for (int i = 0; i <= detail.segments; ++i) {
            Vec3 normal = Around(i, detail.segments, std::cos(latitude), std::sin(latitude));
            Vec3 position = normal * 0.5f + Vec3(0, lift, 0);
            float u = static_cast<float>(i) / static_cast<float>(detail.segments);
            // A capsule's height is 2, so its equator rings at y -0.5 and 0.5 get v 0.25 and 0.75.
            ring.push_back(mesh.Vertex(position, normal, {u, position.y / height + 0.5f}));
        }
        band.push_back(std::move(ring));
    };
    const int rings = detail.rings;
    for (int r = 0; r <= rings; ++r) {
        float latitude = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        bool upper = r > rings / 2;
        // At full detail a sphere has 13 rings of vertices and a capsule 14, since ring 6 is added
        // at y -0.5 and again at 0.5.
        if (r == rings / 2 && stretch > 0) {
            addRing(latitude, -stretch);
            addRing(latitude, stretch);
            continue;
        }
        addRing(latitude, upper ? stretch : (r == rings / 2 ? 0 : -stretch));
    }
    for (size_t r = 0; r + 1 < band.size(); ++r) {
        for (int i = 0; i < detail.segments; ++i) {
            uint32_t a = band[r][i], b = band[r][i + 1];
            uint32_t c = band[r + 1][i + 1], d = band[r + 1][i];
            // The triangles touching a pole collapse to one.
            if (r == 0) {
                // Here a and b are both the south pole, so triangle a, b, c would have no area.
                mesh.Triangle(a, c, d);
            } else if (r + 2 == band.size()) {
                // Here c and d are both the north pole, so a, c, d is the empty one.
                mesh.Triangle(a, b, c);
            } else {
                mesh.Quad(a, b, c, d);
            }
        }
    }
    return mesh.Take();
}

MeshData Make(PrimitiveType type, MeshDetail detail) {
    Roundness roundness = detail == MeshDetail::Full ? kFull : kCoarse;
    switch (type) {
        case PrimitiveType::Box:
            return MakeBox();
        case PrimitiveType::Cylinder:
            return MakeCylinder(roundness);
        case PrimitiveType::Sphere:
            return MakeRound(0, roundness);
        case PrimitiveType::Capsule:
            return MakeRound(0.5f, roundness);
        case PrimitiveType::Plane:
            return MakePlane();
        case PrimitiveType::Quad:
            return MakeQuad();
    }
    return MakeBox();
}

}  // namespace

const MeshData& PrimitiveMesh(PrimitiveType type, MeshDetail detail) {
    // The two details of a shape sit side by side: Cylinder, value 1, is at 2 (full) and 3
    // (coarse). The static is filled once even if several threads make the first call together.
    static const std::array<MeshData, kPrimitiveTypeCount* 2> meshes = [] {
        std::array<MeshData, kPrimitiveTypeCount * 2> made;
        for (int i = 0; i < kPrimitiveTypeCount; ++i) {
            made[i * 2] = Make(static_cast<PrimitiveType>(i), MeshDetail::Full);
            made[i * 2 + 1] = Make(static_cast<PrimitiveType>(i), MeshDetail::Coarse);
        }
        return made;
    }();
    return meshes[static_cast<int>(type) * 2 + (detail == MeshDetail::Coarse ? 1 : 0)];
}

// MeshRenderer::WorldBounds relies on these, so a change to a shape's size in its builder has to
// be repeated here or the shape will stick out of its box.
Vec3 PrimitiveHalfExtents(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Cylinder:
            return {0.5f, 1, 0.5f};
        case PrimitiveType::Sphere:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveType::Capsule:
            return {0.5f, 1, 0.5f};
        case PrimitiveType::Plane:
            return {5, 0, 5};
        case PrimitiveType::Quad:
            return {0.5f, 0.5f, 0};
    }
    return {0.5f, 0.5f, 0.5f};
}

std::string_view PrimitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Box";
}

}  // namespace rs

#include "engine/render/Mesh.h"

#include "engine/assets/LoadError.h"

#include <gtest/gtest.h>
#include <sstream>

namespace hf {
namespace {

TEST(Mesh, PrimitivesFaceOutwardsAndHaveUnitNormals) {
    for (const char* name :
         {"cube", "sphere", "cylinder", "capsule", "cone", "torus", "plane", "quad", "disc"}) {
        SCOPED_TRACE(name);
        const auto type = PrimitiveFromName(name);
        ASSERT_TRUE(type);
        const MeshData mesh = BuildPrimitive(*type);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (const Vector3& n : mesh.normals)
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                          c = mesh.positions[mesh.indices[i + 2]];
            const Vector3 face = glm::cross(b - a, c - a);
            if (glm::length(face) < 1e-8f)
                continue; // the poles' slivers
            EXPECT_GE(glm::dot(face, mesh.normals[mesh.indices[i]]), 0.0f);
        }
    }
    EXPECT_FALSE(PrimitiveFromName("pyramid"));
}

TEST(Mesh, ObjFacesAreTriangulatedWithTheirNormals) {
    std::istringstream obj(
        "# a square\nv 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvn 0 1 0\nf 1//1 4//1 3//1 2//1\n");
    const MeshData mesh = ParseObj(obj, "square.obj");
    EXPECT_EQ(mesh.indices.size(), 6u);
    EXPECT_EQ(mesh.normals[0], Vector3(0, 1, 0));
    const Vector3 face = glm::cross(mesh.positions[mesh.indices[1]] - mesh.positions[mesh.indices[0]],
                                    mesh.positions[mesh.indices[2]] - mesh.positions[mesh.indices[0]]);
    EXPECT_GT(face.y, 0.0f);

    for (const char* bad : {"v 0 0\n", "v 0 0 0\nf 1 2 3\n", "v 0 0 0\nv 1 0 0\nf 1 2\n", "# nothing\n"}) {
        std::istringstream in(bad);
        EXPECT_THROW(ParseObj(in, "bad.obj"), LoadError) << bad;
    }
}

} // namespace
} // namespace hf

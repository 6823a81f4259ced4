/*
 * Checks the geometry of built-in shapes and of meshes read from OBJ text. Both arrive as
 * MeshData, whose indices select positions and normals in groups of three, one group per triangle.
 * The built-in shapes are tested for winding and normals, the parser for triangulation, index
 * forms and normals. Malformed input has to end in a LoadError that names the file and the
 * problem.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/LoadError.h"
#include "engine/render/ObjParser.h"

#include <gtest/gtest.h>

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
            // The cross product follows the winding order and its length is twice the triangle's
            // area. It must not point against the normal of the first corner.
            const Vector3 face = glm::cross(b - a, c - a);
            // With almost no area the direction is only rounding noise.
            if (glm::length(face) < 1e-8f)
                continue; // the poles' slivers
            EXPECT_GE(glm::dot(face, mesh.normals[mesh.indices[i]]), 0.0f);
        }
    }
    EXPECT_FALSE(PrimitiveFromName("pyramid"));
}

TEST(Mesh, ObjFacesAreTriangulatedWithTheirNormals) {
    // Corner -1 counts back from the latest vertex, here the fourth. The second face has no
    // normals and repeats a vertex, so none can be computed from its area.
    const MeshData mesh = ParseObj("# a square\r\nv 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvn 0 2 0\nvt 0 0\n"
                                   "f 1//1 4//1 3//1 -1/1/-1\n"
                                   "f 1 1 2\n",
                                   "square.obj");
    // The four-cornered face gives two triangles and the other face one: 3 * 3 = 9.
    ASSERT_EQ(mesh.indices.size(), 9u);
    // The file's normal is (0, 2, 0), so it must have been normalised.
    EXPECT_EQ(mesh.normals[0], Vector3(0, 1, 0));
    const Vector3 face = glm::cross(mesh.positions[mesh.indices[1]] - mesh.positions[mesh.indices[0]],
                                    mesh.positions[mesh.indices[2]] - mesh.positions[mesh.indices[0]]);
    EXPECT_GT(face.y, 0.0f);
    EXPECT_EQ(mesh.normals.back(), Vector3(0, 1, 0)) << "a face with no area faces up";
}

TEST(Mesh, BrokenObjFilesAreCleanErrors) {
    std::string bigFace = "v 0 0 0\nf", manyFaces = "v 0 0 0\n";
    // The <= adds one corner more than the limit: 257 where 256 are allowed.
    for (size_t i = 0; i <= k_MaxObjFaceCorners; ++i)
        bigFace += " 1";
    for (size_t i = 0; i <= k_MaxObjCorners / 3; ++i)
        manyFaces += "f 1 1 1\n";
    // Several numbers aim at conversions. 1e39 overflows a float, while 2e6 fits and is still out
    // of range. 4294967297 is 2^32 + 1 and would become a valid 1 if cut to 32 bits.
    // -9223372036854775808 has no positive counterpart in 64 bits, and the row of twenty nines
    // does not fit in 64 bits at all.
    const struct {
        std::string text;
        // Only a part of the message, so a row may leave out the line number.
        const char* problem;
    } cases[] = {
        {"# nothing\n", "has no faces"},
        {"v 0 0\n", "line 1: expected three finite numbers"},
        {"v 0 0 zero\n", "line 1: expected three finite numbers"},
        {"v 1 2 3\nv nan 0 0\n", "line 2: expected three finite numbers"},
        {"v inf 0 0\n", "line 1: expected three finite numbers"},
        {"v 1e39 0 0\n", "line 1: expected three finite numbers"},
        {"v 2e6 0 0\n", "line 1: expected three finite numbers"},
        {"vn 0 -inf 0\n", "line 1: expected three finite numbers"},
        {"v 0 0 0\nf 1 2 3\n", "line 2: face corner '2' refers to a missing vertex"},
        {"v 0 0 0\nf 1 1 0\n", "face corner '0' refers to a missing vertex"},
        {"v 0 0 0\nf 1 1 -2\n", "face corner '-2' refers to a missing vertex"},
        {"v 0 0 0\nf 1 1 4294967297\n", "face corner '4294967297' refers to a missing vertex"},
        {"v 0 0 0\nf 1 1 -9223372036854775808\n", "refers to a missing vertex"},
        {"v 0 0 0\nf 1 1 99999999999999999999\n", "refers to a missing vertex"},
        {"v 0 0 0\nf 1 1 1x\n", "face corner '1x' refers to a missing vertex"},
        {"v 0 0 0\nf 1 1 1/2\n", "face corner '1/2' refers to a missing vertex"},
        {"v 0 0 0\nvn 0 1 0\nf 1 1 1//2\n", "face corner '1//2' refers to a missing normal"},
        {"v 0 0 0\nvn 0 1 0\nf 1 1 1//-2\n", "refers to a missing normal"},
        {"v 0 0 0\nf 1 1 1/1/1/1\n", "bad face corner '1/1/1/1'"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs three corners"},
        {bigFace, "line 2: a face has more than 256 corners"},
        {manyFaces, "line 349527: the mesh has more than 1048576 face corners"},
    };
    for (const auto& c : cases) {
        try {
            // Only a LoadError is caught; another exception type would leave the loop and fail the
            // test.
            ParseObj(c.text, "bad.obj");
            ADD_FAILURE() << c.text;
        } catch (const LoadError& error) {
            EXPECT_EQ(error.file(), "bad.obj");
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.problem();
        }
    }
}

} // namespace
} // namespace hf

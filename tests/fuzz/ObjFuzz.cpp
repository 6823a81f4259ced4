// The OBJ reader on arbitrary text: a LoadError, or whole triangles over finite
// positions with unit normals.
#include "engine/assets/LoadError.h"
#include "engine/render/ObjParser.h"

#include <cmath>
#include <cstdint>

// A trap ends the process, so the fuzzer keeps the input; a LoadError is an ordinary result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    try {
        const hf::MeshData mesh = hf::ParseObj({reinterpret_cast<const char*>(data), size}, "fuzz.obj");
        if (mesh.indices.empty() || mesh.indices.size() % 3 != 0 ||
            mesh.normals.size() != mesh.positions.size())
            __builtin_trap();
        // An index equal to the number of positions is already out of range.
        for (std::uint32_t index : mesh.indices)
            if (index >= mesh.positions.size())
                __builtin_trap();
        // The check on normals is negated so that a NaN length, which fails every comparison,
        // traps too.
        for (size_t i = 0; i < mesh.positions.size(); ++i)
            if (!std::isfinite(glm::length(mesh.positions[i])) ||
                !(std::abs(glm::length(mesh.normals[i]) - 1.0f) < 1e-3f))
                __builtin_trap();
    } catch (const hf::LoadError&) {
    }
    return 0;
}

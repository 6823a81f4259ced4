#pragma once

#include "engine/render/Mesh.h"

#include <string>
#include <string_view>

namespace hf {

// A Wavefront OBJ mesh: "v", "vn" and "f" lines (faces of three or more corners, written
// v, v/t, v//n or v/t/n, indices from 1 or negative from the end); other lines are
// skipped. Faces without normals get flat ones. Coordinates must be finite and within
// k_MaxObjCoordinate of the origin; the corner limits keep a broken file from asking
// for more memory than a game model needs. Throws LoadError naming `source` and the
// line on malformed input.
inline constexpr float k_MaxObjCoordinate = 1.0e6f;
inline constexpr size_t k_MaxObjFaceCorners = 256;
inline constexpr size_t k_MaxObjCorners = size_t{1} << 20;
MeshData ParseObj(std::string_view text, const std::string& source);

} // namespace hf

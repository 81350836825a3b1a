#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class Mesh;

// The engine's mesh files: checked bytes (engine/core/CheckedBytes.h) under "TVMS" holding the vertex count, which
// channels are present (normals, uv, uv2, colours), the sub-meshes' index counts, the bounds (centre and extents, so
// a mesh whose shader moves its vertices can be culled by everywhere they go), then positions, the channels and the
// triangle indices.
std::vector<uint8_t> EncodeMeshFile(const Mesh& mesh);
// Replaces the mesh's geometry and bounds with the file's. Refused with the reason, leaving the mesh unchanged, when
// the bytes are not a whole mesh file of this version, a value is not finite or an index leaves the vertices.
bool DecodeMeshFile(std::span<const uint8_t> bytes, Mesh& mesh, std::string& reason);

}  // namespace Engine

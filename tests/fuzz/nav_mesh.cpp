// Fuzz target of the navigation mesh: the input is a Detour tile, wrapped with a valid checksum as a bake would write
// it. Whatever loads answers one query of each kind between points of its own bounds and vertices, with a door
// switched off and on again; nothing may crash, read outside the tile or run for ever.
#include <DetourNavMesh.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavFormat.h"
#include "engine/nav/NavMesh.h"

namespace {

using namespace Engine;

Vector3 Vertex(const dtMeshTile& tile, int index) {
    const float* v = &tile.verts[3 * index];
    return {v[0], v[1], v[2]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LogCapture quiet;  // refusals are expected; they are logged, not printed
    NavMesh mesh;
    if (!mesh.LoadFromBytes(NavFormat::Wrap(std::span(data, size))))
        return 0;
    const dtNavMesh& detour = *mesh.detour();
    const dtMeshTile& tile = *detour.getTile(0);
    const dtMeshHeader& header = *tile.header;
    const Vector3 low(header.bmin[0], header.bmin[1], header.bmin[2]);
    const Vector3 high(header.bmax[0], header.bmax[1], header.bmax[2]);
    const Vector3 first = header.vertCount > 0 ? Vertex(tile, 0) : low;
    const Vector3 last = header.vertCount > 0 ? Vertex(tile, header.vertCount - 1) : high;
    const Vector3 middle = (low + high) * 0.5f;

    for (int round = 0; round < 2; ++round) {
        Vector3 nearest;
        mesh.SamplePosition(middle, 5.0f, nearest);
        mesh.IsOnMesh(first);
        Vector3 hit;
        mesh.Linecast(first, last, &hit);
        mesh.Linecast(middle, high, &hit);
        NavPath path;
        mesh.CalculatePath(first, last, path);
        mesh.CalculatePath(low, high, path);
        const NavBox door{middle, (high - low) * 0.25f};
        mesh.SetBlockedAreas(round == 0 ? std::span<const NavBox>(&door, 1) : std::span<const NavBox>());
    }
    return 0;
}

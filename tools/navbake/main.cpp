// Bakes the navigation mesh of a level prefab: its non-trigger colliders on the ground layer are the walkable
// ground, those on the obstacle layers stand in the way, its navigation cuts become switchable areas.
// Usage: navbake <content-folder> <prefab path> <output file> [--ground LAYER] [--obstacles LAYER]...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavBaker.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "screens/GameTypes.h"

namespace {

// Exits with 2 for wrong arguments, against 1 for a bake that could not be done.
int Usage() {
    std::fputs(
        "usage: navbake <content-folder> <prefab path> <output file> [--ground LAYER] [--obstacles LAYER]...\n"
        "  --ground LAYER     layer of the walkable ground colliders (default Ground)\n"
        "  --obstacles LAYER  a layer of obstacle colliders (default Wall; repeat for more)\n",
        stderr);
    return 2;
}

// Sets one bit per layer: layers 3 and 6 give 8 | 64 = 72, and naming a layer twice changes
// nothing. An unknown name returns -1, which the caller tells from a mask by its sign.
int MaskOf(const std::vector<std::string>& layers) {
    int mask = 0;
    for (const std::string& name : layers) {
        const int layer = Engine::Layers::NameToLayer(name);
        if (layer < 0) {
            std::fprintf(stderr, "navbake: no layer named \"%s\" in the settings\n", name.c_str());
            return -1;
        }
        mask |= 1 << layer;
    }
    return mask;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::vector<std::string> ground;
    std::vector<std::string> obstacles;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Each use adds a layer, for --ground as well as --obstacles. An option given last,
        // without its layer, falls through to the usage.
        if (arg == "--ground" && i + 1 < argc) {
            ground.push_back(argv[++i]);
        } else if (arg == "--obstacles" && i + 1 < argc) {
            obstacles.push_back(argv[++i]);
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            positional.emplace_back(arg);
        }
    }
    if (positional.size() != 3) {
        return Usage();
    }
    if (ground.empty()) {
        ground.push_back("Ground");
    }
    // The default stands in only when no layer was named. Passing --obstacles Rock alone therefore
    // leaves Wall out; to keep it, name both.
    if (obstacles.empty()) {
        obstacles.push_back("Wall");
    }
    const std::filesystem::path root = positional[0];
    const std::string& prefabPath = positional[1];
    const std::filesystem::path output = positional[2];

    Engine::RegisterTypes(Engine::Registry::Instance());
    Kelvane::RegisterTypes(Engine::Registry::Instance());
    Torvask::RegisterTypes(Engine::Registry::Instance());
    RegisterBakedSkinMeshTypes(Engine::Registry::Instance());
    Engine::Runtime::Reset();
    // MaskOf looks layers up by name, so the settings have to be loaded before the masks are
    // built.
    if (!Engine::Layers::Load(root / "settings.json")) {
        return 1;
    }
    const int groundMask = MaskOf(ground);
    const int obstacleMask = MaskOf(obstacles);
    // Both masks are built before either is tested, so a wrong name in each option is reported in
    // the same run.
    if (groundMask < 0 || obstacleMask < 0) {
        return 1;
    }
    // Problems in the content do not stop the bake, as the prefab may still be found. The count
    // only adds a note to the summary line.
    const size_t contentErrors = Engine::Content::Load(root).size();
    const Engine::GameObject* level = Engine::Content::FindPrefab(prefabPath);
    if (!level) {
        std::fprintf(stderr, "navbake: no prefab \"%s\" in %s\n", prefabPath.c_str(), root.generic_string().c_str());
        return 1;
    }
    const Engine::NavBakeInput input = Engine::NavBaker::Collect(*level, groundMask, obstacleMask);
    const std::vector<uint8_t> bytes = Engine::NavBaker::Bake(input);
    // Checked before the output is opened, because opening truncates it: a level with no ground
    // leaves an earlier file untouched.
    if (bytes.empty()) {
        std::fprintf(stderr, "navbake: nothing to walk on in \"%s\"\n", prefabPath.c_str());
        return 1;
    }
    std::error_code error;
    // A bare file name has no parent folder to create. `error` is not read afterwards, since a
    // folder that could not be made also makes the open below fail, and that is reported.
    if (output.has_parent_path()) {
        std::filesystem::create_directories(output.parent_path(), error);
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close(), so that a failure while flushing the last bytes counts too.
    if (!out) {
        std::fprintf(stderr, "navbake: cannot write %s\n", output.generic_string().c_str());
        return 1;
    }
    // The triangle list holds three entries per triangle, so 36 entries are reported as 12
    // triangles.
    std::printf("navbake: %s -> %s (%zu bytes, %zu triangles, %zu obstacles, %zu cuts%s)\n", prefabPath.c_str(),
                output.generic_string().c_str(), bytes.size(), input.triangles.size() / 3, input.obstacles.size(),
                input.cuts.size(), contentErrors ? ", the content has errors" : "");
    Engine::Runtime::Reset();
    return 0;
}

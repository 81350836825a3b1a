#pragma once

#include <filesystem>
#include <string>
#include <vector>

class AnimationToTexture;

// One file a finished bake leaves in the content folder, by its path there.
struct OutputFile {
    std::filesystem::path path;
    std::string bytes;
};

// What a finished bake writes: art/baked/baked_anim_texture<appendName>.png with its asset
// assets/baked/baked_anim_texture<appendName>.json (point filtered), and per entry
// art/baked/baked_anim_mesh_<dataName>.mesh with assets/baked/baked_anim_data_<dataName>.json (the mesh asset and the
// BakedAnimationData). `source` names the bake file in the assets' header comment.
std::vector<OutputFile> BakeOutputs(const AnimationToTexture& baker, const std::string& source);

// Writes every file beside its place first and moves them all in at the end, so a failure while writing leaves the
// content as it was (the temporaries are removed).
bool WriteAll(const std::filesystem::path& contentRoot, const std::vector<OutputFile>& files, std::string& error);

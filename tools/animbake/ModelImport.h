#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/ModelClip.h"

namespace Engine {
class GameObject;
}

// A model file as scene objects: a root named after the file holding the model's nodes, the first skinned mesh on
// its node as a SkinnedMesh (positions, normals, first texture coordinates, triangles, at most four weights a
// vertex, bind poses), and the model's clips. A model without bones has no SkinnedMesh.
struct ImportedModel {
    Engine::GameObject* root = nullptr;
    std::vector<std::unique_ptr<Engine::ModelClip>> clips;
};

// Reads the model into the active scene, converted to the engine's left-handed axes; nothing and the reason when the
// file cannot be read.
std::optional<ImportedModel> ImportModel(const std::filesystem::path& file, std::string& error);

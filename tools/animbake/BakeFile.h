#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vector3.h"

// A clip of a model, by its name in the model or its number (from 0).
using ClipReference = std::variant<std::string, int>;
std::string Describe(const ClipReference& reference);

// One clip an entry bakes: which clip of the model, the name and looping flag it gets (models carry no looping
// flag, and may leave clips unnamed), its speed and whether it is a default clip.
struct ClipPlan {
    ClipReference clip;
    std::string name;
    bool loop = false;
    float speed = 1;
    bool isDefault = false;
};

// A turn baked after an entry's clips: models for `target` and `targetTo` (the entry's model when not given), the
// clips they are posed at, and the two rotations (Euler angles in degrees, applied on top of the posed target).
struct TurnPlan {
    std::string dataName;
    std::string target;
    std::string targetTo;
    std::optional<ClipReference> clipFrom;
    std::optional<ClipReference> clipTo;
    int framesPerSecond = 0;  // 0: the bake's
    float duration = 0;
    Engine::Vector3 from;
    Engine::Vector3 to;
};

// One character: the model file (a path under the models folder), the placement of its samples and of its mesh,
// its clips and an optional turn.
struct EntryPlan {
    std::string dataName;
    std::string target;
    float scale = 1;
    float meshScale = 1;
    Engine::Vector3 posOffset;
    Engine::Vector3 rotOffset;
    std::vector<ClipPlan> clips;
    std::optional<TurnPlan> turn;
};

struct BakePlan {
    std::string appendName;
    int framesPerSecond = 60;
    std::vector<EntryPlan> animDatas;
};

// Reads a bake file strictly: unknown keys, values of the wrong kind, names that could not be file names (letters,
// digits, '_' and '-' only), model paths that leave the models folder, and entries without clips are refused with
// the JSON path of the first problem.
std::optional<BakePlan> ReadBakeFile(const std::filesystem::path& file, std::string& error);

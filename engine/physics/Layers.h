#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// The names of the 32 object layers and the layer collision matrix, as the settings file gives them:
//   "layers": 32 names ("" for an unused layer),
//   "layerCollisionMatrix": { "<layer>": ["<layer>", ...] } - a listed layer has trigger contacts only with the
//   layers in its list; two layers meet when neither excludes the other; layers not listed meet every layer.
// Without settings, layer 0 is "Default" and every layer meets every other.
class Layers {
public:
    static constexpr int kCount = 32;

    // Reads and applies the file's layer settings; on any problem logs it (with the file) and changes nothing.
    static bool Load(const std::filesystem::path& file);
    // As Load, from parsed settings; the reason of a refusal goes to `error`.
    static bool Apply(const nlohmann::json& settings, std::string& error);

    // The layer with the name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine

/*
 * Holds the table of layer names and turns the settings file into that table and a collision
 * matrix. Load reads and parses the text and hands it to Apply, which checks everything on local
 * copies, then replaces the names and passes the matrix to Physics. The lookups read the same
 * table, so their answers change with each successful Apply.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/JsonText.h"

namespace Engine {

namespace {

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = [] {
        std::array<std::string, Layers::kCount> t;
        t[0] = "Default";
        return t;
    }();
    return table;
}

// Unused layers share the empty name, so an empty name matches none of them. Otherwise the lowest
// index with the name wins, which the duplicate check in Apply relies on.
int Find(const std::array<std::string, Layers::kCount>& table, std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < Layers::kCount; ++i) {
        if (table[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

}  // namespace

bool Layers::Apply(const nlohmann::json& settings, std::string& error) {
    if (!settings.is_object()) {
        error = "settings are not a JSON object";
        return false;
    }
    // Starting from the current names lets settings without "layers" still resolve the matrix
    // against them.
    std::array<std::string, kCount> table = names();
    if (settings.contains("layers")) {
        const nlohmann::json& layers = settings["layers"];
        if (!layers.is_array() || layers.size() != kCount) {
            error = "\"layers\" must be an array of 32 names";
            return false;
        }
        for (int i = 0; i < kCount; ++i) {
            const nlohmann::json& name = layers[static_cast<size_t>(i)];
            if (!name.is_string()) {
                error = "\"layers\"[" + std::to_string(i) + "] is not a string";
                return false;
            }
            table[static_cast<size_t>(i)] = name.get<std::string>();
            // Find returns the first match, so any index other than i means an earlier entry has
            // the same name. Entries after i still hold the previous names, but i is found before
            // them.
            if (!table[static_cast<size_t>(i)].empty() && Find(table, table[static_cast<size_t>(i)]) != i) {
                error = "layer name \"" + table[static_cast<size_t>(i)] + "\" is used twice";
                return false;
            }
        }
    }
    std::array<uint32_t, kCount> collidesWith;
    // All layers meet at first; the lists below can just clear bits.
    collidesWith.fill(~0u);
    if (settings.contains("layerCollisionMatrix")) {
        const nlohmann::json& matrix = settings["layerCollisionMatrix"];
        if (!matrix.is_object()) {
            error = "\"layerCollisionMatrix\" must be an object of layer name lists";
            return false;
        }
        for (const auto& [layer, list] : matrix.items()) {
            const int row = Find(table, layer);
            if (row < 0) {
                error = "\"layerCollisionMatrix\" names the unknown layer \"" + layer + "\"";
                return false;
            }
            if (!list.is_array()) {
                error = "\"layerCollisionMatrix\".\"" + layer + "\" must be an array of layer names";
                return false;
            }
            uint32_t mask = 0;
            for (const nlohmann::json& other : list) {
                const int column = other.is_string() ? Find(table, other.get<std::string>()) : -1;
                if (column < 0) {
                    error = "\"layerCollisionMatrix\".\"" + layer + "\" names the unknown layer " + other.dump();
                    return false;
                }
                mask |= 1u << column;
            }
            // Masking instead of assigning keeps what an earlier list excluded. If layer 1 lists
            // only itself, bit 1 of row 0 is cleared, and a later list of layer 0 that names layer
            // 1 does not set it again.
            collidesWith[static_cast<size_t>(row)] &= mask;
            for (int column = 0; column < kCount; ++column) {
                if (((mask >> column) & 1u) == 0) {
                    collidesWith[static_cast<size_t>(column)] &= ~(1u << row);
                }
            }
        }
    }
    // Nothing shared is written before this point, so a refusal above leaves names and matrix as
    // they were.
    names() = table;
    Physics::SetDefaultLayerCollisions(collidesWith);
    return true;
}

bool Layers::Load(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::string> text = ReadRegularFile(file, error);
    if (!text) {
        Log::Error("Layer settings: " + file.string() + " " + error);
        return false;
    }
    nlohmann::json settings;
    if (ParseJsonText(*text, settings, error) && Apply(settings, error)) {
        return true;
    }
    Log::Error("Layer settings in " + file.string() + ": " + error);
    return false;
}

int Layers::NameToLayer(std::string_view name) {
    return Find(names(), name);
}

// The reference points into the shared table, so its text changes when Apply replaces the names.
const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? names()[static_cast<size_t>(layer)] : none;
}

int Layers::GetMask(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            mask |= 1u << layer;
        }
    }
    // Layer 31 lands in the sign bit, so the result can be negative; Physics converts it back to
    // unsigned bits.
    return static_cast<int>(mask);
}

}  // namespace Engine

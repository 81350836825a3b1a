/*
 * Keeps the engine's built-in shaders, the table that turns property names into integers, and the
 * values shared by all materials. Each of the three sits in a function-local static built on first
 * use, so another file's static initialiser may already call in, as the GL backend does for
 * "_MainTex". A shader asset carries no description of its own: after loading it copies that of
 * the built-in it names. `Find` looks through the built-ins alone, so loaded assets are not found
 * by it.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

// Together with `std::equal_to<>`, `is_transparent` lets `find` take a string_view without
// building a std::string for each lookup.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// An id is the index of its name in `names`, and `ids` is the way back. Both grow together and
// nothing is removed, so ids stay valid for the whole run.
struct PropertyNames {
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

PropertySheet& Globals() {
    static PropertySheet globals;
    return globals;
}

std::vector<std::unique_ptr<Shader>>& Builtins() {
    static std::vector<std::unique_ptr<Shader>> shaders = CreateBuiltinShaders();
    return shaders;
}

}  // namespace

Shader::Shader(Description description, PropertySheet defaults)
    : description_(std::move(description)), defaults_(std::move(defaults)) {
    // Reads the member, because the parameter has been moved from by now.
    SetName(description_.name);
}

void Shader::OnAfterLoad() {
    const Shader* source = Find(builtin_);
    if (!source) {
        Log::Error("Shader '" + name() + "': no built-in shader named '" + builtin_ + "'; using Unlit");
        // Relies on the built-in list containing Unlit; the result is used without another test.
        source = Find(BuiltinShader::Unlit);
    }
    description_ = source->description_;
    defaults_ = source->defaults_;
}

Shader* Shader::Find(std::string_view name) {
    for (const auto& shader : Builtins()) {
        if (shader->name() == name)
            return shader.get();
    }
    return nullptr;
}

int Shader::PropertyToID(std::string_view name) {
    PropertyNames& names = Names();
    if (auto it = names.ids.find(name); it != names.ids.end())
        return it->second;
    // The first name gets 0, the next 1: the size before the append is the new index.
    const int id = static_cast<int>(names.names.size());
    names.names.emplace_back(name);
    names.ids.emplace(std::string(name), id);
    return id;
}

// An unknown id gives an empty string. The reference holds until a new name is added, which may
// move the vector's strings.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const PropertyNames& names = Names();
    return id >= 0 && id < static_cast<int>(names.names.size()) ? names.names[static_cast<size_t>(id)] : none;
}

void Shader::SetGlobalTexture(int id, Texture* texture) {
    if (texture) {
        Globals().SetTexture(id, texture);
    } else {
        // Removing the entry, rather than storing null, lets a lookup go on to the shader's own
        // default.
        Globals().Remove(id);
    }
}

Texture* Shader::GetGlobalTexture(int id) {
    const PropertyValue* value = Globals().Find(id);
    return value && value->type == PropertyType::Texture ? value->texture.Get() : nullptr;
}

const PropertySheet& Shader::globals() {
    return Globals();
}

void Shader::ClearGlobals() {
    Globals().Clear();
}

// The first matching tag wins. The view points into this shader's description, so it must not
// outlive it.
std::string_view Shader::GetTag(std::string_view key) const {
    for (const auto& [tag, value] : description_.tags) {
        if (tag == key)
            return value;
    }
    return {};
}

bool Shader::SupportsKeyword(std::string_view keyword) const {
    return std::find(description_.keywords.begin(), description_.keywords.end(), keyword) !=
           description_.keywords.end();
}

}  // namespace Engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/PropertySheet.h"

namespace Engine {

class Registry;
class Texture;

enum class BlendMode : uint8_t { Opaque, Alpha, Additive };
enum class CullMode : uint8_t { Off, Back };

// Draw order bands: lower queues draw first; from AlphaTest on objects are sorted back to front.
namespace RenderQueue {
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
}  // namespace RenderQueue

// A shader the engine knows by name: its tags, draw state, property defaults and the keywords it understands. The
// code that runs it belongs to each backend; this object only describes it. Shaders are built in; `Find` answers
// them by name. A shader asset in content names the built-in it stands for (`builtin`).
class Shader : public Asset {
public:
    struct Description {
        std::string name;
        std::vector<std::pair<std::string, std::string>> tags;
        int renderQueue = RenderQueue::Geometry;
        BlendMode blend = BlendMode::Opaque;
        bool zWrite = true;
        bool zTest = true;
        CullMode cull = CullMode::Back;
        std::vector<std::string> keywords;
    };

    Shader() = default;
    Shader(Description description, PropertySheet defaults);

    // Takes the description of the built-in named by `builtin`.
    void OnAfterLoad() override;

    // The built-in shader of that name, or null.
    static Shader* Find(std::string_view name);

    // Property names map to small integers once per run; every property lookup uses the integer.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);

    // Values every material sees when it does not set the property itself (e.g. "_CameraNormalsTexture").
    static void SetGlobalTexture(std::string_view name, Texture* texture) {
        SetGlobalTexture(PropertyToID(name), texture);
    }
    static void SetGlobalTexture(int id, Texture* texture);
    static Texture* GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
    static Texture* GetGlobalTexture(int id);
    static const PropertySheet& globals();
    static void ClearGlobals();

    // The value of a tag such as "RenderType"; empty when the shader has no such tag.
    std::string_view GetTag(std::string_view key) const;
    int renderQueue() const { return description_.renderQueue; }
    BlendMode blend() const { return description_.blend; }
    bool zWrite() const { return description_.zWrite; }
    bool zTest() const { return description_.zTest; }
    CullMode cull() const { return description_.cull; }
    bool SupportsKeyword(std::string_view keyword) const;
    const PropertySheet& defaults() const { return defaults_; }
    // The built-in shader this is (a shader asset's own name is its asset name).
    const Description& description() const { return description_; }

private:
    friend void RegisterRenderTypes(Registry& registry);

    std::string builtin_;
    Description description_;
    PropertySheet defaults_;
};

}  // namespace Engine

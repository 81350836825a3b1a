#pragma once

#include <cstdint>

#include "engine/content/Asset.h"

namespace Engine {

class Registry;

enum class FilterMode : uint8_t { Point, Bilinear };
enum class TextureWrapMode : uint8_t { Repeat, Clamp };

// Base of the images shaders sample: a size and sampling settings. The backend keeps its own copy and refreshes it
// when `version` changes.
class Texture : public Asset {
public:
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode);
    uint32_t version() const { return version_; }

protected:
    Texture() = default;
    Texture(int width, int height);
    void Touch() { ++version_; }

    int width_ = 0;
    int height_ = 0;

private:
    friend void RegisterRenderTypes(Registry& registry);

    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    uint32_t version_ = 1;
};

}  // namespace Engine

/*
 * Clamps negative sizes to zero, raises the version only when a sampling setting really changes,
 * and hands its instance id to `Graphics::ReleaseTexture` on destruction.
 */
#include "engine/render/Texture.h"

#include "engine/render/Graphics.h"

namespace Engine {

Texture::Texture(int width, int height) : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {}

Texture::~Texture() {
    Graphics::ReleaseTexture(GetInstanceID());
}

void Texture::SetFilterMode(FilterMode mode) {
    if (mode == filterMode_)
        return;
    filterMode_ = mode;
    Touch();
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    if (mode == wrapMode_)
        return;
    wrapMode_ = mode;
    Touch();
}

}  // namespace Engine

/*
 * Names new render textures and reads their pixels through the Graphics backend, passing itself
 * because null means the screen.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Graphics.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height), depth_(depth) {
    SetName("RenderTexture");
}

std::vector<Color32> RenderTexture::ReadPixels() const {
    return Graphics::backend().ReadPixels(this);
}

}  // namespace Engine

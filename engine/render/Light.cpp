/*
 * Enabling appends a light to the Graphics list and disabling removes it, so main() returns the
 * longest-enabled one.
 */
#include "engine/render/Light.h"

#include "engine/render/Graphics.h"

namespace Engine {

Light* Light::main() {
    return Graphics::lights().empty() ? nullptr : Graphics::lights().front();
}

Light::~Light() {
    Graphics::Unregister(*this);
}

void Light::OnEnable() {
    Graphics::Register(*this);
}

void Light::OnDisable() {
    Graphics::Unregister(*this);
}

}  // namespace Engine

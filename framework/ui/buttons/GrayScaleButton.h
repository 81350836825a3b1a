#pragma once

#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Image;
class Material;
class Text;
}  // namespace Engine

namespace Kelvane::UI::Buttons {

// While enabled, everything under it looks grey: images draw with `grayScaleMat`, texts in the grey of their
// colour. Disabling puts every recorded material and colour back.
class GrayScaleButton : public Core::BaseMono {
public:
    Engine::Material* grayScaleMat = nullptr;
    // What each image and text below had when the grey look was put on.
    std::vector<std::pair<Engine::Handle<Engine::Image>, Engine::Material*>> imageMaterials;
    std::vector<std::pair<Engine::Handle<Engine::Text>, Engine::Color>> textColors;

    void DoEnable() override;
    void DoDisable() override;
};

}  // namespace Kelvane::UI::Buttons

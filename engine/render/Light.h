#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Engine {

// A directional light shining along its transform's forward axis. The first enabled light lights the frame.
class Light : public Behaviour {
public:
    Light() = default;
    Light(const Light& other) = default;
    ~Light() override;

    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

    // The first enabled light; null when there is none.
    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white();
    float intensity_ = 1.0f;
};

}  // namespace Engine

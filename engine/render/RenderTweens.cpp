/*
 * Gives Tweens a getter and a setter on a camera or material, plus the end value and duration.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"

namespace Engine {

ValueTween<float>& RenderTweens::OrthoSize(Camera& camera, float end, float duration) {
    return Tweens::ToProperty(camera, &Camera::orthographicSize, &Camera::SetOrthographicSize, end, duration);
}

ValueTween<float>& RenderTweens::Float(Material& material, std::string_view property, float end, float duration) {
    // Resolved up front so the lambdas keep an int; a captured string_view could outlive the
    // characters it points to.
    const int id = Shader::PropertyToID(property);
    Material* target = &material;
    return Tweens::To<float>(
        material, [target, id] { return target->GetFloat(id); },
        [target, id](const float& value) { target->SetFloat(id, value); }, end, duration);
}

}  // namespace Engine

/*
 * Runs a floating text on tweens: Set writes the number and hands over to Fly, which starts the
 * pop, rise and delayed fade together. Each tween has this object as its target, so a single Kill
 * ends them all.
 */
#include "combat/characters/DamageText.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void DamageText::Initialize() {
    BaseMono::Initialize();
    transform().SetLocalScale(Engine::Vector3::one());
    if (Engine::Text* shown = text.Get()) {
        Engine::Color color = shown->color();
        color.a = 1.0f;
        shown->SetColor(color);
    }
}

void DamageText::Set(float damage, const Engine::Vector3& position) {
    // Rounding up keeps a small hit from showing as 0: 0.2 reads 1 and 12.1 reads 13.
    if (Engine::Text* shown = text.Get())
        shown->SetText(std::to_string(static_cast<long long>(std::ceil(damage))));
    Fly(position);
}

void DamageText::Fly(const Engine::Vector3& position) {
    Engine::Transform& self = transform();
    self.SetPosition(position);
    // The current scale is the end value, so it relies on Initialize having restored it to one.
    Engine::TransformTweens::Scale(self, self.localScale(), 0.2f).From(Engine::Vector3::zero()).SetTarget(this);
    Engine::TransformTweens::MoveY(self, position.y + 1.0f, 0.3f).SetTarget(this);
    Engine::Text* shown = text.Get();
    if (!shown)
        return;
    // The fade waits out the 0.3 second rise, so the text is gone after 0.4 seconds.
    Engine::UiTweens::Fade(*shown, 0.0f, 0.1f).SetDelay(0.3f).SetTarget(this).OnCompleted([this] {
        Engine::Tweens::Kill(this);
        if (pools) {
            pools->Despawn(gameObject());
        } else {
            gameObject().SetActive(false);
        }
    });
}

void DamageText::CleanUp() {
    BaseMono::CleanUp();
    // The fade callback captures this object, so it must not stay pending after clean-up.
    Engine::Tweens::Kill(this);
}

void DamageText::Reflect(Engine::Registry& registry) {
    registry.Class<DamageText, Kelvane::Core::BaseMono>("Torvask::DamageText").Field("text", &DamageText::text);
}

}  // namespace Torvask

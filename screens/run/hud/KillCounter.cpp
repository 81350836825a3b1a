/*
 * Two number labels, the kill count and the level, each written only when its registered method is
 * called with a new value. Neither keeps the number itself, so the label shows whatever was passed
 * last.
 */
#include "screens/run/hud/KillCounter.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace Torvask::UI {

void KillCounter::OnChanged(int count) {
    if (Engine::Text* label = text.Get())
        label->SetText(Engine::Strings::Format("{0}", count));
    // The rebuild has to follow the text, since the layout is measured from it: going from 99 to
    // 100 adds a digit.
    if (Engine::RectTransform* layout = rect.Get())
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);
}

void KillCounter::Reflect(Engine::Registry& registry) {
    registry.Class<KillCounter, Kelvane::Core::BaseMono>("Torvask::UI::KillCounter")
        .Field("rect", &KillCounter::rect)
        .Field("text", &KillCounter::text)
        .Method("OnChanged", &KillCounter::OnChanged);
}

void LevelIndex::Set(int level) {
    if (Engine::Text* label = text.Get())
        label->SetText(std::to_string(level));
}

void LevelIndex::Reflect(Engine::Registry& registry) {
    registry.Class<LevelIndex, Kelvane::Core::BaseMono>("Torvask::UI::LevelIndex")
        .Field("text", &LevelIndex::text)
        .Method("Set", &LevelIndex::Set);
}

}  // namespace Torvask::UI

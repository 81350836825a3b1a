/*
 * Keeps one shared list of listeners, each paired with a handle to the component that gives its
 * position, and passes a noise to those near enough. Add and Remove also clear out entries whose
 * component is gone, while Emit merely skips them.
 */
#include "combat/characters/SoundListeners.h"

#include <algorithm>
#include <cmath>

#include "combat/characters/ISoundListener.h"
#include "engine/core/Component.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Transform.h"

namespace Torvask {

std::vector<SoundListeners::Entry>& SoundListeners::entries() {
    static std::vector<Entry> list;
    return list;
}

void SoundListeners::Add(ISoundListener& listener, Engine::Component& at) {
    // Removing first keeps a listener from being listed twice; adding it again moves it to the end
    // of the order.
    Remove(listener);
    entries().push_back({&listener, Engine::Handle<Engine::Component>(&at)});
}

void SoundListeners::Remove(ISoundListener& listener) {
    std::erase_if(entries(), [&](const Entry& entry) { return entry.listener == &listener || !entry.at; });
}

size_t SoundListeners::Count() {
    return entries().size();
}

void SoundListeners::Emit(const Engine::Vector3& position, float soundRadius) {
    // A hearing listener may make others join or leave: walk by index and read the list afresh each step.
    for (size_t i = 0; i < entries().size(); ++i) {
        // Copied, because HearSound may grow the list and leave a reference into it dangling.
        const Entry entry = entries()[i];
        const Engine::Component* at = entry.at.Get();
        if (!at)
            continue;
        // A noise of radius 5 and a hearing radius of 3 reach 8 units, and a listener at exactly 8
        // still hears it.
        const float reach = soundRadius + entry.listener->HearingRadius();
        if (Engine::Vector3::Distance(position, at->transform().position()) <= reach)
            entry.listener->HearSound(position);
    }
    constexpr int kSegments = 36;
    const Engine::Color yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    // Each segment spans 10 degrees, turned into radians; the 36th runs from 350 to 360 and closes
    // the circle.
    for (int i = 0; i < kSegments; ++i) {
        const float from = static_cast<float>(i) * 10.0f * 0.017453292f;
        const float to = static_cast<float>(i + 1) * 10.0f * 0.017453292f;
        Engine::DebugDraw::DrawLine(position + Engine::Vector3(std::cos(from), 0, std::sin(from)) * soundRadius,
                                    position + Engine::Vector3(std::cos(to), 0, std::sin(to)) * soundRadius, yellow,
                                    0.2f);
    }
}

}  // namespace Torvask

#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace Engine::Testing {

// Engine fixture with the tween update in the frame loop; frames of 1/64 s keep the sums exact.
class TweenTest : public EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        EngineTest::SetUp();
        Tweens::InstallHooks();
    }

    static void Run(float seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    // A float tween from 0 to `end` on `value`, linear unless changed.
    static ValueTween<float>& Linear(float& value, float end, float duration) {
        return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    std::vector<std::string> events;
    // A callback that writes `name` into `events`.
    std::function<void()> Note(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

}  // namespace Engine::Testing

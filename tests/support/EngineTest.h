#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace Engine::Testing {

// Every engine test starts and ends with a blank runtime (no objects, clock at zero, time scale 1).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Initialize();
        Runtime::Reset();
        Application::Reset();
    }
    void TearDown() override { Runtime::Reset(); }

    static void StepFrames(int frames, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            Runtime::Step(delta);
    }
};

}  // namespace Engine::Testing

#pragma once

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/EngineTest.h"

namespace Test {

inline std::string ContentRoot(const char* name) {
    return std::string(TORVASK_SOURCE_DIR) + "/tests/content/" + name;
}

// A blank runtime with the engine and test types registered and the given test content loaded.
class ContentTest : public Engine::Testing::EngineTest {
protected:
    void Load(const char* name) {
        Engine::RegisterTypes(Engine::Registry::Instance());
        RegisterTestTypes(Engine::Registry::Instance());
        Journal().clear();
        errors = Engine::Content::Load(ContentRoot(name));
    }

    Engine::LogCapture log;
    std::vector<Engine::ContentError> errors;
};

}  // namespace Test

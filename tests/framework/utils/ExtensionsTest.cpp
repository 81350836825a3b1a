#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/OrderedDictionary.h"
#include "engine/core/Transform.h"
#include "framework/utils/DictionaryExtension.h"
#include "framework/utils/TextUtils.h"
#include "framework/utils/TransformExtensions.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Utils {
namespace {

TEST(TextUtils, ColorizeNumbersWrapsEachNumberWhole) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"Damage +25%", "Damage <color=green>+25%</color>"},
        {"Heal +3.5 per hit", "Heal <color=green>+3.5</color> per hit"},
        {"Costs 10K gold", "Costs <color=green>10K</color> gold"},
        {"Costs 1.5k gold", "Costs <color=green>1.5k</color> gold"},
        {"3 arrows, 12.5% faster", "<color=green>3</color> arrows, <color=green>12.5%</color> faster"},
        {"no digits here", "no digits here"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextUtils::ColorizeNumbers(c.input), c.expected) << c.input;
}

TEST(DictionaryExtension, PairsInOrderAndEmptyForNone) {
    Engine::OrderedDictionary dict;
    dict.Add("a", Engine::Variant(1));
    dict.Add("b", Engine::Variant(2));
    EXPECT_EQ(DictionaryExtension::ToString(&dict), "[a, 1], [b, 2]");
    EXPECT_EQ(DictionaryExtension::ToString(nullptr), "");
}

class TransformExtensionsTest : public Engine::Testing::EngineTest {};

TEST_F(TransformExtensionsTest, ResetLocalPutsTheObjectOnItsParent) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->transform().SetPosition(Engine::Vector3(1, 2, 3));
    Engine::Transform& child = Engine::GameObject::Create("Child", &parent->transform())->transform();
    child.SetLocalPosition(Engine::Vector3(4, 5, 6));
    child.SetLocalEulerAngles(Engine::Vector3(0, 90, 0));
    child.SetLocalScale(Engine::Vector3(2, 2, 2));
    TransformExtensions::ResetLocal(child);
    EXPECT_EQ(child.position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(child.localRotation(), Engine::Quaternion::identity());
    EXPECT_EQ(child.localScale(), Engine::Vector3::one());
}

}  // namespace
}  // namespace Kelvane::Utils

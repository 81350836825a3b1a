/*
 * Exercises the small helpers for text, dictionaries, transforms, particles, interface lookup,
 * layer masks and flag enums. The text, dictionary, layer and flag tests work on plain values,
 * while the transform tests build short object hierarchies under the engine fixture. Inputs are
 * chosen so that a neighbouring behaviour, such as local instead of world scale, would give a
 * different number.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/OrderedDictionary.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/utils/DictionaryExtension.h"
#include "framework/utils/EnumerationExtensions.h"
#include "framework/utils/InterfaceUtils.h"
#include "framework/utils/LayerMaskExtension.h"
#include "framework/utils/ParticleExtension.h"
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
    // A sign, a decimal part, a K or k suffix and a percent sign all belong to the number, so each
    // lands inside one tag; text without digits comes back unchanged.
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
    // A null dictionary is valid input and gives the empty text.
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
    // With the local offset cleared, the world position is the parent's own (1, 2, 3).
    EXPECT_EQ(child.position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(child.localRotation(), Engine::Quaternion::identity());
    EXPECT_EQ(child.localScale(), Engine::Vector3::one());
}

TEST_F(TransformExtensionsTest, CopyTakesWhatIsAskedFromTheOtherTransform) {
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    // The parent's scale of 2 sets the two kinds of scale apart: the other transform has local
    // scale 3 but world scale 6, which is what the lossy case expects.
    parent->transform().SetLocalScale(Engine::Vector3(2, 2, 2));
    Engine::Transform& other = Engine::GameObject::Create("Other", &parent->transform())->transform();
    other.SetPosition(Engine::Vector3(1, 2, 3));
    other.SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    other.SetLocalScale(Engine::Vector3(3, 3, 3));
    struct Case {
        bool position, rotation, scale, lossy;
        Engine::Vector3 expectedPosition;
        // Whether the copy ends up facing like the other transform. A copy made without rotation
        // keeps the identity and stays 90 degrees away.
        bool rotated;
        Engine::Vector3 expectedScale;
    };
    const Case cases[] = {
        {true, true, true, false, {1, 2, 3}, true, {3, 3, 3}},
        {true, false, true, true, {1, 2, 3}, false, {6, 6, 6}},
        {false, true, false, false, {0, 0, 0}, true, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Each case starts from a new object at the origin with scale one, so whatever was not
        // asked for shows up as those defaults.
        Engine::Transform& copy = Engine::GameObject::Create("Copy")->transform();
        TransformExtensions::Copy(copy, other, c.position, c.rotation, c.scale, c.lossy);
        EXPECT_LT(Engine::Vector3::Distance(copy.position(), c.expectedPosition), 1e-4f);
        EXPECT_EQ(Engine::Quaternion::Angle(copy.rotation(), other.rotation()) < 1e-3f, c.rotated);
        EXPECT_LT(Engine::Vector3::Distance(copy.localScale(), c.expectedScale), 1e-4f);
    }
}

TEST_F(TransformExtensionsTest, BoundsJoinTheRenderersButNotTheParticles) {
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    // With no renderer below the root the bounds have zero size.
    EXPECT_EQ(TransformExtensions::GetBounds(root->transform()).size(), Engine::Vector3::zero());
    // Unit cubes centred at x = -2 and x = 3 reach from -2.5 to 3.5, which gives the joined bounds
    // checked below.
    for (float x : {-2.0f, 3.0f}) {
        Engine::GameObject* part = Engine::GameObject::Create("Part", &root->transform());
        part->transform().SetPosition(Engine::Vector3(x, 0, 0));
        part->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::Mesh::Primitive(Engine::PrimitiveType::Cube));
        part->AddComponent<Engine::MeshRenderer>();
    }
    Engine::GameObject* sparks = Engine::GameObject::Create("Sparks", &root->transform());
    // Far enough out that counting the particles would push the maximum x well past 3.5.
    sparks->transform().SetPosition(Engine::Vector3(50, 0, 0));
    sparks->AddComponent<Engine::ParticleSystem>()->Emit(5);
    const Engine::Bounds bounds = TransformExtensions::GetBounds(root->transform());
    EXPECT_LT(Engine::Vector3::Distance(bounds.min(), Engine::Vector3(-2.5f, -0.5f, -0.5f)), 1e-4f);
    EXPECT_LT(Engine::Vector3::Distance(bounds.max(), Engine::Vector3(3.5f, 0.5f, 0.5f)), 1e-4f);

    // The value is added to the order already there: 0 + 3 + 2 = 5 for the particle system. The
    // mesh renderers under the same root stay at 0.
    ParticleExtension::SetSortingOrder(*root, 3);
    ParticleExtension::SetSortingOrder(*root, 2);
    EXPECT_EQ(sparks->GetComponent<Engine::ParticleSystem>()->sortingOrder(), 5);
    EXPECT_EQ(root->transform().GetChild(0)->GetComponent<Engine::MeshRenderer>()->sortingOrder(), 0);

    // Marker is no Component. Its virtual destructor makes it polymorphic, which a run-time cast
    // between the two requires.
    struct Marker {
        virtual ~Marker() = default;
    };
    struct Marked : Engine::Component, Marker {};
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", &root->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Marked>();
    // A second root, so the expected 2 is made up of one component on an inactive child and one
    // outside the first hierarchy.
    Engine::GameObject::Create("Other")->AddComponent<Marked>();
    EXPECT_EQ(InterfaceUtils::GetAllInterfaces<Marker>().size(), 2u) << "inactive ones included, every root";
}

enum class Flags : uint32_t { None = 0, A = 1, B = 2, C = 4 };

TEST(ObjectExtensions, LayersAndFlags) {
    EXPECT_EQ(LayerMaskExtension::ToObjectLayer(1), 0);
    EXPECT_EQ(LayerMaskExtension::ToObjectLayer(1 << 8), 8);
    // Shifted as unsigned because bit 31 is the sign bit of an int; the mask arrives negative and
    // must still give layer 31.
    EXPECT_EQ(LayerMaskExtension::ToObjectLayer(static_cast<int>(1u << 31)), 31);

    const Flags ab = EnumerationExtensions::Add(Flags::A, Flags::B);
    EXPECT_TRUE(EnumerationExtensions::Has(ab, Flags::B));
    // Has asks for every bit: A and B make 3, B and C make 6, and the shared bit 2 alone is not
    // enough.
    EXPECT_FALSE(EnumerationExtensions::Has(ab, EnumerationExtensions::Add(Flags::B, Flags::C)));
    // Taking bit 1 out of 3 leaves 2, which is exactly B.
    EXPECT_TRUE(EnumerationExtensions::Is(EnumerationExtensions::Remove(ab, Flags::A), Flags::B));
}

}  // namespace
}  // namespace Kelvane::Utils

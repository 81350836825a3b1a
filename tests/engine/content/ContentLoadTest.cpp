/*
 * Loads the valid test content and checks the object graph that comes out of it: assets, their
 * run-time copies, prefab templates and prefabs nested in other prefabs. The fixture stops a test
 * early if loading gave any error, so the tests can rely on complete content. Two techniques
 * recur: the journal shows which callbacks ran and in what order, and pointer comparisons show
 * whether a reference is shared or was moved to a copy. Templates are checked again after copying,
 * since a copy must not change them.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "tests/engine/content/ContentFixture.h"

namespace Test {
namespace {

using Engine::Content;
using Engine::GameObject;
using Engine::Vector3;

class ContentLoadTest : public ContentTest {
protected:
    // A fatal failure here keeps the test body from running. The message is evaluated only on
    // failure, so front() is never called on an empty list.
    void SetUp() override {
        ContentTest::SetUp();
        Load("valid");
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    }
};

TEST_F(ContentLoadTest, AssetsReferenceEachOtherAndPrefabsAndLoadBeforeAnyOnAfterLoad) {
    auto* first = Content::Find<Settings>("first");
    auto* second = Content::Find<Settings>("second");
    ASSERT_TRUE(first && second);
    // The two assets point at each other, so whichever is loaded first refers to one that comes
    // later. References therefore cannot depend on load order.
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next, first);
    EXPECT_EQ(first->count, 3);
    EXPECT_EQ(first->prefab, Content::FindPrefab("Crate"));
    ASSERT_NE(first->relayPrefab, nullptr);
    EXPECT_EQ(&first->relayPrefab->gameObject(), Content::FindPrefab("Button"));
    EXPECT_EQ(Content::Find<Settings>("channel"), nullptr) << "found by name, checked by type";

    // Files load in path order ("more/second" before "settings"), entries in file order; every field of every asset
    // is set before the first OnAfterLoad.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnAfterLoad second", "OnAfterLoad first"}));
    // "second" is notified first and still sees the count 3 of "first". Had "first" not been
    // filled yet, this would be the default 0, and with an unresolved reference it would be -1.
    EXPECT_EQ(second->seenNextCount, 3);
    EXPECT_EQ(first->seenNextCount, 5);
    EXPECT_EQ(Content::assets().size(), 3u);
}

TEST_F(ContentLoadTest, CloneAssetCopiesAuthoredFieldsAndRunsItsOwnLoadNotification) {
    auto* first = Content::Find<Settings>("first");
    // The marker value 100 tells the two outcomes apart: a plain member copy would carry 100 over,
    // while the copy's own OnAfterLoad writes 5, the count of "second".
    first->seenNextCount = 100;
    Journal().clear();
    Settings* copy = Engine::CloneAsset(*first);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->name(), "first (Clone)");
    EXPECT_EQ(copy->count, 3);
    // The copy is shallow for asset references: both point at the same "second".
    EXPECT_EQ(copy->next, first->next);
    EXPECT_EQ(copy->onChanged.size(), 3u);
    EXPECT_EQ(copy->seenNextCount, 5) << "run-time state comes from its OnAfterLoad, not from the original";
    copy->count = 11;
    EXPECT_EQ(first->count, 3);
    EXPECT_EQ(Content::Find<Settings>("first"), first) << "the copy is not a loaded asset";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OnAfterLoad first (Clone)"}));
}

TEST_F(ContentLoadTest, ACopyCanBeReleasedALoadedAssetCannot) {
    auto* first = Content::Find<Settings>("first");
    Settings* copy = Engine::CloneAsset(*first);
    // The handle is taken before the release because the raw pointer must not be used afterwards.
    // The handle can still be asked and reads as empty.
    Engine::Handle<Settings> held(copy);
    Engine::ReleaseClone(copy);
    EXPECT_FALSE(held) << "the copy is gone at once";
    // This capture shadows the fixture's member of the same name and starts after the valid
    // release, so the message found below belongs to the refused one.
    Engine::LogCapture log;
    Engine::ReleaseClone(first);
    EXPECT_TRUE(log.Contains("'first' is not a run-time copy", Engine::LogLevel::Error));
    EXPECT_EQ(Content::Find<Settings>("first"), first);
    EXPECT_EQ(first->count, 3);
}

// Looks at the template itself without instantiating it, so all values here come straight from the
// file.
TEST_F(ContentLoadTest, PrefabObjectsTakeTheirAuthoredMembersAndStayDormant) {
    GameObject* crate = Content::FindPrefab("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->name(), "Crate") << "a prefab root is named after its file unless named";
    EXPECT_EQ(crate->layer(), 4);
    EXPECT_EQ(crate->tag(), "Box");
    EXPECT_EQ(crate->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(crate->transform().localEulerAngles(), Vector3(0, 90, 0));
    EXPECT_EQ(crate->transform().localScale(), Vector3(2, 2, 2));
    auto* marker = crate->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->id, 7);
    EXPECT_FALSE(marker->enabled());
    // The cast gives null for a plain Transform, so this also proves that the prefab root was
    // created with the rectangle kind.
    auto* panel = dynamic_cast<Engine::RectTransform*>(&Content::FindPrefab("Panel")->transform());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sizeDelta(), Engine::Vector2(300, 200));
    EXPECT_EQ(panel->pivot(), Engine::Vector2(0, 1));
    // Marker writes to the journal in Awake and Start, so a template that came alive would add
    // lines here.
    EXPECT_EQ(Journal().size(), 2u) << "templates get no callbacks, only the two OnAfterLoad lines";
}

// Checks the same references twice, first in the template and then in an instance. Those to
// objects inside the prefab must lead to the matching object of the instance, while the asset
// reference must stay the same pointer.
TEST_F(ContentLoadTest, ReferencesPointInsideTheFileAndFollowCopies) {
    GameObject* button = Content::FindPrefab("Button");
    auto* relay = button->GetComponent<Relay>();
    GameObject* label = &button->transform().GetChild(0)->gameObject();
    EXPECT_EQ(relay->label.Get(), label->GetComponent<Marker>()) << "component chosen by the field's type";
    EXPECT_EQ(relay->target.Get(), label);
    EXPECT_EQ(relay->anchor.Get(), &button->transform());
    EXPECT_EQ(relay->settings, Content::Find<Settings>("first"));
    // The path starts at the object that holds the component: ".." goes up to the button and
    // "Label" comes back down.
    EXPECT_EQ(label->GetComponent<Relay>()->target.Get(), label) << "../Label from the label is the label";

    GameObject* copy = Engine::Instantiate(*button);
    auto* copyRelay = copy->GetComponent<Relay>();
    GameObject* copyLabel = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copyRelay->label.Get(), copyLabel->GetComponent<Marker>());
    EXPECT_EQ(copyRelay->target.Get(), copyLabel);
    EXPECT_EQ(copyRelay->anchor.Get(), &copy->transform());
    EXPECT_EQ(copyRelay->settings, relay->settings) << "assets are shared, not copied";
    // Targets inside callback bindings are moved as well, not only plain handle fields. Binding 0
    // aims at the child object and binding 1 at the relay component itself.
    EXPECT_EQ(copyRelay->onPing.bindings()[0].target.Get(), copyLabel);
    EXPECT_EQ(copyRelay->onPing.bindings()[1].target.Get(), copyRelay);
    EXPECT_EQ(relay->onPing.bindings()[0].target.Get(), label) << "the template keeps its own";
}

TEST_F(ContentLoadTest, NestedPrefabInstancesTakeOverridesAndLeaveTheirTemplateAlone) {
    GameObject* panel = Content::FindPrefab("Panel");
    // The children are fetched by index below, so the count must hold first. The order is
    // background, overridden button, untouched button.
    ASSERT_EQ(panel->transform().childCount(), 3);
    GameObject& background = panel->transform().GetChild(0)->gameObject();
    GameObject& play = panel->transform().GetChild(1)->gameObject();
    GameObject& plain = panel->transform().GetChild(2)->gameObject();
    EXPECT_EQ(play.name(), "PlayButton");
    EXPECT_EQ(plain.name(), "Button") << "an instance keeps the template's name";
    EXPECT_EQ(play.transform().localPosition(), Vector3(0, 10, 0));

    // Overridden field, untouched fields from the template, its references moved into the instance.
    auto* playRelay = play.GetComponent<Relay>();
    GameObject& playLabel = play.transform().GetChild(0)->gameObject();
    EXPECT_EQ(playRelay->value, 5);
    // An override may point out of the instance: this target is a sibling in the panel, whereas
    // the label below was not overridden and leads to the instance's own child.
    EXPECT_EQ(playRelay->target.Get(), &background);
    EXPECT_EQ(playRelay->label.Get(), playLabel.GetComponent<Marker>());
    EXPECT_EQ(play.GetComponents<Relay>().size(), 1u) << "a listed type overrides the existing component";
    ASSERT_NE(play.GetComponent<Marker>(), nullptr) << "a type the instance lacks is added";
    EXPECT_EQ(play.GetComponent<Marker>()->id, 9);

    // Overrides of an object inside the instance, and a child added to it.
    EXPECT_FALSE(playLabel.activeSelf());
    EXPECT_EQ(playLabel.GetComponent<Marker>()->id, 2);
    // The template has one child, so the added one comes after it at index 1.
    ASSERT_EQ(play.transform().childCount(), 2);
    EXPECT_EQ(play.transform().GetChild(1)->gameObject().name(), "Extra");

    // The panel's own reference into the instance.
    EXPECT_EQ(panel->GetComponent<Relay>()->label.Get(), playLabel.GetComponent<Marker>());

    // The second instance and the template have none of it.
    EXPECT_EQ(plain.GetComponent<Relay>()->value, 1);
    EXPECT_EQ(plain.GetComponent<Marker>(), nullptr);
    GameObject* button = Content::FindPrefab("Button");
    EXPECT_EQ(button->GetComponent<Relay>()->value, 1);
    EXPECT_TRUE(button->transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(button->transform().childCount(), 1);
}

}  // namespace
}  // namespace Test

/*
 * Feeds scripted pointer input to the event system and compares the handler calls it makes with
 * expected sequences. Small recording behaviours append "<object>:<event>" strings to one shared
 * log, which Run clears, fills by playing one input per frame, and returns. Which handler
 * interfaces a behaviour implements decides what it can receive, so the tests combine them to show
 * how presses and drags find different targets. Other tests read raycast results or finger state
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Fingers.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace Engine {
namespace {

// A single log shared by the behaviours and the tests. It outlives each test, so SetUp and Run
// clear it.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Logs the pointer events it receives as "<object>:<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Log("potential"); }
    void OnBeginDrag(PointerEventData&) override { Log("begin"); }
    // The horizontal movement is cut to a whole number so that the logged text can be compared
    // exactly.
    void OnDrag(PointerEventData& data) override { Log("drag " + std::to_string(static_cast<int>(data.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Log("end"); }

private:
    void Log(const std::string& event) { Events().push_back(name() + ":" + event); }
};

// Receives presses and clicks only.
class ClickOnly : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Events().push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { Events().push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { Events().push_back(name() + ":click"); }
};

// Receives drags only.
class DragOnly : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Events().push_back(name() + ":begin"); }
    void OnDrag(PointerEventData&) override { Events().push_back(name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { Events().push_back(name() + ":end"); }
};

class EventSystemTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Events().clear();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas_ = &MakeCanvas();
    }

    // A graphic of the given size with its centre at the given screen point (the canvas is in screen pixels).
    RectTransform& Box(const std::string& name, Transform& parent, Vector2 centre, Vector2 size) {
        RectTransform& rect = MakeRect(name, parent, size);
        // This sets the world position, so a nested box lands on the given screen point wherever
        // its parent is.
        rect.SetPosition(Vector3(centre.x, centre.y, 0));
        rect.gameObject().AddComponent<Graphic>();
        return rect;
    }

    // Each input gets its own frame, so the order of the log reflects the order of the inputs. The
    // log is returned as a copy, which a later Run cannot change.
    std::vector<std::string> Run(const std::vector<PointerInput>& inputs) {
        Events().clear();
        for (const PointerInput& input : inputs) {
            Input::Queue(input);
            StepFrames(1);
        }
        return Events();
    }

    static PointerInput Down(float x, float y) { return {0, PointerAction::Down, {x, y}}; }
    static PointerInput To(float x, float y) { return {0, PointerAction::Move, {x, y}}; }
    static PointerInput Up(float x, float y) { return {0, PointerAction::Up, {x, y}}; }

    Canvas* canvas_ = nullptr;
};

using Sequence = std::vector<std::string>;

// A close button that takes the whole interface, event system included, away when clicked.
class Closer : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override {}
    void OnPointerClick(PointerEventData&) override {
        Events().push_back("closed");
        Destroy(target);
    }
    // Not owned; the click destroys it, so it must be set before the button is pressed.
    GameObject* target = nullptr;
};

TEST_F(EventSystemTest, AClickThatDestroysTheEventSystemEndsItsProcessingCleanly) {
    RectTransform& button = Box("Close", canvas_->transform(), {300, 300}, {100, 100});
    button.gameObject().AddComponent<Closer>()->target = &EventSystem::current()->gameObject();
    // The click destroys the event system while it is still dispatching that click. The third
    // input then arrives with no event system, and nothing more may be logged.
    EXPECT_EQ(Run({Down(300, 300), Up(300, 300), Down(300, 300)}), (Sequence{"closed"}));
    EXPECT_EQ(EventSystem::current(), nullptr);
}

TEST_F(EventSystemTest, PointerSequencesReachTheRightHandlers) {
    // The button is a child of the list and handles only presses and clicks, so a drag that starts
    // on it has to bubble up to the list's drag handlers.
    RectTransform& list = Box("list", canvas_->transform(), {540, 960}, {600, 600});
    list.gameObject().AddComponent<DragOnly>();
    RectTransform& button = Box("button", list, {540, 960}, {200, 100});
    button.gameObject().AddComponent<ClickOnly>();
    RectTransform& plain = Box("plain", canvas_->transform(), {540, 200}, {200, 100});
    plain.gameObject().AddComponent<Recorder>();

    struct Case {
        const char* name;
        std::vector<PointerInput> inputs;
        Sequence expected;
    };
    // A drift of 5 or 6 pixels still ends in a click, while a move of 20 starts a drag. When the
    // drag goes to another object than the press, the pressed button gets its up at once and no
    // click follows. When one object takes both, as "plain" does, its up waits for the real
    // release. That release, at x 900, is outside the box's 440 to 640, so there is no click there
    // either.
    const Case cases[] = {
        {"tap", {Down(540, 960), Up(540, 960)}, {"button:down", "button:up", "button:click"}},
        {"wobble under the threshold",
         {Down(540, 960), To(545, 962), Up(546, 962)},
         {"button:down", "button:up", "button:click"}},
        {"drag takes over from the press",
         {Down(540, 960), To(560, 960), To(600, 960), Up(600, 960)},
         {"button:down", "list:begin", "button:up", "list:drag", "list:drag", "list:end"}},
        {"release off the pressed object",
         {Down(540, 200), To(900, 200), Up(900, 200)},
         {"plain:down", "plain:potential", "plain:begin", "plain:drag 360", "plain:up", "plain:end"}},
        {"press on nothing", {Down(10, 10), Up(10, 10)}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.inputs), c.expected) << c.name;
        // One more frame after the release, by which time the pointer's data must be gone, so no
        // state carries over into the next case.
        StepFrames(1);
        EXPECT_EQ(EventSystem::current()->pointer(0), nullptr) << c.name;
    }
}

TEST_F(EventSystemTest, TopmostTargetAcrossCanvasesAndSortingOrders) {
    Canvas& front = MakeCanvas("Front", 5);
    Box("back.a", canvas_->transform(), {300, 300}, {400, 400});
    Box("back.b", canvas_->transform(), {400, 300}, {400, 400});  // later sibling: above back.a
    Box("front.a", front.transform(), {700, 300}, {400, 400});
    RectTransform& popup = MakeRect("popup", canvas_->transform(), {10, 10});
    auto* popupCanvas = popup.gameObject().AddComponent<Canvas>();
    // The popup sits inside the back canvas, yet its own order of 10 lifts it above Front at 5.
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(10);
    // This box lies far outside its 10x10 parent and must still be hit, since a parent without a
    // mask does not clip.
    Box("popup.a", popup, {600, 300}, {100, 100});
    StepFrames(1);

    struct Case {
        Vector2 point;
        Sequence hits;
    };
    // Along y 300 the boxes span back.a 100 to 500, back.b 200 to 600, front.a 500 to 900 and
    // popup.a 550 to 650. At x 540 only back.b and front.a overlap. The point x 600 is exactly the
    // right edge of back.b, which counts as inside.
    const Case cases[] = {
        {{150, 300}, {"back.a"}},
        {{300, 300}, {"back.b", "back.a"}},
        {{540, 300}, {"front.a", "back.b"}},
        {{600, 300}, {"popup.a", "front.a", "back.b"}},
        {{1000, 1000}, {}},
    };
    for (const Case& c : cases) {
        Sequence names;
        for (const RaycastResult& hit : EventSystem::RaycastAll(c.point)) {
            names.push_back(hit.gameObject->name());
        }
        EXPECT_EQ(names, c.hits) << c.point.x;
    }
    const auto hits = EventSystem::RaycastAll({600, 300});
    EXPECT_EQ(hits[0].sortingOrder, 10);
    EXPECT_EQ(hits[1].sortingOrder, 5);
    // Depth grows towards the viewer even between canvases, so the topmost hit has the larger
    // value.
    EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(EventSystemTest, GroupsTargetsAndDisabledBehavioursShapeWhatIsHit) {
    RectTransform& under = Box("under", canvas_->transform(), {540, 960}, {400, 400});
    under.gameObject().AddComponent<ClickOnly>();
    RectTransform& over = Box("over", canvas_->transform(), {540, 960}, {200, 200});
    auto* overHandler = over.gameObject().AddComponent<ClickOnly>();
    // The child has a graphic but no handler, so it is hit first and the press moves up to "over".
    RectTransform& child = Box("child", over, {540, 960}, {100, 100});
    auto* group = over.gameObject().AddComponent<CanvasGroup>();

    const auto press = [&] { return Run({Down(540, 960), Up(540, 960)}); };
    EXPECT_EQ(press(), (Sequence{"over:down", "over:up", "over:click"})) << "the child bubbles to its parent";

    overHandler->SetEnabled(false);
    EXPECT_EQ(press(), Sequence{}) << "a disabled handler still blocks what lies beneath, and receives nothing";
    overHandler->SetEnabled(true);

    group->SetBlocksRaycasts(false);
    EXPECT_EQ(press(), (Sequence{"under:down", "under:up", "under:click"})) << "the group lets raycasts through";
    group->SetBlocksRaycasts(true);

    // Both graphics have to be switched off: the child alone would still catch the press and pass
    // it up to "over".
    over.gameObject().GetComponent<Graphic>()->SetRaycastTarget(false);
    child.gameObject().GetComponent<Graphic>()->SetRaycastTarget(false);
    EXPECT_EQ(press(), (Sequence{"under:down", "under:up", "under:click"})) << "not raycast targets";
    // "over" can be hit again from here, so in the next check only its inactive state lets the
    // press reach "under".
    over.gameObject().GetComponent<Graphic>()->SetRaycastTarget(true);

    over.gameObject().SetActive(false);
    EXPECT_EQ(press(), (Sequence{"under:down", "under:up", "under:click"})) << "inactive";
}

TEST_F(EventSystemTest, FingersKnowWhetherTheyStartedOverTheInterface) {
    Box("panel", canvas_->transform(), {540, 960}, {400, 400});
    StepFrames(1);
    // Both fingers go down in the same frame: the first at the centre of the panel, the second at
    // (50, 50), outside its 340 to 740 span in x. Whether a finger started over the interface must
    // be decided for each one separately.
    Input::Queue({0, PointerAction::Down, {540, 960}});
    Input::Queue({1, PointerAction::Down, {50, 50}});
    StepFrames(1);
    const std::vector<Finger*> fingers = Fingers::Get(false);
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_TRUE(fingers[0]->startedOverGui);
    EXPECT_FALSE(fingers[1]->startedOverGui);
}

}  // namespace
}  // namespace Engine

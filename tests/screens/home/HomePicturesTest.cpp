// The home scene drawn by OpenGL off-screen on the phone and tablet shapes: each tab tapped through the event
// system and checked by colours at its elements; every button of the bar and of the page stays on the screen. The
// pictures are kept in the build folder to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat/progression/EvolveManager.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "screens/home/HeroScreens.h"
#include "tests/screens/home/HomeTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Engine::Color32;

// Renders the home scene at the size given by Shape, in pixels, and checks the pictures. The
// fixture sets up drawing and the screen size, opens the scene and lets it settle, so each test
// starts on the fight tab at rest. A test then taps if it needs another page, takes a picture and
// compares colours at points worked out from the scene objects' own transforms. This is why the
// same checks fit every shape, and why a picture has to be taken again after each change of page.
struct Shape {
    int width, height;
};

class HomePicturesTest : public HomeTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        gl = std::make_unique<Engine::Testing::OffscreenGL>("home", GetParam().width, GetParam().height);
        // The skip leaves SetUp at once, so no scene is opened. TearDown runs even then and has to
        // cope with a half finished set-up.
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        // Set before the scene opens, so that its layout is made for this shape from the start.
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        Asset<EvolveManager>("evolveManager")->Initialize();  // the track, as the first scene builds it
        OpenHome();
        // Gives the opening tweens time to end, as a colour caught halfway would not match.
        StepSeconds(0.5f);
    }
    void TearDown() override {
        // The scene goes first, while the drawing context it was using still exists.
        HomeTest::TearDown();
        gl.reset();
    }
    // The shape is part of the name, as in "home_fight_540x960", so the runs don't overwrite each
    // other's pictures.
    std::string Name(const std::string& what) const {
        return "home_" + what + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }

    std::unique_ptr<Engine::Testing::OffscreenGL> gl;
};

const Color32 kSelectedTab{250, 184, 56, 255};
const Color32 kPlay{64, 158, 89, 255};

TEST_P(HomePicturesTest, TheFightTabShowsTheStageCardArrowsAndPlayOverTheTabBar) {
    const auto pixels = Picture(Name("fight"));
    EXPECT_TRUE(Shows(pixels, PointIn(*Find(Button("Fight") + "/Big"), {0, -70}), kSelectedTab, 3))
        << "the selected tab's look";
    EXPECT_TRUE(Shows(pixels, PointIn(*Find(Page("Fight/Play")), {-180, 0}), kPlay)) << "the play button";
    EXPECT_TRUE(Shows(pixels, PointIn(*Find(Page("Fight/Strip/Cards")), {320, 0}), {110, 160, 90, 255}, 4))
        << "the first stage's building";
    EXPECT_TRUE(Shows(pixels, PointIn(*Find(Page("Fight/Chapters")), {0, 50}), {199, 107, 51, 255}, 6))
        << "the chapters button";
    // The left arrow is missing from the list because a fresh save opens on the first stage, where
    // it is hidden.
    for (const char* path : {"Fight/Play", "Fight/Right", "Fight/Chapters"})
        ExpectOnScreen(Page(path));
    for (const char* button : {"Shop", "Fight", "Hero", "Weapons", "Evolve", "Artifacts"})
        ExpectOnScreen(Button(button));
    ExpectOnScreen(std::string(kTabs) + "/Top/Gold");
    ExpectOnScreen(std::string(kTabs) + "/Top/Diamond");
}

TEST_P(HomePicturesTest, TheBackdropPropsShowBetweenPlayAndTheTabBarAndOnlyBehindTheFightPage) {
    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The props are world objects seen by the camera and not parts of the interface, so their
    // points go from local to world space and then to the screen.
    const auto onScreen = [camera](const Engine::GameObject& object, Engine::Vector3 local) {
        const Engine::Vector3 point = camera->WorldToScreenPoint(object.transform().TransformPoint(local));
        return Engine::Vector2{point.x, point.y};
    };
    const Engine::GameObject& crate = *Find("Backdrop (Clone)/Crate");
    const Engine::GameObject& flask = *Find("Backdrop (Clone)/Flask");
    const Engine::Vector2 crateFace = onScreen(crate, {0.25f, 0.25f, 0});
    const Engine::Vector2 liquidLow = onScreen(*Find("Backdrop (Clone)/Flask/Liquid"), {0, -0.25f, 0});
    const Color32 wood{170, 120, 60, 255};
    const Color32 green{79, 219, 161, 255};
    const auto pixels = Picture(Name("backdrop"));
    // A 3:4 screen has no room between PLAY and the tab bar: the bar's ground covers the props there, wholly.
    const bool phone = GetParam().height * 9 >= GetParam().width * 16;
    // Pixels of the prop's own flat colour anywhere on the screen (close enough that no blended edge counts).
    const auto count = [&pixels](Color32 color) {
        return std::count_if(pixels.begin(), pixels.end(), [color](Color32 seen) {
            return std::abs(seen.r - color.r) <= 6 && std::abs(seen.g - color.g) <= 6 &&
                   std::abs(seen.b - color.b) <= 6;
        });
    };
    // Both checks expect the colour exactly when phone is true, that is from 9:16 upwards. 540x960
    // just qualifies, as 960 × 9 and 540 × 16 are both 8640, while 768x1024 gives 9216 against
    // 12288 and does not.
    EXPECT_EQ(Shows(pixels, crateFace, wood, 3), phone) << "the crate";
    EXPECT_EQ(Shows(pixels, liquidLow, green, 3), phone) << "the flask's liquid";
    if (!phone) {
        // The two points above could be covered while an edge still shows, so here the whole
        // picture is searched for the colours.
        EXPECT_EQ(count(wood), 0) << "the crate peeks out";
        EXPECT_EQ(count(green), 0) << "the liquid peeks out";
    }

    if (phone) {
        // Clear of the buttons around them, wherever they bob: each prop's box in its own units, with its bob.
        std::vector<const Engine::GameObject*> around = {Find(Page("Fight/Play")), Find(Page("Fight/Play/PickHero")),
                                                         Find(Page("Fight/Chapters"))};
        for (const char* button : {"Shop", "Fight", "Hero", "Weapons", "Evolve", "Artifacts"})
            around.push_back(Find(Button(button)));
        struct Prop {
            const Engine::GameObject* object;
            float halfWidth, halfHeight;
        };
        for (const Prop& prop : {Prop{&crate, 0.5f, 0.56f}, Prop{&flask, 0.5f, 0.76f}}) {
            for (const Engine::GameObject* element : around) {
                // The corners are compared with screen points as they are, which relies on the
                // interface's world units being pixels. Corner 0 is the lower left and corner 2
                // the upper right.
                const auto rect = static_cast<const Engine::RectTransform&>(element->transform()).GetWorldCorners();
                for (float x : {-prop.halfWidth, prop.halfWidth}) {
                    for (float y : {-prop.halfHeight, prop.halfHeight}) {
                        const Engine::Vector2 corner = onScreen(*prop.object, {x, y, 0});
                        // The comparisons are strict, so a prop may touch the edge of a button but
                        // not reach into it.
                        EXPECT_FALSE(corner.x > rect[0].x && corner.x < rect[2].x && corner.y > rect[0].y &&
                                     corner.y < rect[2].y)
                            << prop.object->name() << " behind " << element->name();
                    }
                }
            }
        }
    }

    // The fight tab is left out, being the one page that lets the props show. The points from the
    // first picture are used again, as changing the tab does not move the camera.
    for (const char* tab : {"Shop", "Hero", "Weapons", "Evolve", "Artifacts"}) {
        TapTab(tab);
        StepFrames(1);
        const auto covered = Picture(Name(std::string("backdrop_") + tab));
        EXPECT_FALSE(Shows(covered, crateFace, wood, 1)) << tab;
        EXPECT_FALSE(Shows(covered, liquidLow, green, 1)) << tab;
    }
}

TEST_P(HomePicturesTest, TheHeroPickFitsTheScreen) {
    Tap(*Find(Page("Fight/Play/PickHero")));
    StepFrames(1);
    const auto pixels = Picture(Name("pick"));
    auto* pick = controller->GetPopup<UI::SelectClassPopup>();
    // The first cell is used right below, so an empty list has to end the test here.
    ASSERT_FALSE(pick->Buttons().empty());
    EXPECT_TRUE(Shows(pixels, PointIn(*pick->Buttons()[0]->selectButton, {-100, 0}), kPlay))
        << "the first hero's select";
    const std::string panel = "Interface (Clone)/Popups/SelectClassPopup/SafeArea/Panel";
    // The empty entry stands for the panel itself.
    for (const char* part : {"", "/Back", "/Header"})
        ExpectOnScreen(panel + part);
    for (const auto& cell : pick->Buttons())
        ExpectOnScreen(panel + "/Classes/" + cell->gameObject().name());
}

TEST_P(HomePicturesTest, EveryTabTappedShowsItsPage) {
    for (const char* tab : {"Shop", "Hero", "Weapons", "Evolve", "Artifacts"}) {
        TapTab(tab);
        StepFrames(1);
        const auto pixels = Picture(Name(tab));
        // Big is active on the selected button only, so this colour at that place shows which tab
        // the bar has marked.
        EXPECT_TRUE(Shows(pixels, PointIn(*Find(Button(tab) + "/Big"), {0, -70}), kSelectedTab, 3)) << tab;
    }
}

// The ratios are 9:16, 9:20 and 3:4. The name function makes test names such as "540x960", and
// gtest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Shapes, HomePicturesTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{768, 1024}), [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing

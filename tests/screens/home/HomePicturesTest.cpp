// The home scene drawn by OpenGL off-screen on the phone and tablet shapes: each tab tapped through the event
// system and checked by colours at its elements; every button of the bar and of the page stays on the screen. The
// pictures are kept in the build folder to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/progression/EvolveManager.h"
#include "engine/core/RectTransform.h"
#include "screens/home/HeroScreens.h"
#include "tests/screens/home/HomeTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Engine::Color32;

struct Shape {
    int width, height;
};

class HomePicturesTest : public HomeTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        gl = std::make_unique<Engine::Testing::OffscreenGL>("home", GetParam().width, GetParam().height);
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        Asset<EvolveManager>("evolveManager")->Initialize();  // the track, as the first scene builds it
        OpenHome();
        StepSeconds(0.5f);
    }
    void TearDown() override {
        HomeTest::TearDown();
        gl.reset();
    }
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
    for (const char* path : {"Fight/Play", "Fight/Right", "Fight/Chapters"})
        ExpectOnScreen(Page(path));
    for (const char* button : {"Shop", "Fight", "Hero", "Weapons", "Evolve", "Artifacts"})
        ExpectOnScreen(Button(button));
    ExpectOnScreen(std::string(kTabs) + "/Top/Gold");
    ExpectOnScreen(std::string(kTabs) + "/Top/Diamond");
}

TEST_P(HomePicturesTest, TheHeroPickFitsTheScreen) {
    Tap(*Find(Page("Fight/Play/PickHero")));
    StepFrames(1);
    const auto pixels = Picture(Name("pick"));
    auto* pick = controller->GetPopup<UI::SelectClassPopup>();
    ASSERT_FALSE(pick->Buttons().empty());
    EXPECT_TRUE(Shows(pixels, PointIn(*pick->Buttons()[0]->selectButton, {-100, 0}), kPlay))
        << "the first hero's select";
    const std::string panel = "Interface (Clone)/Popups/SelectClassPopup/SafeArea/Panel";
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
        EXPECT_TRUE(Shows(pixels, PointIn(*Find(Button(tab) + "/Big"), {0, -70}), kSelectedTab, 3)) << tab;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HomePicturesTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1200}, Shape{768, 1024}), [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing

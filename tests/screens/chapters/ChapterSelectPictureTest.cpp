// The chapter selection drawn by OpenGL off-screen on two phone shapes: the panel within the screen, the card's art,
// the three chests on their strip and the play button. The pictures are kept in the build folder to look at.
#include <gtest/gtest.h>

#include "framework/ui/popups/BasePopupController.h"
#include "screens/chapters/ChapterReward.h"
#include "screens/chapters/SelectChapterPopup.h"
#include "stages/chapter/Chapter.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

struct Shape {
    int width, height;
};

// The off-screen target is made at the parameter's size before the scene opens, so layout, picture
// and corner checks share one width and height.
class ChapterSelectPictureTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ChapterSelectPictureTest, ThePanelFitsWithItsCardChestsAndPlayButton) {
    Engine::Testing::OffscreenGL gl("chapters", GetParam().width, GetParam().height);
    if (!gl.ok())
        GTEST_SKIP() << "no OpenGL";
    // Set before the popup is shown, so the strip is drawn with it. With the first chest at 60 s
    // and the last at 180 s, 75 s reaches the first but not the last.
    Asset<Chapter>("Chapter_1")->SetPlayTime(75);
    OpenScene("test/ChapterSelect");
    StepFrames(1);
    auto& controller = Get<Kelvane::UI::Popups::BasePopupController>("ChapterSelectRoot (Clone)/Popups");
    auto* popup = controller.GetPopup<UI::SelectChapterPopup>();
    controller.Show(*popup, false, Kelvane::UI::Popups::BasePopupController::ShowAction::PauseCurrent);
    // Gives the opening time to finish, since both the picture and the panel's corners are read
    // after it.
    StepFrames(30);
    const auto pixels =
        Picture("chapter_select_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    Engine::GameObject& panel = popup->transform().Find("SafeArea/Panel")->gameObject();
    // Corner 0 is the lower left and corner 2 the upper right, so these two bound the panel on
    // four sides.
    const auto corners = static_cast<const Engine::RectTransform&>(panel.transform()).GetWorldCorners();
    EXPECT_GE(corners[0].x, 0);
    EXPECT_GE(corners[0].y, 0);
    EXPECT_LE(corners[2].x, static_cast<float>(GetParam().width));
    EXPECT_LE(corners[2].y, static_cast<float>(GetParam().height));
    EXPECT_TRUE(Shows(pixels, CentreOf(*popup->selectButton.Get()), {64, 158, 89, 255}, 6)) << "the play button";
    EXPECT_TRUE(Shows(pixels, CentreOf(popup->chapterReward->chestGold->gameObject()), {242, 191, 51, 255}, 12))
        << "the gold chest";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ChapterSelectPictureTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         [](const auto& info) {
                             // GoogleTest appends this to the test's name and accepts only
                             // letters, digits and underscores, so the sizes are joined by an x,
                             // as in 540x960.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing

/*
 * Checks layout components on real objects: linear groups, a grid with a size fitter, and nested
 * groups holding text. The tests build a hierarchy under a canvas, let one frame pass or force a
 * rebuild, and then read the resulting rectangles measured from the parent's top-left corner.
 * Later steps change text, activity or layout elements and expect the following frame to pick that
 * up. Rectangles may only be read after such a layout point, since the setters alone are not
 * expected to have moved anything yet.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace Engine {
namespace {

class LayoutTest : public Testing::UiTest {
protected:
    // The name goes into each message because the callers loop over many rectangles. The tolerance
    // of 0.01 absorbs rounded expectations such as 133.333.
    static void ExpectRect(const Rect& actual, const Rect& expected, const std::string& name) {
        EXPECT_NEAR(actual.x, expected.x, 1e-2f) << name;
        EXPECT_NEAR(actual.y, expected.y, 1e-2f) << name;
        EXPECT_NEAR(actual.width, expected.width, 1e-2f) << name;
        EXPECT_NEAR(actual.height, expected.height, 1e-2f) << name;
    }
};

struct ChildLayout {
    // The -1 stands for a value the layout element does not supply; a flexible -1 therefore takes
    // no share of spare space.
    Vector2 preferred{-1, -1};
    Vector2 flexible{-1, -1};
    // The size the child is created with. It survives only where the group does not control the
    // child or passes over it.
    Vector2 size{50, 40};
    bool active = true;
    bool ignore = false;
};

TEST_F(LayoutTest, LinearGroupsPlaceAndSizeTheirChildren) {
    using Setup = std::function<void(HorizontalOrVerticalLayoutGroup&)>;
    struct Case {
        const char* name;
        bool vertical;
        Setup setup;
        std::vector<ChildLayout> children;
        std::vector<Rect> expected;  // from the group's top-left corner
    };
    // Only the preferred size is given, so without expanding these children end up exactly
    // 150x100.
    const ChildLayout item{{150, 100}};
    const auto controlled = [](TextAnchor alignment, bool expandWidth, bool expandHeight) {
        // The captures must be by value: the returned function is stored in the table and runs
        // after this call's parameters are gone. Child control is not touched here, and the
        // expected sizes rely on it being on by default.
        return [=](HorizontalOrVerticalLayoutGroup& g) {
            g.SetPadding({10, 10, 10, 10});
            g.SetSpacing(5);
            g.SetChildAlignment(alignment);
            g.SetChildForceExpandWidth(expandWidth);
            g.SetChildForceExpandHeight(expandHeight);
        };
    };
    // The group is 400x600, or 380x580 inside the padding. Middle centre: three children and two
    // gaps take 310, so the first starts at 10 + 270/2 = 145, and at x = 10 + 230/2 = 125.
    // Expanding: (580 - 10) / 3 = 190 each. The skipped children keep their own 50x40 in the
    // middle of the parent, at (175, 280), and the last child moves up into the second place at
    // 115. Flexible shares: the spare 100 is split 1:2, and only the third child has a flexible
    // height to fill 600.
    const Case cases[] = {
        {"vertical, upper left",
         true,
         controlled(TextAnchor::UpperLeft, false, false),
         {item, item, item},
         {{10, 10, 150, 100}, {10, 115, 150, 100}, {10, 220, 150, 100}}},
        {"vertical, middle centre",
         true,
         controlled(TextAnchor::MiddleCenter, false, false),
         {item, item, item},
         {{125, 145, 150, 100}, {125, 250, 150, 100}, {125, 355, 150, 100}}},
        {"vertical, lower right",
         true,
         controlled(TextAnchor::LowerRight, false, false),
         {item, item},
         {{240, 385, 150, 100}, {240, 490, 150, 100}}},
        {"vertical, expanding",
         true,
         controlled(TextAnchor::UpperLeft, true, true),
         {item, item, item},
         {{10, 10, 380, 190}, {10, 205, 380, 190}, {10, 400, 380, 190}}},
        {"vertical, inactive and ignored children skipped",
         true,
         controlled(TextAnchor::UpperLeft, false, false),
         {item, {{150, 100}, {-1, -1}, {50, 40}, false}, {{150, 100}, {-1, -1}, {50, 40}, true, true}, item},
         {{10, 10, 150, 100}, {175, 280, 50, 40}, {175, 280, 50, 40}, {10, 115, 150, 100}}},
        {"vertical, sizes left to the children",
         true,
         [](HorizontalOrVerticalLayoutGroup& g) {
             g.SetSpacing(5);
             g.SetChildControlWidth(false);
             g.SetChildControlHeight(false);
             g.SetChildForceExpandWidth(false);
             g.SetChildForceExpandHeight(false);
         },
         {{{-1, -1}, {-1, -1}, {50, 40}}, {{-1, -1}, {-1, -1}, {80, 20}}},
         {{0, 0, 50, 40}, {0, 45, 80, 20}}},
        {"horizontal, flexible shares",
         false,
         [](HorizontalOrVerticalLayoutGroup& g) {
             g.SetChildForceExpandWidth(false);
             g.SetChildForceExpandHeight(false);
         },
         {{{100, 50}, {1, -1}}, {{100, 80}, {2, -1}}, {{100, 60}, {-1, 1}}},
         {{0, 0, 133.333f, 50}, {133.333f, 0, 166.667f, 80}, {300, 0, 100, 600}}},
        {"horizontal, centred row",
         false,
         controlled(TextAnchor::MiddleCenter, false, false),
         {item, item},
         {{47.5f, 250, 150, 100}, {202.5f, 250, 150, 100}}},
    };
    Canvas& canvas = MakeCanvas();
    for (const Case& c : cases) {
        // A new group is made for each case, so nothing a setup changes carries over, although the
        // earlier groups stay under the same canvas.
        RectTransform& rect = MakeRect(c.name, canvas.transform(), {400, 600});
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (c.vertical) {
            group = rect.gameObject().AddComponent<VerticalLayoutGroup>();
        } else {
            group = rect.gameObject().AddComponent<HorizontalLayoutGroup>();
        }
        c.setup(*group);
        std::vector<RectTransform*> children;
        for (const ChildLayout& wanted : c.children) {
            RectTransform& child = MakeRect("child", rect, wanted.size);
            auto* element = child.gameObject().AddComponent<LayoutElement>();
            element->SetPreferredWidth(wanted.preferred.x);
            element->SetPreferredHeight(wanted.preferred.y);
            element->SetFlexibleWidth(wanted.flexible.x);
            element->SetFlexibleHeight(wanted.flexible.y);
            element->SetIgnoreLayout(wanted.ignore);
            // Deactivated only after its element is complete, and before the frame that runs the
            // layout, so the group first sees the child in its final state.
            child.gameObject().SetActive(wanted.active);
            children.push_back(&child);
        }
        // One frame after the whole group is built is enough for the layout to place the children.
        StepFrames(1);
        for (size_t i = 0; i < children.size(); ++i) {
            ExpectRect(FromTopLeft(*children[i]), c.expected[i], std::string(c.name) + " child " + std::to_string(i));
        }
    }
}

TEST_F(LayoutTest, GridGroupWithFitter) {
    Canvas& canvas = MakeCanvas();
    // Starts with no size at all, so the final size comes entirely from the fitter asking the
    // grid.
    RectTransform& content = MakeRect("Content", canvas.transform(), {0, 0});
    auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({200, 250});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetPadding({5, 5, 5, 5});
    auto* fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 40; ++i) {
        // The 1x1 size is expected to be replaced by the grid's cell size.
        cells.push_back(&MakeRect("Cell", content, {1, 1}));
    }
    StepFrames(1);
    // Four columns and three gaps make 830, forty cells make ten rows, and each direction adds 10
    // of padding.
    EXPECT_NEAR(content.rect().width, 10 + 830, 1e-3f);
    EXPECT_NEAR(content.rect().height, 10 + 10 * 250 + 9 * 20, 1e-3f);
    ExpectRect(FromTopLeft(*cells[0]), {5, 5, 200, 250}, "cell 0");
    // Cell 5 is in the second column and second row: 5 + 210 across and 5 + 270 down. Cell 39 is
    // in the last of each: 5 + 3 * 210 = 635 and 5 + 9 * 270 = 2435.
    ExpectRect(FromTopLeft(*cells[5]), {215, 275, 200, 250}, "cell 5");
    ExpectRect(FromTopLeft(*cells[39]), {635, 2435, 200, 250}, "cell 39");

    // Removing a row's worth of cells shrinks the fitted content on the next frame.
    for (int i = 36; i < 40; ++i) {
        cells[static_cast<size_t>(i)]->gameObject().SetActive(false);
    }
    StepFrames(1);
    // Inactive cells no longer count, so 36 remain in nine rows and one gap goes along with the
    // row.
    EXPECT_NEAR(content.rect().height, 10 + 9 * 250 + 8 * 20, 1e-3f);
}

TEST_F(LayoutTest, NestedGroupsTextAndFitterFollowChanges) {
    Canvas& canvas = MakeCanvas();
    RectTransform& viewport = MakeRect("Viewport", canvas.transform(), {600, 800});
    RectTransform& content = MakeRect("Content", viewport, {0, 0});
    // Both anchors lie on the parent's top edge and span its width, so a width delta of 0 gives
    // 600. With the pivot on the top edge too, a change of height moves only the bottom.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    auto* list = content.gameObject().AddComponent<VerticalLayoutGroup>();
    list->SetPadding({20, 20, 20, 20});
    list->SetSpacing(10);
    list->SetChildForceExpandHeight(false);
    // Only the height is fitted; the width stays with the anchors.
    content.gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);

    std::vector<RectTransform*> items;
    std::vector<Text*> labels;
    for (const char* label : {"Short", "A longer label that wraps once", "Third"}) {
        RectTransform& row = MakeRect("Row", content);
        auto* h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(10);
        h->SetChildForceExpandWidth(false);
        h->SetChildForceExpandHeight(false);
        RectTransform& icon = MakeRect("Icon", row);
        auto* iconElement = icon.gameObject().AddComponent<LayoutElement>();
        // With the minimum equal to the preferred width the icon cannot shrink, so a row that is
        // too narrow takes the space from its label alone.
        iconElement->SetMinWidth(80);
        iconElement->SetPreferredWidth(80);
        iconElement->SetPreferredHeight(80);
        RectTransform& textRect = MakeRect("Label", row);
        auto* text = textRect.gameObject().AddComponent<Text>();
        text->SetFontSize(40);
        text->SetText(label);
        items.push_back(&row);
        labels.push_back(text);
    }
    // Runs the layout at once, without a frame, so the rectangles below are already valid.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);

    // The label font size is 40 and line heights are stored per unit of size, which keeps the
    // expectations free of a fixed pixel value.
    const float line = Font::Get(FontStyle::Normal).lineHeight() * 40;
    ASSERT_GT(line, 0);
    // Rows take the content's width; the long label shrinks to what is left beside its icon and wraps.
    EXPECT_NEAR(items[0]->rect().width, 560, 1e-3f);
    EXPECT_NEAR(labels[1]->rectTransform().rect().width, 560 - 80 - 10, 1e-2f);
    EXPECT_EQ(labels[1]->layout().lines.size(), 2u);
    // A row is as high as its tallest child: the 80-high icon beside one line of text, or the two
    // lines of the wrapped label.
    const float heights[] = {80, 2 * line, 80};
    float y = 20;
    for (size_t i = 0; i < items.size(); ++i) {
        ExpectRect(FromTopLeft(*items[i]), {20, y, 560, heights[i]}, "row " + std::to_string(i));
        y += heights[i] + 10;
    }
    // After the loop y includes one gap too many; taking off that 10 and adding the bottom padding
    // of 20 gives the content's height.
    EXPECT_NEAR(content.rect().height, y - 10 + 20, 1e-2f);
    ExpectRect(FromTopLeft(content), {0, 0, 600, y + 10}, "content hangs from the viewport's top");

    // A shorter text and a hidden row are picked up at the next layout point.
    labels[1]->SetText("Now short");
    items[2]->gameObject().SetActive(false);
    StepFrames(1);
    EXPECT_NEAR(items[1]->rect().height, 80, 1e-3f);
    // The hidden row takes its gap with it, leaving two rows, one gap and the padding, 210 in all.
    EXPECT_NEAR(content.rect().height, 20 + 80 + 10 + 80 + 20, 1e-2f);
    // A layout element changed by a tween-like setter moves the next frame as well.
    items[0]->gameObject().AddComponent<LayoutElement>()->SetMinHeight(150);
    StepFrames(1);
    EXPECT_NEAR(items[0]->rect().height, 150, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*items[1]).y, 20 + 150 + 10, 1e-3f);
}

}  // namespace
}  // namespace Engine

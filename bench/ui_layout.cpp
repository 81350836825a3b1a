// Layout rebuilds of interface lists: a 300-row vertical list (each row an icon beside a label, inside a fitted
// content rectangle) and a 40-cell grid. The "changed" variants alter every label or cell before each rebuild, so the
// text measurements and child sizes are recomputed rather than taken from the caches.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace Engine;

// A mission line with a coloured count and an inline coin.
std::string Label(int mission, int count) {
    // Label(3, 13) gives "Mission 3: defeat <color=#FFDE00>13</color> enemies <sprite=0>".
    std::string text = "Mission ";
    text += std::to_string(mission);
    text += ": defeat <color=#FFDE00>";
    text += std::to_string(count);
    text += "</color> enemies <sprite=0>";
    return text;
}

RectTransform& MakeRect(const std::string& name, Transform& parent) {
    return *GameObject::Create(name, &parent)->AddComponent<RectTransform>();
}

// Resets the runtime before building, so references from an earlier scene must not be used after
// this call. Callers run Engine::Initialize first and fill the returned rectangle with rows.
RectTransform& MakeContent(VerticalLayoutGroup** list = nullptr) {
    Runtime::Reset();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    RectTransform& content = MakeRect("Content", root->transform());
    // Anchored along the parent's whole top edge with the pivot at the top centre: a zero size
    // delta makes it as wide as the parent, and added height extends it downwards.
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto* group = content.gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({20, 20, 20, 20});
    group->SetChildForceExpandHeight(false);
    // Only the height follows the rows; the width stays with the anchors. For 300 rows, spacing
    // and padding alone add 299 * 10 + 40 = 3,030 to the sum of the row heights.
    content.gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    if (list != nullptr) {
        *list = group;
    }
    return content;
}

// Returns the labels in row order, so that a caller can rewrite label i with mission number i. The
// pointers belong to the scene's objects and are good only until the next Runtime::Reset.
std::vector<Text*> FillList(RectTransform& content, int rows) {
    std::vector<Text*> labels;
    for (int i = 0; i < rows; ++i) {
        RectTransform& row = MakeRect("Row", content);
        auto* h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(16);
        // Without forced expansion, spare width is not shared out between icon and label, and the
        // icon can keep its 96.
        h->SetChildForceExpandWidth(false);
        h->SetChildForceExpandHeight(false);
        RectTransform& icon = MakeRect("Icon", row);
        icon.gameObject().AddComponent<Image>();
        // The Image is given no sprite, so the icon's size is stated here. Setting the minimum
        // width equal to the preferred one keeps a long label from squeezing it.
        auto* element = icon.gameObject().AddComponent<LayoutElement>();
        element->SetMinWidth(96);
        element->SetPreferredWidth(96);
        element->SetPreferredHeight(96);
        auto* label = MakeRect("Label", row).gameObject().AddComponent<Text>();
        label->SetFontSize(36);
        label->SetText(Label(i, 10 + i));
        labels.push_back(label);
    }
    return labels;
}

// Rebuilds a list in which nothing changes between passes, which makes it the baseline for the
// variant with new texts.
void BM_RebuildList300(benchmark::State& state) {
    Engine::Initialize();
    RectTransform& content = MakeContent();
    FillList(content, 300);
    // The first layout, with its initial text measurements, is done before timing starts.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        benchmark::DoNotOptimize(content.rect());
    }
    // Counts rows, so the reported rate is rows laid out per second.
    state.SetItemsProcessed(state.iterations() * 300);
    Runtime::Reset();
}
BENCHMARK(BM_RebuildList300)->Unit(benchmark::kMicrosecond);

// Composing and setting the 300 texts is timed along with the rebuild. There is no rebuild before
// the loop, so the first iteration also does the initial layout.
void BM_RebuildList300TextChanged(benchmark::State& state) {
    Engine::Initialize();
    RectTransform& content = MakeContent();
    std::vector<Text*> labels = FillList(content, 300);
    int round = 0;
    for (auto _ : state) {
        // Gives each pass a count unlike the one before, so every label really changes. Round 1
        // differs from the starting texts too, as those begin at 10.
        ++round;
        for (size_t i = 0; i < labels.size(); ++i) {
            labels[i]->SetText(Label(static_cast<int>(i), round));
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        benchmark::DoNotOptimize(content.rect());
    }
    state.SetItemsProcessed(state.iterations() * 300);
    Runtime::Reset();
}
BENCHMARK(BM_RebuildList300TextChanged)->Unit(benchmark::kMicrosecond);

void BM_RebuildGrid40(benchmark::State& state) {
    Engine::Initialize();
    Runtime::Reset();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    RectTransform& content = MakeRect("Grid", root->transform());
    auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({240, 300});
    grid->SetSpacing({20, 20});
    grid->SetConstraint(GridConstraint::FixedColumnCount);
    // Four columns put the 40 cells in 10 rows. With the fitter on both axes the content comes to
    // 4 * 240 + 3 * 20 = 1,020 wide and 10 * 300 + 9 * 20 = 3,180 high.
    grid->SetConstraintCount(4);
    auto* fitter = content.gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 40; ++i) {
        RectTransform& cell = MakeRect("Cell", content);
        cell.gameObject().AddComponent<Image>();
        cells.push_back(&cell);
    }
    // Settles the grid once, so the timed passes repeat a layout whose cells and settings stay the
    // same.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        benchmark::DoNotOptimize(content.rect());
    }
    state.SetItemsProcessed(state.iterations() * 40);
    Runtime::Reset();
}
BENCHMARK(BM_RebuildGrid40)->Unit(benchmark::kMicrosecond);

// The per-frame check of a settled screen: every group compares its children with the last layout, nothing rebuilds.
void BM_SettledFrameCheckList300(benchmark::State& state) {
    Engine::Initialize();
    RectTransform& content = MakeContent();
    FillList(content, 300);
    // The list has to be laid out before the loop; otherwise the first check would find a new list
    // and not a settled one.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    for (auto _ : state) {
        LayoutRebuilder::RebuildMarked();
    }
    // Counts the rows present, to be comparable with the rebuild benchmarks, although none is laid
    // out again here.
    state.SetItemsProcessed(state.iterations() * 300);
    Runtime::Reset();
}
BENCHMARK(BM_SettledFrameCheckList300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

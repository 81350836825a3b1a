// The artifacts tab and the artifact popup on the real home scene: cells of unlocked artifacts with their stars,
// the popup's lines, card count and price, and the upgrade that takes the gold and the cards once.
#include <gtest/gtest.h>

#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/buttons/CostButton.h"
#include "framework/variables/Variables.h"
#include "screens/common/Star.h"
#include "screens/home/ArtifactScreens.h"
#include "tests/screens/home/HomeTest.h"

namespace Torvask::Testing {
namespace {

// SetUp only fetches the assets. Open() builds the home scene and fills in tab and popup, which
// stay null until then, so CellOf() and OpenPopupOf() need it first. Tests unlock artifacts and
// set levels before Open() to check the first drawing, and after it to check live updates.
class ArtifactScreensTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
        fang = Asset<Artifact>("artifactVampireFang");  // five levels
        heart = Asset<Artifact>("artifactIronHeart");   // three levels
    }
    void Open() {
        OpenHome();
        TapTab("Artifacts");
        tab = &Get<UI::ArtifactTab>(Page("Artifacts"));
        popup = controller->GetPopup<UI::ArtifactPopup>();
    }
    // Matches by artifact pointer, so no test depends on the order of the cells. Cells of locked
    // artifacts are found too, since activity isn't looked at, and a missing cell throws instead
    // of giving a bad reference.
    UI::ArtifactButton& CellOf(const Artifact* artifact) {
        for (const auto& cell : tab->Buttons()) {
            if (cell->artifact == artifact)
                return *cell;
        }
        throw std::runtime_error("no cell");
    }
    // The 0.3 s let the popup come up before it is compared. A failed ASSERT here returns from
    // this helper only, so the calling test still runs on.
    void OpenPopupOf(const Artifact* artifact) {
        Tap(CellOf(artifact).gameObject());
        StepSeconds(0.3f);
        ASSERT_EQ(controller->Current(), popup);
    }

    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    Artifact* fang = nullptr;
    Artifact* heart = nullptr;
    UI::ArtifactTab* tab = nullptr;
    UI::ArtifactPopup* popup = nullptr;
};

TEST_F(ArtifactScreensTest, CellsShowTheUnlockedArtifactsWithAStarPerLevel) {
    fang->Unlock();
    fang->SetLevel(2);
    heart->Unlock();
    Open();
    ASSERT_EQ(tab->Buttons().size(), 6u) << "a cell per artifact";
    int shown = 0;
    for (const auto& cell : tab->Buttons())
        shown += cell->gameObject().activeSelf();
    EXPECT_EQ(shown, 2) << "locked ones hidden";
    struct Case {
        Artifact* artifact;
        const char* title;
        std::vector<int> stars;  // 1 lit, 0 unlit, -1 hidden
    };
    // The fang at level 2 of 5 has two lit and three unlit stars. The heart is unlocked without a
    // SetLevel, which has to mean level 1: one lit, two unlit, and the last two hidden because it
    // has three levels.
    for (const Case& row :
         {Case{fang, "VAMPIRE FANG", {1, 1, 0, 0, 0}}, Case{heart, "IRON HEART", {1, 0, 0, -1, -1}}}) {
        UI::ArtifactButton& cell = CellOf(row.artifact);
        EXPECT_EQ(cell.title->text(), row.title);
        std::vector<int> stars;
        for (const auto& star : cell.stars) {
            // Activity is tested first, so the sprite left on a hidden star doesn't matter. A
            // visible star is lit only when its image shows its own starEnable sprite.
            stars.push_back(!star->gameObject().activeSelf() ? -1 : star->star->sprite() == star->starEnable ? 1 : 0);
        }
        EXPECT_EQ(stars, row.stars) << row.title;
    }
    // An artifact unlocked while the tab is open appears at once.
    Artifact* coin = Asset<Artifact>("artifactLuckyCoin");
    coin->Unlock();
    EXPECT_TRUE(CellOf(coin).gameObject().activeSelf());
}

TEST_F(ArtifactScreensTest, ThePopupHasALinePerLevelWithTheCurrentOneFull) {
    fang->Unlock();
    fang->SetLevel(2);
    heart->Unlock();
    Open();
    OpenPopupOf(fang);
    EXPECT_EQ(popup->title->text(), "VAMPIRE FANG");
    ASSERT_EQ(popup->lines.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        UI::ArtifactLine& line = *popup->lines[static_cast<size_t>(i)];
        // Line i describes level i + 1, so level 2 is the line at index 1. That line alone has
        // full alpha and no material on its first star; the others are faded to 0.3 and use
        // grayMat.
        const bool current = i == 1;
        EXPECT_TRUE(line.gameObject().activeSelf()) << i;
        EXPECT_EQ(line.text->text(), fang->GetEffectDescription(i + 1)) << i;
        EXPECT_FLOAT_EQ(line.text->color().a, current ? 1.0f : 0.3f) << i;
        EXPECT_EQ(line.stars[0]->material(), current ? nullptr : line.grayMat) << i;
    }
    popup->Close();
    StepSeconds(0.3f);
    OpenPopupOf(heart);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(popup->lines[static_cast<size_t>(i)]->gameObject().activeSelf(), i < 3) << "three levels, line " << i;
}

TEST_F(ArtifactScreensTest, TheCardsAndTheGoldDecideTheUpgrade) {
    fang->Unlock();
    Open();
    OpenPopupOf(fang);
    // Both costs belong to the present level. They are kept in locals because the cases below
    // never upgrade, while CardCost() and Cost() are asked again once the level has changed.
    const int cards = fang->CardCost();
    const double price = static_cast<double>(fang->Cost());
    struct Case {
        const char* what;
        int cards;
        double gold;
        const char* cardColour;
        bool gray;
    };
    // The colour follows the cards alone, the button needs both. One coin short keeps the count
    // green but disables the button, and ten times the price doesn't make up for one missing card.
    for (const Case& row : {Case{"enough of both", cards, price, "#2F822D", false},
                            Case{"enough cards, a coin short", cards, price - 1, "#2F822D", true},
                            Case{"a card short", cards - 1, price * 10, "#E00E0A", true}}) {
        // The popup is already open and nothing refreshes it by hand, so its text and button have
        // to follow these two setters by themselves.
        fang->SetCard(row.cards);
        gold->SetValue(row.gold);
        EXPECT_EQ(popup->card->text(),
                  Engine::Strings::Format("<color={0}>{1}</color>/{2}", row.cardColour, row.cards, cards))
            << row.what;
        EXPECT_EQ(popup->costButton->button->enabled(), !row.gray) << row.what;
    }
    EXPECT_EQ(popup->costButton->cost->text(), Engine::Strings::Format("<sprite=0>{0:0.#}", fang->Cost()));
    // The cell's badge follows the gold only when the tab is shown again.
    fang->SetCard(cards + 3);
    // With 3 cards and 50 gold above the price, one upgrade must leave exactly 3 and 50; paying
    // twice or not at all would show in either number.
    gold->SetValue(price + 50);
    EXPECT_FALSE(CellOf(fang).noti->activeSelf());
    popup->Upgrade();
    EXPECT_EQ(fang->Level(), 2);
    EXPECT_EQ(fang->Card(), 3) << "the first level's cards taken once";
    EXPECT_DOUBLE_EQ(static_cast<double>(gold->Value()), 50.0);
    // The 3 cards left are now measured against the second level's cost, hence the red count and
    // the fresh CardCost().
    EXPECT_EQ(popup->card->text(), Engine::Strings::Format("<color=#E00E0A>3</color>/{0}", fang->CardCost()));
    // At the top level neither the card count nor the price shows.
    fang->SetLevel(5);
    // Raised by hand so that the redraw checked below doesn't depend on SetLevel announcing the
    // change.
    fang->OnChangedEvent.Invoke();
    EXPECT_FALSE(popup->card->gameObject().activeSelf());
    EXPECT_FALSE(popup->costButton->gameObject().activeSelf());
    // Called directly because the hidden button can't be tapped; the level has to stay at its
    // maximum of 5.
    popup->Upgrade();
    EXPECT_EQ(fang->Level(), 5);
}

}  // namespace
}  // namespace Torvask::Testing

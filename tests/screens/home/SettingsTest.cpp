// The settings popup and the top bar's widgets in the real home scene: the switches flip their saved settings, which
// mute the scene's effects and music and survive a restart; the account level's bar and gift box; the currency
// counters' frames fit their amounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/progression/EvolveManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/ShakeRotateAnimation.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/ui/FlyCoinTarget.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/variables/Variables.h"
#include "screens/home/SettingItem.h"
#include "screens/home/TopBarWidgets.h"
#include "stages/account/AdventureData.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/screens/home/HomeTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Kelvane::Variables::BooleanVariable;

// A setting row's look: the icon's and name's alpha, the on and off words, the switch's picture.
struct Look {
    float iconAlpha, labelAlpha;
    // Two flags instead of one, so that a row showing both words or neither matches no expected
    // look.
    bool on, off;
    std::string background;
    bool operator==(const Look&) const = default;
};

// The home fixture plus an audio device that logs what is played. SetUp stops short of opening the
// scene: a test calls OpenHome itself, after preparing the assets or listeners it needs at the
// scene's start, and can call it again to restart.
class SettingsTest : public HomeTest {
protected:
    static constexpr const char* kTop = "Interface (Clone)/Popups/TabPopup/SafeArea/Top";
    static constexpr const char* kItems = "Interface (Clone)/Popups/SettingsPopup/SafeArea/Panel/Items";

    void SetUp() override {
        HomeTest::SetUp();
        auto device = std::make_unique<Engine::NullAudioDevice>();
        // Take the raw pointer before the move: ownership passes on with it, and the tests still
        // need to read the log.
        audio = device.get();
        Engine::Audio::SetDevice(std::move(device));
    }
    // The base fixture goes first, so whatever it still does with sound meets the logging device.
    // After SetDevice(nullptr) the audio pointer must not be used.
    void TearDown() override {
        HomeTest::TearDown();
        Engine::Audio::SetDevice(nullptr);
    }

    static std::string Top(const std::string& path) { return std::string(kTop) + "/" + path; }
    static std::string Row(const std::string& name) { return std::string(kItems) + "/" + name; }
    // Opens the settings with the top bar's gear.
    void OpenSettings() {
        Tap(*Find(Top("Settings")));
        StepSeconds(0.3f);
        // A failed ASSERT here returns from this helper alone; the calling test carries on with
        // its next line.
        ASSERT_TRUE(Active("Interface (Clone)/Popups/SettingsPopup"));
    }
    // activeSelf looks at the word's own flag, so a hidden parent doesn't change the result. The
    // switch must have a sprite, whose name is copied out.
    static Look LookOf(const std::string& row) {
        const UI::SettingItem& item = Get<UI::SettingItem>(Row(row));
        return {item.icon->color().a, item.label->color().a, item.on->activeSelf(), item.off->activeSelf(),
                std::string(item.toggleBG->sprite()->name())};
    }
    static Engine::AudioSource& Source(const char* name) {
        return Get<Engine::AudioSource>(std::string("Launcher/Audio/") + name);
    }

    Engine::NullAudioDevice* audio = nullptr;
};

const Look kOnLook{1.0f, 1.0f, true, false, "SettingsToggleOn"};
const Look kOffLook{0.5f, 0.5f, false, true, "SettingsToggleOff"};

TEST_F(SettingsTest, EachSwitchFlipsItsSettingAndLookAndASecondTapRestoresBoth) {
    OpenHome();
    OpenSettings();
    for (const auto& [row, variable] : std::vector<std::pair<std::string, std::string>>{
             {"Sound", "sound"}, {"Music", "music"}, {"Vibration", "vibrate"}}) {
        auto* setting = Asset<BooleanVariable>(variable);
        EXPECT_TRUE(setting->Value()) << row;
        EXPECT_EQ(LookOf(row), kOnLook) << row;
        Tap(*Find(Row(row)));
        EXPECT_FALSE(setting->Value()) << row;
        EXPECT_EQ(LookOf(row), kOffLook) << row;
        Tap(*Find(Row(row)));
        EXPECT_TRUE(setting->Value()) << row;
        EXPECT_EQ(LookOf(row), kOnLook) << row;
    }
    Tap(*Find("Interface (Clone)/Popups/SettingsPopup/SafeArea/Panel/Close"));
    StepSeconds(0.3f);
    EXPECT_FALSE(Active("Interface (Clone)/Popups/SettingsPopup"));
}

TEST_F(SettingsTest, SoundAndMusicMuteTheScenesEffectsAndLoopingMusic) {
    OpenHome();
    Engine::AudioSource& music = Source("Music");
    Engine::AudioSource& effects = Source("Effects");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(music.loop());
    EXPECT_EQ(music.clip()->name(), "musicHome");
    EXPECT_FALSE(music.mute());

    auto* clip = Asset<Engine::AudioClip>("homeUpgradeAudio");
    auto* channel = Asset<Kelvane::Events::PlayAudioEvent>("playAudioEvent");
    // Walks the whole log and lets later plays overwrite earlier ones, so the last volume wins. A
    // clip that never played yields -1, which fails both the check for above 0 and the check for
    // exactly 0.
    const auto lastVolumeOf = [this](const std::string& name) {
        float volume = -1.0f;
        for (const auto& event : audio->events()) {
            if (event.action == Engine::NullAudioDevice::Action::Play && event.clip == name)
                volume = event.volume;
        }
        return volume;
    };
    channel->Raise(clip);
    EXPECT_EQ(audio->PlayCount("homeUpgradeAudio"), 1);
    EXPECT_GT(lastVolumeOf("homeUpgradeAudio"), 0.0f);

    OpenSettings();
    Tap(*Find(Row("Sound")));
    Tap(*Find(Row("Music")));
    EXPECT_TRUE(effects.mute());
    EXPECT_TRUE(music.mute());
    StepSeconds(0.2f);
    channel->Raise(clip);
    // The log was not cleared, so the count goes from 1 to 2: a muted effect is still played, at
    // volume 0, and not dropped.
    EXPECT_EQ(audio->PlayCount("homeUpgradeAudio"), 2);
    EXPECT_EQ(lastVolumeOf("homeUpgradeAudio"), 0.0f) << "a muted effect is silent";

    Tap(*Find(Row("Music")));
    EXPECT_FALSE(music.mute());
    EXPECT_TRUE(effects.mute());
}

TEST_F(SettingsTest, ASwitchedOffSettingSurvivesARestartAndStartsTheSceneMuted) {
    OpenHome();
    OpenSettings();
    Tap(*Find(Row("Music")));
    Tap(*Find(Row("Vibration")));
    Engine::Application::Quit();  // the home saves as the game ends
    // Has to follow Quit: the save needs the data still loaded, and once it is dropped the second
    // OpenHome has to read the settings back from the save.
    Kelvane::DataStorage::GameData::Clear();
    // Forgets the first scene's music, which started unmuted and would fail the volume check
    // below.
    audio->ClearEvents();

    OpenHome();
    EXPECT_FALSE(Asset<BooleanVariable>("music")->Value());
    EXPECT_FALSE(Asset<BooleanVariable>("vibrate")->Value());
    EXPECT_TRUE(Asset<BooleanVariable>("sound")->Value());
    EXPECT_TRUE(Source("Music").mute());
    EXPECT_FALSE(Source("Effects").mute());
    // The volume check sits inside the loop and would pass unseen if no music started, so the
    // starts are counted too.
    int musicStarts = 0;
    for (const auto& event : audio->events()) {
        if (event.action == Engine::NullAudioDevice::Action::Play && event.clip == "musicHome") {
            EXPECT_EQ(event.volume, 0.0f) << "the music starts muted";
            ++musicStarts;
        }
    }
    EXPECT_EQ(musicStarts, 1);
    OpenSettings();
    EXPECT_EQ(LookOf("Music"), kOffLook);
    EXPECT_EQ(LookOf("Vibration"), kOffLook);
    EXPECT_EQ(LookOf("Sound"), kOnLook);
}

TEST_F(SettingsTest, TheExperienceBarFillsWithTheShareOfTheCurrentLevelsNeed) {
    OpenHome();
    auto* data = Asset<AdventureData>("adventureData");
    const Engine::Image& fill = Get<Engine::Image>(Top("AccountLevel/Bar/Fill"));
    // The expected fill is exp divided by the level's need. With a base of 200, level 2 needs 200
    // x 1.5 = 300 and 150 fills half; with a base of 100 it needs 150 and 75 fills half. A base of
    // 0 makes the need 0, and the answer is 0 instead of a division by it.
    struct Case {
        int level;
        double exp;
        double expBase;
        float fill;
    };
    // Level 1 needs 100, level 2 needs 150 (100 x 1.5); a level that needs nothing leaves the bar empty.
    for (const Case& row : {Case{1, 50, 100, 0.5f}, Case{2, 150, 200, 0.5f}, Case{2, 75, 100, 0.5f},
                            Case{1, 0, 100, 0.0f}, Case{3, 40, 0, 0.0f}}) {
        // The base goes in first, so that the bar is worked out with it when the level and
        // experience change.
        data->expBase = row.expBase;
        data->adventureLevel->SetValue(row.level);
        data->adventureExp->SetValue(row.exp);
        EXPECT_FLOAT_EQ(fill.fillAmount(), row.fill) << row.level << " " << row.exp << " of base " << row.expBase;
    }
    // The last row left the base at 0; the level-up below needs the 100 back.
    data->expBase = 100;
    data->adventureLevel->SetValue(4);
    EXPECT_EQ(Get<Engine::Text>(Top("AccountLevel/Level/Text")).text(), "4");
    // A level-up keeps the surplus: 130 at level 1 is level 2 with 30 of its 150.
    data->adventureLevel->SetValue(1);
    // The last row also left 40 experience. Kept, it would make 170, that is level 2 with 70 of
    // 150, and a bar at 0.47 instead of 0.2.
    data->adventureExp->SetValue(0);
    data->AddExp(130);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.2f);
}

TEST_F(SettingsTest, TheGiftBoxShakesWhileALevelRewardWaitsAndEachTapShowsOneReward) {
    auto* data = Asset<AdventureData>("adventureData");
    auto* diamond = Asset<Kelvane::Variables::ShortDoubleVariable>("diamond");
    auto* rewards = Asset<RewardDataCollection>("rewardCollection");
    Heard<>& shown = Listen(Asset<Kelvane::Events::Event>("showRewardPopupEvent"), "show");
    OpenHome();
    const auto& shake = Get<Kelvane::Common::ShakeRotateAnimation>(Top("LevelUpGiftBox/Box"));
    const auto& button = Get<Kelvane::UI::Buttons::RippleButton>(Top("LevelUpGiftBox/Box"));
    // A tap on the box, then the reward popup it may open closed again.
    const auto tapBox = [this] {
        Tap(*Find(Top("LevelUpGiftBox/Box")));
        // A tap that opened nothing leaves the tab popup current, and dismissing then would close
        // the tab popup itself.
        if (controller->Current() != controller->GetPopup<UI::TabPopup>())
            controller->DismissCurrent(false);
        StepFrames(1);
    };
    EXPECT_FALSE(shake.enabled());
    EXPECT_FALSE(button.isInteractable);
    tapBox();
    EXPECT_EQ(shown.count, 0);

    // Both amounts meet the need exactly, 100 and then 100 x 1.5 = 150, so nothing is left over
    // and two levels are gained.
    data->AddExp(100);  // level 2
    data->AddExp(150);  // level 3: two rewards wait
    EXPECT_TRUE(shake.enabled());
    EXPECT_TRUE(button.isInteractable);
    const double before = diamond->Value();
    tapBox();
    EXPECT_EQ(shown.count, 1);
    ASSERT_EQ(rewards->Count(), 1);
    EXPECT_EQ(rewards->List()[0].Type, RewardType::Diamond);
    EXPECT_DOUBLE_EQ(diamond->Value() - before, 50.0) << "level 2's gift is taken once";
    EXPECT_TRUE(shake.enabled()) << "level 3's gift still waits";
    tapBox();
    EXPECT_EQ(shown.count, 2);
    EXPECT_FALSE(shake.enabled());
    EXPECT_FALSE(button.isInteractable);
    tapBox();
    EXPECT_EQ(shown.count, 2);
    EXPECT_EQ(data->claimRewardLevel->Value(), 3);
}

TEST_F(SettingsTest, TheCurrencyCountersGrowWithTheirAmountsAndStayInTheBar) {
    auto* gold = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    auto* diamond = Asset<Kelvane::Variables::ShortDoubleVariable>("diamond");
    OpenHome();
    const auto width = [](const char* pill) {
        return static_cast<Engine::RectTransform&>(Find(Top(pill))->transform()).rect().width;
    };
    // Corner 0 supplies the left edge and corner 2 the right edge.
    const auto corners = [](const std::string& path) {
        return static_cast<Engine::RectTransform&>(Find(Top(path))->transform()).GetWorldCorners();
    };
    // Both counters show the same one digit, so Gold's narrow width serves as the starting point
    // for Diamond too.
    gold->SetValue(5);
    diamond->SetValue(5);
    const float narrow = width("Gold");
    gold->SetValue(123'456);
    diamond->SetValue(999'999);
    EXPECT_EQ(Get<Engine::Text>(Top("Gold/Amount")).text(), "123.5k");
    EXPECT_GT(width("Gold"), narrow);
    EXPECT_GT(width("Diamond"), narrow);
    // Left to right without overlap: gift box, gold, diamonds, settings.
    EXPECT_LE(corners("LevelUpGiftBox")[2].x, corners("Gold")[0].x);
    EXPECT_LE(corners("Gold")[2].x, corners("Diamond")[0].x);
    EXPECT_LE(corners("Diamond")[2].x, corners("Settings")[0].x);
    EXPECT_LE(corners("Settings")[2].x, static_cast<float>(Engine::Screen::width()));
}

struct Shape {
    int width, height;
};

// Unlike its base, this fixture opens the scene in SetUp, at the size of the parameter, so its
// tests start from the open home. They draw real pictures and read colours from them.
class SettingsPicturesTest : public SettingsTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The drawing context has to exist before the scene opens and has the same size as the
        // screen set below, so that points on the screen are points in the picture.
        gl = std::make_unique<Engine::Testing::OffscreenGL>("settings", GetParam().width, GetParam().height);
        // A skip in SetUp leaves out the test body but still runs TearDown, which therefore has to
        // cope with a scene that was never opened.
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        Asset<EvolveManager>("evolveManager")->Initialize();  // the track, as the first scene builds it
        OpenHome();
        StepSeconds(0.5f);
    }
    // The reverse of SetUp: the scene goes while the drawing context is still there for it to
    // release its resources in.
    void TearDown() override {
        SettingsTest::TearDown();
        gl.reset();
    }
    std::string Name(const std::string& what) const {
        return "settings_" + what + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    std::unique_ptr<Engine::Testing::OffscreenGL> gl;
};

TEST_P(SettingsPicturesTest, TheTopBarAndTheSettingsShowWhole) {
    auto* data = Asset<AdventureData>("adventureData");
    data->AddExp(100);
    data->AddExp(60);  // level 2, 60 of 150, a gift waiting
    Asset<Kelvane::Variables::ShortDoubleVariable>("gold")->SetValue(12'345);
    StepFrames(2);
    const auto top = Picture(Name("top_bar"));
    for (const char* part : {"AccountLevel", "LevelUpGiftBox", "Gold", "Diamond", "Settings"})
        ExpectOnScreen(Top(part));
    // 60 of 150 fills 0.4 of the bar, so the point is moved to the left, into the filled part.
    EXPECT_TRUE(Shows(top, PointIn(*Find(Top("AccountLevel/Bar/Fill")), {-60, 0}), {89, 178, 255, 255}, 3))
        << "the bar's filled part";
    OpenSettings();
    // With Music off and Sound on, one picture holds both states of the switch.
    Tap(*Find(Row("Music")));
    StepFrames(1);
    const auto settings = Picture(Name("popup"));
    for (const char* row : {"Sound", "Music", "Vibration"})
        ExpectOnScreen(Row(row));
    ExpectOnScreen("Interface (Clone)/Popups/SettingsPopup/SafeArea/Panel/Close");
    // The background colour is read on opposite sides, left for on and right for off.
    EXPECT_TRUE(Shows(settings, PointIn(*Find(Row("Sound/Switch")), {-30, 0}), {70, 190, 100, 255}, 3)) << "on";
    EXPECT_TRUE(Shows(settings, PointIn(*Find(Row("Music/Switch")), {30, 0}), {110, 115, 130, 255}, 3)) << "off";
}

TEST_P(SettingsPicturesTest, CoinsFlyingIntoTheGoldCounterShowOverThePopups) {
    Tap(*Find(Top("Settings")));
    StepSeconds(0.3f);
    const auto& target = Get<Kelvane::UI::FlyCoinTarget>(Top("Gold"));
    // The second burst flies coins the first one returned to the pool.
    for (const char* burst : {"coins", "coins_again"}) {
        Kelvane::Events::FlyCoinData request;
        request.Position = {static_cast<float>(Engine::Screen::width()) / 2,
                            static_cast<float>(Engine::Screen::height()) / 2};
        Asset<Kelvane::Events::FlyCoinEvent>("flyCoinEvent")->Raise(request);
        StepSeconds(0.5f);
        // An empty list would let the loop below pass without one check.
        ASSERT_FALSE(target.flyCoins.empty());
        const auto flight = Picture(Name(burst));
        // The picture is read at the coin's own centre: a popup drawn over the coin would put
        // another colour there.
        for (const auto& coin : target.flyCoins)
            EXPECT_TRUE(Shows(flight, CentreOf(*coin.Get()), {250, 200, 40, 255}, 6)) << burst;
        StepSeconds(2.0f);
        EXPECT_TRUE(target.flyCoins.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, SettingsPicturesTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain x in 540x960.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing

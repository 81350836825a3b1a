// The arena scene played headless from a recorded input log with the hero carrying the five main weapons and the
// four side weapons: the log walks the hero up, taps each side weapon's button (once more during the drone's use) and
// the ultimate's (once during its cooldown, once when it is ready). Every weapon and side weapon lands hits on a
// dummy that notes each hit record. The same run drawn off-screen shows the giant form with its aura, the drone, a fire
// zone and the katana's trail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "combat/skills/InvisibleThreatSkill.h"
#include "combat/skills/SideWeaponAmountBoostSkill.h"
#include "combat/skills/Skill.h"
#include "combat/weapons/Drone.h"
#include "combat/weapons/DroneSideWeaponSkill.h"
#include "combat/weapons/FireZone.h"
#include "combat/weapons/GiantSideWeaponSkill.h"
#include "combat/weapons/KatanaWeaponSkill.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/SideWeaponButton.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/content/combat/ArenaFixture.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Engine::Color32;

// Which weapon a hit came from, told by what its record carries: the upgrades the run picked give the pistol an
// execute threshold and the rocket a stun; the shotgun burns, the SMG slows, the drone's bullets push along the shot
// with no hit direction, and the two blasts left deal twice (grenade) or three and a half times (missile) the hero's
// damage of the moment (10, 15 in the giant form or the ultimate's use, 22.5 in both).
std::string WeaponOf(const DamageData& hit) {
    if (hit.IsMeleeWeapon)
        return "katana";
    if (hit.ExecuteThreshold > 0)
        return "pistol";
    if (hit.StunDuration > 0)
        return "rocketLauncher";
    if (hit.BurnPercent > 0)
        return "shotgun";
    if (hit.Slow > 0)
        return "smg";
    if (hit.DamageDir == Engine::Vector3::zero() && hit.KnockBackDir != Engine::Vector3::zero())
        return "drone";
    for (float damage : {10.0f, 15.0f, 22.5f}) {
        if (std::abs(hit.Damage - 2 * damage) < 1e-3f)
            return "grenade";
        if (std::abs(hit.Damage - 3.5f * damage) < 1e-3f)
            return "missile";
    }
    return "unknown";
}

class ArenaWeaponsTest : public ArenaFixture {
protected:
    // Opens the arena and makes the run start's calls; the hero takes the five weapons, the picks the skill choice
    // would make are made (every side weapon's charges, the pistol's headshot, the rocket's shock wave, the
    // ultimate), and the buttons are bound to the hero's side weapons. The dummy stands up the arena.
    void Open() {
        LoadArena();
        hero->weapons = {Asset<WeaponSkill>("katana"), Asset<WeaponSkill>("pistol"),
                         Asset<WeaponSkill>("rocketLauncher"), Asset<WeaponSkill>("shotgun"),
                         Asset<WeaponSkill>("smg")};
        const Engine::Vector3 spawn = hero->transform().position();
        hero->Initialize();
        hero->transform().SetPosition(spawn);
        hero->ResetStats(1, 1);
        hero->SetupSkills();
        for (const char* pick : {"droneCharges", "giantCharges", "grenadeCharges", "missileCharges", "pistolHeadshot",
                                 "rocketLauncherShockWave", "invisibleThreat"})
            Asset<Skill>(pick)->Activate(hero);
        buttons = Engine::Instantiate(*Engine::Content::FindPrefab("test/ArenaButtons"));
        const std::vector<SideWeaponButton*> each = buttons->GetComponentsInChildren<SideWeaponButton>();
        ASSERT_EQ(each.size(), hero->sideWeapons.size());
        for (size_t i = 0; i < each.size(); ++i)
            each[i]->Setup(hero->sideWeapons[i]);
        dummy = MakeDummy({0, 0, 0.4f}, 1e9f);
    }

    void Replay() { ArenaFixture::Replay("weapons-and-side-weapons.input"); }
    void StepTo(int frame) {
        while (Frame() < frame)
            StepFrames(1);
    }

    Dummy* dummy = nullptr;
    Engine::GameObject* buttons = nullptr;
};

TEST_F(ArenaWeaponsTest, EveryWeaponAndSideWeaponLandsHitsFromTheLoggedTaps) {
    Engine::Screen::SetSize(540, 960);
    Open();
    auto* drone = Asset<DroneSideWeaponSkill>("drone");
    auto* giant = Asset<GiantSideWeaponSkill>("giant");
    auto* grenade = Asset<SideWeaponSkill>("grenade");
    auto* missile = Asset<SideWeaponSkill>("missile");
    auto* ultimate = Asset<InvisibleThreatSkill>("invisibleThreat");
    Replay();

    StepTo(125);
    EXPECT_TRUE(drone->Using) << "the drone's button";
    StepTo(155);
    EXPECT_EQ(drone->Amount, 1) << "a tap during its use spends nothing";
    StepTo(185);
    EXPECT_TRUE(giant->Using) << "the giant's button";
    StepTo(245);
    EXPECT_TRUE(grenade->Using) << "the grenade's button";
    StepTo(305);
    EXPECT_TRUE(missile->Using) << "the missile's button";
    EXPECT_EQ((std::vector<int>{drone->Amount, giant->Amount, grenade->Amount, missile->Amount}),
              (std::vector<int>{1, 0, 2, 1}));
    StepTo(425);
    EXPECT_FALSE(ultimate->Using) << "a tap during the cooldown does nothing";
    StepTo(1325);
    EXPECT_TRUE(ultimate->Using) << "ready after its full cooldown, the tap uses it";
    EXPECT_TRUE(hero->IsInvisible());
    StepTo(1400);
    EXPECT_FALSE(Engine::Input::replaying());
    EXPECT_GT(hero->Position().z, -8 + 3) << "the stick walked the hero up the arena";

    std::map<std::string, int> hits;
    for (const DamageData& hit : dummy->hits) {
        EXPECT_EQ(hit.SkillCaster.Get(), hero);
        ++hits[WeaponOf(hit)];
    }
    for (const char* weapon : {"katana", "pistol", "rocketLauncher", "shotgun", "smg", "drone", "grenade", "missile"})
        EXPECT_GT(hits[weapon], 0) << weapon << " landed no hit";
    EXPECT_EQ(hits["unknown"], 0);
}

class ArenaWeaponsPictureTest : public ArenaWeaponsTest, public ::testing::WithParamInterface<Shape> {
protected:
    // How many pixels within the box's outline on the screen are clearly bluer in the first picture than in the
    // second.
    int Lightened(const std::vector<Color32>& with, const std::vector<Color32>& without,
                  const Engine::Bounds& box) const {
        Engine::Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            const Engine::Vector3 extent = box.extents;
            const Engine::Vector2 at = ScreenOf(box.center + Engine::Vector3(corner & 1 ? extent.x : -extent.x,
                                                                             corner & 2 ? extent.y : -extent.y,
                                                                             corner & 4 ? extent.z : -extent.z));
            lo = Engine::Vector2::Min(lo, at);
            hi = Engine::Vector2::Max(hi, at);
        }
        const int width = Engine::Screen::width();
        const int height = Engine::Screen::height();
        int count = 0;
        for (int y = std::max(0, static_cast<int>(lo.y)); y <= std::min(height - 1, static_cast<int>(hi.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(lo.x)); x <= std::min(width - 1, static_cast<int>(hi.x)); ++x) {
                const size_t i = static_cast<size_t>(y * width + x);
                if (with[i].b - without[i].b >= 30)
                    ++count;
            }
        }
        return count;
    }
};

TEST_P(ArenaWeaponsPictureTest, DrawsTheGiantTheDroneAFireZoneAndTheTrail) {
    const Shape shape = GetParam();
    Engine::Testing::OffscreenGL gl("arena-weapons", shape.width, shape.height);
    ASSERT_TRUE(gl.ok());
    Open();
    Replay();
    auto* drone = Asset<DroneSideWeaponSkill>("drone");
    auto* giant = Asset<GiantSideWeaponSkill>("giant");
    auto* blade = dynamic_cast<MeleeWeapon*>(Asset<KatanaWeaponSkill>("katana")->WeaponObject());
    ASSERT_NE(blade, nullptr);
    // The first frame after the side weapons are out in which the katana's trail shows over a burning ground.
    FireZone* zone = nullptr;
    bool ready = false;
    while (!ready && Frame() < 60 * 12) {
        StepFrames(1);
        const std::vector<FireZone*> zones = Out<FireZone>();
        zone = zones.empty() ? nullptr : zones.front();
        ready = Frame() > 200 && zone && drone->SpawnedDrone() && giant->Aura() && blade->trail->activeSelf() &&
                blade->trail->GetComponent<Engine::TrailRenderer>()->positionCount() >= 6;
    }
    ASSERT_TRUE(ready) << "no frame with the giant, the drone, a fire zone and the trail";
    const std::vector<Color32> pixels =
        Picture("arena_weapons_" + std::to_string(shape.width) + "x" + std::to_string(shape.height));

    const Engine::Transform& body = hero->animator->transform();
    EXPECT_TRUE(Shows(pixels, ScreenOf(body.TransformPoint({0, 0.8f, 0})), {192, 57, 43, 255}, 6))
        << "the hero in the giant's red";
    EXPECT_TRUE(Shows(pixels, ScreenOf(hero->Position() + Engine::Vector3(-1.2f, 0, 0)), {172, 153, 59, 255}, 4))
        << "the aura's ring on the ground";
    EXPECT_TRUE(Shows(pixels, ScreenOf(drone->SpawnedDrone()->transform().position()), {31, 163, 154, 255}, 6))
        << "the drone's body";
    EXPECT_TRUE(
        Shows(pixels, ScreenOf(zone->transform().position() + Engine::Vector3(1.5f, 0, 0)), {208, 96, 34, 255}, 4))
        << "the fire zone";
    // The swing passes through the fire where the rockets land: its pale trail lightens the picture where it lies.
    // The same frame drawn again without it tells the trail's pixels from the flames around them.
    auto* trail = blade->trail->GetComponent<Engine::TrailRenderer>();
    trail->SetEnabled(false);
    Engine::Graphics::RenderFrame();
    const std::vector<Color32> without = Engine::Graphics::backend().ReadPixels(nullptr);
    trail->SetEnabled(true);
    EXPECT_GE(Lightened(pixels, without, trail->bounds()), 20) << "the katana's trail";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ArenaWeaponsPictureTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         ShapeName);

}  // namespace
}  // namespace Torvask::Testing

#pragma once

#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class InputField;
class Registry;
}  // namespace Engine
namespace Kelvane::Variables {
class ShortDoubleVariable;
}
namespace Torvask {
class EvolveManager;
class Levels;
class SkillManager;
}  // namespace Torvask

namespace Torvask::UI {

// The developer panel of the home scene: replaces the gold with a typed number and unlocks the weapons with their
// skills, the evolve track and every stage.
class DebugHomePopup : public Kelvane::UI::Popups::BasePopup {
public:
    Engine::Handle<Engine::InputField> goldField;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    SkillManager* skillManager = nullptr;
    EvolveManager* evolveManager = nullptr;
    Levels* levels = nullptr;

    // The gold becomes the typed number when it is a finite one.
    void OnClickGetGold();
    // Every weapon unlocked with its support skills and holding at least the cards of all its remaining upgrades.
    void UnlockAllWeaponAndSkill();
    void UnlockAllSkillTree();
    // Every stage won, which opens each one on the stage carousel.
    void UnlockAllLevel();

    static void Reflect(Engine::Registry& registry);

protected:
    void BeforeShow(const std::any& data) override;
};

}  // namespace Torvask::UI

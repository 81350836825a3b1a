#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "framework/ui/popups/BasePopup.h"

namespace Engine {
class GameObject;
class Image;
class Registry;
class Sprite;
class Text;
class Transform;
}  // namespace Engine
namespace Kelvane::Common {
class ShakeRotateAnimation;
}
namespace Kelvane::UI::Buttons {
class RippleButton;
}

namespace Torvask {

class RewardConfig;
class Skill;
class WeaponSkill;
struct RewardData;

// What the two reveals of a run's end share: they grant their table's sure rewards as they open, and show a shaking
// closed card that a tap flies off to uncover the last reward of their kind.
class RewardRevealPopup : public Kelvane::UI::Popups::BasePopup {
public:
    RewardConfig* rewardConfig = nullptr;
    Engine::Handle<Engine::Transform> revealedCard;
    Engine::Handle<Engine::Text> description;
    Engine::Handle<Engine::Image> icon;
    Engine::Handle<Engine::Transform> closedCardContainer;
    Engine::Handle<Kelvane::Common::ShakeRotateAnimation> closedCard;
    Engine::Handle<Engine::GameObject> textOpenGO;
    Engine::Handle<Kelvane::UI::Buttons::RippleButton> openButton;

    static constexpr float kFlyOffY = -1600.0f;

    // The closed card's button: opens the card, or closes the popup when there is nothing to show.
    void OnClickOpen();

    static void Reflect(Engine::Registry& registry);

protected:
    void Setup() override;
    void BeforeShow(const std::any& data) override;
    void AfterShown() override;
    void AfterDismissed() override;

    // Takes the shown reward out of the granted ones (the last of its kind), keeping the earlier one when none is;
    // whether there is one to show, its text and its picture.
    virtual void Choose(const std::vector<RewardData>& granted) = 0;
    virtual bool HasShown() const = 0;
    virtual const std::string& ShownText() const = 0;
    virtual Engine::Sprite* ShownPicture() const = 0;

private:
    void SetupCard();
    Engine::Coroutine Open();

    Engine::CoroutineHandle _openSequence;
    float restY_ = 0.0f;
};

// The reveal of the skills picked up in a run.
class GetNewSkillPopup : public RewardRevealPopup {
public:
    static void Reflect(Engine::Registry& registry);

    Skill* _skill = nullptr;

protected:
    void Choose(const std::vector<RewardData>& granted) override;
    bool HasShown() const override { return _skill != nullptr; }
    const std::string& ShownText() const override;
    Engine::Sprite* ShownPicture() const override;
};

// The reveal of the weapon blueprints picked up in a run.
class GetWeaponBlueprintPopup : public RewardRevealPopup {
public:
    static void Reflect(Engine::Registry& registry);

    WeaponSkill* _weaponSkill = nullptr;

protected:
    void Choose(const std::vector<RewardData>& granted) override;
    bool HasShown() const override { return _weaponSkill != nullptr; }
    const std::string& ShownText() const override;
    Engine::Sprite* ShownPicture() const override;
};

}  // namespace Torvask

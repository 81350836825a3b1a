#include "screens/run/RewardItem.h"

#include "combat/progression/Artifact.h"
#include "combat/skills/Skill.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

void RewardItem::Set(const RewardData& reward) {
    if (Engine::Image* image = icon.Get()) {
        image->gameObject().SetActive(true);
        switch (reward.Type) {
            case RewardType::Skill:
                if (reward.Skill)
                    image->SetSprite(reward.Skill->icon);
                break;
            case RewardType::Weapon:
            case RewardType::WeaponBlueprint:
                // The weapon's own picture: a run's list does not hold these, other lists may.
                if (reward.Weapon)
                    image->SetSprite(reward.Weapon->icon);
                break;
            case RewardType::Artifact:
                if (reward.Artifact)
                    image->SetSprite(reward.Artifact->icon);
                break;
            case RewardType::Food:
                image->SetSprite(foodSprite);
                break;
            case RewardType::Diamond:
                image->SetSprite(diamondSprite);
                break;
            case RewardType::Gold:
                image->SetSprite(goldSprite);
                break;
            case RewardType::ChestWood:
            case RewardType::ChestRare:
            case RewardType::ChestGold:
            case RewardType::AdventureExp:
                // The cell's own authored picture.
                break;
        }
    }
    if (Engine::Text* amount = text.Get()) {
        amount->SetText(Engine::Strings::Format("{0:0.#}", reward.Value));
        amount->gameObject().SetActive(reward.Value.Round() > 1);
    }
}

void RewardItem::Reflect(Engine::Registry& registry) {
    registry.Class<RewardItem, Kelvane::Core::BaseMono>("Torvask::UI::RewardItem")
        .Field("goldSprite", &RewardItem::goldSprite)
        .Field("diamondSprite", &RewardItem::diamondSprite)
        .Field("foodSprite", &RewardItem::foodSprite)
        .Field("icon", &RewardItem::icon)
        .Field("text", &RewardItem::text);
}

}  // namespace Torvask::UI

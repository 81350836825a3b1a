/*
 * Fills one reward cell from a reward record. RewardIcon maps the reward's kind to a sprite, and
 * Set combines that with the cell's own picture and the formatted amount. The gold, diamond and
 * food sprites come from the caller, since those rewards carry no item of their own to take an
 * icon from.
 */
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
#include "stages/rewards/ChestData.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask::UI {

Engine::Sprite* RewardIcon(const RewardData& reward, Engine::Sprite* goldSprite, Engine::Sprite* diamondSprite,
                           Engine::Sprite* foodSprite) {
    switch (reward.Type) {
        case RewardType::Skill:
            // The item pointer matching the kind may be null; the result is then null, which
            // callers must expect.
            return reward.Skill ? reward.Skill->icon : nullptr;
        case RewardType::ChestWood:
        case RewardType::ChestRare:
        case RewardType::ChestGold:
            return reward.Chest ? reward.Chest->icon : nullptr;
        case RewardType::Weapon:
        case RewardType::WeaponBlueprint:
            return reward.Weapon ? reward.Weapon->icon : nullptr;
        case RewardType::Artifact:
            return reward.Artifact ? reward.Artifact->icon : nullptr;
        case RewardType::Food:
            return foodSprite;
        case RewardType::Diamond:
            return diamondSprite;
        case RewardType::Gold:
            return goldSprite;
        // Shares the null return below with any value the switch does not list.
        case RewardType::AdventureExp:
            break;
    }
    return nullptr;
}

void RewardItem::Set(const RewardData& reward) {
    if (Engine::Image* image = icon.Get()) {
        image->gameObject().SetActive(true);
        // Chests and account experience keep the cell's own authored picture.
        const bool authored = reward.Type == RewardType::ChestWood || reward.Type == RewardType::ChestRare ||
                              reward.Type == RewardType::ChestGold || reward.Type == RewardType::AdventureExp;
        if (!authored) {
            // A null sprite leaves the image as it was instead of blanking it.
            if (Engine::Sprite* sprite = RewardIcon(reward, goldSprite, diamondSprite, foodSprite))
                image->SetSprite(sprite);
        }
    }
    if (Engine::Text* amount = text.Get()) {
        // Shows at most one decimal and drops a zero one: 2.5 reads "2.5" and 3 reads "3".
        amount->SetText(Engine::Strings::Format("{0:0.#}", reward.Value));
        // Visibility goes by the rounded value, not the text: 1.2 rounds to 1 and stays hidden, 2
        // is shown. It is set both ways, so a cell filled again corrects itself.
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

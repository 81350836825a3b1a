#pragma once

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
class Sprite;
}  // namespace Engine

namespace Torvask {

class StatModifier;

// A number of the hero's fight passed through three ordered layers of modifiers: artifact (permanent meta
// progression), talent (the hero class) and combat (the current run). Each layer's result is kept: the fight reads
// CombatValue, the hero screens TalentValue. Modifiers are never saved; their owners rebuild the layers.
class Stat : public Kelvane::Core::BaseSO {
public:
    std::string title;
    Engine::Sprite* icon = nullptr;
    // Composite formats of the screens: 0 takes the talent value; 1 the title, the talent value and the combat
    // bonus (used while the bonus is above 0); 2 the title and the talent value. 3 and 4 are read by nothing.
    std::string statFormat0, statFormat1, statFormat2, statFormat3, statFormat4;
    float initialValue = 0.0f;

    // The combat value before and after every evaluation, also when it did not change.
    Engine::Action<float, float> OnChanged;

    float BaseValue() const { return initialValue; }
    float ArtifactValue = 0.0f;
    float TalentValue = 0.0f;
    float CombatValue = 0.0f;

    const std::vector<StatModifier*>& ArtifactModifiers() const { return artifactModifiers; }
    const std::vector<StatModifier*>& TalentModifiers() const { return talentModifiers; }
    const std::vector<StatModifier*>& CombatModifiers() const { return combatModifiers; }

    // Append to a layer (duplicates count), then Evaluate.
    void AddArtifact(StatModifier* modifier);
    void AddTalent(StatModifier* modifier);
    void AddCombat(StatModifier* modifier);
    // Remove the first occurrence and Evaluate; nothing at all when the layer does not hold it.
    void RemoveArtifact(StatModifier* modifier);
    void RemoveTalent(StatModifier* modifier);
    void RemoveCombat(StatModifier* modifier);
    // Empty the layer, then Evaluate.
    void RemoveAllArtifact();
    void RemoveAllTalent();
    void RemoveAllCombat();
    void RemoveAllModifiers();
    // True while any layer holds the modifier.
    bool Holds(const StatModifier* modifier) const;

    // Artifact layer from initialValue, talent layer from the artifact value, combat layer from the talent value
    // (its MultAdaptive modifiers first, then the others in order); raises OnChanged.
    void Evaluate();
    // An outside base value through the combat layer alone, each modifier against the running value (so two
    // MultAdaptive 1.1 on 100 give 121). Changes nothing.
    float EvaluateWithBase(float value) const;

    // Fresh empty layers; the three values become initialValue.
    void OnAfterLoad() override;

    static void Reflect(Engine::Registry& registry);

private:
    std::vector<StatModifier*> artifactModifiers;
    std::vector<StatModifier*> talentModifiers;
    std::vector<StatModifier*> combatModifiers;
};

}  // namespace Torvask

#pragma once

#include "combat/characters/DamageData.h"
#include "engine/math/Vector3.h"

namespace Torvask {

// Everything that can be hit: characters, barrels, boxes.
class IDamageTaker {
public:
    virtual ~IDamageTaker() = default;
    virtual Engine::Vector3 Position() const = 0;
    virtual void SetPosition(const Engine::Vector3& position) = 0;
    // The point weapons aim at.
    virtual Engine::Vector3 CastPosition() const = 0;
    virtual float Hp() const = 0;
    virtual float MaxHp() const = 0;
    virtual bool Alive() const = 0;
    virtual bool CanBeTargeted() const = 0;
    virtual void TakeDamage(DamageData hit) = 0;
    virtual void DoDie() = 0;
};

}  // namespace Torvask

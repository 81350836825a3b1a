#pragma once

#include "combat/skills/Skill.h"
#include "framework/collections/BaseCollection.h"

namespace Torvask {

class SkillGroup;

// A fixed offer (filled by a capsule pickup).
class SkillCollection : public Kelvane::Collections::BaseCollection<Skill*> {};
// The skill types the next offer draws from.
class SkillTypeCollection : public Kelvane::Collections::BaseCollection<SkillType> {};
// The run's ability groups, filled in authored data.
class SkillGroupCollection : public Kelvane::Collections::BaseCollection<SkillGroup*> {};

void ReflectSkillCollections(Engine::Registry& registry);

}  // namespace Torvask

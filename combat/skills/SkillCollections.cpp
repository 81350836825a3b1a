/*
 * Registers the three skill collections for reflection through one shared template, so each
 * exposes the same two fields.
 */
#include "combat/skills/SkillCollections.h"

#include "combat/skills/SkillGroup.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

namespace {
// Collection has to offer clearOnPlay and list, here inherited from BaseCollection; the element
// type follows from the collection itself.
template <class Collection>
void ReflectCollection(Engine::Registry& registry, const char* name) {
    registry.Class<Collection, Kelvane::Core::BaseSO>(name)
        .Field("clearOnPlay", &Collection::clearOnPlay)
        .Field("list", &Collection::list);
}
}  // namespace

void ReflectSkillCollections(Engine::Registry& registry) {
    ReflectCollection<SkillCollection>(registry, "Torvask::SkillCollection");
    ReflectCollection<SkillTypeCollection>(registry, "Torvask::SkillTypeCollection");
    ReflectCollection<SkillGroupCollection>(registry, "Torvask::SkillGroupCollection");
}

}  // namespace Torvask

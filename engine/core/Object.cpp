/*
 * Gives each object an instance id and a slot in a shared table, against which a slot and
 * generation pair can be checked. Constructors acquire a slot, the destructor releases it, and the
 * slot released last is reused first. Destroy either hands a delayed request to Runtime or starts
 * the object's own tear-down at once.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

std::vector<Slot> slots;
std::vector<uint32_t> freeSlots;
int nextInstanceId = 1;
}  // namespace

uint32_t ObjectTable::Acquire(Object* object) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[slot].object = object;
    return slot;
}

void ObjectTable::Release(uint32_t slot) {
    slots[slot].object = nullptr;
    // Outdates pairs taken for the old occupant: slot 3 with generation 0 stops resolving once the
    // slot is at generation 1, even after reuse.
    ++slots[slot].generation;
    freeSlots.push_back(slot);
}

Object* ObjectTable::Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slots.size())
        return nullptr;
    const Slot& entry = slots[slot];
    // A destroyed object keeps its slot and generation until its destructor runs, so the alive
    // test is what hides it meanwhile.
    if (entry.generation != generation || !entry.object || !entry.object->IsAlive())
        return nullptr;
    return entry.object;
}

uint32_t ObjectTable::Generation(uint32_t slot) {
    return slot < slots.size() ? slots[slot].generation : 0;
}

Object::Object() : instanceId_(nextInstanceId++), slot_(ObjectTable::Acquire(this)) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), slot_(ObjectTable::Acquire(this)) {}

// The destroyed and destroying flags are not copied, so the copy starts alive.
Object::Object(const Object& other)
    : name_(other.name_), instanceId_(nextInstanceId++), slot_(ObjectTable::Acquire(this)) {}

Object::~Object() {
    ObjectTable::Release(slot_);
}

uint32_t Object::generation() const {
    return ObjectTable::Generation(slot_);
}

void Destroy(Object* object, float delay) {
    if (!object || object->destroyed_ || object->destroying_)
        return;
    if (delay > 0.0f) {
        Runtime::ScheduleDestroy(object, delay);
        return;
    }
    object->destroying_ = true;
    object->OnDestroyRequested();
}

}  // namespace Engine

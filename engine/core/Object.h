#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// Base of everything the engine tracks by identity: scene objects, components and data assets.
// Every object holds a slot in the object table; handles name an object by slot and generation, so they read as
// empty once the object is destroyed, and never alias a later object that reuses the slot.
class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: it gets its own identity and keeps only the name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    // Components answer with their object's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // False from the moment Destroy is called; the memory stays valid until the end of the frame.
    bool IsAlive() const { return !destroyed_; }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const;

protected:
    // Runs the object's own tear-down (disable sequence, OnDestroy) when it is destroyed.
    virtual void OnDestroyRequested() {}
    void MarkDestroyed() { destroyed_ = true; }
    // Set while the tear-down runs, so a second Destroy (from OnDisable or OnDestroy) does nothing.
    void MarkDestroying() { destroying_ = true; }
    bool destroying() const { return destroying_; }

private:
    friend void Destroy(Object* object, float delay);
    friend class ObjectTable;

    std::string name_;
    int instanceId_;
    uint32_t slot_;
    bool destroyed_ = false;
    bool destroying_ = false;
};

// Destroys a scene object or component: the disable sequence runs at once (or after `delay` seconds of game time),
// the memory is released at the end of the frame.
void Destroy(Object* object, float delay = 0.0f);

// True when the object behind the pointer exists and has not been destroyed. A null pointer is not alive.
inline bool IsAlive(const Object* object) {
    return object && object->IsAlive();
}

// The table of live objects, indexed by slot.
class ObjectTable {
public:
    // The object in the slot, or null when the generation no longer matches or the object was destroyed.
    static Object* Resolve(uint32_t slot, uint32_t generation);
    static uint32_t Generation(uint32_t slot);
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

private:
    friend class Object;
    static uint32_t Acquire(Object* object);
    static void Release(uint32_t slot);
};

}  // namespace Engine

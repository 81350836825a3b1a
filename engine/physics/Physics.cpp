/*
 * Keeps the list of registered colliders, brings their bodies up to date before queries, and turns
 * overlaps into trigger callbacks. A query first calls SyncTransforms, then asks PhysicsWorld,
 * then maps body numbers back to colliders through the bodies' user data. RunContacts compares the
 * sorted pairs of this step with those of the previous one to choose between enter, stay and exit.
 * The list, the pairs, the default layer matrix and the scratch buffers live in one shared State.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

// A pair of overlapping colliders, lower instance id first.
struct Contact {
    // The ids are copied out of the colliders, so a pair can still be sorted and searched when one
    // of its colliders no longer exists.
    int idA;
    int idB;
    Handle<Collider> a;
    Handle<Collider> b;
    bool operator<(const Contact& o) const { return std::tie(idA, idB) < std::tie(o.idA, o.idB); }
};

struct State {
    std::vector<Collider*> colliders;
    uint64_t syncedStamp = ~0ull;
    bool dirty = true;
    std::vector<Contact> contacts;
    std::array<uint32_t, 32> defaultCollisions;
    // The scratch vectors keep their capacity between calls; their contents mean something only
    // within the call that filled them.
    std::vector<std::pair<int, int>> pairScratch;
    std::vector<WorldHit> hitScratch;
    std::vector<int> bodyScratch;

    State() { defaultCollisions.fill(~0u); }
};

State& state() {
    static State* instance = new State();  // outlives every collider, whatever the exit order
    return *instance;
}

// The default mask -1 becomes 32 set bits.
uint32_t MaskBits(int layerMask) {
    return static_cast<uint32_t>(layerMask);
}

// The cast is right only while the user data of each body is set from a Collider pointer.
Collider* ColliderOf(int body) {
    return static_cast<Collider*>(Physics::world().userData(body));
}

RaycastHit ToHit(const WorldHit& h) {
    return {h.point, h.normal, h.distance, ColliderOf(h.body)};
}

void ApplyLayerCollisions(const std::array<uint32_t, 32>& collidesWith) {
    PhysicsWorld& w = Physics::world();
    // Bits must be set again first, since the loop can only take pairs away. Each ignored pair is
    // cleared in both directions, so one row that excludes the other layer is enough.
    w.ResetLayerCollisions();
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) {
            if (((collidesWith[static_cast<size_t>(a)] >> b) & 1u) == 0) {
                w.SetIgnoreLayerCollision(a, b, true);
            }
        }
    }
}

enum class ContactKind { Enter, Stay, Exit };

// Calls the trigger callback on the enabled behaviours of `self`'s object, with `other`.
void Deliver(ContactKind kind, Collider& self, Collider& other) {
    // The receivers are gathered as handles before any callback runs, because a callback may add
    // or remove components and so upset a loop over the component list.
    std::vector<Handle<Behaviour>> receivers;
    for (const auto& component : self.gameObject().components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            receivers.emplace_back(behaviour);
        }
    }
    // Indexed by ContactKind, so the order must match the enumerators.
    static constexpr const char* kNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    for (const Handle<Behaviour>& handle : receivers) {
        Behaviour* behaviour = handle.Get();
        // Checked anew for each receiver, since the callback before it may have disabled this
        // behaviour or destroyed the other collider.
        if (!behaviour || !behaviour->isActiveAndEnabled() || !IsAlive(&other)) {
            continue;
        }
        SafeCall(*behaviour, kNames[static_cast<int>(kind)], [&] {
            switch (kind) {
                case ContactKind::Enter:
                    behaviour->OnTriggerEnter(other);
                    break;
                case ContactKind::Stay:
                    behaviour->OnTriggerStay(other);
                    break;
                case ContactKind::Exit:
                    behaviour->OnTriggerExit(other);
                    break;
            }
        });
    }
}

void DeliverBoth(ContactKind kind, const Contact& c) {
    Collider* a = c.a.Get();
    Collider* b = c.b.Get();
    if (!a || !b) {
        return;
    }
    Deliver(kind, *a, *b);
    // The callbacks on the first side may have destroyed either collider.
    if (IsAlive(a) && IsAlive(b)) {
        Deliver(kind, *b, *a);
    }
}

}  // namespace

PhysicsWorld& Physics::world() {
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

void Physics::Register(Collider& collider) {
    State& s = state();
    collider.registryIndex_ = static_cast<int>(s.colliders.size());
    s.colliders.push_back(&collider);
    s.dirty = true;
}

// Fills the gap with the last entry instead of shifting the list, so the order of colliders is not
// kept. A collider that is not registered has index -1 and is left alone.
void Physics::Unregister(Collider& collider) {
    State& s = state();
    const int index = collider.registryIndex_;
    if (index < 0) {
        return;
    }
    Collider* last = s.colliders.back();
    s.colliders[static_cast<size_t>(index)] = last;
    last->registryIndex_ = index;
    s.colliders.pop_back();
    // Must come last: when the collider is itself the last entry, the lines above have just
    // written its old index back.
    collider.registryIndex_ = -1;
}

void Physics::MarkDirty() {
    state().dirty = true;
}

void Physics::SyncTransforms() {
    State& s = state();
    // Two things can make bodies stale: a change reported through MarkDirty or Register, and a
    // transform change, which moves the stamp.
    if (!s.dirty && s.syncedStamp == Transform::changeStamp()) {
        return;
    }
    PhysicsWorld& w = world();
    for (Collider* collider : s.colliders) {
        collider->Sync(w);
    }
    // Reading the transforms left them clean, so any later change moves the stamp.
    s.syncedStamp = Transform::changeStamp();
    s.dirty = false;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    SyncTransforms();
    WorldHit h;
    if (!world().Raycast(origin, direction, maxDistance, MaskBits(layerMask), triggers, &h)) {
        return false;
    }
    // The caller's hit is written only on success and otherwise keeps its old value.
    hit = ToHit(h);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    SyncTransforms();
    return world().Raycast(origin, direction, maxDistance, MaskBits(layerMask), triggers, nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggers triggers) {
    SyncTransforms();
    State& s = state();
    world().RaycastAll(origin, direction, maxDistance, MaskBits(layerMask), triggers, s.hitScratch);
    std::vector<RaycastHit> hits;
    hits.reserve(s.hitScratch.size());
    for (const WorldHit& h : s.hitScratch) {
        hits.push_back(ToHit(h));
    }
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
    SyncTransforms();
    WorldHit h;
    if (!world().SphereCast(origin, radius, direction, maxDistance, MaskBits(layerMask), triggers, &h)) {
        return false;
    }
    hit = ToHit(h);
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    SyncTransforms();
    State& s = state();
    world().OverlapSphere(center, radius, MaskBits(layerMask), triggers, s.bodyScratch);
    std::vector<Collider*> found;
    found.reserve(s.bodyScratch.size());
    for (int body : s.bodyScratch) {
        found.push_back(ColliderOf(body));
    }
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggers triggers) {
    SyncTransforms();
    State& s = state();
    world().OverlapSphere(center, radius, MaskBits(layerMask), triggers, s.bodyScratch);
    // With 5 bodies found and room for 3, the first 3 are stored and 3 is returned.
    const size_t count = std::min(results.size(), s.bodyScratch.size());
    for (size_t i = 0; i < count; ++i) {
        results[i] = ColliderOf(s.bodyScratch[i]);
    }
    return static_cast<int>(count);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggers triggers) {
    SyncTransforms();
    return world().CheckSphere(center, radius, MaskBits(layerMask), triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    world().SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return world().IgnoresLayerCollision(layerA, layerB);
}

void Physics::SetDefaultLayerCollisions(std::span<const uint32_t, 32> collidesWith) {
    std::copy(collidesWith.begin(), collidesWith.end(), state().defaultCollisions.begin());
    // Takes effect at once and replaces whatever IgnoreLayerCollision had changed in the world.
    ApplyLayerCollisions(state().defaultCollisions);
}

void Physics::RunContacts() {
    SyncTransforms();
    State& s = state();
    PhysicsWorld& w = world();
    w.FindTriggerPairs(s.pairScratch);
    std::vector<Contact> current;
    current.reserve(s.pairScratch.size());
    for (const auto& [bodyA, bodyB] : s.pairScratch) {
        Collider* a = ColliderOf(bodyA);
        Collider* b = ColliderOf(bodyB);
        // World pairs are ordered by body number, but contacts by instance id. One fixed order
        // gives a pair the same key in each step, even if its bodies change.
        if (a->GetInstanceID() > b->GetInstanceID()) {
            std::swap(a, b);
        }
        current.push_back({a->GetInstanceID(), b->GetInstanceID(), Handle<Collider>(a), Handle<Collider>(b)});
    }
    // The binary searches below, and those of the next step, need this order.
    std::sort(current.begin(), current.end());

    // Swap first: callbacks may enable or move colliders, which only the next pass sees.
    std::vector<Contact> previous = std::move(s.contacts);
    s.contacts = current;
    // Exits go out before enters and stays. If the last step had pairs 1-2 and 1-3 and this one
    // has 1-3 and 1-4, then 1-2 exits, 1-3 stays and 1-4 enters. The loops run over local lists,
    // so a callback that changes the stored contacts cannot disturb them.
    for (const Contact& c : previous) {
        if (!std::binary_search(current.begin(), current.end(), c)) {
            DeliverBoth(ContactKind::Exit, c);
        }
    }
    for (const Contact& c : current) {
        DeliverBoth(std::binary_search(previous.begin(), previous.end(), c) ? ContactKind::Stay : ContactKind::Enter,
                    c);
    }
}

void Physics::Install() {
    Runtime::AddHook(FramePhase::AfterFixedStep, [] { RunContacts(); });
    Runtime::AddHook(FramePhase::Reset, [] {
        State& s = state();
        // Pairs are forgotten without exit callbacks; those that still overlap afterwards count as
        // new and enter again.
        s.contacts.clear();
        s.dirty = true;
        ApplyLayerCollisions(s.defaultCollisions);
    });
}

}  // namespace Engine

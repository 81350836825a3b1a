/*
 * Owns the top-level tweens, advances them once per update and kills those that match a target or
 * id. Killed tweens stay in the list, only flagged, until Compact deletes them, which it does only
 * while no walk over the list is in progress. Callbacks run during these walks and may add, kill
 * or detach tweens, so entries are reached by index and removal is postponed. A separate slot
 * table lets handles find a tween and notice when it is gone.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

struct Slot {
    Tween* tween = nullptr;
    // Starts at 1, so the generation 0 of a default handle matches no slot.
    uint32_t generation = 1;
};

struct Registry {
    // Top-level tweens in creation order; null where one left for a sequence.
    std::vector<Tween*> tweens;
    // Slot 0 stays empty so that a default handle resolves to nothing.
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<uint32_t> freeSlots;
    bool running = false;
    // Walks over the tween list in progress; compaction waits until none is left, so no walk loses its place.
    int walks = 0;
    // Set when the list may hold killed tweens or nulls; Compact skips its work otherwise.
    bool dirty = false;
};

// Never destroyed: tweens may still be released while the process exits.
Registry& State() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    Run(UpdateMode::Normal, scaledDelta, unscaledDelta);
}

void Tweens::ManualUpdate(float scaledDelta, float unscaledDelta) {
    Run(UpdateMode::Manual, scaledDelta, unscaledDelta);
}

Tweens::WalkScope::WalkScope() {
    ++State().walks;
}
Tweens::WalkScope::~WalkScope() {
    --State().walks;
}

void Tweens::Run(UpdateMode mode, float scaledDelta, float unscaledDelta) {
    Registry& state = State();
    if (state.running)
        return;  // an update started from a tween callback would advance tweens twice
    // Clears the flag on scope exit, so an exception from a callback does not block later updates.
    struct Running {
        explicit Running(bool& flag) : flag(flag) { flag = true; }
        ~Running() { flag = false; }
        bool& flag;
    } running(state.running);
    {
        const WalkScope walk;
        // Time only runs forwards.
        scaledDelta = std::max(scaledDelta, 0.0f);
        unscaledDelta = std::max(unscaledDelta, 0.0f);
        // The count is taken once, so tweens appended by callbacks wait for the next update.
        // Indexing also survives the vector reallocating when they are added.
        const size_t count = state.tweens.size();
        for (size_t i = 0; i < count; ++i) {
            Tween* tween = state.tweens[i];
            if (!tween || tween->killed_ || tween->updateMode_ != mode)
                continue;
            tween->Update(tween->ignoreTimeScale_ ? unscaledDelta : scaledDelta);
        }
    }
    // Must stay outside the block above: while its WalkScope lives, Compact returns without doing
    // anything. If this update was itself called during another walk, the cleanup waits for a
    // later call.
    Compact();
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target)
        return 0;
    const int id = target->GetInstanceID();
    // Compares ids rather than pointers; hasTarget_ keeps tweens without a target, whose id is 0,
    // out of the match.
    return KillMatching([id](const Tween& tween) { return tween.hasTarget_ && tween.targetId_ == id; }, complete);
}

int Tweens::Kill(std::string_view id, bool complete) {
    return KillMatching([id](const Tween& tween) { return !tween.stringId_.empty() && tween.stringId_ == id; },
                        complete);
}

int Tweens::Kill(int id, bool complete) {
    // The flag is needed because 0 is a valid id as well as the initial value.
    return KillMatching([id](const Tween& tween) { return tween.hasIntId_ && tween.intId_ == id; }, complete);
}

int Tweens::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

int Tweens::Complete(const Object* target) {
    return Kill(target, true);
}

int Tweens::Complete(std::string_view id) {
    return Kill(id, true);
}

int Tweens::Complete(int id) {
    return Kill(id, true);
}

int Tweens::KillMatching(const std::function<bool(const Tween&)>& match, bool complete) {
    Registry& state = State();
    int killed = 0;
    {
        const WalkScope walk;
        const size_t count = state.tweens.size();
        for (size_t i = 0; i < count; ++i) {
            Tween* tween = state.tweens[i];
            // A callback of an earlier match may already have killed this one; skipping it keeps
            // it from being counted here.
            if (!tween || tween->killed_ || !match(*tween))
                continue;
            tween->Kill(complete);
            ++killed;
        }
    }
    Compact();
    return killed;
}

int Tweens::ActiveCount() {
    const auto& tweens = State().tweens;
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const Tween* tween) { return tween && !tween->killed_; }));
}

void Tweens::Reset() {
    Registry& state = State();
    // Deleting may release captured state that creates or kills tweens; take the list first.
    std::vector<Tween*> tweens;
    // Tweens created during the deletes land in the now empty list and are kept.
    tweens.swap(state.tweens);
    for (Tween* tween : tweens)
        delete tween;
    state.dirty = false;
}

void Tweens::InstallHooks() {
    // Hooks added twice would advance the normal tweens twice per frame.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Runtime::AddHook(FramePhase::AfterUpdate, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Runtime::AddHook(FramePhase::Reset, [] { Reset(); });
}

void Tweens::Adopt(Tween* tween) {
    State().tweens.push_back(tween);
}

void Tweens::Detach(Tween* tween) {
    auto& tweens = State().tweens;
    // Searched from the back, where recently created tweens are. The entry is nulled and not
    // erased, so the indexes of a running walk stay valid.
    const auto it = std::find(tweens.rbegin(), tweens.rend(), tween);
    if (it != tweens.rend())
        *it = nullptr;
    MarkDirty();
}

void Tweens::MarkDirty() {
    State().dirty = true;
}

void Tweens::Compact() {
    Registry& state = State();
    if (state.walks > 0 || !state.dirty)
        return;
    // Cleared before the deletes, so a kill or detach caused by one of them marks the list again
    // for the next compaction.
    state.dirty = false;
    auto& tweens = state.tweens;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i] && tweens[i]->killed_) {
            Tween* dead = tweens[i];
            // The list lets go of the tween before its destructor runs, since destroying captured
            // callback state may call back into the manager.
            tweens[i] = nullptr;
            delete dead;
        }
    }
    tweens.erase(std::remove(tweens.begin(), tweens.end(), nullptr), tweens.end());
}

uint32_t Tweens::AcquireSlot(Tween* tween) {
    Registry& state = State();
    uint32_t slot;
    if (state.freeSlots.empty()) {
        slot = static_cast<uint32_t>(state.slots.size());
        state.slots.emplace_back();
    } else {
        slot = state.freeSlots.back();
        state.freeSlots.pop_back();
    }
    state.slots[slot].tween = tween;
    return slot;
}

void Tweens::ReleaseSlot(uint32_t slot) {
    Registry& state = State();
    state.slots[slot].tween = nullptr;
    // Outdates the handles already given out: one made for slot 3 at generation 1 no longer
    // resolves at generation 2, even after another tween takes slot 3.
    ++state.slots[slot].generation;
    state.freeSlots.push_back(slot);
}

uint32_t Tweens::SlotGeneration(uint32_t slot) {
    return State().slots[slot].generation;
}

Tween* Tweens::ResolveSlot(uint32_t slot, uint32_t generation) {
    const Registry& state = State();
    if (slot == 0 || slot >= state.slots.size() || state.slots[slot].generation != generation)
        return nullptr;
    return state.slots[slot].tween;
}

}  // namespace Engine

#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/CallbackList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/reflect/Registry.h"

// Small content types for the loader tests. Everything they are asked to do is written to the journal.
namespace Test {

std::vector<std::string>& Journal();
// Index of the first journal line equal to `line`, or -1.
int JournalIndex(const std::string& line);

class Channel : public Engine::Asset {
public:
    void Raise() { Journal().push_back(name() + ".Raise"); }
    void RaiseInt(int value) { Journal().push_back(name() + ".RaiseInt " + std::to_string(value)); }
    void SetText(const std::string& text) { Journal().push_back(name() + ".SetText " + text); }
};

class Relay;

class Settings : public Engine::Asset {
public:
    int count = 0;
    Settings* next = nullptr;
    Engine::GameObject* prefab = nullptr;
    Relay* relayPrefab = nullptr;
    Engine::CallbackList<int> onChanged;
    // Run-time state, reset after loading.
    int seenNextCount = -1;

    void OnAfterLoad() override {
        Journal().push_back("OnAfterLoad " + name());
        seenNextCount = next ? next->count : -1;
    }
};

class Marker : public Engine::Behaviour {
public:
    int id = 0;

    void Awake() override { Journal().push_back("Awake " + name()); }
    void Start() override { Journal().push_back("Start " + name()); }
    void OnDestroy() override { Journal().push_back("OnDestroy " + name()); }
};

class Relay : public Engine::Behaviour {
public:
    int value = 0;
    Engine::Handle<Marker> label;
    Engine::Handle<Engine::GameObject> target;
    Engine::Handle<Engine::Transform> anchor;
    Settings* settings = nullptr;
    Engine::CallbackList<> onPing;
    Engine::CallbackList<int> onValue;

    void Ping() { Journal().push_back("Ping " + name()); }
    void Take(int number) { Journal().push_back("Take " + name() + " " + std::to_string(number)); }
};

// A tool of development builds only: content may use it only inside developer-only content.
class DevTool : public Engine::Behaviour {
public:
    int level = 0;
};

void RegisterTestTypes(Engine::Registry& registry);

}  // namespace Test

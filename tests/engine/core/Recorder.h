/*
 * Gathers the callbacks of all its instances into one static list, so a test can compare their
 * order across objects. Callbacks append through Note, and Take hands over the lines so far and
 * leaves the journal empty for the next check.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace Engine::Testing {

// Writes "<object>.<callback>" for every engine callback it receives into one shared journal.
class Recorder : public Behaviour {
public:
    static std::vector<std::string>& journal() {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::vector<std::string> Take() {
        std::vector<std::string> lines = std::move(journal());
        // A moved-from vector has unspecified contents, so the clear guarantees an empty journal.
        journal().clear();
        return lines;
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordUpdates)
            Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    bool recordUpdates = false;

private:
    void Note(const char* callback) { journal().push_back(gameObject().name() + "." + callback); }
};

}  // namespace Engine::Testing

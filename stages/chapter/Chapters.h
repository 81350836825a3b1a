#pragma once

#include <string_view>
#include <vector>

#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class StringVariable;
}

namespace Torvask {

class Chapter;

// The chapters in play order and the id of the current one (a saved variable).
class Chapters : public Kelvane::Core::BaseSO {
public:
    Kelvane::Variables::StringVariable* currentChapterId = nullptr;
    std::vector<Chapter*> chapters;
    bool initialized = false;

    // Numbers and links the chapters, once after each load.
    void Initialize() override;
    // The chapter whose id is the current id; the first chapter when none is (null only for an empty list).
    Chapter* CurrentChapter();
    void SetCurrentChapter(const Chapter& chapter);
    // The index of the last unlocked chapter in list order; 0 when none is.
    int LastUnlockedChapter();
    // The current id := the last unlocked chapter's id, or empty when none is.
    void SetCurrentChapterIdToLatest();
    Chapter* GetChapter(std::string_view id);
    // Null outside the list.
    Chapter* GetChapter(int index);

    void OnAfterLoad() override { initialized = false; }

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask

/*
 * Keeps an ordered list of chapters and answers which one is current, by matching the id held in a
 * string variable against the list. Reads go through Initialize first, so Index and Prev are set
 * before a caller sees a chapter; SetCurrentChapter only writes the variable. The two searches for
 * the latest chapter ask each entry whether it is unlocked.
 */
#include "stages/chapter/Chapters.h"

#include "engine/reflect/Registry.h"
#include "framework/variables/Variables.h"
#include "stages/chapter/Chapter.h"

namespace Torvask {

void Chapters::Initialize() {
    BaseSO::Initialize();
    if (initialized)
        return;
    initialized = true;
    for (size_t i = 0; i < chapters.size(); ++i) {
        // A null entry is skipped but keeps its slot: in {A, null, C}, C gets Index 2 and a null
        // Prev.
        if (Chapter* chapter = chapters[i]) {
            chapter->Index = static_cast<int>(i);
            chapter->Prev = i > 0 ? chapters[i - 1] : nullptr;
        }
    }
}

Chapter* Chapters::CurrentChapter() {
    Initialize();
    if (currentChapterId) {
        if (Chapter* current = GetChapter(currentChapterId->Value()))
            return current;
    }
    return chapters.empty() ? nullptr : chapters.front();
}

void Chapters::SetCurrentChapter(const Chapter& chapter) {
    if (currentChapterId)
        currentChapterId->SetValue(chapter.id);
}

int Chapters::LastUnlockedChapter() {
    Initialize();
    int last = 0;
    // The scan does not stop at a locked chapter: with 0 and 2 unlocked and 1 locked, the result
    // is 2.
    for (const Chapter* chapter : chapters) {
        if (chapter && chapter->Unlocked())
            last = chapter->Index;
    }
    return last;
}

void Chapters::SetCurrentChapterIdToLatest() {
    Initialize();
    const Chapter* latest = nullptr;
    for (const Chapter* chapter : chapters) {
        if (chapter && chapter->Unlocked())
            latest = chapter;
    }
    if (currentChapterId)
        currentChapterId->SetValue(latest ? latest->id : std::string());
}

Chapter* Chapters::GetChapter(std::string_view id) {
    Initialize();
    for (Chapter* chapter : chapters) {
        if (chapter && chapter->id == id)
            return chapter;
    }
    return nullptr;
}

Chapter* Chapters::GetChapter(int index) {
    Initialize();
    // Negative values are turned away before the cast to size_t below, which would make -1 a huge
    // index.
    if (index < 0 || index >= static_cast<int>(chapters.size()))
        return nullptr;
    return chapters[static_cast<size_t>(index)];
}

void Chapters::Reflect(Engine::Registry& registry) {
    registry.Class<Chapters, Kelvane::Core::BaseSO>("Torvask::Chapters")
        .Field("currentChapterId", &Chapters::currentChapterId)
        .Field("chapters", &Chapters::chapters);
}

}  // namespace Torvask

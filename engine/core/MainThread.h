#pragma once

#include <functional>

namespace Engine {

// Work that other threads (callbacks of platform services) hand to the main thread: posted under a lock and run in
// posting order at the start of the next frame. The main thread is the one that started the program.
class MainThread {
public:
    static bool IsCurrent();
    static void Post(std::function<void()> work);

    // Runs the work posted so far; work posted while it runs waits for the next frame. A failing piece is logged and
    // the rest still runs.
    static void RunPosted();
    // Forgets the work posted so far (a runtime reset).
    static void DropPosted();
};

}  // namespace Engine

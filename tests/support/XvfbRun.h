#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Engine::Testing {

// Runs one test of this program again in a window under Xvfb, with `variable` set to `value` so the second run knows
// it is the one to open the window. True when that run passed.
inline bool RunSelfUnderXvfb(const std::string& testName, const char* variable, const std::string& value) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=" + testName;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        setenv(variable, value.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self.c_str(), filter.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace Engine::Testing

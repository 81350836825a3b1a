#pragma once

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace Engine::Testing {

// A program of the build run as a child process, with both its output streams read through one pipe.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments) {
        std::vector<char*> argv;  // made before the fork: the child only calls what is safe between fork and exec
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::dup2(pipeEnds[1], STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (output_ >= 0)
            ::close(output_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // True once the child handles the signal itself (its catch mask in /proc says so), within about ten seconds.
    bool WaitUntilCatching(int signal) const {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
            std::string line;
            while (std::getline(status, line)) {
                if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1)
                    return true;
            }
            ::usleep(10000);
        }
        return false;
    }

    // Reads the output to its end and waits for the child: its exit code, or 128 plus the signal that ended it.
    int Wait() {
        char buffer[4096];
        ssize_t count;
        while (output_ >= 0 && (count = ::read(output_, buffer, sizeof buffer)) != 0) {
            if (count > 0)
                text_.append(buffer, static_cast<size_t>(count));
            else if (errno != EINTR)
                break;
        }
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& output() const { return text_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool waited_ = false;
    std::string text_;
};

}  // namespace Engine::Testing

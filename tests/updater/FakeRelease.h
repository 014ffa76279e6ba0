// Starts and stops the fake release server (fake_release.py) for a test:
// a child process on 127.0.0.1 at a free port, killed by the destructor.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vt::test {

class FakeRelease {
public:
    // `args` are the server's switches ("--tag", "v2", ...). `dir` holds its
    // port file.
    FakeRelease(const std::string& dir, std::vector<std::string> args) {
        portFile_ = dir + "/fake_port";
        ::unlink(portFile_.c_str());
        std::vector<std::string> argv = {VT_PYTHON, VT_FAKE_RELEASE, "--port-file", portFile_};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        if (posix_spawn(&pid_, cargv[0], nullptr, nullptr, cargv.data(), environ) != 0) pid_ = 0;
        // Bounded wait for the port file.
        for (int i = 0; pid_ && i < 200 && port_ == 0; ++i) {
            std::ifstream in(portFile_);
            if (!(in >> port_)) port_ = 0;
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~FakeRelease() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    FakeRelease(const FakeRelease&) = delete;
    FakeRelease& operator=(const FakeRelease&) = delete;

    bool ok() const { return port_ > 0; }
    std::string url(const std::string& path = "/latest") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
    std::string portFile_;
};

}  // namespace vt::test

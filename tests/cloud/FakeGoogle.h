// Starts and stops tests/cloud/fake_google.py for one test, and talks to
// its control and inspection endpoints.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Http.h"

extern char** environ;

namespace vt {

class FakeGoogle {
public:
    // Starts the server; false when it did not report its port within 10 s.
    // With `tlsPem` (certificate and key) it serves https.
    bool start(const std::string& dir, const std::string& tlsPem = "") {
        const std::string portFile = dir + "/fake.port";
        std::string python = VT_PYTHON, script = VT_FAKE_GOOGLE;
        std::vector<char*> argv = {python.data(), script.data(), const_cast<char*>("--port-file"),
                                   const_cast<char*>(portFile.c_str())};
        if (!tlsPem.empty()) {
            argv.push_back(const_cast<char*>("--tls"));
            argv.push_back(const_cast<char*>(tlsPem.c_str()));
        }
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
            return false;
        }
        for (int i = 0; i < 1000 && port_ == 0; i++) {
            std::ifstream in(portFile);
            if (!(in >> port_)) port_ = 0;
            if (port_ == 0) SDL_Delay(10);
        }
        return port_ != 0;
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
    }

    ~FakeGoogle() { stop(); }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void control(const std::string& json) {
        HttpResult r = curlHttpRequest("POST", base() + "/_control", {"Content-Type: application/json"}, json);
        if (r.status != 200) ADD_FAILURE() << "fake control failed: " << json;
    }

    std::string inspect(const std::string& what) {
        return curlHttpRequest("GET", base() + "/_inspect/" + what, {}, "").body;
    }

    // Request lines ("METHOD path?query @ms") that start with `prefix`.
    std::vector<std::string> requests(const std::string& prefix) {
        std::vector<std::string> out;
        std::istringstream in(inspect("requests"));
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
        return out;
    }

    // The time stamp of a request line, in milliseconds.
    static long stamp(const std::string& line) { return std::stol(line.substr(line.rfind('@') + 1)); }

private:
    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace vt

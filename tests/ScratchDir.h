// Scratch directories for tests, removed with everything in them when their
// owner goes away: at the end of the test, also when a failed assertion ends
// it early.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vt::test {

class ScratchDir {
public:
    // A new, empty directory under the test temporary directory whose name
    // starts with `tag`.
    explicit ScratchDir(const std::string& tag = "vt") : owner_(getpid()) {
        std::string pattern = testing::TempDir() + tag + "_XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) path_ = buf.data();
        else ADD_FAILURE() << "cannot create a scratch directory from " << pattern;
    }
    // A forked child that leaves through exit() runs the destructors of
    // statics: only the process that made the directory removes it.
    ~ScratchDir() {
        if (path_.empty() || getpid() != owner_) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

private:
    std::string path_;
    pid_t owner_;
};

}  // namespace vt::test

// Load-time check over every class directory the build compiles: real compiler output is never refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ClassCheckSupport.h"

namespace vt {
namespace {

struct ClassDir {
    const char* what;
    const char* path;
    int atLeast;  // class files expected, so that a missing directory cannot pass
};

const ClassDir kDirs[] = {
    {"demo game", VT_DEMO_GAME_DIR, 15},
    {"API stubs", VT_JAVA_API_DIR, 50},
    {"loader fixtures", VT_LOADER_CLASSES, 5},
    {"interpreter fixtures", VT_INTERP_CLASSES, 5},
    {"hook fixtures", VT_INTERP_HOOK_CLASSES, 4},
    {"core library fixtures", VT_CLDC_CLASSES, 3},
    {"toolchain fixtures", VT_TOOLCHAIN_CLASSES, 3},
};

// Checks every class file under `root`; returns how many there were.
int checkTree(const char* root) {
    int seen = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
        if (entry.path().extension() != ".class") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(test::problemOf(bytes), "") << entry.path();
        ++seen;
    }
    EXPECT_FALSE(ec) << root << ": " << ec.message();
    return seen;
}

TEST(CompiledClasses, EveryClassPassesTheCheck) {
    for (const ClassDir& dir : kDirs) EXPECT_GE(checkTree(dir.path), dir.atLeast) << dir.what << ": " << dir.path;
}

// Fixture sets added later, and those other tests compile when they run,
// land under the build's tests directory too.
TEST(CompiledClasses, EveryClassUnderTheTestBuildPassesTheCheck) {
    EXPECT_GE(checkTree(VT_BUILD_TESTS_DIR), 20);
}

}  // namespace
}  // namespace vt

// Record-store files under SIGKILL: a child that keeps reopening, changing and closing a store is killed at random moments, and the file must always be whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RmsFile.h"
#include "ScratchDir.h"

using Records = std::vector<vt::RmsRecord>;

namespace {

// Generation g of the store: record 1 is g % 4000 + 1 bytes of (g & 0xFF)
// (so every close writes a different size), record 2 is g, 4 bytes little-endian.
Records generation(uint32_t g) {
    vt::RmsRecord id = {uint8_t(g), uint8_t(g >> 8), uint8_t(g >> 16), uint8_t(g >> 24)};
    return {vt::RmsRecord(g % 4000 + 1, uint8_t(g)), id};
}

// The generation the records hold, or -1 when they are not one.
int64_t generationOf(const Records& recs) {
    if (recs.size() != 2 || recs[1].size() != 4) return -1;
    const uint32_t g = uint32_t(recs[1][0]) | uint32_t(recs[1][1]) << 8 | uint32_t(recs[1][2]) << 16 |
                       uint32_t(recs[1][3]) << 24;
    return recs == generation(g) ? int64_t(g) : -1;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The child: open the store the way openRecordStore does, check it, replace
// the records with the next generation and close it, forever. A store that
// reads back wrong ends the child with status 3 instead of waiting for the kill.
[[noreturn]] void closeForever(const std::string& path) {
    for (;;) {
        Records recs;
        if (!vt::readRmsFile(path, recs)) _exit(3);
        const int64_t g = generationOf(recs);
        if (g < 0) _exit(3);
        vt::writeRmsFile(path, generation(uint32_t(g) + 1));
    }
}

}  // namespace

TEST(RmsCrash, KillDuringClosesNeverLeavesADamagedOrMissingFile) {
    vt::test::ScratchDir scratch("rms_crash");
    const std::string& dir = scratch.path();
    const std::string path = vt::rmsFilePath(dir, "save0");
    ASSERT_TRUE(vt::writeRmsFile(path, generation(0)));

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 8000);
    int64_t last = 0;
    for (int round = 0; round < 50; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) closeForever(path);
        // Let the child get its first close done, so every kill lands in the
        // middle of the series, then give it a random while longer.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool closed = false;
        while (!closed && std::chrono::steady_clock::now() < giveUp) {
            Records now;
            vt::readRmsFile(path, now);
            closed = generationOf(now) > last;
            if (!closed) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (closed) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the child saw a damaged store (status " << status << ")";
        ASSERT_TRUE(closed) << "round " << round << ": the child never closed the store";

        // The file parses, holds exactly one written generation byte for byte,
        // and never goes back to an older one.
        const std::string bytes = readFile(path);
        Records recs;
        ASSERT_TRUE(vt::readRmsFile(path, recs)) << "round " << round << ": file missing";
        const int64_t g = generationOf(recs);
        ASSERT_GT(g, last) << "round " << round << ": damaged or older store";
        const std::vector<uint8_t> expected = vt::serializeRmsFile(generation(uint32_t(g)));
        ASSERT_EQ(bytes, std::string(expected.begin(), expected.end())) << "round " << round;
        last = g;
    }
}

// Record-store files under SIGKILL: writers that keep reopening, changing and
// closing a store, one or two at a time, are killed at random moments, and
// the file must always be whole.
#include <dirent.h>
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
        if (vt::readRmsFile(path, recs) != vt::RmsRead::Ok) _exit(3);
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
        ASSERT_EQ(vt::readRmsFile(path, recs), vt::RmsRead::Ok) << "round " << round << ": file missing";
        const int64_t g = generationOf(recs);
        ASSERT_GT(g, last) << "round " << round << ": damaged or older store";
        const std::vector<uint8_t> expected = vt::serializeRmsFile(generation(uint32_t(g)));
        ASSERT_EQ(bytes, std::string(expected.begin(), expected.end())) << "round " << round;
        last = g;
    }
}

namespace {

// A writer: saves generation (writer << 24 | n) for n = 1, 2, ... and reads
// the store back after each save. A save reported failed ends it with status
// 3, a store that is not one whole save (its own or the other writer's) with
// status 4, instead of waiting for the kill.
[[noreturn]] void saveForever(const std::string& path, uint32_t writer) {
    for (uint32_t n = 1;; ++n) {
        if (!vt::writeRmsFile(path, generation(writer << 24 | (n & 0xFFFFFF)))) _exit(3);
        Records recs;
        if (vt::readRmsFile(path, recs) != vt::RmsRead::Ok || generationOf(recs) < 0) _exit(4);
    }
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
        closedir(d);
    }
    return out;
}

}  // namespace

// Two processes save one store at the same time and are killed at random
// moments: no save is reported failed, no reader ever sees a store that is
// not one whole save, and the next save clears what the killed ones left.
TEST(RmsCrash, TwoWritersKilledNeverLoseOrTearASave) {
    vt::test::ScratchDir scratch("rms_two_writers");
    const std::string path = vt::rmsFilePath(scratch.path(), "save0");
    ASSERT_TRUE(vt::writeRmsFile(path, generation(1)));

    std::mt19937 rng(54321);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    pid_t writers[2] = {-1, -1};
    auto start = [&](int w) {
        writers[w] = fork();
        if (writers[w] == 0) saveForever(path, uint32_t(w + 1));
    };
    // Kills writer w and checks that it was still saving happily.
    auto stop = [&](int w) -> std::string {
        kill(writers[w], SIGKILL);
        int status = 0;
        waitpid(writers[w], &status, 0);
        writers[w] = -1;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "";
        return "writer " + std::to_string(w + 1) + " ended with status " + std::to_string(status);
    };
    start(0);
    start(1);
    int seen = 0;  // bit w set once a save of writer w + 1 was read
    std::string problem;
    for (int round = 0; round < 40 && problem.empty(); ++round) {
        ASSERT_GE(writers[0], 0);
        ASSERT_GE(writers[1], 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        Records recs;
        const vt::RmsRead read = vt::readRmsFile(path, recs);
        const int64_t g = generationOf(recs);
        if (read != vt::RmsRead::Ok || g < 0) problem = "round " + std::to_string(round) + ": torn or missing store";
        else if (g >> 24 >= 1 && g >> 24 <= 2) seen |= 1 << ((g >> 24) - 1);
        const int w = round % 2;
        if (problem.empty()) problem = stop(w);
        if (problem.empty()) start(w);
    }
    for (int w = 0; w < 2; ++w) {
        if (writers[w] < 0) continue;
        std::string why = stop(w);
        if (problem.empty()) problem = why;
    }
    ASSERT_EQ(problem, "");
    EXPECT_EQ(seen, 3) << "both writers' saves should have been read";

    Records recs;
    ASSERT_EQ(vt::readRmsFile(path, recs), vt::RmsRead::Ok);
    ASSERT_GE(generationOf(recs), 0);
    ASSERT_TRUE(vt::writeRmsFile(path, generation(7)));
    EXPECT_EQ(entries(scratch.path()), std::vector<std::string>{"save0.rms"});
}

// The shipped program's release address, built from VT_RELEASE_REPO (this
// test compiles the shipped endpoints with "owner/name").
#include <gtest/gtest.h>

#include "Endpoints.h"

TEST(ReleaseUrl, BuiltFromConfiguredRepository) {
    EXPECT_EQ(vt::endpoints::releaseLatestUrl(), "https://api.github.com/repos/owner/name/releases/latest");
    EXPECT_TRUE(vt::endpoints::urlAllowed(vt::endpoints::releaseLatestUrl()));
    // The shipped program never requests plain http, loopback or not.
    EXPECT_FALSE(vt::endpoints::urlAllowed("http://127.0.0.1:8080/latest"));
}

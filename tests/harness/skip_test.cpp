// Skipped cases: the runner passes the one tests/expected-skips.txt declares
// for this platform and fails the program for the other.
#include <gtest/gtest.h>

TEST(HarnessSkips, DeclaredForThisPlatform)
{
    GTEST_SKIP() << "declared in tests/expected-skips.txt";
}

TEST(HarnessSkips, Undeclared)
{
    GTEST_SKIP() << "declared nowhere";
}

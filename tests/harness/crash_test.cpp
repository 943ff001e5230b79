// Deliberately crashes. CTest expects this program to fail: if it ever passes,
// a crashing test would go unnoticed.
#include <gtest/gtest.h>

TEST(Harness, AccessViolationFailsTheProgram)
{
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
    SUCCEED();
}

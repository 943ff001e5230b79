// Tests of the real Tessalex that start it themselves: no instance runs at
// a test's start, none is left at its end, and a start waits until the
// instance answers as a second start would find it.
#pragma once

#include "TessalexRunner.h"

#include <gtest/gtest.h>

#include <string>

class TessalexTest : public ::testing::Test
{
protected:
    void SetUp() override { tessalex::CloseRunningInstance(); }
    void TearDown() override { tessalex::CloseRunningInstance(); }
};

// Starts the program with the arguments and waits up to timeoutMs for its
// instance: process gets its handle (the caller closes it), window the
// instance's main window; the failure says which step failed.
inline ::testing::AssertionResult StartedTessalex(const std::wstring& arguments, HANDLE& process, HWND& window,
                                                  DWORD timeoutMs = 15000)
{
    window = nullptr;
    process = tessalex::Start(arguments);
    if (process == nullptr)
        return ::testing::AssertionFailure() << "Tessalex " << arguments << " did not start";
    window = tessalex::FindInstance(timeoutMs);
    if (window == nullptr)
        return ::testing::AssertionFailure() << "Tessalex " << arguments << " never answered as the instance";
    return ::testing::AssertionSuccess();
}

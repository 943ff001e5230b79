// A test that talks to the real Tessalex as a client does: the server is
// registered once for the suite, and each test creates it through COM as a
// local server and holds its interface.
#pragma once

#include "TessalexRunner.h"
#include "TessalyIdl.h"

#include <gtest/gtest.h>

class ServerClient : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tessalex::CloseRunningInstance();
        ASSERT_EQ(0, tessalex::RunTessalex(L"/RegServer"));
    }

    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        const HRESULT hr = ::CoCreateInstance(CLSID_MvPointer, nullptr, CLSCTX_LOCAL_SERVER, IID_IMvPointer,
                                              reinterpret_cast<void**>(&m_pointer));
        ASSERT_EQ(S_OK, hr);
    }

    // Lets the server go; a derived TearDown puts the server's state back
    // first, while it still holds the interface.
    void TearDown() override
    {
        if (m_pointer)
            m_pointer->Release();
        ::OleUninitialize();
    }

    IMvPointer* m_pointer = nullptr;
};

// Shared pieces of the tool-box tests: the engine's start-up, message boxes
// answered and counted, byte builders for hand-made records, and items.
#pragma once

#include "engine/base/DiagramGlobals.h"
#include "engine/toolbox/FOToolBoxItem.h"
#include "framework/MessageBox.h"
#include "framework/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tbtest {

// Little-endian bytes in the archive's forms.
struct Bytes
{
    std::vector<BYTE> v;

    Bytes& Byte(BYTE b)
    {
        v.push_back(b);
        return *this;
    }
    Bytes& Word(WORD w) { return Byte(LOBYTE(w)).Byte(HIBYTE(w)); }
    Bytes& Int(DWORD n) { return Word(LOWORD(n)).Word(HIWORD(n)); }
    Bytes& Zeros(size_t n)
    {
        v.insert(v.end(), n, 0);
        return *this;
    }
    // The archive's Unicode string: 0xFF, 0xFFFE, a short length, the text.
    Bytes& Str(const std::wstring& s)
    {
        Byte(0xFF).Word(0xFFFE);
        if (s.size() < 0xFF)
            Byte(static_cast<BYTE>(s.size()));
        else
            Byte(0xFF).Word(static_cast<WORD>(s.size()));
        for (wchar_t c : s)
            Word(static_cast<WORD>(c));
        return *this;
    }
    Bytes& Append(const std::vector<BYTE>& more)
    {
        v.insert(v.end(), more.begin(), more.end());
        return *this;
    }
};

// The engine started once; message boxes answered with nAnswer and kept.
class ToolBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOInit();
        m_boxes.clear();
        AfxSetMessageBoxHook([this](LPCTSTR lpszText, LPCTSTR, UINT) {
            m_boxes.push_back(lpszText ? lpszText : L"");
            return m_nAnswer;
        });
    }
    void TearDown() override { AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK()); }

    std::vector<std::wstring> m_boxes;
    int m_nAnswer = IDOK;
};

// A 2 x 2 24-bit BMP record: top-left magenta, the rest blue.
inline std::vector<BYTE> TinyBmpRecord()
{
    Bytes b;
    const DWORD nOffset = 14 + 40;
    const DWORD nImage = 2 * 8; // two rows of 6 bytes padded to 8
    b.Byte('B').Byte('M').Int(nOffset + nImage).Word(0).Word(0).Int(nOffset);
    b.Int(40).Int(2).Int(2).Word(1).Word(24).Int(0).Int(nImage).Int(0).Int(0).Int(0).Int(0);
    // Bottom row first: blue, blue; then the top row: magenta, blue.
    b.Byte(255).Byte(0).Byte(0).Byte(255).Byte(0).Byte(0).Word(0);
    b.Byte(255).Byte(0).Byte(255).Byte(255).Byte(0).Byte(0).Word(0);
    return b.v;
}

} // namespace tbtest

// A printer for the view's printing tests: it keeps every printed sheet as
// pixels, counts the print dialogs it is asked to show and answers them as
// the test says. Its device contexts are memory device contexts holding a
// sheet of the screen's resolution.
#pragma once

#include "engine/model/FOPrinterSource.h"

#include "DevNamesBlock.h"
#include "tests/engine/PrinterScope.h"

#include <algorithm>
#include <string>
#include <vector>

namespace viewtest {

// Prints into memory: CreatePrinterDC selects a 32-bit bitmap into a memory DC, StartPage whitens
// it, and EndPage copies its pixels to the end of sheets. One bitmap serves all pages of a DC, so
// a page has to be ended before the next one starts. CreatePrinterDC also sets cx and cy, which
// the page calls and the pixel lookups depend on. A test sets the dialog's answer beforehand and
// reads the counters and sheets afterwards.
class CTestPrinter : public CFOPrinterSource
{
public:
    // bInstalled FALSE: a machine without any printer.
    explicit CTestPrinter(BOOL bInstalled)
    {
        m_bQueried = TRUE;
        if (bInstalled)
            m_hDevNames = MakeDevNamesBlock(L"winspool", L"Sheet Printer", L"FILE:");
    }
    ~CTestPrinter() override
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the DCs handed out
        // should be gone by now.
        for (HBITMAP h : m_bitmaps)
            ::DeleteObject(h);
    }

    HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL) override
    {
        if (!hDevNames)
            return nullptr;
        HDC hDC = ::CreateCompatibleDC(nullptr);
        cx = ::GetDeviceCaps(hDC, HORZRES);
        cy = ::GetDeviceCaps(hDC, VERTRES);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        // A negative height stores the top row first, so pixel (x, y) is at index y * cx + x.
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(hDC, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        // Deleting a DC does not delete the bitmap selected into it, so the printer keeps the
        // handle.
        m_bitmaps.push_back(hBitmap);
        ::SelectObject(hDC, hBitmap);
        return hDC;
    }
    void GetUnprintableEdges(HDC, RECT& rc) override { rc = RECT{0, 0, 0, 0}; }
    int RunPrintDialog(PRINTDLGW& pd) override
    {
        ++nDialogs;
        // The offered page range is recorded before the answer, so a cancelled dialog leaves it
        // readable too.
        nDialogMin = pd.nMinPage;
        nDialogMax = pd.nMaxPage;
        if (!bAccept)
            return IDCANCEL;
        // With nFrom 0 the caller's flags and pages stay untouched; nFrom 2 and nTo 3 answer as a
        // user choosing pages 2 to 3.
        if (nFrom)
        {
            pd.Flags |= PD_PAGENUMS;
            pd.nFromPage = static_cast<WORD>(nFrom);
            pd.nToPage = static_cast<WORD>(nTo);
        }
        return IDOK;
    }
    int StartDoc(HDC, const DOCINFOW& info) override
    {
        ++nDocs;
        // A wstring cannot be assigned a null pointer, so a job without a name is kept as an empty
        // one.
        strDoc = info.lpszDocName ? info.lpszDocName : L"";
        return 1;
    }
    int StartPage(HDC hDC) override
    {
        RECT rc = {0, 0, cx, cy};
        ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        return 1;
    }
    int EndPage(HDC hDC) override
    {
        ::GdiFlush();
        std::vector<COLORREF> sheet(static_cast<size_t>(cx) * cy);
        HBITMAP hBitmap = static_cast<HBITMAP>(::GetCurrentObject(hDC, OBJ_BITMAP));
        DIBSECTION ds = {};
        ::GetObjectW(hBitmap, sizeof(ds), &ds);
        const DWORD* p = static_cast<const DWORD*>(ds.dsBm.bmBits);
        // The bitmap holds red in the high colour byte, a COLORREF in the low one: pure red
        // 0x00FF0000 becomes 0x000000FF.
        for (size_t i = 0; i < sheet.size(); ++i)
            sheet[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
        sheets.push_back(sheet);
        return 1;
    }
    int EndDoc(HDC) override
    {
        ++nEnded;
        return 1;
    }
    // Leaves nEnded alone, so that counter tells finished jobs from aborted ones.
    int AbortDoc(HDC) override { return 1; }

    // Whether the sheet holds the colour inside the rows [top, bottom).
    bool HasColour(size_t nSheet, COLORREF cr, int top = 0, int bottom = -1) const
    {
        const std::vector<COLORREF>& s = sheets[nSheet];
        if (bottom < 0)
            bottom = cy;
        // Rows beyond the sheet are skipped: top -5 starts at row 0, and a bottom above cy stops
        // at cy.
        for (int y = std::max(0, top); y < std::min(bottom, cy); ++y)
            for (int x = 0; x < cx; ++x)
                if (s[static_cast<size_t>(y) * cx + x] == cr)
                    return true;
        return false;
    }
    // The rows [top, bottom) of a sheet.
    std::vector<COLORREF> Rows(size_t nSheet, int top, int bottom) const
    {
        const std::vector<COLORREF>& s = sheets[nSheet];
        // Nothing is clamped here, so 0 <= top <= bottom <= cy must hold. With cx 100, rows 2 to 5
        // are the elements 200 to 499.
        return std::vector<COLORREF>(s.begin() + static_cast<long>(top) * cx, s.begin() + static_cast<long>(bottom) * cx);
    }

    BOOL bAccept = TRUE;
    UINT nFrom = 0;
    UINT nTo = 0;
    int nDialogs = 0;
    UINT nDialogMin = 0;
    UINT nDialogMax = 0;
    int nDocs = 0;
    int nEnded = 0;
    std::wstring strDoc;
    int cx = 0;
    int cy = 0;
    std::vector<std::vector<COLORREF>> sheets;

private:
    std::vector<HBITMAP> m_bitmaps;
};

} // namespace viewtest

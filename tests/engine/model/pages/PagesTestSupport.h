// Shared fixtures of the page tests: a printer source with hand-made
// printers, DEVNAMES and DEVMODE blocks, writers for hand-made record bytes,
// and a storable connector.
#pragma once

#include "engine/model/FODataModel.h"
#include "engine/model/FOPrinterSource.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FORectShape.h"
#include "tests/engine/PrinterScope.h"
#include "tests/engine/support/TestLinkEnds.h"

#include <ostream>
#include <set>
#include <string>
#include <vector>

// Texts in test messages.
inline void PrintTo(const CString& s, std::ostream* os)
{
    for (int i = 0; i < s.GetLength(); ++i)
        *os << static_cast<char>(s[i] < 128 ? s[i] : '?');
}

// --- hand-made printer blocks ---

// A DEVNAMES block with the three names; the caller frees it.
HGLOBAL MakeDevNames(LPCWSTR driver, LPCWSTR device, LPCWSTR output);
// A DEVMODE of 220 public bytes and nExtra driver bytes (0, 1, 2 ...); the
// caller frees it.
HGLOBAL MakeDevMode(LPCWSTR device, DWORD dwFields, short nPaper, short nOrientation, WORD nExtra = 0,
                    short nLength = 0, short nWidth = 0);
std::vector<BYTE> BlockBytes(HGLOBAL h);
// The device name of a DEVNAMES block.
std::wstring DeviceOf(HGLOBAL hDevNames);

// The printers a test machine has: the default one, the devices that can be
// opened, and what their drivers report. Printer device contexts are memory
// device contexts, which report no unprintable edges.
class CTestPrinterSource : public CFOPrinterSource
{
public:
    CTestPrinterSource() { m_bQueried = TRUE; }
    // The default printer becomes a copy of these blocks.
    void SetDefault(HGLOBAL hDevNames, HGLOBAL hDevMode);
    void Install(LPCWSTR device) { installed.insert(device); }

    HDC CreatePrinterDC(HGLOBAL hDevNames, HGLOBAL hDevMode) override;
    // The edges set below, as a real printer reports them.
    void GetUnprintableEdges(HDC, RECT& rcEdges) override { rcEdges = edges; }
    HGLOBAL GetDriverSettings(LPCTSTR lpszDevice) override;

    std::set<std::wstring> installed;
    int nDriverPaper = DMPAPER_A4;
    RECT edges = {0, 0, 0, 0};
    std::vector<std::wstring> opened;
};


// --- hand-made record bytes ---

void PutInt(std::vector<BYTE>& b, int v);
void PutWord(std::vector<BYTE>& b, WORD v);
void PutFloat(std::vector<BYTE>& b, float v);
void PutBytes(std::vector<BYTE>& b, const std::vector<BYTE>& more);
// The archive's UTF-16 string: 0xFF, 0xFFFE, the length, the characters.
void PutString(std::vector<BYTE>& b, const std::wstring& s);
void PutRect(std::vector<BYTE>& b, int l, int t, int r, int bottom);
// The tag of a class stored for the first time: 0xFFFF, its schema number
// and its name.
void PutNewClass(std::vector<BYTE>& b, const char* name, WORD schema = 3);
// The bytes the object's own Serialize writes.
std::vector<BYTE> RecordOf(CObject& object);

// --- shapes ---

// A rectangle with its ports; one reference held by the caller.
CFORectShape* NewRect(int x, int y, int cx = 40, int cy = 30);

// A storable connector: the drawing-shape record and its two port keys.
class CPageLink : public CFODrawShape, public CTestLinkEnds
{
    DECLARE_SERIAL(CPageLink)
public:
    CPageLink();
    CPageLink(const CPageLink& source);
    CFODrawShape* Copy() const override { return new CPageLink(*this); }
    void Serialize(CArchive& ar) override;

    BOOL ClipToShapes() override
    {
        ++nClips;
        return TRUE;
    }

    // Both ends: ports, keys and the ports' link lists.
    void Connect(CFOPortShape* pFrom, CFOPortShape* pTo) { ConnectEnds(this, pFrom, pTo); }

    int nClips = 0;
};

// The largest single block asked of operator new while the object lives.
class CAllocationWatch
{
public:
    CAllocationWatch();
    ~CAllocationWatch();
    CAllocationWatch(const CAllocationWatch&) = delete;
    CAllocationWatch& operator=(const CAllocationWatch&) = delete;
    size_t Largest() const;
};

std::vector<CFODrawShape*> ShapesOf(const CFODataModel& page);
int TabOrderOf(const CFODrawShape* p);

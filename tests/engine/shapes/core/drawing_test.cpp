#include "Canvas.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOFill.h"
#include "engine/shapes/FORectShape.h"
#include "engine/shapes/FOShell.h"
#include "framework/MessageBox.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGray = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);

// A rectangle (20, 20)-(60, 60): red fill, black one-pixel pen, gray shadow
// 4 down and right.
void MakeStyledRect(CFORectShape& shape)
{
    // With the offset of 4 set below, the shadow covers about (24, 24)-(64, 64). A strip 4 pixels
    // wide shows past the right and bottom edges, and the tests take their shadow probes there.
    shape.Create(CRect(20, 20, 60, 60), L"");
    CFOCompProperties* p = shape.GetDefaultProperty();
    p->SetFillType(1);
    p->SetFillColor(kRed);
    p->SetPenWidth(1);
    p->SetPenColor(kBlack);
    p->SetPenStyle(0);
    p->SetShadow(TRUE);
    p->SetShadowColor(kGray);
    p->SetShadowFillType(1);
    p->SetShadowOffsetX(4);
    p->SetShadowOffsetY(4);
}
}

TEST(CFODrawShapeDrawing, AnInvisibleShapeDrawsNothingNotEvenItsShadow)
{
    CFORectShape shape;
    MakeStyledRect(shape);
    shape.GetDefaultProperty()->SetVisible(FALSE);
    Canvas canvas(100, 100);
    shape.OnDraw(canvas.dc());
    // Gray anywhere would fail this as well as red or black, so the visibility test has to come
    // before the shadow is drawn, not just before the fill.
    EXPECT_TRUE(canvas.All(kWhite));
}

TEST(CFODrawShapeDrawing, ShadowThenFillThenOutline)
{
    CFORectShape shape;
    MakeStyledRect(shape);
    Canvas canvas(100, 100);
    shape.OnDraw(canvas.dc());
    EXPECT_EQ(kRed, canvas.at(40, 40));   // the fill lies over the shadow
    // 62 is past the shape's edge at 60 but short of the shadow's end at 64.
    EXPECT_EQ(kGray, canvas.at(62, 62));  // shadow beyond the shape
    EXPECT_EQ(kGray, canvas.at(30, 62));
    EXPECT_EQ(kBlack, canvas.at(20, 40)); // outline over the fill
    EXPECT_EQ(kBlack, canvas.at(40, 20));
    // Below the shape, but 22 is less than the shadow's left edge at 24. A shadow drawn without
    // its x offset would turn this pixel gray.
    EXPECT_EQ(kWhite, canvas.at(22, 62)); // left of the shadow
    EXPECT_EQ(kWhite, canvas.at(10, 10));

    // Flat shapes draw their flat body; the rectangle's is the same polygon.
    shape.GetDefaultProperty()->SetFlat(TRUE);
    // A fresh canvas, since the red left by the first draw would hide a flat body that was never
    // drawn.
    Canvas flat(100, 100);
    shape.OnDraw(flat.dc());
    EXPECT_EQ(kRed, flat.at(40, 40));
}

TEST(CFODrawShapeDrawing, FillTypeAboveTheLastDrawsNothingAndGradientsStayInside)
{
    CFORectShape shape;
    Canvas canvas(120, 120);
    // The long side runs along x + y = 120. (30, 30) sums to 60 and is inside; (100, 100) sums to
    // 200 and is outside, though still within the bounding square.
    POINT tri[3] = {{10, 10}, {110, 10}, {10, 110}};
    canvas.dc()->SelectStockObject(BLACK_PEN);
    // A fill type out of range skips the outline too: the black pen is already selected, and not
    // one pixel may change.
    shape.FillPolygon(canvas.dc(), tri, 3, kRed, kBlack, 92);
    EXPECT_TRUE(canvas.All(kWhite));

    // Type 50: gradient kind 8 clipped to the triangle, then its outline.
    shape.FillPolygon(canvas.dc(), tri, 3, kRed, RGB(0, 0, 255), 50);
    EXPECT_EQ(kWhite, canvas.at(100, 100)); // inside the bounds, outside the figure
    EXPECT_NE(kWhite, canvas.at(30, 30));
    EXPECT_EQ(kBlack, canvas.at(60, 10));   // the outline

    // The shadow routine gives the caller's points back unchanged.
    POINT copy[3] = {tri[0], tri[1], tri[2]};
    // The routine works on a copy so that the original triangle is there to compare with. Callers
    // go on using their array after the shadow, so any shift made for the offset has to be undone.
    shape.DrawPolygonShadow(canvas.dc(), copy, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CPoint(tri[i]), CPoint(copy[i]));
}

// Checks how many rows share a colour. Black to white is 255 steps: over 300 rows that is 0.85 a
// row, too little for a new colour on each row, while over 60 rows it is 4.25 and neighbouring
// rows differ.
TEST(CFOFill, GradientBandsFollowTheColourSteps)
{
    struct Case
    {
        int height;
        COLORREF c1, c2;
        int band; // rows that share one colour
    };
    const Case cases[] = {
        {300, kBlack, kWhite, 3}, // 0.85 per pixel: bands of 3
        {60, kBlack, kWhite, 1},  // short: 1-pixel bands
    };
    for (const Case& c : cases)
    {
        Canvas canvas(10, c.height + 5);
        FOGradientFillRect(canvas.dc(), CRect(0, 0, 10, c.height), c.c1, c.c2, TRUE);
        EXPECT_EQ(c.c1, canvas.at(5, 0));
        for (int y = 0; y + 1 < c.height; ++y)
        {
            // With bands of 3, rows 0, 1 and 2 match and the change falls between 2 and 3, where
            // (2 + 1) % 3 is 0. With a band of 1 the remainder is 0 throughout, so no two
            // neighbours may be equal.
            const bool sameBand = (y + 1) % c.band != 0;
            EXPECT_EQ(sameBand, canvas.at(5, y) == canvas.at(5, y + 1)) << c.height << " row " << y;
        }
    }
    // Two equal colours: one colour everywhere.
    Canvas equal(10, 200);
    // Equal ends give a step of zero per row, so a band height cannot be worked out from it; the
    // rectangle must still be filled down to its last row.
    FOGradientFillRect(equal.dc(), CRect(0, 0, 10, 200), kRed, kRed, TRUE);
    EXPECT_TRUE(equal.All(kRed));
}

TEST(CFOFill, GradientKindsOnALowColourScreenAndOutOfRange)
{
    // The setting is global and stays in force after this test, so it has to go back to 0 below.
    // Left at 4, later gradients would come out in one flat colour.
    FOSetScreenBitsForTest(4);
    for (int kind = 0; kind < 20; ++kind)
    {
        Canvas canvas(40, 40);
        // At 4 bits a gradient becomes a plain fill with its first colour. That shows directly
        // which kinds exchange the two colours before drawing.
        FODrawGradient(canvas.dc(), CRect(0, 0, 40, 40), kRed, kGray, kind, nullptr);
        // The colour the kind passes first: c2 for the kinds that exchange them.
        const bool exchanged = kind == 1 || kind == 3 || kind == 5 || kind == 7 || kind == 13 || kind == 15 ||
                               kind == 16 || kind == 19;
        EXPECT_TRUE(canvas.All(exchanged ? kGray : kRed)) << kind;
    }
    FOSetScreenBitsForTest(0);
    Canvas none(40, 40);
    // Kinds run from 0 to 19, so 20 is the first one out of range and must leave the canvas
    // untouched.
    FODrawGradient(none.dc(), CRect(0, 0, 40, 40), kRed, kGray, 20, nullptr);
    EXPECT_TRUE(none.All(kWhite));

    // A diagonal kind on a one-pixel-high rectangle falls back to the plain
    // top-to-bottom gradient, which over one row is its first colour; a
    // one-pixel-wide one to the left-to-right gradient.
    Canvas thin(100, 3);
    FODrawGradient(thin.dc(), CRect(0, 0, 100, 1), kBlack, kWhite, 18, nullptr);
    EXPECT_EQ(kBlack, thin.at(0, 0));
    // A left-to-right gradient would be near white at this end; black shows that the top-to-bottom
    // one was used.
    EXPECT_EQ(kBlack, thin.at(99, 0));
    EXPECT_EQ(kWhite, thin.at(50, 2));
    Canvas narrow(3, 100);
    FODrawGradient(narrow.dc(), CRect(0, 0, 1, 100), kBlack, kWhite, 18, nullptr);
    EXPECT_EQ(kBlack, narrow.at(0, 0));
    // The same proof turned round: a top-to-bottom gradient would be near white in the last row.
    EXPECT_EQ(kBlack, narrow.at(0, 99));
}

TEST(CFOFill, TilesATextureUnscaledFromTheTopLeft)
{
    // The texture is fetched from the globals, so they must be set up first.
    FOGetGlobals().Initialize();
    CBitmap* pTexture = FOGetGlobals().GetTextureBitmap(0);
    ASSERT_NE(nullptr, pTexture);
    BITMAP bm = {};
    pTexture->GetBitmap(&bm);
    Canvas reference(bm.bmWidth, bm.bmHeight);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    // GDI lets a bitmap be selected into only one device context at a time. It is therefore taken
    // out again after the copy, before the texture is drawn by the code under test.
    CBitmap* pOld = mem.SelectObject(pTexture);
    reference.dc()->BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);

    Canvas canvas(40, 40);
    EXPECT_TRUE(FODrawTexture(canvas.dc(), 5, 5, 25, 25, TRUE, 0));
    // Samples every third pixel up to offset 18. The reference is read without wrapping round, so
    // the texture has to be at least 19 pixels wide and high.
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 20; x += 3)
            EXPECT_EQ(reference.at(x, y), canvas.at(5 + x, 5 + y));
    // An index with no texture behind it is reported by the return value.
    EXPECT_FALSE(FODrawTexture(canvas.dc(), 0, 0, 10, 10, TRUE, 30));
}

TEST(CFODrawShapeDrawing, SequenceBadgeIsAtLeastEighteenBySixteen)
{
    CFORectShape shape;
    shape.Create(CRect(50, 50, 90, 90), L"");
    shape.GetDefaultProperty()->SetTabOrder(7);
    Canvas canvas(120, 120);
    canvas.dc()->SetTextColor(kWhite);
    shape.DrawSequenceBadge(canvas.dc());
    const COLORREF darkBlue = RGB(0, 0, 128);
    // The badge starts 6 pixels up and left of the shape's corner: 50 - 6 = 44. One digit needs
    // less room than the minimum, so the minimum size is what shows.
    EXPECT_EQ(darkBlue, canvas.at(44, 44));
    EXPECT_EQ(darkBlue, canvas.at(44 + 17, 44 + 15));
    // Columns 44 to 61 make up the width of 18, so 62 is the first column outside.
    EXPECT_EQ(kWhite, canvas.at(44 + 18, 44));
}

TEST(CFODrawShapeDrawing, ThumbnailKeepsTheAspectOfAWideShape)
{
    CFORectShape shape;
    shape.Create(CRect(0, 0, 200, 20), L"");
    CFOCompProperties* p = shape.GetDefaultProperty();
    p->SetFillType(1);
    p->SetFillColor(kRed);
    // A shadow would add to the area that has to fit and move the band.
    p->SetShadow(FALSE);
    CBitmap thumb;
    ASSERT_TRUE(shape.DrawToBitmap(&thumb, 100, 100, kWhite));
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* pOld = mem.SelectObject(&thumb);
    // About 24 / 204 of the height: a band around the middle, not nothing.
    EXPECT_EQ(kRed, mem.GetPixel(50, 50));
    // 24 / 204 of 100 rows is about 12, roughly rows 44 to 56. Row 30 would be red only if the
    // shape were stretched to fill the square.
    EXPECT_EQ(kWhite, mem.GetPixel(50, 30));
    mem.SelectObject(pOld);
}

namespace {
// What the recording functions saw, together with the answers they give. The defaults describe a
// failed open with a browser registered, which leads into the fallback.
struct ShellLog
{
    std::vector<std::wstring> calls;
    // ShellExecute reports success with values above 32, so 2 sends the opener on to its fallback
    // and 42, used further down, does not.
    INT_PTR executeResult = 2; // the shell cannot open it
    std::wstring htmClass = L"htmlfile";
    std::wstring command = L"\"C:\\Web\\browser.exe\" -nohome \"%1\"";
    // The questions asked before a click opens something, and the answer.
    std::vector<std::wstring> asked;
    int answer = IDYES;
};
// The shell calls are plain functions with no room for context, so they find the log here. It is
// null except while a ShellRecorder exists.
ShellLog* g_log = nullptr;

INT_PTR RecExecute(HWND, LPCWSTR verb, LPCWSTR target, int)
{
    g_log->calls.push_back(std::wstring(L"execute ") + verb + L" " + target);
    return g_log->executeResult;
}
BOOL RecExecuteDefault(HWND, LPCWSTR target, int)
{
    g_log->calls.push_back(std::wstring(L"default ") + target);
    return TRUE;
}
// Answers two questions in turn: the class registered for .htm, then the open command of that
// class. Any key other than .htm gets the command.
BOOL RecRead(LPCWSTR key, CString& value)
{
    g_log->calls.push_back(std::wstring(L"read ") + key);
    if (std::wstring(key) == L".htm")
        value = g_log->htmClass.c_str();
    else
        value = g_log->command.c_str();
    return TRUE;
}
INT_PTR RecRun(LPCWSTR line, int)
{
    g_log->calls.push_back(std::wstring(L"run ") + line);
    // The lowest value that counts as success, and different from executeResult, so a test can
    // tell which call's result came back.
    return 33;
}

// Only one may exist at a time: a second would take over the global log pointer, and its
// destructor would leave the first one without it.
class ShellRecorder
{
public:
    ShellRecorder() : m_old(FOSetShellCalls({RecExecute, RecExecuteDefault, RecRead, RecRun}))
    {
        g_log = &log;
        AfxSetMessageBoxHook([](LPCTSTR lpszText, LPCTSTR, UINT nType) {
            // The mask drops icon and default-button flags, so only the choice of buttons is
            // compared.
            EXPECT_EQ(static_cast<UINT>(MB_YESNO), nType & MB_TYPEMASK);
            g_log->asked.push_back(lpszText);
            return g_log->answer;
        });
    }
    ~ShellRecorder()
    {
        // The hook and the recording functions go first and the pointer last, because they use it
        // without a null check.
        AfxSetMessageBoxHook(nullptr);
        FOSetShellCalls(m_old);
        g_log = nullptr;
    }
    ShellLog log;

private:
    FOShellCalls m_old;
};

void Click(CFODrawShape& shape, int action, LPCWSTR target)
{
    shape.GetDefaultProperty()->SetClickAction(action);
    shape.GetDefaultProperty()->SetClickTarget(target);
    shape.OnLButtonUp(0, CPoint(0, 0));
}
}

TEST(CFODrawShapeClick, ActionsReachTheShellAsOneArgument)
{
    ShellRecorder rec;
    CFORectShape shape;
    Click(shape, 2, L"");
    EXPECT_TRUE(rec.log.calls.empty()); // no target, nothing

    // The space is the point of this target: in the fallback's command line it must stay inside
    // the quotes around %1, or the browser would get two arguments.
    Click(shape, 2, L"http://example.test/a b");
    const std::vector<std::wstring> fallback = {
        L"execute open http://example.test/a b",
        L"read .htm",
        L"read htmlfile\\shell\\open\\command",
        L"run \"C:\\Web\\browser.exe\" -nohome \"http://example.test/a b\"",
    };
    EXPECT_EQ(fallback, rec.log.calls);

    // Calls pile up in the log, so they are cleared between steps. The questions are not cleared,
    // and the count at the end covers the whole test.
    rec.log.calls.clear();
    rec.log.executeResult = 42; // the shell opened it: no fallback
    Click(shape, 1, L"mailto:someone@example.test");
    EXPECT_EQ(std::vector<std::wstring>{L"execute open mailto:someone@example.test"}, rec.log.calls);

    rec.log.calls.clear();
    Click(shape, 3, L"C:\\docs\\a file.txt");
    Click(shape, 4, L"C:\\tools\\run me.exe");
    // An action number with no meaning opens nothing and asks nothing.
    Click(shape, 9, L"C:\\ignored");
    const std::vector<std::wstring> opened = {L"default C:\\docs\\a file.txt", L"default C:\\tools\\run me.exe"};
    EXPECT_EQ(opened, rec.log.calls);
    EXPECT_EQ(2u, rec.log.asked.size()); // the file and the program, not the addresses
}

// A document names what a click opens: the user is asked before a program
// runs or a file opens, and no answer changes the stored action.
TEST(CFODrawShapeClick, AnythingButAWebOrMailAddressAsksFirst)
{
    struct Row
    {
        int action;
        const wchar_t* target;
        int answer;
        bool asks;
        const wchar_t* call; // what reaches the shell first, or nothing
    };
    // The web and mail rows answer no on purpose: if a question were asked after all, the call
    // would be missing. The upper-case HTTPS row shows that the scheme is matched without regard
    // to case, and the http row under action 4 that the target decides about asking, not the
    // action.
    const Row rows[] = {
        {4, L"C:\\tools\\run me.exe", IDYES, true, L"default C:\\tools\\run me.exe"},
        {4, L"C:\\tools\\run me.exe", IDNO, true, nullptr},
        {3, L"C:\\docs\\a.txt", IDNO, true, nullptr},
        {2, L"C:\\tools\\x.exe", IDNO, true, nullptr}, // not an address: the shell would start it
        {1, L"C:\\tools\\x.exe", IDNO, true, nullptr},
        {2, L"HTTPS://example.test/", IDNO, false, L"execute open HTTPS://example.test/"},
        {4, L"http://example.test/", IDNO, false, L"default http://example.test/"},
        {1, L"mailto:a@example.test", IDNO, false, L"execute open mailto:a@example.test"},
        {0, L"C:\\tools\\x.exe", IDYES, false, nullptr},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
    {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const Row& row = rows[i];
        ShellRecorder rec;
        // Success at the first attempt keeps the fallback out, so a row expects at most one call.
        rec.log.executeResult = 42;
        rec.log.answer = row.answer;
        CFORectShape shape;
        CFOCompProperties* p = shape.GetDefaultProperty();
        p->SetClickAction(row.action);
        p->SetClickTarget(row.target);
        // Comparing the whole stored form catches a change in any saved property, not just in the
        // two read back at the end.
        const std::vector<BYTE> before = StoreBytes([&](CArchive& ar) { p->Serialize(ar); });

        shape.OnLButtonUp(0, CPoint(0, 0));

        // Has to stop the test on failure, since the first question is read next and might not
        // exist.
        ASSERT_EQ(row.asks ? 1u : 0u, rec.log.asked.size());
        if (row.asks)
        {
            EXPECT_NE(std::wstring::npos, rec.log.asked[0].find(row.target)); // the user sees the target
        }
        if (row.call)
            EXPECT_EQ(std::vector<std::wstring>{row.call}, rec.log.calls);
        else
            EXPECT_TRUE(rec.log.calls.empty());
        EXPECT_EQ(before, StoreBytes([&](CArchive& ar) { p->Serialize(ar); }));
        EXPECT_EQ(row.action, p->GetClickAction());
        EXPECT_EQ(CString(row.target), p->GetClickTarget());
    }
}

TEST(CFODrawShapeClick, AQuoteInTheTargetIsNotPassedToTheFallback)
{
    ShellRecorder rec;
    // No quotes around %1 here, so the opener has to add them itself, as the last check shows.
    rec.log.command = L"browser.exe %1";
    // A quote inside the target would end the quoted argument early and turn --evil into a switch
    // of its own. The fallback gives up instead and returns the shell's first result, 2.
    EXPECT_EQ(2, FOShellOpen(L"x\" --evil \"y", SW_SHOW));
    EXPECT_EQ(3u, rec.log.calls.size()); // opened, read twice, never run

    rec.log.calls.clear();
    EXPECT_EQ(33, FOShellOpen(L"page.htm", SW_SHOW));
    EXPECT_EQ(L"run browser.exe \"page.htm\"", rec.log.calls.back());
}

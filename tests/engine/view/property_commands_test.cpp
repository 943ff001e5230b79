// The view's property commands open the real dialogs on the selection,
// driven here by the messages a user's clicks and typing send: each OK
// with a change is one undo step that Undo takes back, OK without a change
// and Cancel record nothing, and the grid and page setup change the page
// without an undo step.
#include "ViewTestSupport.h"
#include "tests/engine/InstalledFace.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/ui/FOFillEffectDlg.h"
#include "engine/ui/FOGridPropDlg.h"
#include "engine/ui/FOPagePropDlg.h"
#include "engine/ui/FOPageSetupDialog.h"
#include "engine/ui/FOPropLineDlg.h"
#include "engine/ui/FOPropProtectDlg.h"
#include "engine/ui/FOPropTextDlg.h"
#include "engine/model/FOShapeByName.h"
#include "engine/ui/FOShapeActorDlg.h"
#include "framework/MessageBox.h"
#include "tests/support/MessagePump.h"

#include <commctrl.h>
#include <functional>
#include <vector>

using namespace viewtest;

namespace {
// Each modal dialog the view opens runs the next step (the step ends it).
class DialogSteps
{
public:
    // Installs a hook that holds this, so the object must live until the last dialog has closed.
    // The hook is shared by CDialog as a whole and the destructor clears it, so let one set of
    // steps end before the next begins.
    explicit DialogSteps(std::vector<std::function<void(CDialog*)>> steps) : m_steps(std::move(steps))
    {
        CDialog::SetModalTestHook([this](CDialog* pDlg) {
            // A dialog without a step would wait for a user for good. It is reported and cancelled
            // by a posted message, which the dialog handles once its own loop runs.
            if (m_nNext >= m_steps.size()) {
                ADD_FAILURE() << "an unexpected dialog";
                pDlg->PostMessage(WM_COMMAND, IDCANCEL);
                return;
            }
            // The index moves on before the step runs. A step that opens another dialog comes back
            // into this hook, and the inner dialog must get the following step, not the same one
            // again.
            m_steps[m_nNext++](pDlg);
        });
    }
    ~DialogSteps() { CDialog::SetModalTestHook(nullptr); }
    // Counts steps started, so a test can tell that its dialog opened at all and that the checks
    // inside the step were reached.
    size_t Ran() const { return m_nNext; }

private:
    std::vector<std::function<void(CDialog*)>> m_steps;
    size_t m_nNext = 0;
};

// Sends the notification a button would send, without touching the button: a radio button or check
// box keeps its mark. The call is synchronous, so a modal dialog opened by the button has closed
// again when Press returns.
void Press(CDialog* pDlg, int id)
{
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(*pDlg, id)));
}

void Type(CDialog* pDlg, int id, const wchar_t* text)
{
    ::SetDlgItemTextW(*pDlg, id, text);
}

// The point is in client coordinates of hWnd. The messages come in the order Windows uses for a
// double click: down, up, double click, up, the double click standing in for the second down.
void ClickAt(HWND hWnd, const CPoint& pt, bool bDouble)
{
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    ::SendMessageW(hWnd, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(hWnd, WM_LBUTTONUP, 0, at);
    if (bDouble) {
        ::SendMessageW(hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(hWnd, WM_LBUTTONUP, 0, at);
    }
    // The pickers post what they report.
    PumpWaiting();
}

// A double click on row nRow of a list view, as the mouse makes it.
void DoubleClickRow(HWND hList, int nRow)
{
    // LVM_GETITEMRECT reads the wanted part from the left member before it overwrites the
    // rectangle, hence LVIR_LABEL as the first value.
    RECT rc = {LVIR_LABEL};
    ::SendMessageW(hList, LVM_GETITEMRECT, nRow, reinterpret_cast<LPARAM>(&rc));
    ClickAt(hList, CPoint(rc.left + 4, (rc.top + rc.bottom) / 2), true);
}

// A single click at the same spot as DoubleClickRow; it leaves the row selected for a button such
// as Delete to act on.
void SelectRow(HWND hList, int nRow)
{
    RECT rc = {LVIR_LABEL};
    ::SendMessageW(hList, LVM_GETITEMRECT, nRow, reinterpret_cast<LPARAM>(&rc));
    ClickAt(hList, CPoint(rc.left + 4, (rc.top + rc.bottom) / 2), false);
}

// Column 0 is the item's own text. At most 255 characters fit beside the terminator, and the
// zeroed buffer gives an empty string if the control writes nothing.
CString RowText(HWND hList, int nRow, int nColumn)
{
    wchar_t sz[256] = {};
    LVITEMW item = {};
    item.iSubItem = nColumn;
    item.pszText = sz;
    item.cchTextMax = 256;
    ::SendMessageW(hList, LVM_GETITEMTEXTW, nRow, reinterpret_cast<LPARAM>(&item));
    return sz;
}

// Two shapes lie on the page, m_a before m_b, and the undo list starts empty, so a test can read
// GetUndoCount as the number of steps its command recorded.
class PropertyCommands : public ViewFixture<>
{
protected:
    void SetUp() override
    {
        ViewFixture<>::SetUp();
        m_a = AddRect(CRect(100, 100, 200, 160), kBlue);
        m_b = AddRect(CRect(250, 100, 300, 160), kRed);
        // Forgets the two insertions, which would otherwise count as undo steps.
        m_page.ClearUndoRedo();
        // Collects complaints instead of showing them; a test that expects none checks that
        // m_texts is empty.
        AfxSetMessageBoxHook([this](LPCTSTR lpszText, LPCTSTR, UINT) {
            m_texts.push_back(CString(lpszText));
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook points into this fixture, so it is removed before the fixture goes away.
        AfxSetMessageBoxHook(nullptr);
        ViewFixture<>::TearDown();
    }
    CFOCompProperties* Props(CFODrawShape* p) { return p->GetDefaultProperty(); }

    CFORectShape* m_a = nullptr;
    CFORectShape* m_b = nullptr;
    std::vector<CString> m_texts;
};
} // namespace

TEST_F(PropertyCommands, ShadowTypeZeroTurnsTheShadowOffInOneStepAndUnchangedRecordsNothing)
{
    // Written straight to the properties, past the undo list: the count below is still 0 after the
    // unchanged OK.
    Props(m_a)->SetShadow(TRUE);
    Props(m_a)->SetShadowFillType(1);
    View().SelectOnly(m_a);
    {
        DialogSteps steps({[](CDialog* pDlg) { Press(pDlg, IDOK); }});
        Command(41114);
        EXPECT_EQ(1u, steps.Ran());
    }
    EXPECT_EQ(0, m_page.GetUndoCount());

    {
        DialogSteps steps({[](CDialog* pDlg) {
            CFOPropShadowDlg* pShadow = dynamic_cast<CFOPropShadowDlg*>(pDlg);
            ASSERT_NE(nullptr, pShadow);
            // The hollow cell of the Pattern page, clicked.
            CFOPickerWnd* pPicker = pShadow->GetPatternPage()->GetPicker();
            // The cell's rectangle comes from the picker itself, so the click hits its centre
            // whatever the cell size.
            const CRect rc = pPicker->GetPickerControl()->GetCellAt(0).m_rect;
            ClickAt(pPicker->GetSafeHwnd(), rc.CenterPoint(), false);
            Type(pDlg, IDC_FO_SHADOW_X, L"-7");
            Press(pDlg, IDOK);
        }});
        Command(41114);
    }
    // The new type and the new offset come from one OK and make a single step, so one Undo brings
    // back both the shadow and its type 1.
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_FALSE(Props(m_a)->IsShadow());
    EXPECT_EQ(0, Props(m_a)->GetShadowFillType());
    EXPECT_EQ(-7, Props(m_a)->GetShadowOffsetX());
    m_page.Undo();
    EXPECT_TRUE(Props(m_a)->IsShadow());
    EXPECT_EQ(1, Props(m_a)->GetShadowFillType());
}

TEST_F(PropertyCommands, FillIsOneStepForEverySelectedShape)
{
    View().SelectOnly(m_a);
    View().AddToSelection(m_b);
    {
        DialogSteps steps({[](CDialog* pDlg) {
            CFOFillEffectDlg* pFill = dynamic_cast<CFOFillEffectDlg*>(pDlg);
            ASSERT_NE(nullptr, pFill);
            CFOPickerWnd* pPicker = pFill->GetPatternPage()->GetPicker();
            // The cell index is the fill type written to the shapes: cell 40 gives type 40.
            const CRect rc = pPicker->GetPickerControl()->GetCellAt(40).m_rect;
            ClickAt(pPicker->GetSafeHwnd(), rc.CenterPoint(), false);
            Press(pDlg, IDOK);
        }});
        Command(41112);
    }
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(40, Props(m_a)->GetFillType());
    EXPECT_EQ(40, Props(m_b)->GetFillType());
    m_page.Undo();
    // One Undo must reach both shapes, which started with the solid type 1.
    EXPECT_EQ(1, Props(m_a)->GetFillType());
    EXPECT_EQ(1, Props(m_b)->GetFillType());
}

TEST_F(PropertyCommands, LineArrowsOnlyForLinesAndSolidWidthZeroMeansNoPen)
{
    CArray<CPoint> points;
    points.Add(CPoint(50, 300));
    points.Add(CPoint(150, 300));
    m_page.CreatePolyline(24, points, FALSE);
    m_page.ClearUndoRedo();
    // A new shape goes to the end of the page's list, so the tail is the polyline just made.
    CFODrawShape* pLine = m_page.GetShapes().GetTail();
    for (CFODrawShape* pShape : {static_cast<CFODrawShape*>(m_a), pLine}) {
        View().SelectOnly(pShape);
        bool bEnabled = false;
        // Opened only to read whether the arrow button is enabled, then cancelled. The steps
        // object is made anew in each round, and its hook is cleared before the next round sets
        // one.
        DialogSteps steps({[&](CDialog* pDlg) {
            bEnabled = ::IsWindowEnabled(::GetDlgItem(*pDlg, IDC_FO_LINE_START_ARROW)) != FALSE;
            Press(pDlg, IDCANCEL);
        }});
        Command(41111);
        EXPECT_EQ(pShape == pLine, bEnabled);
    }

    // Starts from a visible pen of width 3, so that both the lost pen and the restored width can
    // be seen.
    Props(m_a)->SetPenStyle(0);
    Props(m_a)->SetPenWidth(3);
    View().SelectOnly(m_a);
    {
        DialogSteps steps({[](CDialog* pDlg) {
            // The width button reports the "None" width.
            CFODropPickerButton* pWidth =
                dynamic_cast<CFODropPickerButton*>(CWnd::FromHandlePermanent(::GetDlgItem(*pDlg, IDC_FO_LINE_WIDTH)));
            ASSERT_NE(nullptr, pWidth);
            // Sets the value on the button directly, without opening its drop-down. Width 0 with
            // pen style 0 is what the view turns into no pen.
            pWidth->SetValue(0);
            Press(pDlg, IDOK);
        }});
        Command(41111);
    }
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_TRUE(Props(m_a)->IsNoPen());
    EXPECT_EQ(0, Props(m_a)->GetPenWidth());
    // The no-pen flag and the width were changed in the same step and have to come back together.
    m_page.Undo();
    EXPECT_FALSE(Props(m_a)->IsNoPen());
    EXPECT_EQ(3, Props(m_a)->GetPenWidth());
}

TEST_F(PropertyCommands, TextGivesEveryShapeTheCaptionAndWritesTheFontAgain)
{
    // A face the screen lists, so that the dialog finds it.
    const CString strFace = SomeInstalledFace();
    for (CFODrawShape* p : {static_cast<CFODrawShape*>(m_a), static_cast<CFODrawShape*>(m_b)})
        p->SetPropValue(P_ID_FONT_FACE, FOMakeStringValue(strFace));
    View().SelectOnly(m_a);
    View().AddToSelection(m_b);
    {
        DialogSteps steps({[](CDialog* pDlg) {
            Type(pDlg, IDC_FO_TEXT_CAPTION, L"Both");
            Type(pDlg, IDC_FO_TEXT_SIZE, L"20");
            Press(pDlg, IDOK);
        }});
        Command(41098);
        EXPECT_EQ(1u, steps.Ran());
    }
    // A message here would mean that the dialog refused the face or the size.
    EXPECT_TRUE(m_texts.empty());
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(CString(L"Both"), Props(m_a)->GetCaption());
    EXPECT_EQ(CString(L"Both"), Props(m_b)->GetCaption());
    EXPECT_EQ(20, Props(m_b)->GetFontSize());
    m_page.Undo();
    // Compared by inequality, since the shapes' first caption is not set by this test.
    EXPECT_NE(CString(L"Both"), Props(m_b)->GetCaption());
}

TEST_F(PropertyCommands, ProtectionAllNoneOkOnAnUnprotectedShapeRecordsNothing)
{
    View().SelectOnly(m_a);
    // One step for each of the two commands. The first presses All and then None, which ends where
    // the unprotected shape began, so its OK has nothing to record; the second keeps All and
    // records one step.
    DialogSteps steps({[](CDialog* pDlg) {
                           Press(pDlg, IDC_FO_PROTECT_ALL);
                           Press(pDlg, IDC_FO_PROTECT_NONE);
                           Press(pDlg, IDOK);
                       },
                       [](CDialog* pDlg) {
                           Press(pDlg, IDC_FO_PROTECT_ALL);
                           Press(pDlg, IDOK);
                       }});
    Command(41175);
    EXPECT_EQ(0, m_page.GetUndoCount());
    Command(41175);
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_TRUE(Props(m_a)->IsNoMove());
    EXPECT_TRUE(Props(m_a)->IsKeepAspect());
}

TEST_F(PropertyCommands, GridChangesThePageWithoutAnUndoStep)
{
    CFOFormProperties* pForm = m_page.GetFormProperties();
    pForm->SetGridX(10);
    pForm->SetGridY(10);
    pForm->SetGridVisible(TRUE);
    // Draws the grid with the starting values first, so the colour found at the end has to come
    // from the redraw after the dialog.
    View().RedrawBackBuffer();
    DialogSteps steps({[](CDialog* pDlg) {
        CFODropPickerButton* pColor =
            dynamic_cast<CFODropPickerButton*>(CWnd::FromHandlePermanent(::GetDlgItem(*pDlg, IDC_FO_GRID_COLOR)));
        ASSERT_NE(nullptr, pColor);
        // The button holds its colour as an int, hence the cast from COLORREF.
        pColor->SetValue(static_cast<int>(RGB(255, 0, 0)));
        Type(pDlg, IDC_FO_GRID_X, L"40");
        Press(pDlg, IDOK);
    }});
    Command(41058);
    EXPECT_EQ(0, m_page.GetUndoCount());
    EXPECT_EQ(RGB(255, 0, 0), pForm->GetGridColor());
    EXPECT_EQ(40, pForm->GetGridX());
    EXPECT_TRUE(m_page.GetModifiedFlag());
    // The grid is drawn in the new colour somewhere on an empty stretch.
    const std::vector<COLORREF> px = Snapshot(CRect(0, 200, 400, 300));
    // m_b is filled with kRed but ends at y = 160, above the stretch read from y = 200, so its
    // fill cannot be taken for the grid.
    EXPECT_NE(px.end(), std::find(px.begin(), px.end(), RGB(255, 0, 0)));
}

TEST_F(PropertyCommands, ShapesListsCompositesGroupsNestAndDeleteIsUndoable)
{
    CFOCompositeShape* pComposite = m_page.CreateEmptyComposite(CRect(400, 300, 500, 400));
    pComposite->GetDefaultProperty()->SetCaption(L"Box");
    m_page.InsertShape(pComposite);
    // The page holds its own reference once the shape is inserted, so the one from creation is
    // given back.
    pComposite->Release();
    // A group holding a group holding m_b.
    CFOCompList inner;
    inner.AddTail(m_b);
    CFOGroupShape* pInner = new CFOGroupShape;
    // The test's own reference, held until the end because pInner is used again as a member of the
    // outer group.
    pInner->AddRef();
    ASSERT_TRUE(m_page.GroupShapes(inner, pInner));
    CFOCompList outer;
    outer.AddTail(pInner);
    CFOGroupShape* pOuter = new CFOGroupShape;
    pOuter->AddRef();
    ASSERT_TRUE(m_page.GroupShapes(outer, pOuter));
    // Forgets the insertion and both groupings, so that the deletion is the only step counted
    // below.
    m_page.ClearUndoRedo();
    // Three shapes are left at the top level: m_a, the composite and the outer group, which now
    // holds m_b two levels down.
    const int nBefore = m_page.GetShapeCount();

    CString strComposite, strOuterCaption, strNestedCaption;
    int nOuterRows = -1, nNestedRows = -1;
    // The dialogs nest: the first step's double click opens the second dialog, whose double click
    // opens the third. The third closes first, and only then does the first step go on to delete
    // m_a.
    DialogSteps steps({
        [&](CDialog* pDlg) {
            HWND hList = ::GetDlgItem(*pDlg, IDC_FO_SHAPES_LIST);
            // m_a, the composite, the outer group, in page order.
            strComposite = RowText(hList, 1, 0);
            DoubleClickRow(hList, 2); // opens "Properties"
            // Moves the selection from the group to m_a, so that Delete takes the plain shape.
            SelectRow(hList, 0);
            Press(pDlg, IDC_FO_SHAPES_DELETE);
            Press(pDlg, IDOK);
        },
        [&](CDialog* pDlg) {
            CString strTitle;
            pDlg->GetWindowText(strTitle);
            strOuterCaption = strTitle;
            HWND hList = ::GetDlgItem(*pDlg, IDC_FO_SHAPES_LIST);
            nOuterRows = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
            DoubleClickRow(hList, 0); // the inner group
            Press(pDlg, IDOK);
        },
        [&](CDialog* pDlg) {
            pDlg->GetWindowText(strNestedCaption);
            nNestedRows = static_cast<int>(::SendMessageW(::GetDlgItem(*pDlg, IDC_FO_SHAPES_LIST), LVM_GETITEMCOUNT, 0, 0));
            Press(pDlg, IDCANCEL);
        },
    });
    Command(41030);
    EXPECT_EQ(3u, steps.Ran());
    // A shape that has members is listed with " + " after its caption.
    EXPECT_EQ(CString(L"Box + "), strComposite);
    EXPECT_EQ(CString(L"Properties"), strOuterCaption);
    EXPECT_EQ(1, nOuterRows);
    EXPECT_EQ(CString(L"Properties"), strNestedCaption);
    EXPECT_EQ(1, nNestedRows);
    // Only m_a is gone. The nested dialogs, one closed by OK and one by Cancel, add no undo step
    // of their own.
    EXPECT_EQ(nBefore - 1, m_page.GetShapeCount());
    EXPECT_EQ(1, m_page.GetUndoCount());
    m_page.Undo();
    EXPECT_EQ(nBefore, m_page.GetShapeCount());
    // Gives back the two references taken by hand, after the last use of the groups.
    pInner->Release();
    pOuter->Release();
}

// A table of cells is marked like a group; a frame edge dragged inward
// stops where the dialog is 30 base units wide and 10 high.
TEST_F(PropertyCommands, ShapesMarksTablesAndKeepsItsLeastSizeWhileAnEdgeIsDragged)
{
    // Made by class name, so this test needs no header for the table's class. The caller owns the
    // reference and releases it after the insertion.
    CFODrawShape* pGrid = FONewShapeByName("CFOGridShape");
    ASSERT_NE(nullptr, pGrid);
    pGrid->Create(CRect(400, 300, 560, 400), L"");
    pGrid->GetDefaultProperty()->SetCaption(L"Table");
    m_page.InsertShape(pGrid);
    pGrid->Release();
    m_a->GetDefaultProperty()->SetCaption(L"Plain");

    const LONG units = ::GetDialogBaseUnits();
    // The low word of the base units is the width and the high word the height. With units of 8 x
    // 16 the least size is 240 x 160.
    const int minW = 30 * LOWORD(units), minH = 10 * HIWORD(units);
    const CRect frame(100, 100, 700, 500);
    // The dragged edge gives way and the opposite edge stays. At a least width of 240, a right
    // edge dragged to 110 goes back to 340, and a left edge dragged to 690 goes back to 460. A
    // corner corrects both directions at once.
    const struct { UINT side; CRect dragged; CRect kept; } cases[] = {
        {WMSZ_RIGHT, CRect(100, 100, 110, 500), CRect(100, 100, 100 + minW, 500)},
        {WMSZ_LEFT, CRect(690, 100, 700, 500), CRect(700 - minW, 100, 700, 500)},
        {WMSZ_BOTTOM, CRect(100, 100, 700, 105), CRect(100, 100, 700, 100 + minH)},
        {WMSZ_TOP, CRect(100, 495, 700, 500), CRect(100, 500 - minH, 700, 500)},
        {WMSZ_TOPLEFT, CRect(695, 495, 700, 500), CRect(700 - minW, 500 - minH, 700, 500)},
        {WMSZ_BOTTOMRIGHT, CRect(100, 100, 104, 104), CRect(100, 100, 100 + minW, 100 + minH)},
        {WMSZ_RIGHT, frame, frame}, // large enough: left as dragged
    };
    CString strPlain, strTable;
    std::vector<CRect> kept;
    DialogSteps steps({
        [&](CDialog* pDlg) {
            HWND hList = ::GetDlgItem(*pDlg, IDC_FO_SHAPES_LIST);
            strPlain = RowText(hList, 0, 0);
            // Row 2, as the table was inserted after m_a and m_b.
            strTable = RowText(hList, 2, 0);
            for (const auto& c : cases) {
                // WM_SIZING passes the rectangle in and out and the dialog corrects it in place,
                // so each case works on a copy.
                CRect rc = c.dragged;
                pDlg->SendMessage(WM_SIZING, c.side, reinterpret_cast<LPARAM>(&rc));
                kept.push_back(rc);
            }
            Press(pDlg, IDCANCEL);
        },
    });
    Command(41030);
    EXPECT_EQ(1u, steps.Ran());
    EXPECT_EQ(CString(L"Plain"), strPlain);
    EXPECT_EQ(CString(L"Table + "), strTable);
    // Makes sure that each case has a result before the loop indexes both arrays by the same
    // number.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(cases[i].kept, kept[i]) << "case " << i;
}

TEST_F(PropertyCommands, PageSetupTakesTheCustomSizeAndCancelChangesNothing)
{
    m_page.SetPagedCanvas(FALSE);
    DialogSteps steps({[&](CDialog* pDlg) {
                           // CheckRadioButton moves the mark but notifies nobody, and Press
                           // notifies but moves no mark. Together they act like a real click.
                           CheckRadioButton(*pDlg, IDC_FO_SETUP_FIT, IDC_FO_SETUP_CUSTOM, IDC_FO_SETUP_CUSTOM);
                           Press(pDlg, IDC_FO_SETUP_CUSTOM);
                           HWND hPaper = ::GetDlgItem(*pDlg, IDC_FO_SETUP_PAPER);
                           ::SendMessageW(hPaper, CB_SETCURSEL, 10, 0); // Tabloid
                           // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog hears of the new
                           // paper only through this message.
                           pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FO_SETUP_PAPER, CBN_SELCHANGE),
                                             reinterpret_cast<LPARAM>(hPaper));
                           Press(pDlg, IDOK);
                       },
                       [](CDialog* pDlg) { Press(pDlg, IDCANCEL); }});
    Command(57605);
    const CRect rc = m_page.GetCanvasRect();
    // 11 x 17 inches on the screen's 96 pixels per inch.
    EXPECT_NEAR(11 * 96, rc.Width(), 2);
    // 17 x 96 is 1632 pixels; two pixels either way leave room for rounding when the paper size is
    // converted.
    EXPECT_NEAR(17 * 96, rc.Height(), 2);
    EXPECT_EQ(0, m_page.GetUndoCount());
    Command(57605); // Cancel changes nothing
    EXPECT_EQ(rc, m_page.GetCanvasRect());
    EXPECT_TRUE(m_texts.empty());
}

TEST_F(PropertyCommands, PageSettingNeverLeavesAPageHollowAndIsOneStep)
{
    CFOFormProperties* pForm = m_page.GetFormProperties();
    // Starts from a type that is neither hollow nor solid, so that the change to 1 and the return
    // to 5 can both be seen.
    pForm->SetFillType(5);
    pForm->SetCaption(L"Old");
    bool bButtonEnabled = false;
    int nTypeAfterEffects = -1;
    DialogSteps steps({
        [&](CDialog* pDlg) {
            bButtonEnabled = ::IsWindowEnabled(::GetDlgItem(*pDlg, IDC_FO_PAGE_EFFECTS_BUTTON)) != FALSE;
            Press(pDlg, IDC_FO_PAGE_EFFECTS_BUTTON); // the Fill Effects dialog, next
            // Press returns only after the Fill Effects dialog has closed, so the member already
            // holds its result.
            nTypeAfterEffects = dynamic_cast<CFOPagePropDlg*>(pDlg)->m_nFillType;
            Type(pDlg, IDC_FO_PAGE_CAPTION, L"New");
            Press(pDlg, IDOK);
        },
        [&](CDialog* pDlg) {
            CFOFillEffectDlg* pFill = dynamic_cast<CFOFillEffectDlg*>(pDlg);
            ASSERT_NE(nullptr, pFill);
            CFOPickerWnd* pPicker = pFill->GetPatternPage()->GetPicker();
            // Cell 0 is the hollow cell, as on the shadow dialog's Pattern page.
            ClickAt(pPicker->GetSafeHwnd(), pPicker->GetPickerControl()->GetCellAt(0).m_rect.CenterPoint(), false);
            Press(pDlg, IDOK);
        },
    });
    Command(41032);
    EXPECT_EQ(2u, steps.Ran());
    EXPECT_TRUE(bButtonEnabled);
    EXPECT_EQ(1, nTypeAfterEffects); // hollow became a solid page
    // The fill chosen in the inner dialog and the caption typed in the outer one are recorded
    // together by the outer OK.
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(CString(L"New"), pForm->GetCaption());
    EXPECT_EQ(1, pForm->GetFillType());
    m_page.Undo();
    EXPECT_EQ(CString(L"Old"), pForm->GetCaption());
    EXPECT_EQ(5, pForm->GetFillType());
}

TEST_F(PropertyCommands, FormSettingHoldsTheFontInScreenPixelsAndWritesTheFlags)
{
    // In form mode the same command opens CFOFormPropDlg instead of CFOPagePropDlg.
    m_page.SetFormMode(TRUE);
    CFOFormProperties* pForm = m_page.GetFormProperties();
    pForm->SetPropValue(P_ID_FORM_FONT_SIZE, FOMakeIntValue(12));
    // The starting state is read, not assumed; the test only expects it to flip and come back.
    const BOOL bClose = pForm->IsCloseBox();
    CString strSize;
    LONG nHeight = 0;
    DialogSteps steps({[&](CDialog* pDlg) {
        wchar_t sz[16] = {};
        ::GetDlgItemTextW(*pDlg, IDC_FO_FORM_SIZE, sz, 16);
        strSize = sz;
        nHeight = dynamic_cast<CFOFormPropDlg*>(pDlg)->m_logFont.lfHeight;
        ::SendMessageW(::GetDlgItem(*pDlg, IDC_FO_FORM_CLOSE), BM_CLICK, 0, 0);
        Press(pDlg, IDOK);
    }});
    Command(41032);
    EXPECT_EQ(CString(L"12"), strSize);
    // A negative lfHeight asks for the character height without internal leading. At 96 pixels per
    // inch, 12 points give 12 x 96 / 72 = 16, so -16.
    EXPECT_EQ(-::MulDiv(12, CFOFormPropDlg::ScreenResolution(), 72), nHeight);
    EXPECT_EQ(1, m_page.GetUndoCount());
    // Any non-zero BOOL means true, so both sides are brought to plain true or false before they
    // are compared.
    EXPECT_EQ(!bClose, !!pForm->IsCloseBox());
    EXPECT_EQ(12, pForm->GetFontSize());
    m_page.Undo();
    EXPECT_EQ(!!bClose, !!pForm->IsCloseBox());
}

TEST_F(PropertyCommands, APageSetupInsideHeaderAndFooterWaitsForItsOk)
{
    m_page.SetPagedCanvas(FALSE);
    m_page.SetHeaderText(0, L"Top");
    const CRect rcBefore = m_page.GetCanvasRect();
    // Answers the inner page setup with OK in both halves of the test, so only the way the outer
    // dialog is closed differs.
    auto chooseTabloid = [](CDialog* pDlg) {
        CheckRadioButton(*pDlg, IDC_FO_SETUP_FIT, IDC_FO_SETUP_CUSTOM, IDC_FO_SETUP_CUSTOM);
        Press(pDlg, IDC_FO_SETUP_CUSTOM);
        HWND hPaper = ::GetDlgItem(*pDlg, IDC_FO_SETUP_PAPER);
        ::SendMessageW(hPaper, CB_SETCURSEL, 10, 0);
        pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FO_SETUP_PAPER, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hPaper));
        Press(pDlg, IDOK);
    };
    {
        DialogSteps steps({[](CDialog* pDlg) {
                               // Runs the page setup to its end before the header text is typed;
                               // its OK hands the size to the outer dialog, not to the page.
                               Press(pDlg, IDC_FO_HF_PAGE_SETUP);
                               Type(pDlg, IDC_FO_HF_HEADER_LEFT, L"Changed");
                               Press(pDlg, IDCANCEL);
                           },
                           chooseTabloid});
        Command(41113);
        EXPECT_EQ(2u, steps.Ran());
    }
    // The inner OK alone must not reach the page: the outer Cancel drops the paper size together
    // with the typed header.
    EXPECT_EQ(rcBefore, m_page.GetCanvasRect());
    EXPECT_EQ(CString(L"Top"), m_page.GetHeaderText(0));
    {
        DialogSteps steps({[](CDialog* pDlg) {
                               Press(pDlg, IDC_FO_HF_PAGE_SETUP);
                               Type(pDlg, IDC_FO_HF_HEADER_LEFT, L"Changed");
                               Press(pDlg, IDOK);
                           },
                           chooseTabloid});
        Command(41113);
    }
    EXPECT_NEAR(11 * 96, m_page.GetCanvasRect().Width(), 2);
    EXPECT_EQ(CString(L"Changed"), m_page.GetHeaderText(0));
    // The outer OK writes the size and the header text to the page without recording an undo step.
    EXPECT_EQ(0, m_page.GetUndoCount());
}

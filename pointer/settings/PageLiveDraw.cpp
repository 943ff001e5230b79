/*
 * Shows the live-draw page and the dialog that assigns a set of up to two modifier keys to each
 * drawing mode. A set is stored as one int of modifier bits: SplitModifiers takes it apart for the
 * two lists of a row and for the tips line, and the dialog's OnOK puts it together again. The
 * dialog writes the options itself, so the page only rebuilds its tips text afterwards. Pen size,
 * opacity and colour are bound to their option fields in InitPage.
 */
#include "pointer/settings/PageLiveDraw.h"

#include "foundation/UiLanguage.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"

namespace {

// This order decides which key counts as first and which as second, both in the tips and in the
// dialog's lists.
const int kModifierBits[4] = {ModifierCtrl, ModifierShift, ModifierAlt, ModifierWin};

CString ModifierName(int bit)
{
    switch (bit) {
    case ModifierCtrl: return LangGetText(L"1019", L"Ctrl");
    case ModifierShift: return LangGetText(L"1020", L"Shift");
    case ModifierAlt: return LangGetText(L"1021", L"Alt");
    case ModifierWin: return LangGetText(L"1022", L"Windows");
    default: return CString();
    }
}

// The first and second set bits in the order Ctrl, Shift, Alt, Windows.
void SplitModifiers(int modifiers, int& first, int& second)
{
    // With Ctrl, Alt and Windows set, first becomes Ctrl, second Alt, and Windows is dropped. An
    // empty set leaves both 0, which callers read as no key.
    first = second = 0;
    for (int bit : kModifierBits) {
        if (!(modifiers & bit))
            continue;
        if (!first)
            first = bit;
        else if (!second)
            second = bit;
    }
}

// The rows must stay in the order RowOption uses: freehand, line, arrow.
const int kRows[3][2] = {{IDC_ADV_FREEHAND1, IDC_ADV_FREEHAND2},
                         {IDC_ADV_LINE1, IDC_ADV_LINE2},
                         {IDC_ADV_ARROW1, IDC_ADV_ARROW2}};

int* RowOption(CTessalyOption& option, int row)
{
    return row == 0 ? &option.m_nDrawFreehandKeys : row == 1 ? &option.m_nDrawLineKeys : &option.m_nDrawArrowKeys;
}

} // namespace

CString CDlgScreenDraw::ModifierComboName(int modifiers)
{
    int first = 0, second = 0;
    SplitModifiers(modifiers, first, second);
    CString name = ModifierName(first);
    // Shift and Windows give "Shift + Windows" in the default texts; a single key stands without
    // the plus sign.
    if (second)
        name += L" + " + ModifierName(second);
    return name;
}

CDlgScreenDraw::CDlgScreenDraw() : CSettingsPage(IDD_PAGE_LIVEDRAW, 4005)
{
}

int CDlgScreenDraw::EffectIndex() const
{
    return EffectLiveDraw;
}

int* CDlgScreenDraw::ActivationOption()
{
    return &Option().m_bLiveDrawStandalone;
}

void CDlgScreenDraw::ApplyEffectOptions()
{
    if (g_pTessalyMain)
        g_pTessalyMain->ApplyLiveDrawOptions();
}

void CDlgScreenDraw::InitPage()
{
    CTessalyOption& option = Option();
    for (int id : {1302, 1278, 1247})
        SetControlSkin(id, kSkinNoColor, &m_fontLabel, kSkinNoColor);
    SetControlSkin(IDC_PAGE_TIPS, kSkinNoColor, nullptr, RGB(0, 0, 255));
    AddHotKeyEdit(IDC_PAGE_HOTKEY, HotKeyLiveDraw);
    AddHotKeyEdit(IDC_DRAW_CLEAR_HOTKEY, HotKeyLiveDrawClear);
    AddSlider(IDC_DRAW_PEN_SLIDER, IDC_DRAW_PEN_EDIT, &option.m_nLiveDrawPenSize, 1, 100);
    AddSlider(IDC_DRAW_OPACITY, 0, &option.m_nLiveDrawOpacity, 1, 100);
    AddColourWell(IDC_DRAW_COLOUR, &option.m_crLiveDraw);
}

void CDlgScreenDraw::AfterInit()
{
    UpdateTips();
    UpdateEnableStates();
}

void CDlgScreenDraw::LoadOptions()
{
    if (!m_hWnd)
        return;
    LoadSharedControls();
    UpdateTips();
    UpdateEnableStates();
}

void CDlgScreenDraw::UpdateTips()
{
    const CTessalyOption& option = Option();
    CString tips;
    // A translated format must keep three %s in the order freehand, line, arrow. The casts are
    // needed because Format is variadic, and the temporary names live until the call has ended.
    tips.Format(LangGetFormat(L"917", L"Tips: Hold down the <%s> key and then move the mouse to draw freehand on the "
                                    L"screen. Hold down the <%s> key to draw horizontal, vertical lines. Hold down "
                                    L"the <%s> key to draw arrow lines. Double click on your drawing to clear all."),
                (LPCWSTR)ModifierComboName(option.m_nDrawFreehandKeys), (LPCWSTR)ModifierComboName(option.m_nDrawLineKeys),
                (LPCWSTR)ModifierComboName(option.m_nDrawArrowKeys));
    ::SetDlgItemTextW(m_hWnd, IDC_PAGE_TIPS, tips);
}

BOOL CDlgScreenDraw::OnPageCommand(UINT id, UINT code)
{
    if (id == IDC_DRAW_ADVANCED && code == BN_CLICKED) {
        CDlgAdvLiveDraw advanced;
        advanced.DoModal();
        // Rebuilt after Cancel too, which then gives the same text.
        UpdateTips();
        return TRUE;
    }
    return FALSE;
}

CDlgAdvLiveDraw::CDlgAdvLiveDraw() : CDialog(IDD_ADV_LIVEDRAW)
{
}

BOOL CDlgAdvLiveDraw::OnInitDialog()
{
    CDialog::OnInitDialog();
    CTessalyOption& option = CCoreVantor::GetInstance().m_option;
    // The 0 becomes the blank entry, which means no key.
    const int values[5] = {0, ModifierCtrl, ModifierShift, ModifierAlt, ModifierWin};
    for (int row = 0; row < 3; ++row) {
        int parts[2];
        // A stored set of more than two keys shows its first two, and OK then stores just those.
        SplitModifiers(*RowOption(option, row), parts[0], parts[1]);
        for (int column = 0; column < 2; ++column) {
            HWND list = ::GetDlgItem(m_hWnd, kRows[row][column]);
            for (int value : values) {
                const CString name = value ? ModifierName(value) : CString(L" ");
                // The index comes from the list itself, so the item data stays with its text even
                // if the list sorts its entries.
                const LRESULT item = ::SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)name);
                ::SendMessageW(list, CB_SETITEMDATA, (WPARAM)item, value);
                // An unused part is 0 and so selects the blank entry.
                if (value == parts[column])
                    ::SendMessageW(list, CB_SETCURSEL, (WPARAM)item, 0);
            }
        }
    }
    return TRUE;
}

void CDlgAdvLiveDraw::OnOK()
{
    CTessalyOption& option = CCoreVantor::GetInstance().m_option;
    for (int row = 0; row < 3; ++row) {
        // The bits are combined with OR, so Ctrl chosen in both lists is stored as Ctrl alone, and
        // two blanks store 0. The order of the lists is not kept: Alt then Ctrl comes back as
        // Ctrl, Alt.
        int set = 0;
        for (int column = 0; column < 2; ++column) {
            HWND list = ::GetDlgItem(m_hWnd, kRows[row][column]);
            const LRESULT selected = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
            // A list without a selection returns CB_ERR, which is negative, and adds no key.
            if (selected >= 0)
                set |= (int)::SendMessageW(list, CB_GETITEMDATA, (WPARAM)selected, 0);
        }
        *RowOption(option, row) = set;
    }
    EndDialog(IDOK);
}

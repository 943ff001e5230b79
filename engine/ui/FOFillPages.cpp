/*
 * Connects the pickers and colour buttons on the property pages to the dialog that owns the fill.
 * Each page creates its picker during initialisation, over the area of a placeholder control. A
 * pick or a colour change arrives as a message, is stored in the page and goes on to the dialog's
 * TakeFill as a fill type, which is the picker's value plus the page's offset. Colours are shared
 * through the dialog: a colour page copies them back whenever it becomes active, so a change made
 * on one page appears on the other.
 */
#include "engine/ui/FOFillPages.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOBrushTypeWnd.h"
#include "engine/ui/FOFillEffectDlg.h"
#include "engine/ui/FOGradientTypePicker.h"
#include "engine/ui/FOImageTypePicker.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

namespace {
// The style of a page's picker: a visible child with a client edge.
const DWORD kPickerStyle = 0x50000200;
// The second parameter a picker sends for a double click.
const LPARAM kDoubleClick = 10000;

// Gives the placeholder's rectangle in the page's client coordinates, or an empty rectangle when
// the template has no such control.
CRect PickerArea(CWnd* pPage, UINT nId)
{
    CRect rc(0, 0, 0, 0);
    if (CWnd* pArea = pPage->GetDlgItem(static_cast<int>(nId))) {
        pArea->GetWindowRect(&rc);
        pPage->ScreenToClient(&rc);
    }
    return rc;
}

// Double-clicking a cell is the same as choosing it and pressing OK.
void ConfirmDialog(CFOFillDlgBase* pDlg)
{
    // The command is posted, not sent, so the picker's notification handler returns before the
    // dialog starts to close and its pages go away.
    if (pDlg != nullptr && pDlg->GetSafeHwnd() != nullptr)
        pDlg->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}
} // namespace

// --- the Pattern and Gradient pages ---

IMPLEMENT_DYNAMIC(CFOFillColorPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFOFillColorPage, CPropertyPage)
    ON_MESSAGE(FO_MSG_BRUSH_TYPE_BASE, &CFOFillColorPage::OnPicked)
    ON_MESSAGE(FO_MSG_BRUSH_TYPE_BASE + 1, &CFOFillColorPage::OnPickCancelled)
    ON_MESSAGE(FO_MSG_GRADIENT_TYPE_BASE, &CFOFillColorPage::OnPicked)
    ON_MESSAGE(FO_MSG_GRADIENT_TYPE_BASE + 1, &CFOFillColorPage::OnPickCancelled)
    ON_MESSAGE(FO_MSG_COLOR_BASE, &CFOFillColorPage::OnColorNotify)
    ON_MESSAGE(FO_MSG_COLOR_BASE + 1, &CFOFillColorPage::OnColorNotify)
    ON_MESSAGE(FO_MSG_COLOR_BASE + 2, &CFOFillColorPage::OnColorNotify)
    ON_MESSAGE(WM_NCACTIVATE, &CFOFillColorPage::OnNcActivate)
END_MESSAGE_MAP()

CFOFillColorPage::CFOFillColorPage(UINT nTemplate, UINT nPickerArea, UINT nNotifyBase, int nTypeOffset, int nMaxValue)
    : CPropertyPage(nTemplate), m_pDlg(nullptr), m_crFill(RGB(255, 255, 255)), m_crPattern(RGB(255, 255, 255)),
      m_nValue(0), m_pPicker(nullptr), m_nPickerArea(nPickerArea), m_nNotifyBase(nNotifyBase),
      m_nTypeOffset(nTypeOffset), m_nMaxValue(nMaxValue)
{
}

CFOFillColorPage::~CFOFillColorPage()
{
    // The window is destroyed while the picker object still exists, and only then is the object
    // deleted.
    if (m_pPicker != nullptr && m_pPicker->GetSafeHwnd() != nullptr)
        m_pPicker->DestroyWindow();
    delete m_pPicker;
}

void CFOFillColorPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FO_FILL_BACK, m_btnBack);
    DDX_Control(pDX, IDC_FO_FILL_PATTERN_COLOR, m_btnPattern);
    // The exchange function works on int references, so the colours pass through local copies and
    // are cast back afterwards.
    int nFill = static_cast<int>(m_crFill);
    int nPattern = static_cast<int>(m_crPattern);
    DDX_FOPickerValue(pDX, IDC_FO_FILL_BACK, nFill);
    DDX_FOPickerValue(pDX, IDC_FO_FILL_PATTERN_COLOR, nPattern);
    m_crFill = static_cast<COLORREF>(nFill);
    m_crPattern = static_cast<COLORREF>(nPattern);
    if (pDX->m_bSaveAndValidate) {
        // The first exchange can run before OnInitDialog has made the picker; m_nValue then keeps
        // the value the dialog gave it.
        if (m_pPicker != nullptr && m_pPicker->GetPickerControl() != nullptr)
            m_nValue = m_pPicker->GetPickerControl()->GetCurrentValue();
    } else {
        m_btnBack.Invalidate(FALSE);
        m_btnPattern.Invalidate(FALSE);
    }
}

BOOL CFOFillColorPage::OnInitDialog()
{
    LangLocalizeDialog(m_hWnd, GetTemplateId());
    CPropertyPage::OnInitDialog();
    m_btnBack.SetNotifyWnd(this);
    m_btnPattern.SetNotifyWnd(this);
    const CRect rc = PickerArea(this, m_nPickerArea);
    // m_pPicker must be assigned before SetPickerColors is called below, because the derived pages
    // reach their picker through that member.
    m_pPicker = NewPicker();
    if (m_pPicker->CreateChild(kPickerStyle, rc.left, rc.top, rc.right, rc.bottom, this, m_nPickerArea, m_nValue,
                               FALSE)) {
        m_pPicker->GetPickerControl()->m_nFrameKind = 0;
        SetPickerColors(m_crFill, m_crPattern);
        m_pPicker->GetPickerControl()->MoveSelection(m_nValue);
    }
    return TRUE;
}

// Takes over the dialog's current colours, which the other colour page may have changed since this
// one was last shown. The picker and both buttons get them before UpdateData reads the controls
// back. The page's own picker value is not taken from the dialog, and showing the page does not
// call TakeFill.
BOOL CFOFillColorPage::OnSetActive()
{
    if (m_pDlg != nullptr) {
        m_crFill = m_pDlg->m_crFill;
        m_crPattern = m_pDlg->m_crPattern;
        SetPickerColors(m_crFill, m_crPattern);
        m_btnBack.SetColor(m_crFill);
        m_btnPattern.SetColor(m_crPattern);
        m_btnBack.Invalidate(FALSE);
        m_btnPattern.Invalidate(FALSE);
        UpdateData(TRUE);
    }
    return CPropertyPage::OnSetActive();
}

void CFOFillColorPage::TakePickerValue()
{
    if (m_pPicker == nullptr || m_pPicker->GetPickerControl() == nullptr)
        return;
    m_nValue = m_pPicker->GetPickerControl()->GetCurrentValue();
    // Both colours go along with the type, so a pick here replaces the dialog's whole fill.
    // Gradient index 3 is reported as type 45.
    if (m_pDlg != nullptr)
        m_pDlg->TakeFill(GetFillType(), TRUE, m_crFill, m_crPattern);
}

LRESULT CFOFillColorPage::OnPicked(WPARAM, LPARAM lParam)
{
    TakePickerValue();
    // TakePickerValue has already run, so the dialog holds the new fill by the time the posted OK
    // is handled.
    if (lParam == kDoubleClick)
        ConfirmDialog(m_pDlg);
    return 0;
}

LRESULT CFOFillColorPage::OnPickCancelled(WPARAM, LPARAM)
{
    // A cancelled pick still reads the picker, so the page and the dialog end up with whatever
    // value it holds now.
    TakePickerValue();
    return 0;
}

LRESULT CFOFillColorPage::OnColorNotify(WPARAM, LPARAM)
{
    // A value outside the page's range falls back to 0 before it can be turned into a fill type:
    // on the Gradient page 25 becomes 0, reported as type 42.
    if (m_nValue < 0 || m_nValue > m_nMaxValue)
        m_nValue = 0;
    const COLORREF crFill = m_btnBack.GetColor();
    const COLORREF crPattern = m_btnPattern.GetColor();
    // With both colours unchanged the dialog is not told, so its fill type stays too. A real
    // change also makes this page's type the current one: after texture 70, a new colour on the
    // Gradient page at index 3 gives type 45.
    if (crFill == m_crFill && crPattern == m_crPattern)
        return 0;
    m_crFill = crFill;
    m_crPattern = crPattern;
    SetPickerColors(m_crFill, m_crPattern);
    if (m_pDlg != nullptr)
        m_pDlg->TakeFill(GetFillType(), TRUE, m_crFill, m_crPattern);
    return 0;
}

LRESULT CFOFillColorPage::OnNcActivate(WPARAM, LPARAM)
{
    // The caption stays active while a picker drops its pop-up.
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}

// --- the Texture page ---

IMPLEMENT_DYNAMIC(CFOFillTexturePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CFOFillTexturePage, CPropertyPage)
    ON_MESSAGE(FO_MSG_IMAGE_TYPE_BASE, &CFOFillTexturePage::OnPicked)
    ON_MESSAGE(FO_MSG_IMAGE_TYPE_BASE + 1, &CFOFillTexturePage::OnPickCancelled)
END_MESSAGE_MAP()

CFOFillTexturePage::CFOFillTexturePage()
    : CPropertyPage(IDD_FO_FILL_TEXTURE), m_pDlg(nullptr), m_nValue(0), m_pPicker(nullptr)
{
}

CFOFillTexturePage::~CFOFillTexturePage()
{
    if (m_pPicker != nullptr && m_pPicker->GetSafeHwnd() != nullptr)
        m_pPicker->DestroyWindow();
    delete m_pPicker;
}

void CFOFillTexturePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Only the save direction does anything here; OnInitDialog is what puts m_nValue into the
    // picker.
    if (pDX->m_bSaveAndValidate && m_pPicker != nullptr && m_pPicker->GetPickerControl() != nullptr)
        m_nValue = m_pPicker->GetPickerControl()->GetCurrentValue();
}

BOOL CFOFillTexturePage::OnInitDialog()
{
    LangLocalizeDialog(m_hWnd, GetTemplateId());
    CPropertyPage::OnInitDialog();
    const CRect rc = PickerArea(this, IDC_FO_FILL_TEXTURE_AREA);
    CFOImageTypeWnd* pPicker = new CFOImageTypeWnd;
    m_pPicker = pPicker;
    if (pPicker->CreateChild(kPickerStyle, rc.left, rc.top, rc.right, rc.bottom, this, IDC_FO_FILL_TEXTURE_AREA,
                             m_nValue, FALSE)) {
        pPicker->GetPickerControl()->m_nFrameKind = 0;
        pPicker->GetPickerControl()->MoveSelection(m_nValue);
    }
    return TRUE;
}

LRESULT CFOFillTexturePage::OnPicked(WPARAM, LPARAM lParam)
{
    // The cancel handler does the shared work of reading the picker and telling the dialog.
    OnPickCancelled(0, 0);
    if (lParam == kDoubleClick)
        ConfirmDialog(m_pDlg);
    return 0;
}

LRESULT CFOFillTexturePage::OnPickCancelled(WPARAM, LPARAM)
{
    if (m_pPicker == nullptr || m_pPicker->GetPickerControl() == nullptr)
        return 0;
    m_nValue = m_pPicker->GetPickerControl()->GetCurrentValue();
    // Textures start at type 62, so index 8 is reported as 70. FALSE marks the two zeros as
    // unused, and the dialog keeps its colours for the other pages.
    if (m_pDlg != nullptr)
        m_pDlg->TakeFill(m_nValue + 62, FALSE, 0, 0);
    return 0;
}

// --- the page kinds ---

CFOFillEffectPage0::CFOFillEffectPage0()
    : CFOFillColorPage(IDD_FO_FILL_PATTERN, IDC_FO_FILL_PATTERN_AREA, FO_MSG_BRUSH_TYPE_BASE, 0, 41)
{
}

CFOPickerWnd* CFOFillEffectPage0::NewPicker() const
{
    // The caller owns the new picker: OnInitDialog stores it in m_pPicker and the page's
    // destructor deletes it.
    return new CFOBrushTypeWnd;
}

void CFOFillEffectPage0::SetPickerColors(COLORREF crFill, COLORREF crPattern)
{
    // Before the picker exists the cast gives null and the call does nothing.
    if (CFOBrushTypeWnd* pWnd = dynamic_cast<CFOBrushTypeWnd*>(m_pPicker)) {
        pWnd->SetFillColor(crFill);
        pWnd->SetPatternColor(crPattern);
    }
}

CFOFillEffectPage1::CFOFillEffectPage1()
    : CFOFillColorPage(IDD_FO_FILL_GRADIENT, IDC_FO_FILL_GRADIENT_AREA, FO_MSG_GRADIENT_TYPE_BASE, 42, 19)
{
}

CFOPickerWnd* CFOFillEffectPage1::NewPicker() const
{
    return new CFOGradientTypeWnd;
}

void CFOFillEffectPage1::SetPickerColors(COLORREF crFill, COLORREF crPattern)
{
    // A null or different picker is skipped, as on the Pattern page.
    if (CFOGradientTypeWnd* pWnd = dynamic_cast<CFOGradientTypeWnd*>(m_pPicker)) {
        pWnd->SetFillColor(crFill);
        pWnd->SetPatternColor(crPattern);
    }
}

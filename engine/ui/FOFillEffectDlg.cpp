/*
 * Edits one fill value, a type number with two colours, and in the shadow variant two offsets as
 * well. Initialisation makes three pages from the caller's values, puts them in an embedded sheet
 * and subclasses the sample. After that a page reports a choice through TakeFill, which updates
 * the dialog and the sample together. OK validates the fields and compares the values with their
 * initial copies to decide m_bChanged.
 */
#include "engine/ui/FOFillEffectDlg.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/PropDialogsRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOFillDlgBase, CDialog)

BEGIN_MESSAGE_MAP(CFOFillDlgBase, CDialog)
    ON_MESSAGE(WM_NCACTIVATE, &CFOFillDlgBase::OnNcActivate)
END_MESSAGE_MAP()

CFOFillDlgBase::CFOFillDlgBase(UINT nTemplate, UINT nSheetArea, CWnd* pParent)
    : CDialog(nTemplate, pParent), m_crPattern(RGB(255, 255, 255)), m_crFill(RGB(255, 255, 255)), m_nFillType(1),
      m_crInitPattern(RGB(255, 255, 255)), m_crInitFill(RGB(255, 255, 255)), m_nInitFillType(1), m_bChanged(FALSE),
      m_nTemplate(nTemplate), m_nSheetArea(nSheetArea), m_pSheet(nullptr), m_pPattern(nullptr),
      m_pGradient(nullptr), m_pTexture(nullptr)
{
}

CFOFillDlgBase::~CFOFillDlgBase()
{
    // The pages first, then the sheet they lived in, then the sample.
    delete m_pPattern;
    delete m_pGradient;
    delete m_pTexture;
    delete m_pSheet;
    if (m_sample.GetSafeHwnd() != nullptr)
        m_sample.DestroyWindow();
}

BOOL CFOFillDlgBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, m_nTemplate);

    // MakePages must set all three page pointers, since they are used straight away without a null
    // check.
    MakePages();
    m_pPattern->m_pDlg = this;
    m_pGradient->m_pDlg = this;
    m_pTexture->m_pDlg = this;
    // Both colour pages start with the dialog's colours, the Pattern page
    // on a solid fill; the page of the fill type shows that type.
    for (CFOFillColorPage* pPage : {m_pPattern, m_pGradient}) {
        pPage->m_crFill = m_crFill;
        pPage->m_crPattern = m_crPattern;
    }
    m_pPattern->m_nValue = 1;
    m_pGradient->m_nValue = 0;
    UINT nStart = 0;
    // Types up to 41 go to the Pattern page unchanged; the other two ranges become indexes from 0.
    // Type 50 opens the Gradient page with value 8, and type 70 opens the Texture page with value
    // 8.
    if (m_nFillType <= 41) {
        m_pPattern->m_nValue = m_nFillType;
    } else if (m_nFillType > 61) {
        m_pTexture->m_nValue = m_nFillType - 62;
        nStart = 2;
    } else {
        m_pGradient->m_nValue = m_nFillType - 42;
        nStart = 1;
    }

    // The page values are set before this point because each page creates its picker from m_nValue
    // when its own window is initialised.
    m_pSheet = new CFOPropertySheetCtrl(nullptr, this, nStart);
    m_pSheet->AddPage(m_pPattern);
    m_pSheet->AddPage(m_pGradient);
    m_pSheet->AddPage(m_pTexture);
    if (m_pSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0)) {
        if (CWnd* pArea = GetDlgItem(static_cast<int>(m_nSheetArea))) {
            CRect rc;
            pArea->GetWindowRect(&rc);
            ScreenToClient(&rc);
            // Passing the placeholder as the insert-after window puts the sheet right behind it in
            // the z-order, and so at its place in the tab order.
            m_pSheet->SetWindowPos(pArea, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
        }
    }

    if (m_sample.SubclassDlgItem(IDC_FO_FILL_SAMPLE, this)) {
        m_sample.SetFillColor(m_crFill);
        m_sample.SetPatternColor(m_crPattern);
        m_sample.SetFillType(m_nFillType);
    }
    return TRUE;
}

// With bColors FALSE the colour arguments are ignored, so a texture choice, which passes 0 for
// both, leaves the dialog's colours alone. Without a sample window only the dialog's values
// change.
void CFOFillDlgBase::TakeFill(int nFillType, BOOL bColors, COLORREF crFill, COLORREF crPattern)
{
    m_nFillType = nFillType;
    if (bColors) {
        m_crFill = crFill;
        m_crPattern = crPattern;
    }
    if (m_sample.GetSafeHwnd() != nullptr) {
        if (bColors) {
            m_sample.SetFillColor(m_crFill);
            m_sample.SetPatternColor(m_crPattern);
        }
        m_sample.SetFillType(m_nFillType);
    }
}

BOOL CFOFillDlgBase::IsChanged() const
{
    return m_crFill != m_crInitFill || m_crPattern != m_crInitPattern || m_nFillType != m_nInitFillType;
}

void CFOFillDlgBase::OnOK()
{
    if (!UpdateData(TRUE))
        return; // the range message was shown; the dialog stays
    // The call is virtual, so the shadow's offsets count too. A value changed and then set back
    // does not count as a change.
    if (IsChanged())
        m_bChanged = TRUE;
    EndDialog(IDOK);
}

LRESULT CFOFillDlgBase::OnNcActivate(WPARAM, LPARAM)
{
    // Answering TRUE without the default handling keeps the caption from being redrawn as inactive
    // while a pop-up is being made.
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}

// --- Fill Effects ---

IMPLEMENT_DYNAMIC(CFOFillEffectDlg, CFOFillDlgBase)

CFOFillEffectDlg::CFOFillEffectDlg(CWnd* pParent)
    : CFOFillDlgBase(IDD_FO_FILL_EFFECTS, IDC_FO_FILL_SHEET_AREA, pParent)
{
}

void CFOFillEffectDlg::MakePages()
{
    m_pPattern = new CFOFillEffectPage0;
    m_pGradient = new CFOFillEffectPage1;
    m_pTexture = new CFOFillEffectPage2;
}

BOOL CFOFillEffectDlg::OnInitDialog()
{
    CFOFillDlgBase::OnInitDialog();
    // Once more, now that the pages exist.
    LangLocalizeDialog(m_hWnd, IDD_FO_FILL_EFFECTS);
    return TRUE;
}

// --- Shadow ---

IMPLEMENT_DYNAMIC(CFOPropShadowDlg, CFOFillDlgBase)

CFOPropShadowDlg::CFOPropShadowDlg(CWnd* pParent)
    : CFOFillDlgBase(IDD_FO_SHADOW, IDC_FO_SHADOW_SHEET_AREA, pParent), m_nOffsetX(0), m_nOffsetY(0),
      m_nInitOffsetX(0), m_nInitOffsetY(0)
{
}

CFOPropShadowDlg::~CFOPropShadowDlg()
{
    if (m_spinX.GetSafeHwnd() != nullptr)
        m_spinX.DestroyWindow();
    if (m_spinY.GetSafeHwnd() != nullptr)
        m_spinY.DestroyWindow();
}

void CFOPropShadowDlg::MakePages()
{
    m_pPattern = new CFOFillShadowPage0;
    m_pGradient = new CFOFillShadowPage1;
    m_pTexture = new CFOFillShadowPage2;
}

void CFOPropShadowDlg::DoDataExchange(CDataExchange* pDX)
{
    CFOFillDlgBase::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FO_SHADOW_X, m_nOffsetX);
    // Each range check directly follows its own field's exchange, because a failed check returns
    // the focus to the field exchanged last. An offset of 120 fails here, and OnOK then keeps the
    // dialog open.
    DDV_MinMaxInt(pDX, m_nOffsetX, -100, 100);
    DDX_Text(pDX, IDC_FO_SHADOW_Y, m_nOffsetY);
    DDV_MinMaxInt(pDX, m_nOffsetY, -100, 100);
}

BOOL CFOPropShadowDlg::OnInitDialog()
{
    if (m_spinX.SubclassDlgItem(IDC_FO_SHADOW_X_SPIN, this) && m_spinY.SubclassDlgItem(IDC_FO_SHADOW_Y_SPIN, this)) {
        struct Spin
        {
            CSpinButtonCtrl& spin;
            UINT nBuddy;
            int nPos;
        };
        for (const Spin& s : {Spin{m_spinX, IDC_FO_SHADOW_X, m_nOffsetX}, Spin{m_spinY, IDC_FO_SHADOW_Y, m_nOffsetY}}) {
            s.spin.SetBuddy(GetDlgItem(static_cast<int>(s.nBuddy)));
            s.spin.SetBase(10);
            s.spin.SetRange32(-100, 100);
            s.spin.SetPos(s.nPos);
        }
    }
    CFOFillDlgBase::OnInitDialog();
    // The last argument asks for signed text, so an offset of -5 still shows as -5 after the cast
    // to UINT.
    SetDlgItemInt(IDC_FO_SHADOW_X, static_cast<UINT>(m_nOffsetX), TRUE);
    SetDlgItemInt(IDC_FO_SHADOW_Y, static_cast<UINT>(m_nOffsetY), TRUE);
    return TRUE;
}

BOOL CFOPropShadowDlg::IsChanged() const
{
    return CFOFillDlgBase::IsChanged() || m_nOffsetX != m_nInitOffsetX || m_nOffsetY != m_nInitOffsetY;
}

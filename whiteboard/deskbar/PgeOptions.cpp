/*
 * Carries preference values between the option object and check boxes. A page's constructor reads
 * the options into integers, OnInitDialog shows them, and OnApply fetches them back through
 * DoDataExchange before the page's WriteOptions stores them. Some boxes say the opposite of their
 * option, so a constructor and its WriteOptions must invert the same fields.
 */
#include "whiteboard/deskbar/PgeOptions.h"

#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/res/DeskBarRes.h"

IMPLEMENT_DYNAMIC(CPreferencePage, CDialog)
IMPLEMENT_DYNAMIC(CPgeOptGenral, CPreferencePage)
IMPLEMENT_DYNAMIC(CPgeOptDrawing, CPreferencePage)

CPreferencePage::CPreferencePage(UINT nIDTemplate) : CDialog(nIDTemplate, nullptr), m_nTemplateId(nIDTemplate)
{
    // Read here, not in OnInitDialog, so the title is available before the page has a window.
    m_strTitle = LangReadValue(nIDTemplate, 0);
}

BOOL CPreferencePage::OnInitDialog()
{
    // The base shows the values in the check boxes after the translation.
    LangLocalizeDialog(m_hWnd, m_nTemplateId);
    return CDialog::OnInitDialog();
}

BOOL CPreferencePage::OnApply()
{
    // A page that was never opened has no window to read, so the constructor's values are written.
    // If the exchange fails, the options stay untouched.
    if (m_hWnd && !UpdateData(TRUE))
        return FALSE;
    WriteOptions(CCoreVantor::GetInstance().m_option);
    return TRUE;
}

CPgeOptGenral::CPgeOptGenral() : CPreferencePage(IDD_PREF_GENERAL)
{
    const CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    m_nTopmost = option.m_bTopmost ? 1 : 0;
    // Inverted: an option of 1 leaves the box clear, and ticking it makes WriteOptions store 0.
    m_nNoUpdateCheck = option.m_bCheckUpdate ? 0 : 1;
    m_nReshowOnClick = option.m_bReshowOnHover ? 0 : 1;
}

void CPgeOptGenral::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PREF_TOPMOST, m_nTopmost);
    DDX_Check(pDX, IDC_PREF_NO_UPDATE, m_nNoUpdateCheck);
    DDX_Check(pDX, IDC_PREF_CLICK_RESHOW, m_nReshowOnClick);
}

void CPgeOptGenral::WriteOptions(CSkelvinOption& option)
{
    option.m_bTopmost = m_nTopmost ? 1 : 0;
    option.m_bCheckUpdate = m_nNoUpdateCheck ? 0 : 1;
    option.m_bReshowOnHover = m_nReshowOnClick ? 0 : 1;
}

CPgeOptDrawing::CPgeOptDrawing() : CPreferencePage(IDD_PREF_DRAWING)
{
    const CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    // This box and the ink box are inverted; the other two follow their options directly.
    m_nContinuous = option.m_bNoContinuousDrawing ? 0 : 1;
    m_nDrawOver = option.m_bDrawOverShapes ? 1 : 0;
    m_nNoInk = option.m_bDigitalInk ? 0 : 1;
    m_nHideCursor = option.m_bHideDrawingCursor ? 1 : 0;
}

void CPgeOptDrawing::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PREF_CONTINUOUS, m_nContinuous);
    DDX_Check(pDX, IDC_PREF_DRAW_OVER, m_nDrawOver);
    DDX_Check(pDX, IDC_PREF_NO_INK, m_nNoInk);
    DDX_Check(pDX, IDC_PREF_HIDE_CURSOR, m_nHideCursor);
}

void CPgeOptDrawing::WriteOptions(CSkelvinOption& option)
{
    option.m_bNoContinuousDrawing = m_nContinuous ? 0 : 1;
    option.m_bDrawOverShapes = m_nDrawOver ? 1 : 0;
    option.m_bDigitalInk = m_nNoInk ? 0 : 1;
    option.m_bHideDrawingCursor = m_nHideCursor ? 1 : 0;
}

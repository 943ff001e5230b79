/*
 * Implements a sheet's page: moving data between controls and members as the page is entered and
 * left, and finding its tab text. The tab text is often needed before the page has a window, so it
 * can be read straight from the dialog template in the resources by walking the template's
 * variable-length header fields.
 */
#include "framework/PropertyPage.h"

#include "framework/ResourceHandle.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_nIDTemplate(nIDTemplate), m_bFirstSetActive(TRUE), m_pSheet(nullptr)
{
    if (nIDCaption != 0)
        m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

BOOL CPropertyPage::OnSetActive()
{
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(TRUE);
}

CString CPropertyPage::GetCaption() const
{
    // The first non-empty source wins: the caption string, the live window's text, then the
    // template.
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    if (m_hWnd != nullptr) {
        CString str;
        GetWindowText(str);
        if (!str.IsEmpty())
            return str;
    }
    return AfxGetDialogTemplateCaption(m_nIDTemplate);
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

namespace {
// Skips a menu or class field of a template: 0, 0xFFFF and an ordinal, or
// a string. Returns null when the field runs past the end.
const WORD* SkipSzOrOrd(const WORD* p, const WORD* pEnd)
{
    if (p >= pEnd)
        return nullptr;
    if (*p == 0)
        return p + 1;
    // The marker and its ordinal take two words, and both must lie before pEnd.
    if (*p == 0xFFFF)
        return p + 2 <= pEnd ? p + 2 : nullptr;
    // A string without its terminating zero counts as running past the end.
    while (p < pEnd && *p != 0)
        ++p;
    return p < pEnd ? p + 1 : nullptr;
}
} // namespace

CString AFXAPI AfxGetDialogTemplateCaption(UINT nIDTemplate)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDTemplate), RT_DIALOG);
    if (hRes == nullptr)
        return CString();
    HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
    const BYTE* pBytes = hGlobal != nullptr ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    const DWORD nSize = ::SizeofResource(hInst, hRes);
    if (pBytes == nullptr || nSize < 18)
        return CString();
    const WORD* pWords = reinterpret_cast<const WORD*>(pBytes);
    const WORD* pEnd = pWords + nSize / sizeof(WORD);
    // DLGTEMPLATEEX starts with version 1 and signature 0xFFFF; its header
    // is 26 bytes, the plain DLGTEMPLATE's 18.
    const bool bEx = pWords[0] == 1 && pWords[1] == 0xFFFF;
    // Counted in 16-bit words: 26 / 2 = 13 and 18 / 2 = 9. With no menu and the default class,
    // each field is a single 0, so a plain template's caption starts at word 11.
    const WORD* p = pWords + (bEx ? 13 : 9);
    p = SkipSzOrOrd(p, pEnd); // menu
    if (p != nullptr)
        p = SkipSzOrOrd(p, pEnd); // window class
    if (p == nullptr)
        return CString();
    CString str;
    while (p < pEnd && *p != 0)
        str += static_cast<wchar_t>(*p++);
    return str;
}

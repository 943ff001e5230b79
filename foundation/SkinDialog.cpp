/*
 * Colours and fonts a dialog's controls from a table of styles. SetControlSkin fills the table and
 * keeps one brush per background colour. Fonts are sent to the controls once, when the style is
 * set, while colours are looked up each time a control asks for them. The message handlers let the
 * framework work first and pass its result on, to be replaced only where a fill or style applies.
 */
#include "foundation/SkinDialog.h"

#include "framework/DC.h"

#include <cwchar>

namespace {

int KindKey(HWND control)
{
    wchar_t name[64] = {};
    ::GetClassNameW(control, name, 64);
    if (_wcsicmp(name, L"Button") == 0)
        return SkinButtons;
    if (_wcsicmp(name, L"Static") == 0)
        return SkinStatics;
    if (!name[0] || _wcsicmp(name, L"Edit") == 0 || _wcsicmp(name, L"ComboBox") == 0
        || _wcsicmp(name, L"ListBox") == 0)
        return SkinEdits;
    return SkinOthers;
}

struct FontForKind
{
    int key;
    HFONT font;
};

BOOL CALLBACK SetFontOfKind(HWND child, LPARAM param)
{
    const FontForKind* what = reinterpret_cast<const FontForKind*>(param);
    if (what->key == SkinAllControls || KindKey(child) == what->key)
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(what->font), FALSE);
    // TRUE keeps the enumeration going, which also reaches children of children.
    return TRUE;
}

} // namespace

void CSkinDialogBase::CreateFonts()
{
    HWND dialog = m_pOwner->GetSafeHwnd();
    HFONT font = dialog ? reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)) : nullptr;
    LOGFONTW lf = {};
    // With no window, no font set (WM_GETFONT then gives null) or a failed read, the system font
    // is the starting point.
    if (!font || !::GetObjectW(font, sizeof(lf), &lf))
        ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;

    // The old fonts go first so that this can run again. Controls keep only the bare handle they
    // were sent, so call this before giving them one of these fonts.
    m_fontLabel.DeleteObject();
    m_fontText.DeleteObject();
    m_fontTitle.DeleteObject();
    m_fontLabel.CreateFontIndirect(&lf);
    // Whole-number arithmetic truncates exactly; 1.15 has no exact double.
    lf.lfHeight = lf.lfHeight * 115 / 100;
    m_fontText.CreateFontIndirect(&lf);
    // Works on the height already raised: -13 became -14 (from -14.95), and now becomes -18 (from
    // -18.2).
    lf.lfHeight = lf.lfHeight * 13 / 10;
    m_fontTitle.CreateFontIndirect(&lf);
}

void CSkinDialogBase::SetControlSkin(int key, COLORREF clrBackground, CFont* font, COLORREF clrText)
{
    // Stored even when there is no window yet: the colours take effect at later paints, but the
    // font reaches only controls that exist now.
    m_styles[key] = SkinControlStyle{clrBackground, clrText, font};

    HWND dialog = m_pOwner->GetSafeHwnd();
    if (font && font->GetSafeHandle() && dialog) {
        HFONT handle = static_cast<HFONT>(font->GetSafeHandle());
        // Keys 0 and 21 to 24 mean groups here, so identifiers of controls to be skinned singly
        // must stay clear of them.
        if (key == SkinAllControls || (key >= SkinButtons && key <= SkinOthers)) {
            FontForKind what = {key, handle};
            ::EnumChildWindows(dialog, SetFontOfKind, reinterpret_cast<LPARAM>(&what));
        } else if (HWND control = ::GetDlgItem(dialog, key)) {
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
        }
    }

    // Brushes live as long as this object, because the system paints with the returned handle
    // after ControlColor has ended.
    if (clrBackground != kSkinNoColor && m_brushes.find(clrBackground) == m_brushes.end()) {
        std::unique_ptr<CBrush> brush(new CBrush);
        if (brush->CreateSolidBrush(clrBackground))
            m_brushes[clrBackground] = std::move(brush);
    }
}

void CSkinDialogBase::AddBackgroundFill(int controlId, COLORREF clr)
{
    m_fills.push_back(SkinBackgroundFill{controlId, clr});
}

BOOL CSkinDialogBase::EraseBackground(CDC* pDC, BOOL frameworkResult)
{
    HWND dialog = m_pOwner->GetSafeHwnd();
    BOOL filled = FALSE;
    for (const SkinBackgroundFill& fill : m_fills) {
        CRect rect;
        if (fill.nID == 0) {
            ::GetClientRect(dialog, &rect);
        } else {
            // Looked up at each erase, so a fill follows its control when it moves and is skipped
            // while the control does not exist.
            HWND control = ::GetDlgItem(dialog, fill.nID);
            if (!control)
                continue;
            ::GetWindowRect(control, &rect);
            ::MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&rect), 2);
        }
        pDC->FillSolidRect(&rect, fill.clr);
        filled = TRUE;
    }
    return filled ? TRUE : frameworkResult;
}

const SkinControlStyle* CSkinDialogBase::FindStyle(HWND control) const
{
    // The most specific key wins: a button with identifier 7 tries 7, then 21, then 0. Styles are
    // not merged, so the first one found decides both colours.
    for (int key : {::GetDlgCtrlID(control), KindKey(control), (int)SkinAllControls}) {
        auto found = m_styles.find(key);
        if (found != m_styles.end())
            return &found->second;
    }
    return nullptr;
}

HBRUSH CSkinDialogBase::ControlColor(CDC* pDC, CWnd* pWnd, HBRUSH frameworkBrush)
{
    const SkinControlStyle* style = FindStyle(pWnd->GetSafeHwnd());
    if (!style)
        return frameworkBrush;
    if (style->clrText != kSkinNoColor)
        pDC->SetTextColor(style->clrText);
    if (style->clrBackground == kSkinNoColor)
        return frameworkBrush;
    // Otherwise the text would sit on boxes of the device context's background colour instead of
    // on the brush.
    pDC->SetBkMode(TRANSPARENT);
    auto brush = m_brushes.find(style->clrBackground);
    return brush != m_brushes.end() ? static_cast<HBRUSH>(brush->second->GetSafeHandle()) : frameworkBrush;
}

IMPLEMENT_DYNAMIC(CSkinDialog, CDialog)

BEGIN_MESSAGE_MAP(CSkinDialog, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSkinDialog::CSkinDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), CSkinDialogBase(this)
{
}

BOOL CSkinDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreateFonts();
    return TRUE;
}

BOOL CSkinDialog::OnEraseBkgnd(CDC* pDC)
{
    return EraseBackground(pDC, CDialog::OnEraseBkgnd(pDC));
}

HBRUSH CSkinDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return ControlColor(pDC, pWnd, CDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}

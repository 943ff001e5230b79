/*
 * Shows a tip on a hand-painted white panel and takes the reader's choice about seeing it again.
 * The caller sets the caption, text and flag as members before running it; OnInitDialog puts them
 * into the controls and OnOK reads the box back. OnPaint draws the panel, picture and caption,
 * while OnCtlColor colours the text control to blend in.
 */
#include "whiteboard/app/DlgTips.h"

#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/WorkMonitor.h"
#include "whiteboard/res/SmallDialogsRes.h"

BEGIN_MESSAGE_MAP(CDlgTips, CDialog)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgTips::CDlgTips(CWnd* pParent) : CDialog(IDD_TIPS, pParent), m_nDontPrompt(0)
{
}

BOOL CDlgTips::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_TIPS);
    CenterOnWorkMonitor(m_hWnd);
    // The caller's texts go in after the localizing, so they stand whatever it wrote to the
    // controls.
    SetWindowText(m_strCaption);
    SetDlgItemText(IDC_TIPS_TEXT, m_strTip);
    CheckDlgButton(IDC_TIPS_DONT_PROMPT, m_nDontPrompt ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDlgTips::OnOK()
{
    m_nDontPrompt = IsDlgButtonChecked(IDC_TIPS_DONT_PROMPT) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

HBRUSH CDlgTips::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_TIPS_TEXT) {
        // The text sits on the white panel; its own background must match.
        pDC->SetBkColor(RGB(255, 255, 255));
        return (HBRUSH)::GetStockObject(WHITE_BRUSH);
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDlgTips::OnPaint()
{
    // Built before any early return, because its construction and destruction validate the window;
    // otherwise Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    Guarded(L"CDlgTips", L"OnPaint", [&] {
        HWND header = ::GetDlgItem(m_hWnd, IDC_TIPS_HEADER);
        if (!header)
            return;
        CRect panel;
        ::GetWindowRect(header, &panel);
        ScreenToClient(&panel);
        dc.FillSolidRect(&panel, RGB(255, 255, 255));

        HBITMAP picture = (HBITMAP)::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_TIPS_HEADER),
                                                IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
        // Without the picture the caption is not drawn either, since its place is worked out from
        // the picture's size.
        if (!picture)
            return;
        BITMAP info = {};
        ::GetObjectW(picture, sizeof info, &info);
        HDC memory = ::CreateCompatibleDC(dc.GetSafeHdc());
        HGDIOBJ old = ::SelectObject(memory, picture);
        // Never past the picture's own pixels: what lies beyond them is undefined.
        const int width = info.bmWidth < panel.Width() ? info.bmWidth : panel.Width();
        ::BitBlt(dc.GetSafeHdc(), panel.left, panel.top, width, info.bmHeight, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
        ::DeleteObject(picture);

        // The caption starts at the picture's right edge and is centred on the picture's height,
        // not the panel's.
        CRect caption(panel.left + info.bmWidth, panel.top, panel.right, panel.top + info.bmHeight);
        HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), (HFONT)SendMessage(WM_GETFONT));
        dc.SetBkMode(TRANSPARENT);
        ::DrawTextW(dc.GetSafeHdc(), m_strCaption, m_strCaption.GetLength(), &caption,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        ::SelectObject(dc.GetSafeHdc(), oldFont);
    });
}

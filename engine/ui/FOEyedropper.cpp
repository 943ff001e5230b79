/*
 * Runs a drag that reads colours off the screen. Attach must come first, since Begin refuses to
 * start without a dialog; Begin takes the capture and swaps cursor and icon, and End undoes this.
 * The dialog calls ColorUnderCursor itself, as nothing here tracks the mouse. m_bPicking guards
 * both ends, so a second Begin or a stray End does nothing.
 */
#include "engine/ui/FOEyedropper.h"

#include "engine/res/EngineRes.h"
#include "framework/ResourceHandle.h"

CFOEyedropper::CFOEyedropper(int nHolderId)
    : m_nHolderId(nHolderId), m_hDlg(nullptr), m_bPicking(FALSE), m_hPreviousCursor(nullptr)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    const int cxIcon = ::GetSystemMetrics(SM_CXICON), cyIcon = ::GetSystemMetrics(SM_CYICON);
    m_hDropperIcon = static_cast<HICON>(
        ::LoadImageW(hInst, MAKEINTRESOURCEW(IDI_FO_EYEDROPPER), IMAGE_ICON, cxIcon, cyIcon, 0));
    m_hPickingIcon =
        static_cast<HICON>(::LoadImageW(hInst, MAKEINTRESOURCEW(IDI_FO_PICKING), IMAGE_ICON, cxIcon, cyIcon, 0));
    m_hDropperCursor = static_cast<HCURSOR>(::LoadImageW(hInst, MAKEINTRESOURCEW(IDC_FO_EYEDROPPER), IMAGE_CURSOR,
                                                         ::GetSystemMetrics(SM_CXCURSOR),
                                                         ::GetSystemMetrics(SM_CYCURSOR), 0));
}

CFOEyedropper::~CFOEyedropper()
{
    // The images were loaded without LR_SHARED, so this object owns them and must destroy them.
    if (m_hDropperIcon)
        ::DestroyIcon(m_hDropperIcon);
    if (m_hPickingIcon)
        ::DestroyIcon(m_hPickingIcon);
    if (m_hDropperCursor)
        ::DestroyCursor(m_hDropperCursor);
}

void CFOEyedropper::Attach(HWND hDlg)
{
    m_hDlg = hDlg;
    ShowIcon(m_hDropperIcon);
}

void CFOEyedropper::ShowIcon(HICON hIcon)
{
    if (m_hDlg)
        ::SendDlgItemMessageW(m_hDlg, m_nHolderId, STM_SETICON, reinterpret_cast<WPARAM>(hIcon), 0);
}

BOOL CFOEyedropper::Begin(CPoint ptClient)
{
    if (m_bPicking || m_hDlg == nullptr)
        return FALSE;
    HWND hHolder = ::GetDlgItem(m_hDlg, m_nHolderId);
    // A hidden holder cannot start a drag, even when the point lies within its rectangle.
    if (hHolder == nullptr || !::IsWindowVisible(hHolder))
        return FALSE;
    RECT rc = {};
    ::GetWindowRect(hHolder, &rc);
    ::MapWindowPoints(nullptr, m_hDlg, reinterpret_cast<POINT*>(&rc), 2);
    if (!::PtInRect(&rc, ptClient))
        return FALSE;
    ::SetCapture(m_hDlg);
    // Kept so that End can put it back; it may be null when no cursor was shown.
    m_hPreviousCursor = ::SetCursor(m_hDropperCursor);
    ShowIcon(m_hPickingIcon);
    m_bPicking = TRUE;
    return TRUE;
}

void CFOEyedropper::End()
{
    if (!m_bPicking)
        return;
    m_bPicking = FALSE; // first: releasing the capture reports back to the dialog
    ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    if (m_hPreviousCursor)
        ::SetCursor(m_hPreviousCursor);
    ShowIcon(m_hDropperIcon);
}

COLORREF CFOEyedropper::ColorUnderCursor()
{
    POINT pt = {};
    ::GetCursorPos(&pt);
    HDC hScreen = ::GetDC(nullptr);
    if (hScreen == nullptr)
        return CLR_INVALID;
    // The screen DC uses the same coordinates as GetCursorPos; GetPixel itself returns CLR_INVALID
    // for a point it cannot read.
    const COLORREF cr = ::GetPixel(hScreen, pt.x, pt.y);
    ::ReleaseDC(nullptr, hScreen);
    return cr;
}

/*
 * Keeps three copies of the meeting-timer settings in step: the controls, the pane's members and
 * the document's timer record. vUpdateData carries the record into the members and on into the
 * controls; ReadControls and SaveData carry them back, and nothing is stored before a first load.
 * The buttons pass through here to the tools controller: Start reads with the range check on,
 * saves, and stops the countdown first if its timing changed. vUpateControl enables rows from the
 * members, so a read or load has to come before it.
 */
#include "whiteboard/deskbar/BeginMeeting.h"

#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/DataExchange.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/MeetingData.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/deskbar/PaneLook.h"
#include "whiteboard/res/DeskBarRes.h"
#include "whiteboard/res/TimerRes.h"
#include "whiteboard/tools/DlgMeetingAdvanced.h"
#include "whiteboard/tools/TimerFace.h"
#include "whiteboard/tools/ToolsClock.h"

#include <commctrl.h>

namespace {

// Seconds are cleared because the time control shows hours and minutes alone; leftover seconds
// would make two equal-looking times compare as different.
SYSTEMTIME TodayAt(int hour, int minute)
{
    SYSTEMTIME t = {};
    ToolsLocalTime(&t);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = 0;
    t.wMilliseconds = 0;
    return t;
}

} // namespace

IMPLEMENT_DYNCREATE(CBeginMeeting, CDialog)

BEGIN_MESSAGE_MAP(CBeginMeeting, CDialog)
    ON_BN_CLICKED(IDC_MEETING_START, &CBeginMeeting::OnStart)
    ON_BN_CLICKED(IDC_MEETING_BREAK, &CBeginMeeting::OnBreak)
    ON_BN_CLICKED(IDC_MEETING_SETTINGS, &CBeginMeeting::OnSettings)
    ON_BN_CLICKED(IDC_MEETING_AT_TIME, &CBeginMeeting::OnSelToTime)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MEETING_SHOW_BACKGROUND, IDC_MEETING_SHOW_BACKGROUND,
                     &CBeginMeeting::OnOptionChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MEETING_OPTION_1109, IDC_MEETING_OPTION_1109, &CBeginMeeting::OnOptionChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MEETING_AFTER_MINUTES, IDC_MEETING_AFTER_MINUTES,
                     &CBeginMeeting::OnOptionChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MEETING_FADED_DESKTOP, IDC_MEETING_IMAGE_FILE, &CBeginMeeting::OnOptionChanged)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CBeginMeeting::CBeginMeeting(CWnd* pParent)
    : CDialog(IDD_BEGIN_MEETING, pParent), m_bShowBackground(0), m_nMinutes(0), m_nStartMode(-1),
      m_nBackgroundKind(-1), m_nCountDirection(-1), m_bSettingsChanged(0), m_bCheckMinutes(FALSE),
      m_bLoaded(FALSE), m_hStartBitmap(nullptr),
      m_hBreakBitmap(nullptr)
{
    // The time control's window class.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&icc);
}

// BM_SETIMAGE leaves ownership of a bitmap with the sender, so the pane deletes both itself.
// Either may still be null when the dialog was never created or an image failed to load.
CBeginMeeting::~CBeginMeeting()
{
    if (m_hStartBitmap)
        ::DeleteObject(m_hStartBitmap);
    if (m_hBreakBitmap)
        ::DeleteObject(m_hBreakBitmap);
}

// The result points into the document and must not be kept beyond it. Callers have to expect null
// when no document is given and none is active.
CBeginMeetingData* CBeginMeeting::Record(CSkelvinDoc* pDoc)
{
    if (!pDoc)
        pDoc = g_pMainFrameLink->GetDocument();
    return pDoc ? &pDoc->m_meeting : nullptr;
}

HWND CBeginMeeting::TimeControl() const
{
    return ::GetDlgItem(m_hWnd, IDC_MEETING_TIME);
}

void CBeginMeeting::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MEETING_SETTINGS, m_btnSettings);
    DDX_Control(pDX, IDC_MEETING_BREAK, m_btnBreak);
    DDX_Control(pDX, IDC_MEETING_START, m_btnStart);
    DDX_Control(pDX, IDC_MEETING_IMAGE_PATH, m_editPicture);
    DDX_Check(pDX, IDC_MEETING_SHOW_BACKGROUND, m_bShowBackground);
    DDX_Text(pDX, IDC_MEETING_IMAGE_PATH, m_strImagePath);
    // A radio value is the button's position in its group, counted from the identifier named here,
    // and -1 when none is checked. Reordering the buttons in the dialog template would change the
    // meaning of stored records.
    DDX_Radio(pDX, IDC_MEETING_AT_TIME, m_nStartMode);
    DDX_Radio(pDX, IDC_MEETING_FADED_DESKTOP, m_nBackgroundKind);
    DDX_Radio(pDX, IDC_MEETING_COUNT_UP, m_nCountDirection);
    // Last, so that a refused value leaves every other member read. Below
    // one minute a count-down would never reach its end; the presenter is
    // told as he starts the timer, not at every save.
    DDX_Text(pDX, IDC_MEETING_MINUTES, m_nMinutes);
    // The range applies only inside ReadControls(TRUE). SaveData handles minutes out of range
    // itself, without a message.
    if (m_bCheckMinutes)
        DDV_MinMaxInt(pDX, m_nMinutes, kMinMinutes, kMaxMinutes);
}

// A failed exchange may already have overwritten m_nMinutes, so the earlier value goes back into
// both the member and the edit. With 30 read before and 2000 typed, a checked read returns FALSE
// and the pane shows 30 again. The check flag is reset at once so that other exchanges stay
// lenient.
BOOL CBeginMeeting::ReadControls(BOOL bCheckMinutes)
{
    const int previous = m_nMinutes;
    m_bCheckMinutes = bCheckMinutes;
    const BOOL ok = UpdateData(TRUE);
    m_bCheckMinutes = FALSE;
    if (ok)
        return TRUE;
    m_nMinutes = previous;
    SetDlgItemInt(IDC_MEETING_MINUTES, static_cast<UINT>(previous), TRUE);
    return FALSE;
}

// Buttons that do not answer BCM_GETIDEALSIZE, which needs version 6 of the common controls, keep
// their template size. Otherwise the width gains 8 and the height is at least 26: an ideal 60 by
// 20 becomes 68 by 26.
void CBeginMeeting::SizeToContent(CButton& button)
{
    SIZE ideal = {0, 0};
    if (!button.GetSafeHwnd() || !::SendMessageW(button.GetSafeHwnd(), BCM_GETIDEALSIZE, 0,
                                                 reinterpret_cast<LPARAM>(&ideal)))
        return;
    if (ideal.cx > 0 && ideal.cy > 0)
        button.SetWindowPos(nullptr, 0, 0, ideal.cx + 8, std::max<LONG>(ideal.cy, 26),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CBeginMeeting::OnInitDialog()
{
    return Guarded(L"CBeginMeeting", L"OnInitDialog", TRUE, [&] {
        // The base call runs the first data exchange, which attaches the button and edit members.
        // The calls on them further down need that.
        CDialog::OnInitDialog();
        LangLocalizeDialog(m_hWnd, IDD_BEGIN_MEETING);
        if (HWND hTime = TimeControl()) {
            ::SendMessageW(hTime, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH':'mm"));
            ::InvalidateRect(hTime, nullptr, TRUE);
        }
        ::SendDlgItemMessageW(m_hWnd, IDC_MEETING_SPIN, UDM_SETRANGE32, kMinMinutes, kMaxMinutes);
        m_editPicture.EnableFileBrowseButton(nullptr, LangLoadString(IDS_MEETING_IMAGE_FILTER));
        const HINSTANCE hRes = AfxGetResourceHandle();
        m_hStartBitmap = static_cast<HBITMAP>(
            ::LoadImageW(hRes, MAKEINTRESOURCEW(IDB_MEETING_START), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
        m_hBreakBitmap = static_cast<HBITMAP>(
            ::LoadImageW(hRes, MAKEINTRESOURCEW(IDB_MEETING_BREAK), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
        m_btnStart.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hStartBitmap));
        m_btnBreak.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hBreakBitmap));
        // Sized after the images are set, because the ideal size includes them.
        SizeToContent(m_btnStart);
        SizeToContent(m_btnBreak);
        if (g_pDeskBarLink->GetDeskBarWnd())
            SetStartCaption(TRUE);
        m_resizer.Add(::GetDlgItem(m_hWnd, IDC_PANE_HEADER), AnchorLeft | AnchorRight | AnchorTop);
        return TRUE;
    });
}

// Returning TRUE swallows the key before dialog handling can turn Escape into Cancel or Return
// into OK.
BOOL CBeginMeeting::PreTranslateMessage(MSG* pMsg)
{
    // Neither key closes the pane.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CBeginMeeting::vUpdateData(CSkelvinDoc* pDoc)
{
    Guarded(L"CBeginMeeting", L"vUpdateData", [&] {
        const CBeginMeetingData* pData = Record(pDoc);
        if (!pData || !GetSafeHwnd())
            return;
        // From here on SaveData may write. Without this mark, a save before the first load would
        // overwrite the record with the constructor's defaults.
        m_bLoaded = TRUE;
        m_bShowBackground = pData->m_bShowBackground;
        m_nCountDirection = pData->m_nCountDown;
        m_strImagePath = pData->m_strBackground;
        m_nMinutes = pData->m_nMinutes;
        m_nBackgroundKind = pData->m_nBackgroundKind;
        m_nStartMode = pData->m_nStartMode;
        SYSTEMTIME target = {};
        // A stored start that cannot be converted to local time is shown as the current time.
        if (!LocalFromTimeValue(pData->m_tStart, &target))
            ToolsLocalTime(&target);
        // Only the hour and minute of the stored start are taken over; the date becomes today's. A
        // start stored yesterday for 14:30 shows as 14:30 today, and the next SaveData sees that
        // as a changed time.
        SYSTEMTIME shown = TodayAt(target.wHour, target.wMinute);
        if (HWND hTime = TimeControl())
            ::SendMessageW(hTime, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shown));
        UpdateData(FALSE);
        vUpateControl();
    });
}

void CBeginMeeting::SaveData(CSkelvinDoc* pDoc)
{
    Guarded(L"CBeginMeeting", L"SaveData", [&] {
        CBeginMeetingData* pData = Record(pDoc);
        // Controls never filled from a record hold nothing worth storing.
        if (!pData || !GetSafeHwnd() || !m_bLoaded)
            return;
        // The result can be ignored: the minutes are exchanged last, so the other members are read
        // even when the minutes are refused, and those are put back.
        ReadControls(FALSE);
        // Minutes the pane does not accept leave the stored ones as they are.
        if (m_nMinutes < kMinMinutes || m_nMinutes > kMaxMinutes)
            m_nMinutes = pData->m_nMinutes;
        SYSTEMTIME chosen = {};
        // The stored start stays in place if the control reports no valid time or its time cannot
        // be converted.
        __time64_t target = pData->m_tStart;
        if (HWND hTime = TimeControl()) {
            if (::SendMessageW(hTime, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&chosen)) == GDT_VALID) {
                const __time64_t value = TimeValueFromLocal(chosen);
                if (value != -1)
                    target = value;
            }
        }
        // Compared before the record is overwritten below; afterwards no difference would be left
        // to find. Going from 10 to 15 minutes sets the flag, while a change of background does
        // not, so OnStart stops the countdown for timing changes alone.
        m_bSettingsChanged = (m_nCountDirection != pData->m_nCountDown || m_nMinutes != pData->m_nMinutes ||
                              m_nStartMode != pData->m_nStartMode || target != pData->m_tStart)
                                 ? 1
                                 : 0;
        pData->m_bShowBackground = m_bShowBackground;
        pData->m_nBackgroundKind = m_nBackgroundKind;
        pData->m_strBackground = m_strImagePath;
        pData->m_nCountDown = m_nCountDirection;
        pData->m_nStartMode = m_nStartMode;
        pData->m_tStart = target;
        pData->m_nMinutes = m_nMinutes;
    });
}

// Works from the members, not from the buttons. While the start mode is still -1, both the minutes
// rows and the clock time are disabled. The picture path needs the background switched on and the
// picture kind chosen.
void CBeginMeeting::vUpateControl()
{
    Guarded(L"CBeginMeeting", L"vUpateControl", [&] {
        const BOOL afterMinutes = m_nStartMode == 1;
        const BOOL background = m_bShowBackground != 0;
        const struct
        {
            int id;
            BOOL enable;
        } rows[] = {
            {IDC_MEETING_COUNT_UP, afterMinutes},
            {IDC_MEETING_COUNT_DOWN, afterMinutes},
            {IDC_MEETING_FADED_DESKTOP, background},
            {IDC_MEETING_IMAGE_FILE, background},
            {IDC_MEETING_IMAGE_PATH, background && m_nBackgroundKind == 1},
            {IDC_MEETING_MINUTES, afterMinutes},
            {IDC_MEETING_SPIN, afterMinutes},
            {IDC_MEETING_TIME, m_nStartMode == 0},
        };
        for (const auto& row : rows) {
            if (HWND h = ::GetDlgItem(m_hWnd, row.id))
                ::EnableWindow(h, row.enable);
        }
    });
}

// Choosing the clock-time mode proposes a start ten minutes ahead on a whole minute: at 14:57:40
// the control gets 15:07.
void CBeginMeeting::OnSelToTime()
{
    Guarded(L"CBeginMeeting", L"OnSelToTime", [&] {
        ReadControls(FALSE);
        vUpateControl();
        SYSTEMTIME now = {};
        ToolsLocalTime(&now);
        now.wSecond = 0;
        now.wMilliseconds = 0;
        SYSTEMTIME later = {};
        // Adding to a time value rather than to the minute field carries over the hour and the
        // day, so 23:55 gives 00:05 on the next date.
        const __time64_t value = TimeValueFromLocal(now);
        if (value == -1 || !LocalFromTimeValue(value + 10 * 60, &later))
            return;
        if (HWND hTime = TimeControl())
            ::SendMessageW(hTime, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&later));
    });
}

void CBeginMeeting::OnOptionChanged(UINT)
{
    // The read has to come first, since vUpateControl would otherwise enable rows for the choice
    // before the click.
    ReadControls(FALSE);
    vUpateControl();
}

void CBeginMeeting::OnStart()
{
    // Refused minutes start nothing; the edit shows the minutes before.
    if (GetSafeHwnd() && !ReadControls(TRUE))
        return;
    // Sets m_bSettingsChanged against the record as it was, so it has to run before the test
    // below. Without a window it stores nothing, and the start goes out with the existing record.
    SaveData();
    if (m_bSettingsChanged)
        OnBreak();
    g_pToolsLink->bStartCountDown();
    m_bSettingsChanged = 0;
}

void CBeginMeeting::OnBreak()
{
    g_pToolsLink->bStopCountDown();
}

// The dialog's result is not looked at: the countdown is updated after a cancel as well.
void CBeginMeeting::OnSettings()
{
    CDlgMeetingAdvanced dialog;
    dialog.DoModal();
    g_pToolsLink->vUpdateCountDown();
}

// The two captions differ in length, so the button is measured again after the change.
void CBeginMeeting::SetStartCaption(BOOL bStart)
{
    if (!m_btnStart.GetSafeHwnd())
        return;
    m_btnStart.SetWindowText(bStart ? LangGetTextEx(L"56", L"Start") : LangGetTextEx(L"57", L"Resume"));
    SizeToContent(m_btnStart);
}

void CBeginMeeting::OnPaint()
{
    // BeginPaint validates the update region; without it Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    Guarded(L"CBeginMeeting", L"OnPaint", [&] {
        PaintPaneHint(this, &dc,
                      LangGetText(L"22", L"Displays a countdown or a normal clock on the projection screen to show "
                                         L"the reminder time."));
    });
}

void CBeginMeeting::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    m_resizer.Resize(this);
}

// TRUE tells Windows that the background is done, so no default erase follows.
BOOL CBeginMeeting::OnEraseBkgnd(CDC* pDC)
{
    ErasePaneBackground(this, pDC, IDC_PANE_HEADER);
    return TRUE;
}

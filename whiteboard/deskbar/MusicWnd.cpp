/*
 * Plays the document's pieces one at a time through an MCI device that is opened at each start and
 * closed at each pause or stop. MakeCurrent picks the piece, OnPlay switches between playing and
 * paused, and a one-second timer polls the device until the piece has ended. A pause survives only
 * as m_dwPosition and m_strCurrentPath. Each row points to a record that the document's item array
 * holds too, so a record must leave both before it is deleted.
 */
#include "whiteboard/deskbar/MusicWnd.h"

#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/ResourceHandle.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ItemData.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/deskbar/MciApi.h"
#include "whiteboard/res/NavPanesRes.h"

#include <algorithm>
#include <mmsystem.h>

IMPLEMENT_DYNCREATE(CMusicWnd, CFileListPane)

BEGIN_MESSAGE_MAP(CMusicWnd, CFileListPane)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_COMMAND(ID_MUSIC_ADD, &CMusicWnd::OnAddNew)
    ON_COMMAND(ID_MUSIC_REMOVE, &CMusicWnd::OnRemove)
    ON_COMMAND(ID_MUSIC_PLAY, &CMusicWnd::OnPlayCommand)
    ON_COMMAND(ID_LIST_MOVE_UP, &CMusicWnd::OnMoveUp)
    ON_COMMAND(ID_LIST_MOVE_DOWN, &CMusicWnd::OnMoveDown)
    ON_UPDATE_COMMAND_UI(ID_MUSIC_ADD, &CMusicWnd::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_MUSIC_REMOVE, &CMusicWnd::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_MUSIC_PLAY, &CMusicWnd::OnUpdateAlways)
    ON_NOTIFY(NM_DBLCLK, IDC_MUSIC_LIST, &CMusicWnd::OnDblClkList)
    ON_NOTIFY(NM_RETURN, IDC_MUSIC_LIST, &CMusicWnd::OnDblClkList)
    ON_NOTIFY(LVN_KEYDOWN, IDC_MUSIC_LIST, &CMusicWnd::OnKeyDownList)
    ON_NOTIFY(NM_RCLICK, IDC_MUSIC_LIST, &CMusicWnd::OnRClickList)
END_MESSAGE_MAP()

namespace {
const UINT kBarButtons[] = {ID_MUSIC_ADD, ID_MUSIC_REMOVE, 0, ID_LIST_MOVE_UP, ID_LIST_MOVE_DOWN};
const UINT_PTR kEndTimer = 0;

const FileListPaneLook kMusicLook = {
    IDC_MUSIC_BAR, kBarButtons, static_cast<int>(std::size(kBarButtons)), IDR_MUSIC_BAR, IDB_MUSIC_BAR_HOT,
    IDC_MUSIC_LIST,
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LVS_NOCOLUMNHEADER | LVS_EDITLABELS | LVS_SHOWSELALWAYS |
        LVS_REPORT,
    ID_MUSIC_ADD, ID_MUSIC_REMOVE, IDS_MUSIC_FILTER, 8};

// The file name without folder and extension.
CString PieceName(const CString& path)
{
    // Either slash may come last. Without one the result is -1 and the whole text is the name.
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    CString name = path.Mid(slash + 1);
    const int dot = name.ReverseFind(L'.');
    // Only the last extension goes, so "song.live.mp3" becomes "song.live". A name that starts
    // with its only dot, such as ".mp3", is kept whole.
    if (dot > 0)
        name = name.Left(dot);
    return name;
}

bool FileExists(const CString& path)
{
    return !path.IsEmpty() && ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}
} // namespace

CMusicWnd::CMusicWnd()
    : CFileListPane(kMusicLook), m_dlg(this), m_hImages(nullptr), m_pCurrent(nullptr), m_bPlaying(FALSE),
      m_bPausedByTools(FALSE), m_dwPosition(0), m_dwLength(0), m_nDeviceId(0)
{
}

CMusicWnd::~CMusicWnd()
{
    CloseDevice();
    if (m_hImages)
        ImageList_Destroy(m_hImages);
}

BOOL CMusicWnd::CreateAboveList()
{
    // A dialog that cannot be made does not stop the pane: PlaceBelowList then gives the list the
    // full height.
    if (m_dlg.Create(IDD_MUSIC, this))
        m_dlg.ShowWindow(SW_SHOW);
    return TRUE;
}

void CMusicWnd::SetUpList()
{
    m_hImages = ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_MUSIC_LIST), 16, 0, RGB(0, 0, 255),
                                     IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (m_hImages)
        m_list.SetImageList(m_hImages, LVSIL_SMALL);
    m_list.InsertColumn(0, L"", LVCFMT_LEFT, 100);
}

int CMusicWnd::PlaceBelowList(int cx, int cy, int top)
{
    if (m_dlg.GetSafeHwnd() == nullptr)
        return cy;
    CRect rc;
    m_dlg.GetWindowRect(&rc);
    // A pane 400 high with a dialog of 60 ends the list at 340. When the pane is too low, the
    // dialog starts at top and the list gets no height.
    const int bottom = std::max(top, cy - rc.Height());
    m_dlg.SetWindowPos(nullptr, 0, bottom, cx, rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return bottom;
}

void CMusicWnd::SizeColumns(int nWidth)
{
    m_list.SetColumnWidth(0, nWidth);
}

CString CMusicWnd::HintText() const
{
    return LangGetTextEx(L"55", L"You can do drag and drop music files from Windows Explorer to the play list. "
                                L"Double-click music to play.");
}

void CMusicWnd::OnDestroy()
{
    KillTimer(kEndTimer);
    CloseDevice();
    m_bPlaying = FALSE;
    CFileListPane::OnDestroy();
}

// --- playing ---

DWORD CMusicWnd::GetMciStatus(DWORD dwItem)
{
    // 0 stands for no device and for a failed query as well as for a real 0; OnTimer relies on
    // this to finish a piece that could not be opened.
    if (m_nDeviceId == 0)
        return 0;
    MCI_STATUS_PARMS status = {};
    status.dwCallback = reinterpret_cast<DWORD_PTR>(m_hWnd);
    status.dwItem = dwItem;
    if (MciApi().SendCommand(m_nDeviceId, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)) != 0)
        return 0;
    return static_cast<DWORD>(status.dwReturn);
}

void CMusicWnd::CloseDevice()
{
    if (m_nDeviceId != 0)
        MciApi().SendCommand(m_nDeviceId, MCI_CLOSE, 0, 0);
    // With the id back at 0 a second call does nothing, so OnDestroy and the destructor can both
    // call this.
    m_nDeviceId = 0;
}

// On failure, with no row, no record or a missing file, the earlier current piece stays as it was.
// Otherwise the whole list is redrawn at once, because the colour leaves one row and enters
// another.
BOOL CMusicWnd::MakeCurrent(int nRow)
{
    CVqItemData* pRecord = nRow >= 0 ? m_list.GetRecord(nRow) : nullptr;
    if (pRecord == nullptr || !FileExists(pRecord->m_strPath))
        return FALSE;
    m_strCurrentPath = pRecord->m_strPath;
    m_pCurrent = pRecord;
    m_list.m_nPlayingRow = nRow;
    m_list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

void CMusicWnd::OnPlay()
{
    Guarded(L"", L"OnPlay", [&] {
        // A direct use of the play command cancels a pending resume by ResumePlayback.
        m_bPausedByTools = FALSE;
        if (m_bPlaying) {
            m_bPlaying = FALSE;
            KillTimer(kEndTimer);
            // Must be read before the device is closed; afterwards the query would give 0 and the
            // piece would start over.
            m_dwPosition = GetMciStatus(MCI_STATUS_POSITION);
            CloseDevice();
        } else {
            g_pToolsLink->ClearHidden();
            // The selection counts only when no piece is current. A paused piece goes on even if
            // another row has been selected meanwhile.
            if (m_strCurrentPath.IsEmpty())
                MakeCurrent(m_list.GetNextItem(-1, LVNI_SELECTED));
            if (!m_strCurrentPath.IsEmpty()) {
                MCI_OPEN_PARMSW open = {};
                open.lpstrElementName = m_strCurrentPath;
                // MCI_WAIT makes the call return only when the open is complete, so the device id
                // and the length can be used right away.
                if (MciApi().SendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<DWORD_PTR>(&open)) == 0)
                    m_nDeviceId = open.wDeviceID;
                m_dwLength = GetMciStatus(MCI_STATUS_LENGTH);
                if (m_nDeviceId != 0) {
                    MCI_PLAY_PARMS play = {};
                    play.dwCallback = reinterpret_cast<DWORD_PTR>(m_hWnd);
                    // In the device's own time units: a piece of 180000 paused at 42000 plays from
                    // 42000 to 180000, a new one from 0.
                    play.dwFrom = m_dwPosition;
                    play.dwTo = m_dwLength;
                    MciApi().SendCommand(m_nDeviceId, MCI_PLAY, MCI_FROM | MCI_TO, reinterpret_cast<DWORD_PTR>(&play));
                }
                // Started even when the open failed. Position and length are then both 0, so the
                // next tick takes the piece as ended and the list moves on.
                SetTimer(kEndTimer, 1000, nullptr);
                m_bPlaying = TRUE;
            }
        }
        m_dlg.vUpdatePlayButton();
    });
}

// Forgets the piece and its position, so the next OnPlay starts from the selected row. The
// coloured row is left alone and still marks the piece made current last.
void CMusicWnd::StopPlayback()
{
    KillTimer(kEndTimer);
    m_dwPosition = 0;
    CloseDevice();
    m_strCurrentPath.Empty();
    m_pCurrent = nullptr;
    m_bPlaying = FALSE;
    m_dlg.vUpdatePlayButton();
}

void CMusicWnd::PausePlayback()
{
    if (!m_bPlaying)
        return;
    // Set only for a piece that was playing, so that ResumePlayback does not start one the user
    // had paused or stopped.
    m_bPausedByTools = TRUE;
    m_bPlaying = FALSE;
    KillTimer(kEndTimer);
    m_dwPosition = GetMciStatus(MCI_STATUS_POSITION);
    CloseDevice();
    m_dlg.vUpdatePlayButton();
}

void CMusicWnd::ResumePlayback()
{
    if (!m_bPausedByTools)
        return;
    // m_bPlaying is FALSE after the pause, so this takes the starting branch, continues from
    // m_dwPosition and clears the flag.
    OnPlay();
    m_dlg.vUpdatePlayButton();
}

void CMusicWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kEndTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    Guarded(L"", L"OnTimer", [&] {
        m_dwPosition = GetMciStatus(MCI_STATUS_POSITION);
        // A device that stopped by itself (its sound output failed, say)
        // never reaches the length: that piece has ended too, or the list
        // would stand still.
        if (GetMciStatus(MCI_STATUS_POSITION) >= m_dwLength || GetMciStatus(MCI_STATUS_MODE) == MCI_MODE_STOP)
            OnPieceEnded();
    });
}

void CMusicWnd::OnPieceEnded()
{
    if (!CCoreVantor::GetInstance().m_option.m_bMusicRepeat) {
        StopPlayback();
        return;
    }
    // Looked up before StopPlayback, which sets m_pCurrent to null.
    const int row = FindRow(m_pCurrent);
    int next = row + 1;
    // With three rows, row 1 is followed by row 2 and row 2 by row 0. A piece removed while
    // playing has no row and is followed by row 0.
    if (row < 0 || next >= m_list.GetItemCount())
        next = 0;
    StopPlayback();
    // An empty list or a missing next file ends the playing here; later rows are not tried.
    if (next < m_list.GetItemCount() && MakeCurrent(next))
        OnPlay();
}

void CMusicWnd::PlayFocusedRow()
{
    const int row = m_list.GetNextItem(-1, LVNI_FOCUSED);
    if (row < 0 || m_list.GetRecord(row) == nullptr)
        return;
    // Without this a playing piece would only be paused by OnPlay, and a paused one would continue
    // in place of the chosen row.
    StopPlayback();
    OnPlay();
}

// --- rows and the document ---

void CMusicWnd::AddRow(CVqItemData* pRecord)
{
    if (pRecord == nullptr || m_list.GetSafeHwnd() == nullptr)
        return;
    const int row = m_list.InsertItem(m_list.GetItemCount(), PieceName(pRecord->m_strPath), 0);
    // The row keeps only a pointer to the record, so the record must live as long as the row.
    if (row >= 0)
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(pRecord));
}

// Searches by record because a row's number changes when rows are moved or removed.
int CMusicWnd::FindRow(CVqItemData* pRecord) const
{
    if (pRecord == nullptr)
        return -1;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetRecord(row) == pRecord)
            return row;
    }
    return -1;
}

void CMusicWnd::AddDocumentRows(CSkelvinDoc& doc)
{
    for (CVqItemData* pRecord : RecordsInPositionOrder<CVqItemData>(doc.m_music.m_items))
        AddRow(pRecord);
}

void CMusicWnd::AddPaths(const std::vector<CString>& paths)
{
    // Without a document there is no array to hold the records, so the paths are dropped.
    if (m_pDoc == nullptr)
        return;
    for (const CString& path : paths) {
        // One record for each path, even for a path already in the list. The row and the
        // document's array share the same object.
        CVqItemData* pRecord = new CVqItemData;
        pRecord->m_strPath = path;
        AddRow(pRecord);
        m_pDoc->m_music.m_items.Add(pRecord);
    }
    if (!paths.empty())
        m_pDoc->SetModifiedFlag(TRUE);
}

// --- commands ---

void CMusicWnd::OnRemove()
{
    Guarded(L"", L"OnRemove", [&] {
        m_list.RemoveSelectedRows([&](CVqItemData* pRecord) {
            // Cleared before the delete, so that FindRow never compares with a pointer to a
            // deleted record.
            if (pRecord == m_pCurrent)
                m_pCurrent = nullptr; // a playing piece goes on to its end
            if (m_pDoc) {
                CObArray& items = m_pDoc->m_music.m_items;
                // Runs backwards so that removing an entry shifts only those already checked.
                for (INT_PTR i = items.GetSize() - 1; i >= 0; --i) {
                    if (items.GetAt(i) == pRecord)
                        items.RemoveAt(i);
                }
                m_pDoc->SetModifiedFlag(TRUE);
            }
            // Comes last, once the document's array and m_pCurrent no longer refer to the record.
            delete pRecord;
        });
    });
}

void CMusicWnd::OnPlayCommand()
{
    OnPlay();
}

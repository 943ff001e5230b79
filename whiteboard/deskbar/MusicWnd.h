// The music pane of the desk bar: background music for a presentation from
// the document's play list, one piece at a time through the Media Control
// Interface, with a one-second timer that notices the end of a piece. The
// tools controller pauses and resumes it around its master switch.
#pragma once

#include "whiteboard/deskbar/DlgMusic.h"
#include "whiteboard/deskbar/FileListPane.h"
#include "whiteboard/deskbar/MusicColorListCtrl.h"

#include <vector>

class CSkelvinDoc;
class CVqItemData;

class CMusicWnd : public CFileListPane
{
    DECLARE_DYNCREATE(CMusicWnd)
public:
    CMusicWnd();
    ~CMusicWnd() override;

    // Play or pause: a pause keeps the piece and its position for the next
    // start.
    void OnPlay();
    // Stops and forgets the current piece.
    void StopPlayback();
    // The tools controller's master switch: a pause it alone resumes.
    void PausePlayback();
    void ResumePlayback();
    // MCI_STATUS of item 1 (length) or 2 (position); 0 when it fails.
    DWORD GetMciStatus(DWORD dwItem);
    void AddRow(CVqItemData* pRecord);
    int FindRow(CVqItemData* pRecord) const;
    // New records for the paths at the end of the list and the document.
    void AddPaths(const std::vector<CString>& paths) override;
    // A double click or Enter on a row: that row's piece from its start.
    void PlayFocusedRow();

    BOOL IsPlaying() const { return m_bPlaying; }
    BOOL IsPausedByTools() const { return m_bPausedByTools; }
    const CString& GetCurrentPath() const { return m_strCurrentPath; }
    CVqItemData* GetCurrentRecord() const { return m_pCurrent; }
    DWORD GetStoredPosition() const { return m_dwPosition; }
    DWORD GetLength() const { return m_dwLength; }
    UINT GetDeviceId() const { return m_nDeviceId; }
    CMusicColorListCtrl& GetList() { return m_list; }
    CDlgMusic& GetControls() { return m_dlg; }

protected:
    // Makes the row's record the current piece when its file exists.
    BOOL MakeCurrent(int nRow);
    void CloseDevice();
    // The end of the piece, at a timer tick.
    void OnPieceEnded();

    OUpDownListCtrl& PaneList() override { return m_list; }
    // The control row, made before the list and placed below it.
    BOOL CreateAboveList() override;
    void SetUpList() override;
    int PlaceBelowList(int cx, int cy, int top) override;
    void SizeColumns(int nWidth) override;
    CString HintText() const override;
    void AddDocumentRows(CSkelvinDoc& doc) override;
    void OpenFocusedRow() override { PlayFocusedRow(); }

    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnRemove();
    afx_msg void OnPlayCommand();
    DECLARE_MESSAGE_MAP()

private:
    CDlgMusic m_dlg;
    CMusicColorListCtrl m_list;
    HIMAGELIST m_hImages;
    CString m_strCurrentPath;
    CVqItemData* m_pCurrent; // the document's; null once removed
    BOOL m_bPlaying;
    BOOL m_bPausedByTools;
    // Milliseconds as the device reports them, all 32 bits: a piece longer
    // than 4 h 40 min still plays to its end.
    DWORD m_dwPosition;
    DWORD m_dwLength;
    UINT m_nDeviceId;
};

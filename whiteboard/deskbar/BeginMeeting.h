// The desk bar's meeting-timer pane: when the meeting begins (at a clock
// time, or after some minutes), whether the timer counts up or down, and
// what the timer display shows behind its digits. The settings live in the
// active document's timer record; the pane mirrors them (vUpdateData) and
// stores them back (SaveData). Start, Break and Settings go to the tools
// controller, which owns the display.
#pragma once

#include "foundation/DlgItemResizer.h"
#include "framework/Dialog.h"
#include "framework/StdControls.h"
#include "whiteboard/tools/PictureFileEdit.h"

class CBeginMeetingData;
class CSkelvinDoc;

class CBeginMeeting : public CDialog
{
    DECLARE_DYNCREATE(CBeginMeeting)
public:
    explicit CBeginMeeting(CWnd* pParent = nullptr);
    ~CBeginMeeting() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The record into the controls, and the controls into the record (the
    // given document's, else the active one's; nothing without either).
    void vUpdateData(CSkelvinDoc* pDoc = nullptr);
    void SaveData(CSkelvinDoc* pDoc = nullptr);
    // "Start" (TRUE) or "Resume" (FALSE) on the Start button.
    void SetStartCaption(BOOL bStart);
    void vUpateControl();

    afx_msg void OnStart();
    afx_msg void OnBreak();

    CButton m_btnSettings;
    CButton m_btnBreak;
    CButton m_btnStart;
    int m_bShowBackground;
    CString m_strImagePath;
    int m_nMinutes;
    int m_nStartMode;      // 0 at a clock time, 1 after some minutes
    int m_nBackgroundKind; // 0 faded desktop, 1 picture file
    int m_nCountDirection; // 0 count up, 1 count down
    CPictureFileEdit m_editPicture;
    CDlgItemResizer m_resizer;
    // A timing setting (direction, minutes, start mode, time) differed from
    // the record at the last SaveData.
    int m_bSettingsChanged;

    // The minutes the pane accepts.
    static const int kMinMinutes = 1;
    static const int kMaxMinutes = 1440;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The controls into the members; with bCheckMinutes, minutes out of
    // range are refused with a message and the ones before kept. FALSE when
    // something was refused.
    BOOL ReadControls(BOOL bCheckMinutes);
    HWND TimeControl() const;
    static CBeginMeetingData* Record(CSkelvinDoc* pDoc);
    // The button as wide and high as its picture and text need.
    static void SizeToContent(CButton& button);

    afx_msg void OnSettings();
    afx_msg void OnSelToTime();
    afx_msg void OnOptionChanged(UINT nID);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bCheckMinutes;
    // vUpdateData has filled the controls from a record.
    BOOL m_bLoaded;
    HBITMAP m_hStartBitmap;
    HBITMAP m_hBreakBitmap;
};

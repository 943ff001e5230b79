// "Timer Settings": how the meeting timer's display looks (stretching of the
// background picture, what happens after expiry, the background's
// transparency, where the digits sit). It edits the active document's timer
// record, on OK only.
#pragma once

#include "framework/CommonControls.h"
#include "framework/Dialog.h"

class CBeginMeetingData;

class CDlgMeetingAdvanced : public CDialog
{
public:
    CDlgMeetingAdvanced();

    BOOL OnInitDialog() override;

    CSliderCtrl m_sliderTransparency;
    int m_bStretch;
    int m_bShowElapsed;
    int m_bStopMusic;
    int m_nPosition;     // 0-8 row by row from the top left
    int m_nTransparency; // percent

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The active document's record, null without a document.
    static CBeginMeetingData* Record();
};

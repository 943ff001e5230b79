/*
 * Copies the timer display settings from the active document's record into dialog fields, and back
 * when OK is pressed. OnInitDialog fills the fields and sends them to the controls; OnOK reads the
 * controls first and then writes the record. Record looks the document up on each call, so no
 * pointer is held while the dialog is open.
 */
#include "whiteboard/tools/DlgMeetingAdvanced.h"

#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"
#include "whiteboard/app/MeetingData.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/res/TimerRes.h"
#include "whiteboard/tools/ToolsPeers.h"

CDlgMeetingAdvanced::CDlgMeetingAdvanced()
    : CDialog(IDD_MEETING_ADVANCED, nullptr), m_bStretch(0), m_bShowElapsed(0), m_bStopMusic(0), m_nPosition(-1),
      m_nTransparency(0)
{
}

CBeginMeetingData* CDlgMeetingAdvanced::Record()
{
    CSkelvinDoc* pDoc = ToolsDocument();
    return pDoc ? &pDoc->m_meeting : nullptr;
}

void CDlgMeetingAdvanced::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ADV_TRANSPARENCY, m_sliderTransparency);
    DDX_Check(pDX, IDC_ADV_STRETCH, m_bStretch);
    DDX_Check(pDX, IDC_ADV_SHOW_ELAPSED, m_bShowElapsed);
    DDX_Check(pDX, IDC_ADV_STOP_MUSIC, m_bStopMusic);
    DDX_Radio(pDX, IDC_ADV_POSITION_FIRST, m_nPosition);
    DDX_Slider(pDX, IDC_ADV_TRANSPARENCY, m_nTransparency);
}

BOOL CDlgMeetingAdvanced::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_MEETING_ADVANCED);
    // Without a document the constructor's values stay, among them position -1, which selects no
    // radio button.
    if (const CBeginMeetingData* pData = Record()) {
        m_bStretch = pData->m_bStretchBackground;
        m_bShowElapsed = pData->m_bShowElapsed;
        m_bStopMusic = pData->m_bStopMusic;
        m_nPosition = pData->m_nPosition;
        m_nTransparency = pData->m_nTransparency;
    }
    // The slider must be attached by DDX_Control before this call, and its range set before
    // UpdateData places the thumb.
    m_sliderTransparency.SetRange(0, 100, TRUE);
    m_sliderTransparency.SetTicFreq(25);
    UpdateData(FALSE);
    return TRUE;
}

void CDlgMeetingAdvanced::OnOK()
{
    // A failed exchange leaves the dialog open and the record untouched.
    if (!UpdateData(TRUE))
        return;
    if (CBeginMeetingData* pData = Record()) {
        pData->m_bStretchBackground = m_bStretch;
        pData->m_bShowElapsed = m_bShowElapsed;
        pData->m_bStopMusic = m_bStopMusic;
        pData->m_nPosition = m_nPosition;
        pData->m_nTransparency = m_nTransparency;
    }
    EndDialog(IDOK);
}

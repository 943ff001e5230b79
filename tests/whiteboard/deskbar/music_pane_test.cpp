// The music pane in the real desk bar, playing short generated wave files
// through the system's media control, and its volume slider against a
// stand-in mixer.
#include "PanesTestSupport.h"

#include "ScratchFolder.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/MixerApi.h"
#include "whiteboard/res/NavPanesRes.h"

using namespace panestest;

namespace {

// A mixer with one speaker line whose volume runs from 0 to 1000, or none.
class FakeMixer : public IMixerApi
{
public:
    UINT devices = 1;
    DWORD volume = 250;
    std::vector<DWORD> written;

    UINT GetNumDevs() override { return devices; }
    MMRESULT Open(HMIXER* phMixer, UINT, DWORD_PTR, DWORD_PTR, DWORD) override
    {
        *phMixer = reinterpret_cast<HMIXER>(0x1234);
        return MMSYSERR_NOERROR;
    }
    MMRESULT Close(HMIXER) override { return MMSYSERR_NOERROR; }
    MMRESULT GetDevCaps(UINT_PTR, MIXERCAPSW* pCaps) override
    {
        *pCaps = MIXERCAPSW{};
        return MMSYSERR_NOERROR;
    }
    MMRESULT GetLineInfo(HMIXEROBJ, MIXERLINEW* pLine, DWORD) override
    {
        pLine->dwLineID = 7;
        return MMSYSERR_NOERROR;
    }
    MMRESULT GetLineControls(HMIXEROBJ, MIXERLINECONTROLSW* pControls, DWORD) override
    {
        pControls->pamxctrl->dwControlID = 42;
        pControls->pamxctrl->Bounds.dwMinimum = 0;
        pControls->pamxctrl->Bounds.dwMaximum = 1000;
        return MMSYSERR_NOERROR;
    }
    MMRESULT GetControlDetails(HMIXEROBJ, MIXERCONTROLDETAILS* pDetails, DWORD) override
    {
        static_cast<MIXERCONTROLDETAILS_UNSIGNED*>(pDetails->paDetails)->dwValue = volume;
        return MMSYSERR_NOERROR;
    }
    MMRESULT SetControlDetails(HMIXEROBJ, MIXERCONTROLDETAILS* pDetails, DWORD) override
    {
        volume = static_cast<MIXERCONTROLDETAILS_UNSIGNED*>(pDetails->paDetails)->dwValue;
        written.push_back(volume);
        return MMSYSERR_NOERROR;
    }
};

class MusicPane : public deskbartest::DeskBarTest
{
protected:
    void SetUp() override
    {
        DeskBarTest::SetUp();
        doc = NewDocument();
        ASSERT_TRUE(doc);
        m_previousMixer = SetMixerApi(&mixer);
        CCoreVantor::GetInstance().m_option.m_bMusicRepeat = FALSE;
    }
    void TearDown() override
    {
        DeskBarTest::TearDown();
        SetMixerApi(m_previousMixer);
    }
    // Pieces of the lengths (milliseconds) as the play list.
    CMusicWnd* Pane(std::initializer_list<int> lengths)
    {
        int i = 0;
        for (int ms : lengths) {
            CString name;
            name.Format(L"piece%d.wav", i++);
            if (!WriteWave(folder.Path(name), ms))
                return nullptr;
            CVqItemData* record = new CVqItemData;
            record->m_strPath = folder.Path(name);
            record->m_nPosition = i;
            doc->m_music.m_items.Add(record);
        }
        CDlgControl* bar = MakeBar();
        if (bar == nullptr)
            return nullptr;
        bar->GetTabStrip().SelectTab(PaneMusic);
        g_pDeskBarLink->LoadPanes(doc.get());
        deskbartest::PumpTranslated(30);
        return &bar->GetMusicPane();
    }
    CVqItemData* Record(int i) { return static_cast<CVqItemData*>(doc->m_music.m_items.GetAt(i)); }
    void PressPlay(CMusicWnd* pane)
    {
        pane->GetControls().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUSIC_PLAY, BN_CLICKED),
                                        reinterpret_cast<LPARAM>(pane->GetControls().GetDlgItem(IDC_MUSIC_PLAY)->GetSafeHwnd()));
        deskbartest::PumpTranslated(20);
    }
    CString PlayText(CMusicWnd* pane) { return deskbartest::Text(pane->GetControls().GetDlgItem(IDC_MUSIC_PLAY)->GetSafeHwnd()); }

    std::unique_ptr<CSkelvinDoc> doc;
    ScratchFolder folder;
    FakeMixer mixer;
    IMixerApi* m_previousMixer = nullptr;
};

} // namespace

TEST_F(MusicPane, PlayWithNothingSelectedDoesNothing)
{
    CMusicWnd* pane = Pane({5000, 5000});
    ASSERT_NE(nullptr, pane);
    SelectOnly(pane->GetList(), {});
    PressPlay(pane);
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_TRUE(pane->GetCurrentPath().IsEmpty());
    EXPECT_EQ(CString(L"Play"), PlayText(pane));
}

TEST_F(MusicPane, PauseThenAnotherRowThenPlayContinuesThePausedPiece)
{
    CMusicWnd* pane = Pane({5000, 5000, 5000});
    ASSERT_NE(nullptr, pane);
    SelectOnly(pane->GetList(), {0});
    PressPlay(pane);
    ASSERT_TRUE(pane->IsPlaying());
    EXPECT_EQ(Record(0), pane->GetCurrentRecord());
    EXPECT_EQ(0, pane->GetList().m_nPlayingRow);
    EXPECT_EQ(CString(L"Pause"), PlayText(pane));
    deskbartest::PumpTranslated(400);

    PressPlay(pane);
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_EQ(CString(L"Play"), PlayText(pane));
    EXPECT_EQ(0u, pane->GetDeviceId());
    const DWORD paused = pane->GetStoredPosition();

    SelectOnly(pane->GetList(), {2});
    PressPlay(pane);
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_EQ(Record(0), pane->GetCurrentRecord());
    EXPECT_EQ(paused, pane->GetStoredPosition());
    EXPECT_EQ(0, pane->GetList().m_nPlayingRow);
}

TEST_F(MusicPane, AtTheEndOfTheLastRowRepeatStartsRowZeroAndWithoutRepeatStops)
{
    CMusicWnd* pane = Pane({5000, 5000, 300});
    ASSERT_NE(nullptr, pane);
    pane->GetControls().CheckDlgButton(IDC_MUSIC_REPEAT, BST_CHECKED);
    pane->GetControls().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUSIC_REPEAT, BN_CLICKED), 0);
    ASSERT_TRUE(CCoreVantor::GetInstance().m_option.m_bMusicRepeat);
    SelectOnly(pane->GetList(), {2});
    PressPlay(pane);
    ASSERT_EQ(Record(2), pane->GetCurrentRecord());
    EXPECT_TRUE(deskbartest::PumpTranslatedUntil([&] { return pane->GetCurrentRecord() == Record(0); }, 4000));
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_EQ(0, pane->GetList().m_nPlayingRow);
    pane->StopPlayback();

    pane->GetControls().CheckDlgButton(IDC_MUSIC_REPEAT, BST_UNCHECKED);
    pane->GetControls().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUSIC_REPEAT, BN_CLICKED), 0);
    SelectOnly(pane->GetList(), {2});
    PressPlay(pane);
    EXPECT_TRUE(deskbartest::PumpTranslatedUntil([&] { return !pane->IsPlaying(); }, 4000));
    EXPECT_TRUE(pane->GetCurrentPath().IsEmpty());
    EXPECT_EQ(CString(L"Play"), PlayText(pane));
}

TEST_F(MusicPane, TheMasterSwitchPausesAndResumesOnlyItsOwnPause)
{
    CMusicWnd* pane = Pane({5000});
    ASSERT_NE(nullptr, pane);
    SelectOnly(pane->GetList(), {0});
    PressPlay(pane);
    ASSERT_TRUE(pane->IsPlaying());
    deskbartest::PumpTranslated(300);

    g_pDeskBarLink->PausePlayback();
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_TRUE(pane->IsPausedByTools());
    EXPECT_EQ(Record(0), pane->GetCurrentRecord());
    const DWORD stored = pane->GetStoredPosition();
    g_pDeskBarLink->ResumePlayback();
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_FALSE(pane->IsPausedByTools());
    EXPECT_EQ(stored, pane->GetStoredPosition());

    // A pause of the user's own is left alone by the controller.
    g_pDeskBarLink->PausePlayback();
    PressPlay(pane); // the user plays
    PressPlay(pane); // and pauses
    g_pDeskBarLink->ResumePlayback();
    EXPECT_FALSE(pane->IsPlaying());
}

TEST_F(MusicPane, TheSliderSetsTheMasterVolumeAndFollowsChangesMadeElsewhere)
{
    CMusicWnd* pane = Pane({5000});
    ASSERT_NE(nullptr, pane);
    CSliderCtrl& slider = pane->GetControls().GetSlider();
    EXPECT_TRUE(slider.IsWindowEnabled());
    EXPECT_EQ(0, slider.GetRangeMin());
    EXPECT_EQ(1000, slider.GetRangeMax());
    EXPECT_EQ(250, slider.GetPos());
    EXPECT_EQ(200, slider.GetPageSize());

    slider.SetFocus();
    slider.SendMessage(WM_KEYDOWN, VK_NEXT, 0); // one page of 200 up the range
    slider.SendMessage(WM_KEYUP, VK_NEXT, 0);
    ASSERT_FALSE(mixer.written.empty());
    EXPECT_EQ(static_cast<DWORD>(slider.GetPos()), mixer.volume);

    mixer.volume = 777;
    pane->GetControls().SendMessage(MM_MIXM_CONTROL_CHANGE, 0x1234, 42);
    EXPECT_EQ(777, slider.GetPos());
}

TEST_F(MusicPane, WithoutAMixerTheSliderIsDisabled)
{
    mixer.devices = 0;
    CMusicWnd* pane = Pane({5000});
    ASSERT_NE(nullptr, pane);
    EXPECT_FALSE(pane->GetControls().GetSlider().IsWindowEnabled());
}

TEST_F(MusicPane, DroppedFilesJoinThePlayListAndRemovingThePlayingRowLetsItPlayOn)
{
    CMusicWnd* pane = Pane({5000});
    ASSERT_NE(nullptr, pane);
    ASSERT_TRUE(WriteWave(folder.Path(L"dropped song.wav"), 200));
    pane->GetList().SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({folder.Path(L"dropped song.wav")})));
    ASSERT_EQ(2, doc->m_music.m_items.GetSize());
    EXPECT_EQ(L"dropped song", Column(pane->GetList(), 0)[1]);

    SelectOnly(pane->GetList(), {0});
    PressPlay(pane);
    pane->SendMessage(WM_COMMAND, ID_MUSIC_REMOVE);
    EXPECT_EQ(1, doc->m_music.m_items.GetSize());
    EXPECT_EQ(1, pane->GetList().GetItemCount());
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_EQ(nullptr, pane->GetCurrentRecord());
}

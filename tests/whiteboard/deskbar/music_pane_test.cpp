// The music pane in the real desk bar with short generated wave files, its
// media device and mixer stood in for (the test system's sound device may
// have no output, or never finish a piece).
#include "PanesTestSupport.h"

#include "ScratchFolder.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/MciApi.h"
#include "whiteboard/deskbar/MixerApi.h"

#include <map>
#include "whiteboard/res/NavPanesRes.h"

using namespace panestest;

namespace {

// A mixer with one speaker line whose volume runs from 0 to 1000, or none.
class FakeMixer : public IMixerApi
{
public:
    // Setting this to 0 before the pane is shown stands for a system without a mixer.
    UINT devices = 1;
    DWORD volume = 250;
    // Each volume the pane sets, in order, so a test can tell a write from a value that was there
    // already.
    std::vector<DWORD> written;
    int opens = 0;

    UINT GetNumDevs() override { return devices; }
    MMRESULT Open(HMIXER* phMixer, UINT, DWORD_PTR, DWORD_PTR, DWORD) override
    {
        // Counts the opens, because the pane should open the mixer once however often its tab is
        // shown.
        ++opens;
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
    // Describes a single control, with the id 42 that the change notification in the slider test
    // names. The caller supplies the array it is written to.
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
    // The value written becomes the current volume, so a later read gives back what the pane set.
    MMRESULT SetControlDetails(HMIXEROBJ, MIXERCONTROLDETAILS* pDetails, DWORD) override
    {
        volume = static_cast<MIXERCONTROLDETAILS_UNSIGNED*>(pDetails->paDetails)->dwValue;
        written.push_back(volume);
        return MMSYSERR_NOERROR;
    }
};

// One media device: opens any file, reports the length given for its path,
// plays from and to where it is told, and its position and mode are what
// the test sets.
class FakeMci : public IMciApi
{
public:
    // Keyed by full path. A path that was never entered reads as length 0.
    std::map<std::wstring, DWORD> lengths;
    std::wstring openPath;
    DWORD position = 0;
    DWORD mode = MCI_MODE_STOP;
    int positionReads = 0; // the pane's polls of where the piece is
    std::vector<std::pair<DWORD, DWORD>> plays; // from, to

    // Answers open, status, play and close, and returns 0 for success as the real call does. The
    // flags are ignored, so a play is recorded with whatever its from and to fields hold.
    MCIERROR SendCommand(MCIDEVICEID nDevice, UINT nMessage, DWORD_PTR, DWORD_PTR dwParam) override
    {
        switch (nMessage) {
        case MCI_OPEN: {
            MCI_OPEN_PARMSW* open = reinterpret_cast<MCI_OPEN_PARMSW*>(dwParam);
            openPath = open->lpstrElementName;
            open->wDeviceID = 7;
            mode = MCI_MODE_STOP;
            return 0;
        }
        case MCI_STATUS: {
            // The device answers only between open and close, and only to the id 7 that open
            // handed out.
            if (nDevice != 7 || openPath.empty())
                return MCIERR_INVALID_DEVICE_ID;
            MCI_STATUS_PARMS* status = reinterpret_cast<MCI_STATUS_PARMS*>(dwParam);
            if (status->dwItem == MCI_STATUS_POSITION)
                ++positionReads;
            // A status item other than length or position is answered with the mode.
            status->dwReturn = status->dwItem == MCI_STATUS_LENGTH     ? lengths[openPath]
                               : status->dwItem == MCI_STATUS_POSITION ? position
                                                                       : mode;
            return 0;
        }
        case MCI_PLAY: {
            MCI_PLAY_PARMS* play = reinterpret_cast<MCI_PLAY_PARMS*>(dwParam);
            plays.emplace_back(play->dwFrom, play->dwTo);
            // Play sets the position to its start and leaves it there. Nothing moves by itself; a
            // test moves the piece by writing position.
            position = play->dwFrom;
            mode = MCI_MODE_PLAY;
            return 0;
        }
        case MCI_CLOSE:
            // Forgets the file but not the position, so a pane that resumes correctly must have
            // read the position before closing.
            openPath.clear();
            mode = MCI_MODE_STOP;
            return 0;
        default:
            // Commands such as pause or seek are refused, so a pane that relied on them would fail
            // here.
            return MCIERR_UNRECOGNIZED_COMMAND;
        }
    }
    // The open piece reaches its end.
    void End() { position = lengths[openPath]; }
};

class MusicPane : public PaneTest
{
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        // The fakes go in before any test makes a bar, and the previous interfaces are kept for
        // TearDown.
        m_previousMixer = SetMixerApi(&mixer);
        m_previousMci = SetMciApi(&mci);
        // The options belong to one object shared by all tests, and one test may leave repeat
        // switched on.
        CCoreVantor::GetInstance().m_option.m_bMusicRepeat = FALSE;
    }
    void TearDown() override
    {
        // The base class goes first, so that anything it closes still talks to the fakes and not
        // to the real devices.
        PaneTest::TearDown();
        SetMixerApi(m_previousMixer);
        SetMciApi(m_previousMci);
    }
    // Pieces of the lengths (milliseconds) as the play list.
    CMusicWnd* Pane(std::initializer_list<DWORD> lengths)
    {
        int i = 0;
        for (DWORD ms : lengths) {
            CString name;
            name.Format(L"piece%d.wav", i++);
            // The file on disk is real but short. The length the pane sees is the one entered in
            // the fake device, so a piece of several hours costs nothing.
            if (!WriteWave(folder.Path(name), 200))
                return nullptr;
            mci.lengths[static_cast<LPCWSTR>(folder.Path(name))] = ms;
            CVqItemData* record = new CVqItemData;
            record->m_strPath = folder.Path(name);
            // The counter has already moved on, so positions begin at 1 while the file names begin
            // at piece0.
            record->m_nPosition = i;
            doc->m_music.m_items.Add(record);
        }
        CDlgControl* bar = ShowPane(PaneMusic);
        // Null when a file could not be written or the bar could not be made, which each test
        // checks before going on.
        return bar ? &bar->GetMusicPane() : nullptr;
    }
    CVqItemData* Record(int i) { return static_cast<CVqItemData*>(doc->m_music.m_items.GetAt(i)); }
    void PressPlay(CMusicWnd* pane)
    {
        // Sends the command the way a click would, with the button's handle. The same button plays
        // and pauses, so two calls in a row start and then pause.
        pane->GetControls().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUSIC_PLAY, BN_CLICKED),
                                        reinterpret_cast<LPARAM>(pane->GetControls().GetDlgItem(IDC_MUSIC_PLAY)->GetSafeHwnd()));
        deskbartest::PumpTranslated(20);
    }
    CString PlayText(CMusicWnd* pane) { return deskbartest::Text(pane->GetControls().GetDlgItem(IDC_MUSIC_PLAY)->GetSafeHwnd()); }

    FakeMixer mixer;
    FakeMci mci;
    IMixerApi* m_previousMixer = nullptr;
    IMciApi* m_previousMci = nullptr;
};

} // namespace

TEST_F(MusicPane, PlayWithNothingSelectedDoesNothing)
{
    CMusicWnd* pane = Pane({5000, 5000});
    ASSERT_NE(nullptr, pane);
    // Clears the selection, so Play has no row to start from.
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
    // Moves the piece by hand to 1.5 seconds, which the pause has to read and keep.
    mci.position = 1500;

    PressPlay(pane);
    EXPECT_FALSE(pane->IsPlaying());
    EXPECT_EQ(CString(L"Play"), PlayText(pane));
    // Pausing closes the device, hence the id 0; the pane itself remembers the position.
    EXPECT_EQ(0u, pane->GetDeviceId());
    EXPECT_EQ(1500u, pane->GetStoredPosition());

    // The paused piece takes precedence over the selection, so row 2 must not start.
    SelectOnly(pane->GetList(), {2});
    PressPlay(pane);
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_EQ(Record(0), pane->GetCurrentRecord());
    EXPECT_EQ(std::wstring(static_cast<LPCWSTR>(Record(0)->m_strPath)), mci.openPath);
    // Opened again and played from the kept 1500 to the full length of 5000, not from the
    // beginning.
    EXPECT_EQ((std::pair<DWORD, DWORD>(1500, 5000)), mci.plays.back());
    EXPECT_EQ(0, pane->GetList().m_nPlayingRow);
}

TEST_F(MusicPane, AtTheEndOfTheLastRowRepeatStartsRowZeroAndWithoutRepeatStops)
{
    CMusicWnd* pane = Pane({5000, 5000, 300});
    ASSERT_NE(nullptr, pane);
    pane->GetControls().CheckDlgButton(IDC_MUSIC_REPEAT, BST_CHECKED);
    // CheckDlgButton changes the box without telling its parent, so the click message is sent
    // separately to make the pane store the option.
    pane->GetControls().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUSIC_REPEAT, BN_CLICKED), 0);
    ASSERT_TRUE(CCoreVantor::GetInstance().m_option.m_bMusicRepeat);
    SelectOnly(pane->GetList(), {2});
    PressPlay(pane);
    ASSERT_EQ(Record(2), pane->GetCurrentRecord());
    mci.End();
    // The end is found by the pane's polling, so the test pumps messages until row 0 has taken
    // over.
    EXPECT_TRUE(deskbartest::PumpTranslatedUntil([&] { return pane->GetCurrentRecord() == Record(0); }));
    EXPECT_EQ((std::pair<DWORD, DWORD>(0, 5000)), mci.plays.back());
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_EQ(0, pane->GetList().m_nPlayingRow);
    // Stops row 0 so that the second half starts with nothing playing or paused.
    pane->StopPlayback();

    pane->GetControls().CheckDlgButton(IDC_MUSIC_REPEAT, BST_UNCHECKED);
    pane->GetControls().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MUSIC_REPEAT, BN_CLICKED), 0);
    SelectOnly(pane->GetList(), {2});
    PressPlay(pane);
    mci.End();
    EXPECT_TRUE(deskbartest::PumpTranslatedUntil([&] { return !pane->IsPlaying(); }));
    // Stopping at the end forgets the piece, unlike a pause, which keeps it for the next Play.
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
    mci.position = 2222;

    g_pDeskBarLink->PausePlayback();
    EXPECT_FALSE(pane->IsPlaying());
    // This mark separates a pause by the tools from one by the user; only a marked pause is undone
    // by ResumePlayback.
    EXPECT_TRUE(pane->IsPausedByTools());
    EXPECT_EQ(Record(0), pane->GetCurrentRecord());
    EXPECT_EQ(2222u, pane->GetStoredPosition());
    g_pDeskBarLink->ResumePlayback();
    EXPECT_TRUE(pane->IsPlaying());
    EXPECT_FALSE(pane->IsPausedByTools());
    EXPECT_EQ((std::pair<DWORD, DWORD>(2222, 5000)), mci.plays.back());

    // A pause of the user's own is left alone by the controller.
    g_pDeskBarLink->PausePlayback();
    // Playing by hand ends the pause made by the tools, so the pause after it is the user's own
    // and the resume that follows must leave it.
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
    // A page is a fifth of the mixer's range of 1000.
    EXPECT_EQ(200, slider.GetPageSize());

    slider.SetFocus();
    slider.SendMessage(WM_KEYDOWN, VK_NEXT, 0); // one page of 200 up the range
    slider.SendMessage(WM_KEYUP, VK_NEXT, 0);
    // The key has to reach the mixer and not only move the slider. From 250, one page leads to
    // 450.
    ASSERT_FALSE(mixer.written.empty());
    EXPECT_EQ(static_cast<DWORD>(slider.GetPos()), mixer.volume);

    // Changes the volume behind the pane's back. The notification carries only the mixer handle
    // and control id, so the pane has to read the new value itself.
    mixer.volume = 777;
    pane->GetControls().SendMessage(MM_MIXM_CONTROL_CHANGE, 0x1234, 42);
    EXPECT_EQ(777, slider.GetPos());
}

TEST_F(MusicPane, TheMixerIsOpenedOnceWhenTheMusicTabIsFirstShown)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    g_pDeskBarLink->LoadPanes(doc.get());
    deskbartest::PumpTranslated(30);
    EXPECT_EQ(0, mixer.opens); // the bar starts on another tab
    // 100 is a slider's default maximum, so the mixer's range has not been applied yet.
    EXPECT_EQ(100, bar->GetMusicPane().GetControls().GetSlider().GetRangeMax());

    // Shows the music tab, leaves it and returns; the count must stay at 1 the second time as
    // well.
    for (int pane : {PaneMusic, PaneTimer, PaneMusic}) {
        bar->GetTabStrip().SelectTab(pane);
        deskbartest::PumpTranslated(30);
        EXPECT_EQ(1, mixer.opens);
    }
    CSliderCtrl& slider = bar->GetMusicPane().GetControls().GetSlider();
    EXPECT_EQ(1000, slider.GetRangeMax());
    EXPECT_EQ(250, slider.GetPos());
}

TEST_F(MusicPane, WithoutAMixerTheSliderIsDisabled)
{
    // Set before the pane is made, because the mixer is looked for when the music tab is first
    // shown.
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
    // The list shows the file name without folder and extension.
    EXPECT_EQ(L"dropped song", Column(pane->GetList(), 0)[1]);

    SelectOnly(pane->GetList(), {0});
    PressPlay(pane);
    // Removes the selected row, which is the one playing.
    pane->SendMessage(WM_COMMAND, ID_MUSIC_REMOVE);
    EXPECT_EQ(1, doc->m_music.m_items.GetSize());
    EXPECT_EQ(1, pane->GetList().GetItemCount());
    EXPECT_TRUE(pane->IsPlaying());
    // The sound goes on, but the record is no longer in the list, so the pane must not keep
    // pointing to it.
    EXPECT_EQ(nullptr, pane->GetCurrentRecord());
}

TEST_F(MusicPane, APieceLongerThanFourHoursFortyPlaysAndEndsByItsFullLength)
{
    // 20,000,000 ms does not fit 24 bits (16,777,215).
    CMusicWnd* pane = Pane({20000000u, 5000});
    ASSERT_NE(nullptr, pane);
    CCoreVantor::GetInstance().m_option.m_bMusicRepeat = TRUE;
    SelectOnly(pane->GetList(), {0});
    PressPlay(pane);
    EXPECT_EQ((std::pair<DWORD, DWORD>(0, 20000000u)), mci.plays.back());
    // Above the 24-bit limit, so a position cut to 24 bits would come back as 222,784.
    mci.position = 17000000u;
    PressPlay(pane); // pause
    EXPECT_EQ(17000000u, pane->GetStoredPosition());
    PressPlay(pane);
    EXPECT_EQ((std::pair<DWORD, DWORD>(17000000u, 20000000u)), mci.plays.back());
    // Past the 24-bit length it still plays on ...
    mci.position = 16777215u + 10;
    // Waiting for one more poll proves that the pane looked at this position and still did not end
    // the piece.
    const int reads = mci.positionReads;
    EXPECT_TRUE(deskbartest::PumpTranslatedUntil([&] { return mci.positionReads > reads; })) << "never polled";
    EXPECT_EQ(Record(0), pane->GetCurrentRecord());
    // ... and ends at its real one.
    mci.End();
    EXPECT_TRUE(deskbartest::PumpTranslatedUntil([&] { return pane->GetCurrentRecord() == Record(1); }));
}

TEST_F(MusicPane, ADeviceThatStopsByItselfEndsThePiece)
{
    CMusicWnd* pane = Pane({5000});
    ASSERT_NE(nullptr, pane);
    SelectOnly(pane->GetList(), {0});
    PressPlay(pane);
    ASSERT_TRUE(pane->IsPlaying());
    // Far short of the 5000, so the end can be recognised only by the stopped mode and not by the
    // position.
    mci.position = 100;
    mci.mode = MCI_MODE_STOP; // its sound output gave up
    EXPECT_TRUE(deskbartest::PumpTranslatedUntil([&] { return !pane->IsPlaying(); }));
    EXPECT_TRUE(pane->GetCurrentPath().IsEmpty());
}

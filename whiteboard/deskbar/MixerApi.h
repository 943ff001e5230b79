// The mixer calls of the music pane's volume slider. The pane makes every
// call through here, so that tests can stand in for the sound hardware of
// the test system (which may have no mixer, or one without a volume).
#pragma once

#include <windows.h>
#include <mmsystem.h>

class IMixerApi
{
public:
    virtual ~IMixerApi() = default;
    virtual UINT GetNumDevs();
    virtual MMRESULT Open(HMIXER* phMixer, UINT uMxId, DWORD_PTR dwCallback, DWORD_PTR dwInstance, DWORD fdwOpen);
    virtual MMRESULT Close(HMIXER hMixer);
    virtual MMRESULT GetDevCaps(UINT_PTR uMxId, MIXERCAPSW* pCaps);
    virtual MMRESULT GetLineInfo(HMIXEROBJ hMixer, MIXERLINEW* pLine, DWORD fdwInfo);
    virtual MMRESULT GetLineControls(HMIXEROBJ hMixer, MIXERLINECONTROLSW* pControls, DWORD fdwControls);
    virtual MMRESULT GetControlDetails(HMIXEROBJ hMixer, MIXERCONTROLDETAILS* pDetails, DWORD fdwDetails);
    virtual MMRESULT SetControlDetails(HMIXEROBJ hMixer, MIXERCONTROLDETAILS* pDetails, DWORD fdwDetails);
};

// The calls in use: the system's unless a test put others in.
IMixerApi& MixerApi();
// Puts in other calls (null: the system's again); returns those replaced.
IMixerApi* SetMixerApi(IMixerApi* pApi);

/*
 * Passes each mixer call to Windows through virtual methods, so that an object put in with
 * SetMixerApi can answer in its place.
 */
#include "whiteboard/deskbar/MixerApi.h"

namespace {
IMixerApi s_systemMixer;
IMixerApi* s_pMixer = nullptr;
} // namespace

UINT IMixerApi::GetNumDevs()
{
    return ::mixerGetNumDevs();
}

MMRESULT IMixerApi::Open(HMIXER* phMixer, UINT uMxId, DWORD_PTR dwCallback, DWORD_PTR dwInstance, DWORD fdwOpen)
{
    return ::mixerOpen(phMixer, uMxId, dwCallback, dwInstance, fdwOpen);
}

MMRESULT IMixerApi::Close(HMIXER hMixer)
{
    return ::mixerClose(hMixer);
}

MMRESULT IMixerApi::GetDevCaps(UINT_PTR uMxId, MIXERCAPSW* pCaps)
{
    // The structure size tells Windows how much it may fill in, so pCaps must point to a whole
    // MIXERCAPSW.
    return ::mixerGetDevCapsW(uMxId, pCaps, sizeof(MIXERCAPSW));
}

MMRESULT IMixerApi::GetLineInfo(HMIXEROBJ hMixer, MIXERLINEW* pLine, DWORD fdwInfo)
{
    return ::mixerGetLineInfoW(hMixer, pLine, fdwInfo);
}

MMRESULT IMixerApi::GetLineControls(HMIXEROBJ hMixer, MIXERLINECONTROLSW* pControls, DWORD fdwControls)
{
    return ::mixerGetLineControlsW(hMixer, pControls, fdwControls);
}

MMRESULT IMixerApi::GetControlDetails(HMIXEROBJ hMixer, MIXERCONTROLDETAILS* pDetails, DWORD fdwDetails)
{
    return ::mixerGetControlDetailsW(hMixer, pDetails, fdwDetails);
}

MMRESULT IMixerApi::SetControlDetails(HMIXEROBJ hMixer, MIXERCONTROLDETAILS* pDetails, DWORD fdwDetails)
{
    return ::mixerSetControlDetails(hMixer, pDetails, fdwDetails);
}

IMixerApi& MixerApi()
{
    return s_pMixer ? *s_pMixer : s_systemMixer;
}

IMixerApi* SetMixerApi(IMixerApi* pApi)
{
    // Only the pointer is kept: the object must outlive its use here. Passing the returned value
    // back in later restores the earlier state, null included.
    IMixerApi* previous = s_pMixer;
    s_pMixer = pApi;
    return previous;
}

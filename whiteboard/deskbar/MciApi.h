// The media-control calls of the music pane. The pane sends every command
// through here, so that tests can stand in for the sound device of the test
// system (which may have none, or one that never finishes a piece).
#pragma once

#include <windows.h>
#include <mmsystem.h>

class IMciApi
{
public:
    virtual ~IMciApi() = default;
    // mciSendCommand.
    virtual MCIERROR SendCommand(MCIDEVICEID nDevice, UINT nMessage, DWORD_PTR dwFlags, DWORD_PTR dwParam);
};

// The calls in use: the system's unless a test put others in.
IMciApi& MciApi();
// Puts in other calls (null: the system's again); returns those replaced.
IMciApi* SetMciApi(IMciApi* pApi);

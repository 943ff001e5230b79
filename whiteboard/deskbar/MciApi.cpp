/*
 * Passes media-control commands to the object put in with SetMciApi, or to a built-in one that
 * calls Windows while none is set.
 */
#include "whiteboard/deskbar/MciApi.h"

namespace {
IMciApi s_systemMci;
IMciApi* s_pMci = nullptr;
} // namespace

MCIERROR IMciApi::SendCommand(MCIDEVICEID nDevice, UINT nMessage, DWORD_PTR dwFlags, DWORD_PTR dwParam)
{
    return ::mciSendCommandW(nDevice, nMessage, dwFlags, dwParam);
}

IMciApi& MciApi()
{
    return s_pMci ? *s_pMci : s_systemMci;
}

IMciApi* SetMciApi(IMciApi* pApi)
{
    IMciApi* previous = s_pMci;
    s_pMci = pApi;
    return previous;
}

#include "com/ComStubKeeper.h"

#include <combaseapi.h>

HRESULT CComStubKeeper::Keep(IUnknown* object, REFIID iid)
{
    if (!object)
        return E_POINTER;
    IStream* stream = nullptr;
    HRESULT hr = ::CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(hr))
        return hr;
    // The stream only carries the marshal out; the stub stays without it.
    hr = ::CoMarshalInterface(stream, iid, object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLESTRONG);
    stream->Release();
    if (FAILED(hr))
        return hr;
    ++m_nKept;
    return S_OK;
}

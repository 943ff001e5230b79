// The engine's version record, written first by every page so that a reader
// knows which generation of the engine wrote it: int32 7, then float32 0.02.
#pragma once

#include "framework/Types.h"

class CArchive;

class FOVERSION
{
public:
    FOVERSION();
    virtual ~FOVERSION();

    // Inline in the owner's record, without a class tag: 8 bytes. Loading
    // checks nothing; the page decides what another version means.
    virtual void Serialize(CArchive& ar);
    virtual FOVERSION& operator=(const FOVERSION& other);
    FOVERSION(const FOVERSION& other);

    int m_nVersion;
    float m_fMinorVersion;
};

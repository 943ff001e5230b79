/*
 * Records drawing into a metafile and hands it over on closing; m_bEnhanced holds the kind last
 * asked for, and each close function answers null for the other kind.
 */
#include "framework/MetaFileDC.h"

IMPLEMENT_DYNAMIC(CMetaFileDC, CDC)

CMetaFileDC::~CMetaFileDC()
{
    if (m_hDC == nullptr)
        return;
    // CDC's destructor would DeleteDC a recording DC, which leaks its
    // metafile: close it and drop what it recorded.
    if (m_bEnhanced)
        ::DeleteEnhMetaFile(CloseEnhanced());
    else
        ::DeleteMetaFile(Close());
}

BOOL CMetaFileDC::Create(LPCTSTR lpszFilename)
{
    m_bEnhanced = FALSE;
    return Attach(::CreateMetaFileW(lpszFilename));
}

BOOL CMetaFileDC::CreateEnhanced(CDC* pDCRef, LPCTSTR lpszFileName, LPCRECT lpBounds, LPCTSTR lpszDescription)
{
    m_bEnhanced = TRUE;
    return Attach(::CreateEnhMetaFileW(pDCRef->GetSafeHdc(), lpszFileName, lpBounds, lpszDescription));
}

HMETAFILE CMetaFileDC::Close()
{
    if (m_hDC == nullptr || m_bEnhanced)
        return nullptr;
    // Detach empties m_hDC first, so a second Close returns null and the destructor finds nothing
    // left to discard.
    return ::CloseMetaFile(Detach());
}

HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    if (m_hDC == nullptr || !m_bEnhanced)
        return nullptr;
    return ::CloseEnhMetaFile(Detach());
}

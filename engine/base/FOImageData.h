// The engine-wide list of shared pictures: picture shapes hand every
// picture they load to it and keep the listed one when an equal picture is
// already there, so equal pictures are held once. The list holds one
// reference on each picture until it is removed or the list destroyed.
#pragma once

#include "engine/base/FODrawImage.h"
#include "engine/base/FOSmartPtr.h"
#include "framework/List.h"

typedef CFOSmartPtr<CFODrawImage> CFODrawImagePtr;

// Pictures are not stored through the list: its element operations refuse.
template<> void AFXAPI SerializeElements<CFODrawImagePtr>(CArchive& ar, CFODrawImagePtr* pElements, INT_PTR nCount);

class CFOImageData : public CList<CFODrawImagePtr, const CFODrawImagePtr&>
{
public:
    CFOImageData();
    ~CFOImageData() override;

    // The listed picture equal to pImage (CFODrawImage::IsEqual) that also
    // holds the same pixels; when none is, pImage is appended, pictures no
    // one else holds are dropped, and pImage is returned. Pixels are
    // compared too because a name (the file a picture came from) does not
    // make two pictures the same: the file may have changed between loads,
    // or another document may name another picture alike.
    CFODrawImagePtr AddImage(const CFODrawImagePtr& pImage);
    // Drops every listed picture whose only holder is the list.
    void RemoveUnused();
    // The list is part of no stored record.
    void Serialize(CArchive& ar) override;
};

// The engine's one list, made on first use and destroyed at exit.
CFOImageData& FOGetImageData();

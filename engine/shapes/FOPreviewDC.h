// A memory context compatible with the screen into which a page renders its
// picture; the caller owns the bitmap it draws on.
#pragma once

#include "framework/DC.h"

class CFOPreviewDC : public CDC
{
    DECLARE_DYNAMIC(CFOPreviewDC)
public:
    // Throws the framework's resource exception when no context can be made.
    CFOPreviewDC();
    ~CFOPreviewDC() override;

    // Makes bitmap (the caller's) width x height, selects it and paints it
    // white.
    BOOL CreateBitmap(int nWidth, int nHeight, CBitmap& bitmap);

private:
    CGdiObject* m_pOldBitmap;
};

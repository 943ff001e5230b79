// One picture shared by every picture shape that shows it: an image with an
// identifier and a name, reference-counted so that it lives as long as a
// shape (or the engine's image list) holds it.
#pragma once

#include "engine/base/FOImageIcon.h"
#include "engine/base/FOIUnknown.h"
#include "framework/String.h"

class CFODrawImage : public FOIUnknown
{
    DECLARE_SERIAL(CFODrawImage)
public:
    CFODrawImage();
    ~CFODrawImage() override;

    // Identifier (32 bits), name (a framework string), then the image's
    // BMP form; no version field.
    void Serialize(CArchive& ar) override;

    // Equal pictures: the same identifier other than 0, or the same
    // non-empty name.
    BOOL IsEqual(const CFODrawImage& other) const;

    int GetId() const { return m_nId; }
    void SetId(int nId) { m_nId = nId; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }
    CFOImageIcon& GetImage() { return m_image; }
    const CFOImageIcon& GetImage() const { return m_image; }

private:
    int m_nId;
    CString m_strName;
    CFOImageIcon m_image;
};

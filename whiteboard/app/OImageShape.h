// The program's picture shape: a rectangle showing a picture file stretched
// over it. The picture's encoded bytes are kept in the document, so the
// drawing survives the file's removal; the caption is written over the
// picture line by line.
#pragma once

#include "engine/shapes/FORectShape.h"
#include "framework/ValueArrays.h"
#include "whiteboard/app/CaptionLayout.h"

#include <memory>

class CxImage;

class OImageShape : public CFORectShape
{
    DECLARE_SERIAL(OImageShape)
public:
    OImageShape();
    OImageShape(const OImageShape& source);
    ~OImageShape() override;

    // The rectangle's record, two stored numbers, the path and (from
    // schema 3) the encoded picture.
    void Serialize(CArchive& ar) override;
    CFODrawShape* Copy() const override;
    void Scale(double sx, double sy, double cx, double cy) override;
    void Offset(int dx, int dy) override;
    void Offset(POINT ptOffset) override;
    // The picture (from the kept bytes, else from the file), then the
    // caption; a missing file without bytes shows the rectangle and
    // "<name> have no file".
    void DrawBody(CDC* pDC) override;
    virtual void DrawTextNew(CDC* pDC);

    // Keeps the path and the file's picture re-encoded in its own kind;
    // no bytes when the file cannot be read.
    void SetPictureFile(const CString& strPath);

    const CString& GetPicturePath() const { return m_strPath; }
    const CByteArray& GetEncodedPicture() const { return m_encoded; }
    BOOL HasCachedPicture() const { return m_pCached != nullptr; }
    const CCaptionLayout& GetLayout() const { return m_layout; }

private:
    CString FullPath() const;

    CByteArray m_encoded;
    CString m_strPath;
    std::unique_ptr<CxImage> m_pCached;
    int m_nStored1;
    int m_nStored2;
    CCaptionLayout m_layout;
};

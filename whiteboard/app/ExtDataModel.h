// One whiteboard page: the engine's page with the program's background, the
// page's ink (an ink object on a Tablet PC, and always the ink bytes the
// document keeps: written back unchanged when there is no ink object), the
// program's own shapes (pictures and text) and the naming of new shapes.
#pragma once

#include "engine/model/FOMultiPageModel.h"
#include "framework/ValueArrays.h"

class OBackShape;
struct IInkDisp;

// The program's shape type codes.
enum
{
    QV_TYPE_IMAGE = 6000,
    QV_TYPE_GALLERY_IMAGE = 6200,
    QV_TYPE_TEXT = 6301,
    QV_TYPE_DYNAMIC_TEXT = 6304,
    QV_TYPE_TIME = 6306,
    QV_TYPE_COUNTER = 6307,
};

class CExtDataModel : public CFOMultiPageModel
{
    DECLARE_SERIAL(CExtDataModel)
public:
    CExtDataModel();
    ~CExtDataModel() override;

    // The engine's page record, the background record and (from file
    // version 5) the ink bytes. A page that fails to read throws.
    void Serialize(CArchive& ar) override;
    // The engine's copy, the background's mode and path, the ink bytes.
    CFODataModel* Clone() override;

    // A new shape of the program's codes (picture, text) or the engine's,
    // holding one reference for the caller; null for a code without a
    // class. galleryItem: the file name of a gallery picture, or empty.
    CFODrawShape* DoCreateShapeByType(int nType, const RECT& rcDrag, const CString& strPath) override;
    virtual CFODrawShape* CreateShapeFromGallery(int nType, const RECT& rcDrag, const CString& strPath,
                                                 const CString& strGalleryItem);

    // A straight line through the points, named and captioned for the
    // code, put on the page as one undoable step; sizeEnds sizes its line
    // ends from its pen. No line-end kind is set.
    virtual void CreateLineShape(int nType, const POINT* pts, int nCount, BOOL bSizeEnds);

    CString GetTypeBaseName(int nType) override;
    CString GetDefaultCaption(int nType) override;
    // The base text, or the base followed by the first number that no
    // shape on the page (groups searched too) has as its name, ignoring
    // letter case.
    virtual CString MakeUniqueName(int nType);
    virtual CString MakeUniqueCaption(int nType);

    // The page's miniature in the navigator item: the page drawn whole
    // (background, shapes, ink) and shrunk into the rectangle.
    BOOL DrawPageIcon(CDC* pDC, int left, int top, int right, int bottom) override;
    // The page drawn at the target's size (background, shapes, ink mapped
    // from the canvas into the rectangle, nothing outside it); the screen's
    // context when pDC is null. TRUE when drawn.
    virtual BOOL DrawItemShape(const CRect& rcTarget, CDC* pDC);
    // The page's ink through the ink layer's renderer; nothing without an
    // ink object or an ink layer.
    virtual void DrawInk(CDC* pDC);

    // Adding and removing shapes (ExtDataModelShapes.cpp). The page tells a
    // shape it holds it when the shape is added, so handing a shape to the
    // page beforehand does nothing.
    void AttachShape(CFODrawShape* pShape) override;
    BOOL InsertShape(CFODrawShape* pShape) override;
    // Each shape is renumbered and shown in the active view; afterwards
    // the views and the page navigator repaint the page. The number added.
    int InsertShapes(const CFOCompList& shapes, BOOL bKeepNames = FALSE) override;
    // A locked shape stays; afterwards the views and the page navigator
    // repaint the page. The number removed.
    int RemoveShapes(const CFOCompList& shapes) override;

    // The navigator item (ExtDataModelThumbnail.cpp): the frame and caption
    // of the page, then the page itself shrunk into the picture rectangle.
    void DrawItem(CDC* pDC, int nItem) override;
    void DrawItemWithName(CDC* pDC, int nItem) override;
    void DrawItemWithNameSelected(CDC* pDC, int nItem) override;
    // Where the page's picture goes in its navigator item.
    CRect GetItemPictureRect() const;

    OBackShape* GetBack() const;
    CByteArray& GetInkBytes() { return m_inkBytes; }
    // The page's ink object (not counted for the caller); null without one.
    IInkDisp* GetInk() const { return m_pInk; }
    // The ink object's ink into the ink bytes, and back. Without an ink
    // object both do nothing. Bytes the ink object cannot read leave it
    // empty, and are written back as they were until the ink changes.
    void SaveInk();
    void LoadInk();

private:
    CString MakeUniqueAgainstNames(const CString& strBase) const;
    // Hint 1000 to the page's views and to its manager's observers (the
    // page navigator among them).
    void NotifyShapesChanged();
    void DrawNamedItem(CDC* pDC, BOOL bSelected);

    CByteArray m_inkBytes;
    IInkDisp* m_pInk; // one reference
    BOOL m_bInkUnreadable;
};

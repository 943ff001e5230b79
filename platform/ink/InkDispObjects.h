// The stand-in ink of one page: its strokes, collections of strokes, single
// strokes and rectangles in ink space.
#pragma once

#include "ink/InkComObject.h"
#include "ink/InkStrokeData.h"

// Holds its own copy of four ink-space edges, so SetRectangle changes this object alone and no
// stroke.
class CInkRectangleObject : public CInkComObject<IInkRectangle>
{
public:
    explicit CInkRectangleObject(const RECT& rc) : CInkComObject(IID_IInkRectangle), m_rc(rc) {}
    STDMETHODIMP get_Top(long* v) override;
    STDMETHODIMP get_Left(long* v) override;
    STDMETHODIMP get_Bottom(long* v) override;
    STDMETHODIMP get_Right(long* v) override;
    // The order here is top, left, bottom, right, while a RECT lists left, top, right, bottom:
    // copy the edges by name, not by position.
    STDMETHODIMP GetRectangle(long* top, long* left, long* bottom, long* right) override;
    STDMETHODIMP SetRectangle(long top, long left, long bottom, long right) override;

private:
    RECT m_rc;
};

// Wraps one shared stroke for COM callers. Two wrappers can hold the same stroke, so compare the
// Stroke() pointers to tell whether strokes are the same, not the interface pointers.
class CInkStrokeObject : public CInkComObject<IInkStrokeDisp>
{
public:
    explicit CInkStrokeObject(InkStrokePtr stroke) : CInkComObject(IID_IInkStrokeDisp), m_stroke(std::move(stroke)) {}
    STDMETHODIMP get_ID(long* id) override;
    STDMETHODIMP GetBoundingBox(InkBoundingBoxMode mode, IInkRectangle** rectangle) override;
    const InkStrokePtr& Stroke() const { return m_stroke; }

private:
    // A shared pointer: the stroke's data stays alive as long as this wrapper does, even once no
    // list holds it.
    InkStrokePtr m_stroke;
};

// A collection of strokes: it refers to strokes of an ink, it owns none.
class CInkStrokesObject : public CInkComObject<IInkStrokes>
{
public:
    explicit CInkStrokesObject(InkStrokeList strokes = InkStrokeList())
        : CInkComObject(IID_IInkStrokes), m_strokes(std::move(strokes))
    {
    }
    STDMETHODIMP get_Count(long* count) override;
    STDMETHODIMP Item(long index, IInkStrokeDisp** stroke) override;
    STDMETHODIMP GetBoundingBox(InkBoundingBoxMode mode, IInkRectangle** box) override;
    STDMETHODIMP Add(IInkStrokeDisp* stroke) override;
    STDMETHODIMP AddStrokes(IInkStrokes* strokes) override;
    STDMETHODIMP Remove(IInkStrokeDisp* stroke) override;
    STDMETHODIMP RemoveStrokes(IInkStrokes* strokes) override;
    // Refers to the member itself, so it is valid only while this object lives. Copy the list
    // before releasing the collection, as put_Selection of the overlay does with the strokes it
    // keeps.
    const InkStrokeList& Strokes() const { return m_strokes; }

    // The strokes of a collection made here; null for any other.
    static const InkStrokeList* StrokesOf(IInkStrokes* strokes);

private:
    InkStrokeList m_strokes;
};

// Keeps the list that decides which strokes belong to this ink: the overlay looks a stroke up
// here, by pointer, before it lets the stroke be selected.
class CInkDispObject : public CInkComObject<IInkDisp>
{
public:
    CInkDispObject() : CInkComObject(IID_IInkDisp) {}
    STDMETHODIMP get_Strokes(IInkStrokes** strokes) override;
    STDMETHODIMP get_Dirty(VARIANT_BOOL* dirty) override;
    STDMETHODIMP put_Dirty(VARIANT_BOOL dirty) override;
    STDMETHODIMP HitTestCircle(long x, long y, float radius, IInkStrokes** strokes) override;
    STDMETHODIMP DeleteStrokes(IInkStrokes* strokes) override;
    STDMETHODIMP DeleteStroke(IInkStrokeDisp* stroke) override;
    STDMETHODIMP CreateStroke(VARIANT packetData, VARIANT packetDescription, IInkStrokeDisp** stroke) override;
    STDMETHODIMP Save(InkPersistenceFormat format, InkPersistenceCompressionMode mode, VARIANT* data) override;
    STDMETHODIMP Load(VARIANT data) override;

    // The attributes new strokes take (set by the overlay collecting them).
    void SetNewStrokeAttributes(COLORREF colour, float width);
    const InkStrokeList& Strokes() const { return m_strokes; }

private:
    void Remove(const InkStrokeList& strokes);

    InkStrokeList m_strokes;
    long m_nNextId = 1;
    bool m_bDirty = false;
    // Apart from the overlay's drawing attributes: putting a colour or width there leaves these
    // two fields as they are. Both sides start from the same values, colour 0 and width 53.
    COLORREF m_newColour = 0;
    float m_newWidth = 53.0f;
};

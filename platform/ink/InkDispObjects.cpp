/*
 * Implements the ink, its stroke collections, single strokes and rectangles as COM objects over
 * lists of shared stroke data. Strokes enter the ink through CreateStroke or Load, and queries
 * wrap them in new objects for the caller to release. A collection has its own list, so editing it
 * leaves the ink alone; to delete from the ink, a collection or stroke is passed back to it and
 * unwrapped to the data inside. Creating strokes and actually removing them mark the ink dirty,
 * Load clears the mark, and Save leaves it as it was.
 */
#include "ink/InkDispObjects.h"

#include <algorithm>

namespace {

HRESULT Put(long value, long* out)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

// The rectangle is a copy of the bounds at this moment and does not follow later changes; its
// first reference goes to the caller.
HRESULT NewRectangle(const RECT& rc, IInkRectangle** out)
{
    if (!out)
        return E_POINTER;
    *out = new CInkRectangleObject(rc);
    return S_OK;
}

HRESULT NewStrokes(InkStrokeList strokes, IInkStrokes** out)
{
    if (!out)
        return E_POINTER;
    *out = new CInkStrokesObject(std::move(strokes));
    return S_OK;
}

// Compares pointers, not points: two strokes drawn through the same points are still different
// strokes.
bool Holds(const InkStrokeList& list, const InkStrokePtr& stroke)
{
    return std::find(list.begin(), list.end(), stroke) != list.end();
}

// The cast gives null for a null pointer and for another implementation's object, which callers
// turn into E_INVALIDARG. The result points into the stroke object, so it is good only while that
// object lives.
const InkStrokePtr* StrokeOf(IInkStrokeDisp* stroke)
{
    CInkStrokeObject* object = dynamic_cast<CInkStrokeObject*>(stroke);
    return object ? &object->Stroke() : nullptr;
}

} // namespace

// --- rectangle ---

STDMETHODIMP CInkRectangleObject::get_Top(long* v) { return Put(m_rc.top, v); }
STDMETHODIMP CInkRectangleObject::get_Left(long* v) { return Put(m_rc.left, v); }
STDMETHODIMP CInkRectangleObject::get_Bottom(long* v) { return Put(m_rc.bottom, v); }
STDMETHODIMP CInkRectangleObject::get_Right(long* v) { return Put(m_rc.right, v); }

STDMETHODIMP CInkRectangleObject::GetRectangle(long* top, long* left, long* bottom, long* right)
{
    // All four pointers are checked before the first write, so a failed call changes none of them.
    if (!top || !left || !bottom || !right)
        return E_POINTER;
    *top = m_rc.top, *left = m_rc.left, *bottom = m_rc.bottom, *right = m_rc.right;
    return S_OK;
}

STDMETHODIMP CInkRectangleObject::SetRectangle(long top, long left, long bottom, long right)
{
    // RECT is filled in the order left, top, right, bottom, unlike the parameters.
    m_rc = {left, top, right, bottom};
    return S_OK;
}

// --- one stroke ---

STDMETHODIMP CInkStrokeObject::get_ID(long* id)
{
    return Put(m_stroke->nId, id);
}

STDMETHODIMP CInkStrokeObject::GetBoundingBox(InkBoundingBoxMode, IInkRectangle** rectangle)
{
    return NewRectangle(m_stroke->Bounds(), rectangle);
}

// --- collections ---

const InkStrokeList* CInkStrokesObject::StrokesOf(IInkStrokes* strokes)
{
    // Passing back a collection of another class gives null here, since its list cannot be reached
    // through the interface.
    CInkStrokesObject* object = dynamic_cast<CInkStrokesObject*>(strokes);
    return object ? &object->m_strokes : nullptr;
}

STDMETHODIMP CInkStrokesObject::get_Count(long* count)
{
    return Put(static_cast<long>(m_strokes.size()), count);
}

STDMETHODIMP CInkStrokesObject::Item(long index, IInkStrokeDisp** stroke)
{
    if (!stroke)
        return E_POINTER;
    *stroke = nullptr;
    // The sign is tested before the cast, which would turn -1 into a huge index. Indexes start at
    // 0.
    if (index < 0 || static_cast<size_t>(index) >= m_strokes.size())
        return E_INVALIDARG;
    *stroke = new CInkStrokeObject(m_strokes[index]);
    return S_OK;
}

STDMETHODIMP CInkStrokesObject::GetBoundingBox(InkBoundingBoxMode, IInkRectangle** box)
{
    return NewRectangle(InkStrokesBounds(m_strokes), box);
}

STDMETHODIMP CInkStrokesObject::Add(IInkStrokeDisp* stroke)
{
    const InkStrokePtr* p = StrokeOf(stroke);
    if (!p)
        return E_INVALIDARG;
    // A stroke already in the collection is not added twice, and the call still succeeds.
    if (!Holds(m_strokes, *p))
        m_strokes.push_back(*p);
    return S_OK;
}

STDMETHODIMP CInkStrokesObject::AddStrokes(IInkStrokes* strokes)
{
    const InkStrokeList* list = StrokesOf(strokes);
    if (!list)
        return E_INVALIDARG;
    const InkStrokeList copy = *list; // the collection may be this one
    for (const InkStrokePtr& s : copy)
        if (!Holds(m_strokes, s))
            m_strokes.push_back(s);
    return S_OK;
}

STDMETHODIMP CInkStrokesObject::Remove(IInkStrokeDisp* stroke)
{
    const InkStrokePtr* p = StrokeOf(stroke);
    if (!p)
        return E_INVALIDARG;
    // std::remove holds its value by reference while it shifts elements, so it gets a local copy
    // that the shifting cannot alter.
    const InkStrokePtr keep = *p;
    m_strokes.erase(std::remove(m_strokes.begin(), m_strokes.end(), keep), m_strokes.end());
    return S_OK;
}

STDMETHODIMP CInkStrokesObject::RemoveStrokes(IInkStrokes* strokes)
{
    const InkStrokeList* list = StrokesOf(strokes);
    if (!list)
        return E_INVALIDARG;
    const InkStrokeList gone = *list; // the collection may be this one
    m_strokes.erase(std::remove_if(m_strokes.begin(), m_strokes.end(),
                                   [&](const InkStrokePtr& s) { return Holds(gone, s); }),
                    m_strokes.end());
    return S_OK;
}

// --- the ink ---

void CInkDispObject::SetNewStrokeAttributes(COLORREF colour, float width)
{
    // Applies to strokes created from now on; each existing stroke keeps the colour and width it
    // was given.
    m_newColour = colour;
    m_newWidth = width;
}

STDMETHODIMP CInkDispObject::get_Strokes(IInkStrokes** strokes)
{
    return NewStrokes(m_strokes, strokes);
}

STDMETHODIMP CInkDispObject::get_Dirty(VARIANT_BOOL* dirty)
{
    if (!dirty)
        return E_POINTER;
    *dirty = m_bDirty ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CInkDispObject::put_Dirty(VARIANT_BOOL dirty)
{
    m_bDirty = dirty != VARIANT_FALSE;
    return S_OK;
}

STDMETHODIMP CInkDispObject::HitTestCircle(long x, long y, float radius, IInkStrokes** strokes)
{
    // Written this way round so that NaN is refused along with negative radii; a plain radius < 0
    // would let NaN through.
    if (!(radius >= 0))
        return E_INVALIDARG;
    InkStrokeList hit;
    for (const InkStrokePtr& s : m_strokes)
        if (s->Touches(x, y, radius))
            hit.push_back(s);
    return NewStrokes(std::move(hit), strokes);
}

void CInkDispObject::Remove(const InkStrokeList& strokes)
{
    const size_t before = m_strokes.size();
    m_strokes.erase(std::remove_if(m_strokes.begin(), m_strokes.end(),
                                   [&](const InkStrokePtr& s) { return Holds(strokes, s); }),
                    m_strokes.end());
    // Only a real change in the list marks the ink dirty; asking to delete strokes it does not
    // hold leaves the mark alone.
    if (m_strokes.size() != before)
        m_bDirty = true;
}

STDMETHODIMP CInkDispObject::DeleteStrokes(IInkStrokes* strokes)
{
    const InkStrokeList* list = CInkStrokesObject::StrokesOf(strokes);
    if (!list)
        return E_INVALIDARG;
    Remove(InkStrokeList(*list));
    return S_OK;
}

STDMETHODIMP CInkDispObject::DeleteStroke(IInkStrokeDisp* stroke)
{
    const InkStrokePtr* p = StrokeOf(stroke);
    if (!p)
        return E_INVALIDARG;
    Remove(InkStrokeList{*p});
    return S_OK;
}

STDMETHODIMP CInkDispObject::CreateStroke(VARIANT packetData, VARIANT, IInkStrokeDisp** stroke)
{
    if (stroke)
        *stroke = nullptr;
    // Takes only a one-dimensional array of 32-bit integers, read as x, y, x, y and so on.
    if (packetData.vt != (VT_ARRAY | VT_I4) || !packetData.parray || ::SafeArrayGetDim(packetData.parray) != 1)
        return E_INVALIDARG;
    // These defaults give a count of 0 if the bounds cannot be read, which is refused below.
    // Bounds 0 to 3 give 4 values, so two points; 3 values would leave an x without its y.
    LONG lower = 0, upper = -1;
    ::SafeArrayGetLBound(packetData.parray, 1, &lower);
    ::SafeArrayGetUBound(packetData.parray, 1, &upper);
    const LONG count = upper - lower + 1;
    if (count < 2 || count % 2 != 0)
        return E_INVALIDARG;
    long* values = nullptr;
    if (FAILED(::SafeArrayAccessData(packetData.parray, reinterpret_cast<void**>(&values))))
        return E_INVALIDARG;
    auto created = std::make_shared<InkStrokeData>();
    // The data pointer starts at the lower bound's element, so indexing from 0 is right whatever
    // that bound is.
    for (LONG i = 0; i < count; i += 2)
        created->points.push_back(POINT{values[i], values[i + 1]});
    ::SafeArrayUnaccessData(packetData.parray);
    created->nId = m_nNextId++;
    created->colour = m_newColour;
    created->width = m_newWidth;
    m_strokes.push_back(created);
    m_bDirty = true;
    // The out pointer is optional: the stroke is already in the ink even when the caller does not
    // want an object for it.
    if (stroke)
        *stroke = new CInkStrokeObject(created);
    return S_OK;
}

STDMETHODIMP CInkDispObject::Save(InkPersistenceFormat format, InkPersistenceCompressionMode, VARIANT* data)
{
    // VariantInit overwrites without freeing, so the caller must not pass a variant that still
    // owns something.
    if (!data)
        return E_POINTER;
    ::VariantInit(data);
    if (format != IPF_InkSerializedFormat)
        return E_INVALIDARG;
    const std::vector<BYTE> bytes = EncodeInkStrokes(m_strokes);
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!array)
        return E_OUTOFMEMORY;
    if (!bytes.empty()) {
        void* target = nullptr;
        if (FAILED(::SafeArrayAccessData(array, &target))) {
            ::SafeArrayDestroy(array);
            return E_FAIL;
        }
        std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(target));
        ::SafeArrayUnaccessData(array);
    }
    // The type is set only once the array is filled, so the failures above leave an empty variant.
    // From here the array belongs to the caller's variant.
    data->vt = VT_ARRAY | VT_UI1;
    data->parray = array;
    return S_OK;
}

STDMETHODIMP CInkDispObject::Load(VARIANT data)
{
    if (data.vt != (VT_ARRAY | VT_UI1) || !data.parray || ::SafeArrayGetDim(data.parray) != 1)
        return E_INVALIDARG;
    LONG lower = 0, upper = -1;
    ::SafeArrayGetLBound(data.parray, 1, &lower);
    ::SafeArrayGetUBound(data.parray, 1, &upper);
    // An empty array has an upper bound one below its lower, such as 0 and -1, and counts as 0
    // bytes.
    const size_t size = upper >= lower ? static_cast<size_t>(upper - lower + 1) : 0;
    BYTE* bytes = nullptr;
    if (FAILED(::SafeArrayAccessData(data.parray, reinterpret_cast<void**>(&bytes))))
        return E_INVALIDARG;
    // Decoding goes into a separate list, so data that is refused leaves the current strokes, the
    // next id and the dirty mark untouched.
    InkStrokeList loaded;
    const bool ok = DecodeInkStrokes(bytes, size, m_nNextId, loaded);
    ::SafeArrayUnaccessData(data.parray);
    if (!ok)
        return E_INVALIDARG;
    m_strokes.swap(loaded);
    // Moves the counter on by the number of strokes loaded: from 5, loading 3 strokes makes 8 the
    // id of the next created stroke.
    m_nNextId += static_cast<long>(m_strokes.size());
    m_bDirty = false;
    return S_OK;
}

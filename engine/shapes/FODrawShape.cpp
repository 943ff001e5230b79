#include "engine/shapes/FODrawShape.h"

#include "engine/base/DefaultShapeStyle.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOHitEpoch.h"
#include "engine/base/FONumberedName.h"
#include "engine/base/FOStoredBytes.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCoordRange.h"
#include "engine/shapes/FORecordVariants.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"
#include "framework/GdiObjects.h"
#include "framework/Wnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <unordered_map>

IMPLEMENT_SERIAL(CFODrawShape, CFOBaseShape, VERSIONABLE_SCHEMA | 3)

namespace {
// Point counts up to this are read into an array made at once at its final
// size; larger ones (which a damaged count can claim) grow by this many at a
// time, so that they run into the end of the data before much memory is taken.
const int kPointChunk = 4096;
// Points read from the file at a time.
enum { kPointBuffer = 256 };

// A point as the archive stores it, x and y as int32 at any alignment.
struct StoredPoint
{
    BYTE bytes[sizeof(POINT)];
    operator POINT() const
    {
        POINT pt;
        std::memcpy(&pt, bytes, sizeof pt);
        return pt;
    }
};
static_assert(sizeof(StoredPoint) == sizeof(POINT) && alignof(StoredPoint) == 1, "a stored point is 8 bytes");
const int kStoredConstant = 1;
// The identity matrix as a shape stores it.
const double kStoredIdentity[] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
// A shape has one record, rarely more: list nodes one at a time.
const int kRecordBlock = 1;

[[noreturn]] void ThrowDamaged()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// Every distinct attribute record that loaded shapes share, by the hash of
// its stored fields: a page holds runs of a presenter's pens, and however
// many pens a document uses, each stroke finds its pen's record. The table
// does not keep a record alive: a record lives while shapes read it, so the
// next page of a document shares its records too, and a closed document's
// records go with it. Expired entries are swept whenever the table has
// doubled since the last sweep, which keeps a lookup constant on average.
class RecentRecords
{
public:
    // The kept record equal to record (class, id and stored fields), or null.
    // Kept records and the record looked for hold the number 0: the
    // shapes keep their numbers beside them.
    std::shared_ptr<const CFOCompProperties> Find(const CFOCompProperties& record) const
    {
        const auto range = m_kept.equal_range(record.Hash());
        for (auto it = range.first; it != range.second; ++it)
            if (std::shared_ptr<const CFOCompProperties> pKept = it->second.lock())
                if (pKept->IsEqual(record))
                    return pKept;
        return nullptr;
    }
    void Keep(const std::shared_ptr<const CFOCompProperties>& pRecord)
    {
        if (m_kept.size() >= m_nSweepAt)
            Sweep();
        m_kept.emplace(pRecord->Hash(), pRecord);
    }

private:
    void Sweep()
    {
        for (auto it = m_kept.begin(); it != m_kept.end();)
            it = it->second.expired() ? m_kept.erase(it) : std::next(it);
        m_nSweepAt = std::max<size_t>(kFirstSweep, 2 * m_kept.size());
    }

    enum { kFirstSweep = 64 };
    std::unordered_multimap<size_t, std::weak_ptr<const CFOCompProperties>> m_kept;
    size_t m_nSweepAt = kFirstSweep;
};

RecentRecords& Recent()
{
    static RecentRecords s_recent;
    return s_recent;
}

// The records loaded strokes took last, in the order they were first taken,
// each with its stored image: a page holds runs of one pen, or a few pens in
// turn, so the next stroke's stored record is nearly always the one the
// last stroke took, or the next one in this order. A stroke whose stored
// record matches one of them takes it straight from the stored bytes,
// without building a record to hash and compare. As in RecentRecords,
// nothing here keeps a record alive.
class LastShared
{
public:
    // The kept record that the record stored at p (n bytes after its class
    // tag) equals, with nUsed, nTabOrder and nNameNumber as
    // FOStoredRecordImage::MatchesStored answers them; null when none does.
    std::shared_ptr<const CFOCompProperties> Match(const BYTE* p, UINT n, UINT& nUsed, int& nTabOrder,
                                                   int& nNameNumber)
    {
        for (int i = 0; i < kKept; ++i)
        {
            const int at = (m_nLast + i) % kKept;
            if (m_kept[at].image.MatchesStored(p, n, nUsed, nTabOrder, nNameNumber))
                if (std::shared_ptr<const CFOCompProperties> pRecord = m_kept[at].pRecord.lock())
                {
                    m_nLast = at;
                    return pRecord;
                }
        }
        return nullptr;
    }
    // A record a stroke took after reading it whole.
    void Note(const std::shared_ptr<const CFOCompProperties>& pRecord)
    {
        for (int i = 0; i < kKept; ++i)
            if (m_kept[i].pRecord.lock() == pRecord)
            {
                m_nLast = i;
                return;
            }
        Kept& kept = m_kept[m_nNext];
        kept.pRecord = pRecord;
        pRecord->MakeStoredImage(kept.image);
        m_nLast = m_nNext;
        m_nNext = (m_nNext + 1) % kKept;
    }

private:
    // A presenter's pens, with room to spare.
    enum { kKept = 16 };
    struct Kept
    {
        std::weak_ptr<const CFOCompProperties> pRecord;
        FOStoredRecordImage image;
    };
    Kept m_kept[kKept];
    int m_nLast = 0;
    int m_nNext = 0;
};

LastShared& Last()
{
    static LastShared s_last;
    return s_last;
}

// What a stored attribute record is looked at for a match: a record with
// names and captions of ordinary length fits.
const UINT kStoredRecordLook = 1024;

// Copies the program's default shape style into an attribute record.
void ApplyStyle(CFOCompProperties& record)
{
    DefaultShapeStyle style;
    FOGetDefaultStyle(style);
    if (!style.m_strFaceName.IsEmpty())
        record.SetFontFaceName(style.m_strFaceName);
    record.SetFontSize(style.m_nFontSize);
    record.SetTextColor(style.m_crTextColor);
    record.SetPenColor(style.m_crPenColor);
    record.SetPenWidth(style.m_nPenWidth);
    record.SetPenStyle(style.m_nPenStyle);
    record.SetStartArrow(style.m_nStartArrow);
    record.SetEndArrow(style.m_nEndArrow);
    record.SetFillType(style.m_nFillType);
    record.SetFillColor(style.m_crFillColor);
    record.SetPatternColor(style.m_crPatternColor);
    record.SetShadow(style.m_bShadow);
    record.SetStartArrowWidth(5);
    record.SetEndArrowWidth(5);
    record.SetStartArrowLength(6);
    record.SetEndArrowLength(6);
    record.SetMultiLine(TRUE);
    record.SetTextHorzAlign(1);
}

// The attribute record a new shape starts with: a plain record in the
// program's default style. Shapes made while the style and the system's
// colours stay the same start with equal records, so they read one between
// them until each one's first change; a shape made to be loaded drops it
// unread, instead of building a record only to throw it away.
std::shared_ptr<const CFOCompProperties> NewShapeRecord()
{
    static std::shared_ptr<const CFOCompProperties> s_record;
    static unsigned s_generation = 0;
    const unsigned generation = FOGetDefaultStyleGeneration();
    if (!s_record || s_generation != generation || s_record->GetShadowColor() != FOGetGlobals().clrStartBtnShadow)
    {
        std::shared_ptr<CFOCompProperties> pRecord = std::make_shared<CFOCompProperties>();
        ApplyStyle(*pRecord);
        s_record = std::move(pRecord);
        s_generation = generation;
    }
    return s_record;
}

// Stores a shared record as one shape's own: with that shape's number, and
// the number its name ends in, in it. They are put into the shared record
// for the write and put back after, rather than into a copy, so that saving
// a page of strokes copies no record. (A document and its shapes are used
// by one thread.)
void StoreSharedRecord(CArchive& ar, const CFOCompProperties& shared, int nTabOrder, int nNameNumber)
{
    CFOCompProperties& record = const_cast<CFOCompProperties&>(shared);
    const int nShared = record.GetTabOrder();
    const CString strShared = nNameNumber != FONumberedName::kNone ? record.GetName() : CString();
    auto putBack = [&] {
        record.SetTabOrder(nShared);
        if (nNameNumber != FONumberedName::kNone)
            record.SetName(strShared);
    };
    record.SetTabOrder(nTabOrder);
    if (nNameNumber != FONumberedName::kNone)
        record.SetName(FONumberedName::Join(strShared, nNameNumber));
    try
    {
        ar.WriteObjectAnew(&record);
    }
    catch (...)
    {
        putBack();
        throw;
    }
    putBack();
}
}

CFODrawShape::Rare::Rare() = default;
CFODrawShape::Rare::~Rare() = default;

CFODrawShape::CFODrawShape()
    : m_pAttached(nullptr), m_bRotatable(FALSE), m_bShowPorts(FALSE), m_bPointEditing(FALSE), m_nTailValue(0),
      m_nTabOrder(0), m_nNameNumber(FONumberedName::kNone), m_pOwnerWnd(nullptr), m_hCursor(nullptr),
      m_bFill(TRUE), m_bLine(TRUE), m_bText(FALSE), m_bShadow(TRUE), m_pMatrix(nullptr), m_pPage(nullptr)
{
    m_pSharedRecord = NewShapeRecord();
    // The handle only: the first cursor refresh of a new shape then finds
    // its cursor unchanged and leaves the system cursor alone.
    LoadCursorOfType(m_pSharedRecord->GetCursorKind());
}

CFODrawShape::CFODrawShape(FOMadeToLoad)
    : m_pAttached(nullptr), m_bRotatable(FALSE), m_bShowPorts(FALSE), m_bPointEditing(FALSE), m_nTailValue(0),
      m_nTabOrder(0), m_nNameNumber(FONumberedName::kNone), m_pOwnerWnd(nullptr), m_hCursor(nullptr),
      m_bFill(TRUE), m_bLine(TRUE), m_bText(FALSE), m_bShadow(TRUE), m_pMatrix(nullptr), m_pPage(nullptr)
{
    // The cursor comes with the loaded record (or, without one, at the
    // load's end as a new shape's).
}

CFODrawShape::CFODrawShape(const CFODrawShape& source)
    : m_pAttached(nullptr), m_bRotatable(FALSE), m_bShowPorts(source.m_bShowPorts),
      m_bPointEditing(source.m_bPointEditing), m_nTailValue(0), m_nTabOrder(0), m_nNameNumber(FONumberedName::kNone),
      m_pOwnerWnd(source.m_pOwnerWnd), m_hCursor(nullptr), m_bFill(TRUE), m_bLine(TRUE), m_bText(FALSE),
      m_bShadow(TRUE), m_pMatrix(nullptr), m_pPage(nullptr)
{
    CopyFrom(source);
}

CFODrawShape::~CFODrawShape()
{
    if (FOIUnknown* pShared = dynamic_cast<FOIUnknown*>(m_pAttached))
        pShared->Release();
    else
        delete m_pAttached;
    m_pAttached = nullptr;
    delete m_pMatrix;
    m_pMatrix = nullptr;
    RemoveAllProperties();
}

void CFODrawShape::CopyFrom(const CFODrawShape& source)
{
    if (&source == this)
        return;
    if (FOIUnknown* pShared = dynamic_cast<FOIUnknown*>(m_pAttached))
        pShared->Release();
    else
        delete m_pAttached;
    m_pAttached = nullptr;

    SetPointCount(source.GetPointCount());
    m_points = source.m_points;
    if (!source.KeptBasePoints().empty())
        BaseStore() = source.KeptBasePoints();
    else
        DropBasePoints();

    delete m_pMatrix;
    m_pMatrix = source.m_pMatrix ? new CFOMatrix(*source.m_pMatrix) : nullptr;

    // The copies end up in reverse order, as every copy of a shape always had.
    // A shared record stays shared: the copy reads the same values.
    RemoveAllProperties();
    m_pSharedRecord = source.m_pSharedRecord;
    m_nTabOrder = source.m_nTabOrder;
    m_nNameNumber = source.m_nNameNumber;
    const RecordList& sourceRecords = source.KeptList();
    for (POSITION pos = sourceRecords.GetHeadPosition(); pos;)
        OwnList().AddHead(sourceRecords.GetNext(pos)->Copy());

    m_bShowPorts = source.m_bShowPorts;
    m_bPointEditing = source.m_bPointEditing;
    m_bFill = source.m_bFill;
    m_bLine = source.m_bLine;
    m_bText = source.m_bText;
    m_bShadow = source.m_bShadow;
    m_nTailValue = source.m_nTailValue;
    for (int i = 0; i < AnchorCount; ++i)
    {
        const POINT anchor = source.BaseAnchor(i);
        if (m_pRare || anchor.x || anchor.y)
            AnchorStore(i) = anchor;
    }
    if (const CFOCompProperties* pSource = source.GetDefaultProperty())
    {
        const int nStart = pSource->GetStartArrow();
        const int nEnd = pSource->GetEndArrow();
        SetStartArrowType(nStart);
        SetEndArrowType(nEnd);
        LoadCursorOfType(pSource->GetCursorKind());
    }
}

CFODrawShape* CFODrawShape::Copy() const
{
    return new CFODrawShape(*this);
}

void CFODrawShape::Serialize(CArchive& ar)
{
    CFOBaseShape::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_bRotatable;
        RECT rc = m_rcPosition;
        ar.Write(&rc, sizeof(rc));
        ar << m_bFill << m_bLine << m_bText << m_bShadow;
        ar << GetPropertyCount();
        // A shared record is stored as this shape's own, as it was loaded.
        if (m_pSharedRecord)
            StoreSharedRecord(ar, *m_pSharedRecord, m_nTabOrder, m_nNameNumber);
        for (POSITION pos = KeptList().GetHeadPosition(); pos;)
            ar << static_cast<const CObject*>(KeptList().GetNext(pos));
        ar << static_cast<const CObject*>(m_pAttached);
        ar << GetPointCount() << m_bPointEditing << kStoredConstant;
        // x and y of every point as int32, which is how POINT lies in memory.
        static_assert(sizeof(POINT) == 2 * sizeof(int), "POINT is two int32 values");
        const std::vector<POINT>& base = BasePoints();
        if (!base.empty())
            ar.Write(base.data(), static_cast<UINT>(base.size() * sizeof(POINT)));
        CFOMatrix identity;
        (m_pMatrix ? *m_pMatrix : identity).Serialize(ar);
        ar << m_nTailValue;
        return;
    }

    RemoveAllProperties();
    StoredHead head;
    ReadStoredHead(ar, head);
    m_bRotatable = head.bRotatable;
    if (GetRefCount() == 0)
        m_rcPosition.SetUnheld(head.rc);
    else
        m_rcPosition = head.rc;
    m_bFill = head.bFill;
    m_bLine = head.bLine;
    m_bText = head.bText;
    m_bShadow = head.bShadow;
    const int nRecords = head.nRecords;
    const bool bShared = nRecords == 1 && CanShareRecord() && ShareStoredRecord(ar);
    for (int i = bShared ? 1 : 0; i < nRecords; ++i)
    {
        // The shape owns its records: a record read before (another shape's,
        // a page's, or this shape's own) is refused by the archive.
        CFOBaseProperties* pRecord =
            static_cast<CFOBaseProperties*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFOBaseProperties)));
        if (!pRecord)
            ThrowDamaged();
        if (nRecords == 1 && CanShareRecord())
            ShareLoadedRecord(ar, pRecord);
        else
            OwnList().AddTail(pRecord);
    }

    // Owned as well: the shape itself, one of its records or another
    // shape's object never becomes its attached object.
    CObject* pAttached = ar.ReadOwnedObject(nullptr);
    if (FOIUnknown* pShared = dynamic_cast<FOIUnknown*>(m_pAttached))
        pShared->Release();
    else
        delete m_pAttached;
    m_pAttached = pAttached;
    // A shared object (one the archive may hand out again) is held by
    // reference, not owned outright.
    if (FOIUnknown* pShared = dynamic_cast<FOIUnknown*>(m_pAttached))
        pShared->AddRef();

    int nPoints = 0, nConstant = 0;
    ar >> nPoints >> m_bPointEditing >> nConstant;
    if (nPoints < 0)
        ThrowDamaged();
    // Read straight into the one array the points need while the matrix
    // (stored after them) moves nothing; RecalcPoints splits them otherwise.
    // A shape made to be loaded keeps no base or track points of its own.
    if (m_pRare)
    {
        DropTrackPoints();
        DropBasePoints();
    }
    RECT bounds = {0, 0, 0, 0};
    ReadStoredPoints(ar, nPoints, m_points, bounds);

    ReadStoredMatrix(ar);
    ar >> m_nTailValue;
    if (const CFOCompProperties* pRecord = static_cast<const CFODrawShape*>(this)->GetDefaultProperty())
        LoadCursorOfType(pRecord->GetCursorKind());
    else if (!m_hCursor)
        LoadCursorOfType(0); // a new record's kind, which a new shape has
    // Without a transform the points read are the shape's points (it keeps
    // no base points now), and nothing is left to recalculate. The matrix
    // may carry points that were in range out of it; without one the
    // points are those checked as they were read, and their bounds those
    // found then: a stroke stored by this program keeps them as its
    // position, and the load's update need not walk the points again.
    const bool bMoved = HasTransform();
    if (bMoved)
    {
        RecalcPoints();
        if (!FOInCoordRange(m_points.data(), m_points.size()))
            ThrowDamaged();
    }
    const RECT& pos = m_rcPosition;
    SetLoadedAtPointBounds(!bMoved && nPoints > 0 && pos.left == bounds.left && pos.top == bounds.top &&
                           pos.right == bounds.right && pos.bottom == bounds.bottom);
}

void CFODrawShape::ReadStoredPoints(CArchive& ar, int nPoints, std::vector<POINT>& points, RECT& bounds)
{
    // The usual stroke's points lie in the archive's buffer: checked and
    // bounded there in one pass, then copied once, and nothing is allocated
    // for a damaged one.
    const UINT nBytes = static_cast<UINT>(std::min(nPoints, kPointChunk)) * sizeof(POINT);
    if (nPoints <= kPointChunk)
        if (const BYTE* p = ar.ReadInPlace(nBytes))
        {
            if (!FOBoundStoredPoints(p, static_cast<size_t>(nPoints), bounds))
                ThrowDamaged();
            // Copied as they lie (the bytes need not be aligned for a
            // POINT), into an array written once, not cleared first, and
            // made for just their number (a shape loaded again lets go of
            // a larger one).
            if (points.capacity() != static_cast<size_t>(nPoints))
                std::vector<POINT>().swap(points);
            const StoredPoint* pFirst = reinterpret_cast<const StoredPoint*>(p);
            points.assign(pFirst, pFirst + nPoints);
            return;
        }
    // Longer runs pass through a small buffer on the stack; a count the file
    // cannot hold grows the array only as far as its points go. They replace
    // the points only once all are read.
    std::vector<POINT> read;
    read.reserve(static_cast<size_t>(std::min(nPoints, kPointChunk)));
    POINT buffer[kPointBuffer];
    for (int nRead = 0; nRead < nPoints;)
    {
        const int nChunk = std::min(nPoints - nRead, static_cast<int>(kPointBuffer));
        ar.EnsureRead(buffer, static_cast<UINT>(nChunk * sizeof(POINT)));
        RECT chunk;
        if (!FOBoundStoredPoints(reinterpret_cast<const BYTE*>(buffer), static_cast<size_t>(nChunk), chunk))
            ThrowDamaged();
        bounds = nRead == 0 ? chunk
                            : RECT{std::min(bounds.left, chunk.left), std::min(bounds.top, chunk.top),
                                   std::max(bounds.right, chunk.right), std::max(bounds.bottom, chunk.bottom)};
        read.insert(read.end(), buffer, buffer + nChunk);
        nRead += nChunk;
    }
    points.swap(read);
}

void CFODrawShape::ReadStoredHead(CArchive& ar, StoredHead& head)
{
    // One check for the run where the archive's buffer holds it. Near the
    // buffer's end or the data's, the fields are read one by one, and a
    // short or damaged stroke fails at the field it always failed at.
    if (const BYTE* p = ar.ReadRunInPlace(sizeof head))
    {
        std::memcpy(&head, p, sizeof head);
    }
    else
    {
        ar >> head.bRotatable;
        ar.EnsureRead(&head.rc, sizeof(head.rc));
        if (!FOInCoordRange(head.rc))
            ThrowDamaged();
        ar >> head.bFill >> head.bLine >> head.bText >> head.bShadow >> head.nRecords;
    }
    if (!FOInCoordRange(head.rc) || head.nRecords < 0)
        ThrowDamaged();
}

void CFODrawShape::ReadStoredMatrix(CArchive& ar)
{
    // Nearly every loaded shape stores the identity: it keeps no matrix of
    // its own then, and stores the same identity again. Only the identity's
    // exact bytes count as one (a -0 would be stored back as 0).
    const BYTE* p = ar.ReadInPlace(sizeof(kStoredIdentity));
    if (p && FOSameBytes(p, reinterpret_cast<const BYTE*>(kStoredIdentity), sizeof(kStoredIdentity)))
        SetMatrix(nullptr);
    else
        SetMatrix(ReadOtherMatrix(ar, p));
}

CFOMatrix* CFODrawShape::ReadOtherMatrix(CArchive& ar, const BYTE* p)
{
    double factors[6];
    static_assert(sizeof(factors) == sizeof(kStoredIdentity), "a stored matrix is six doubles");
    if (p)
    {
        std::memcpy(factors, p, sizeof(factors));
    }
    else
    {
        CFOMatrix stored;
        stored.Serialize(ar);
        const double read[] = {stored.GetA(), stored.GetB(), stored.GetC(), stored.GetD(), stored.GetE(), stored.GetF()};
        std::memcpy(factors, read, sizeof(factors));
    }
    for (double v : factors)
        if (!FOFitsCoordRange(v))
            ThrowDamaged();
    if (std::memcmp(factors, kStoredIdentity, sizeof(factors)) == 0)
        return nullptr;
    CFOMatrix* pMatrix = new CFOMatrix;
    pMatrix->SetCells(factors[0], factors[1], factors[2], factors[3], factors[4], factors[5]);
    return pMatrix;
}

void CFODrawShape::Create(const RECT& rcPos, CString strCaption)
{
    CFOBaseShape::Create(rcPos, strCaption);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    BakeMatrix();
    UpdateComp();
}

void CFODrawShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    pArea->SetPoints(m_points.data(), GetPointCount());
    m_rcPosition = pArea->GetBoundRect();
}

void CFODrawShape::Invalidate(BOOL bErase)
{
    HWND hWnd = m_pOwnerWnd ? m_pOwnerWnd->GetSafeHwnd() : nullptr;
    if (hWnd)
        ::InvalidateRect(hWnd, nullptr, bErase);
}

void CFODrawShape::InvalidateRect(const RECT& rc)
{
    HWND hWnd = m_pOwnerWnd ? m_pOwnerWnd->GetSafeHwnd() : nullptr;
    if (!hWnd)
        return;
    RECT r = {rc.left - 2, rc.top - 2, rc.right + 2, rc.bottom + 2};
    ::InvalidateRect(hWnd, &r, TRUE);
}

void CFODrawShape::InvalidateBounds()
{
    InvalidateRect(GetPointsBoundRect());
}

int CFODrawShape::GetExtraMargin() const
{
    const CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return 0;
    return std::max({std::abs(pRecord->GetShadowOffsetX()), std::abs(pRecord->GetShadowOffsetY()),
                     pRecord->GetPenWidth()});
}

// --- property records ---

const CFODrawShape::RecordList& CFODrawShape::NoRecords()
{
    static const RecordList s_none(kRecordBlock);
    return s_none;
}

CFODrawShape::RecordList& CFODrawShape::OwnList()
{
    if (!m_pOwnRecords)
        m_pOwnRecords.reset(new RecordList(kRecordBlock));
    return *m_pOwnRecords;
}

void CFODrawShape::RemoveAllProperties()
{
    m_pSharedRecord.reset();
    m_nTabOrder = 0;
    m_nNameNumber = FONumberedName::kNone;
    if (!m_pOwnRecords)
        return;
    while (!m_pOwnRecords->IsEmpty())
        delete m_pOwnRecords->RemoveHead();
    m_pOwnRecords.reset();
}

void CFODrawShape::OwnRecords()
{
    if (!m_pSharedRecord)
        return;
    CFOCompProperties* pOwn = static_cast<CFOCompProperties*>(m_pSharedRecord->Copy());
    pOwn->SetTabOrder(m_nTabOrder);
    if (m_nNameNumber != FONumberedName::kNone)
        pOwn->SetName(FONumberedName::Join(pOwn->GetName(), m_nNameNumber));
    OwnList().AddTail(pOwn);
    m_pSharedRecord.reset();
    m_nTabOrder = 0;
    m_nNameNumber = FONumberedName::kNone;
}

void CFODrawShape::ShareLoadedRecord(CArchive& ar, CFOBaseProperties* pRecord)
{
    // Only the plain attribute record 5001: a derived record may hold more
    // than IsEqual compares.
    if (pRecord->GetRuntimeClass() != RUNTIME_CLASS(CFOCompProperties) || pRecord->GetId() != FO_RECORD_SHAPE)
    {
        OwnList().AddTail(pRecord);
        return;
    }
    CFOCompProperties* pLoaded = static_cast<CFOCompProperties*>(pRecord);
    RemoveAllProperties();
    // The numbers stay with the shape: records of one pen are then equal
    // whatever their shapes' numbers and numbered names.
    const int nTabOrder = pLoaded->GetTabOrder();
    pLoaded->SetTabOrder(0);
    int nHeadLength = 0;
    const int nNameNumber = FONumberedName::Split(pLoaded->GetName(), nHeadLength);
    if (nNameNumber != FONumberedName::kNone)
        pLoaded->SetName(pLoaded->GetName().Left(nHeadLength));
    if (std::shared_ptr<const CFOCompProperties> pKept = Recent().Find(*pLoaded))
    {
        ar.ForgetLoadedObject(pRecord);
        delete pRecord;
        m_pSharedRecord = std::move(pKept);
    }
    else
    {
        m_pSharedRecord.reset(pLoaded);
        Recent().Keep(m_pSharedRecord);
    }
    Last().Note(m_pSharedRecord);
    m_nTabOrder = nTabOrder;
    m_nNameNumber = nNameNumber;
}

bool CFODrawShape::ShareStoredRecord(CArchive& ar)
{
    UINT nAvailable = 0;
    const BYTE* p = ar.PeekNewObject(RUNTIME_CLASS(CFOCompProperties), kStoredRecordLook, nAvailable);
    if (!p)
        return false;
    UINT nUsed = 0;
    int nTabOrder = 0, nNameNumber = FONumberedName::kNone;
    std::shared_ptr<const CFOCompProperties> pRecord = Last().Match(p, nAvailable, nUsed, nTabOrder, nNameNumber);
    if (!pRecord)
        return false;
    // The shape has no records: the load removed them before reading.
    ar.SkipPeekedObject(nUsed);
    m_pSharedRecord = std::move(pRecord);
    m_nTabOrder = nTabOrder;
    m_nNameNumber = nNameNumber;
    return true;
}

BOOL CFODrawShape::AddProperty(const CFOBaseProperties* pRecord)
{
    OwnRecords();
    if (!pRecord || FindProperty(pRecord->GetId()))
        return FALSE;
    OwnList().AddTail(pRecord->Copy());
    return TRUE;
}

BOOL CFODrawShape::AddProperty(CFOBaseProperties* pRecord)
{
    const BOOL bAdded = AddProperty(static_cast<const CFOBaseProperties*>(pRecord));
    delete pRecord;
    return bAdded;
}

int CFODrawShape::GetPropertyCount() const
{
    return static_cast<int>(KeptList().GetCount()) + (m_pSharedRecord ? 1 : 0);
}

BOOL CFODrawShape::RemoveProperty(int nId)
{
    OwnRecords();
    if (!m_pOwnRecords)
        return FALSE;
    for (POSITION pos = m_pOwnRecords->GetTailPosition(); pos;)
    {
        POSITION at = pos;
        CFOBaseProperties* pRecord = m_pOwnRecords->GetPrev(pos);
        if (pRecord->GetId() == nId)
        {
            m_pOwnRecords->RemoveAt(at);
            delete pRecord;
            return TRUE;
        }
    }
    return FALSE;
}

CFOBaseProperties* CFODrawShape::FindProperty(int nId)
{
    if (m_pSharedRecord && m_pSharedRecord->GetId() == nId)
        OwnRecords();
    return const_cast<CFOBaseProperties*>(static_cast<const CFODrawShape*>(this)->FindProperty(nId));
}

const CFOBaseProperties* CFODrawShape::FindProperty(int nId) const
{
    if (m_pSharedRecord && m_pSharedRecord->GetId() == nId)
        return m_pSharedRecord.get();
    for (POSITION pos = KeptList().GetHeadPosition(); pos;)
    {
        CFOBaseProperties* pRecord = KeptList().GetNext(pos);
        if (pRecord->GetId() == nId)
            return pRecord;
    }
    return nullptr;
}

CFOBaseProperties* CFODrawShape::GetPropertyAt(int nIndex)
{
    OwnRecords();
    POSITION pos = KeptList().FindIndex(nIndex);
    return pos ? KeptList().GetAt(pos) : nullptr;
}

const CFOBaseProperties* CFODrawShape::GetPropertyAt(int nIndex) const
{
    if (m_pSharedRecord)
        return nIndex == 0 ? m_pSharedRecord.get() : nullptr;
    POSITION pos = KeptList().FindIndex(nIndex);
    return pos ? KeptList().GetAt(pos) : nullptr;
}

BOOL CFODrawShape::ReplaceProperty(const CFOBaseProperties* pRecord)
{
    if (!pRecord)
        return FALSE;
    OwnRecords();
    if (!m_pOwnRecords)
        return FALSE;
    for (POSITION pos = m_pOwnRecords->GetHeadPosition(); pos;)
    {
        POSITION at = pos;
        CFOBaseProperties* pOld = m_pOwnRecords->GetNext(pos);
        if (pOld->GetId() == pRecord->GetId())
        {
            m_pOwnRecords->SetAt(at, pRecord->Copy());
            delete pOld;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CFODrawShape::SetPropValue(const int& nPropId, const FO_VALUE& value)
{
    OwnRecords();
    for (POSITION pos = KeptList().GetHeadPosition(); pos;)
        if (KeptList().GetNext(pos)->SetPropValue(nPropId, value))
            return TRUE;
    return FALSE;
}

BOOL CFODrawShape::GetPropValue(FO_VALUE& value, const int& nPropId) const
{
    if (m_pSharedRecord && nPropId == P_ID_TAB_ORDER)
    {
        FOSetIntValue(value, m_nTabOrder);
        return TRUE;
    }
    if (m_pSharedRecord && nPropId == P_ID_NAME)
    {
        FOSetStringValue(value, GetShapeName());
        return TRUE;
    }
    if (m_pSharedRecord && m_pSharedRecord->GetPropValue(value, nPropId))
        return TRUE;
    for (POSITION pos = KeptList().GetHeadPosition(); pos;)
        if (KeptList().GetNext(pos)->GetPropValue(value, nPropId))
            return TRUE;
    return FALSE;
}

CFOCompProperties* CFODrawShape::GetDefaultProperty()
{
    OwnRecords();
    return const_cast<CFOCompProperties*>(static_cast<const CFODrawShape*>(this)->GetDefaultProperty());
}

const CFOCompProperties* CFODrawShape::GetDefaultProperty() const
{
    if (m_pSharedRecord)
        return m_pSharedRecord.get(); // only ever a plain 5001 record
    // A damaged file may carry another kind of record under 5001.
    const CFOBaseProperties* pRecord = FindProperty(FO_RECORD_SHAPE);
    if (!pRecord || !pRecord->IsKindOf(RUNTIME_CLASS(CFOCompProperties)))
        return nullptr;
    return static_cast<const CFOCompProperties*>(pRecord);
}

int CFODrawShape::GetTabOrder() const
{
    if (m_pSharedRecord)
        return m_nTabOrder;
    const CFOCompProperties* pRecord = GetDefaultProperty();
    return pRecord ? pRecord->GetTabOrder() : 0;
}

void CFODrawShape::SetTabOrder(int nTabOrder)
{
    if (m_pSharedRecord)
        m_nTabOrder = nTabOrder;
    else if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetTabOrder(nTabOrder);
}

CString CFODrawShape::GetShapeName() const
{
    const CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return CString();
    return m_pSharedRecord ? FONumberedName::Join(pRecord->GetName(), m_nNameNumber) : pRecord->GetName();
}

bool CFODrawShape::NameIs(LPCWSTR text, bool bIgnoreCase) const
{
    const CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return false;
    return FONumberedName::Matches(pRecord->GetName(), m_pSharedRecord ? m_nNameNumber : FONumberedName::kNone,
                                   text, bIgnoreCase);
}

void CFODrawShape::ApplyDefaultStyle()
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        ApplyStyle(*pRecord);
}

void CFODrawShape::ApplyDefaultStyleTo(CFOCompProperties& record)
{
    ApplyStyle(record);
}

void CFODrawShape::ChangeRecord(const FORecordChange& change, void (*edit)(CFOCompProperties&, const FORecordChange&))
{
    if (!m_pSharedRecord)
    {
        if (CFOCompProperties* pRecord = GetDefaultProperty())
            edit(*pRecord, change);
        return;
    }
    const int nMargin = GetExtraMargin(), nPenWidth = m_pSharedRecord->GetPenWidth();
    std::shared_ptr<const CFOCompProperties> pMade = CFORecordVariants::Find(m_pSharedRecord.get(), change);
    if (!pMade)
    {
        std::shared_ptr<CFOCompProperties> pNew(static_cast<CFOCompProperties*>(m_pSharedRecord->Copy()));
        edit(*pNew, change);
        CFORecordVariants::Keep(m_pSharedRecord, change, pNew);
        pMade = std::move(pNew);
    }
    m_pSharedRecord = std::move(pMade);
    // A new name is all in the record.
    if (change.name)
        m_nNameNumber = FONumberedName::kNone;
    // The page's hit bounds read the pen width, its drawn extents the
    // shadow's offset too.
    if (m_pSharedRecord->GetPenWidth() != nPenWidth || GetExtraMargin() != nMargin)
        FOTouchHitBounds();
}

namespace {
void SetPrimaryMark(CFOCompProperties& record, const FORecordChange& change)
{
    record.SetPrimarySelection(change.nValue != 0);
}
}

void CFODrawShape::SetPrimarySelection(BOOL bPrimary)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord || !pRecord->IsPrimarySelection() == !bPrimary)
        return;
    std::shared_ptr<const CFOCompProperties> pFrom = m_pSharedRecord;
    FORecordChange change;
    change.nKind = FORecordChange::Primary;
    change.nValue = bPrimary ? 1 : 0;
    ChangeRecord(change, SetPrimaryMark);
    // The way back leads to the very record the shape came from.
    if (pFrom && m_pSharedRecord && m_pSharedRecord != pFrom)
    {
        FORecordChange back = change;
        back.nValue = bPrimary ? 0 : 1;
        if (!CFORecordVariants::Find(m_pSharedRecord.get(), back))
            CFORecordVariants::Keep(m_pSharedRecord, back, pFrom);
    }
}

void CFODrawShape::SetStartLineEnd(int nKind)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetStartArrow(nKind);
    SetStartArrowType(nKind);
}

void CFODrawShape::SetEndLineEnd(int nKind)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetEndArrow(nKind);
    SetEndArrowType(nKind);
}

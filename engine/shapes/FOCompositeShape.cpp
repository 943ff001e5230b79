/*
 * Builds one drawing out of member shapes: adds them, tells labels and ports from the rest, and
 * loads or stores them together. Members come from the adding methods, from a copied composite, or
 * from an archive that reads a stored record, a resource or a file. The adding methods end in
 * UpdateComp, which makes the outline span the members. An archive load matches links to ports by
 * key while the ports are still members; SeparatePorts may move them to the port list only
 * afterwards.
 */
#include "engine/shapes/FOCompositeShape.h"

#include "engine/base/FOObjectFile.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOShapeMembers.h"
#include "engine/shapes/FOStaticShape.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/MemFile.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"

IMPLEMENT_SERIAL(CFOCompositeShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kCompositeTypeCode = 34;
// In points; AddLabel gives it to the labels it makes.
const int kLabelFontSize = 16;

BOOL IsLabel(const CFODrawShape* pShape)
{
    // Classes derived from CFOStaticShape count as labels too; a null member does not.
    return pShape && pShape->IsKindOf(RUNTIME_CLASS(CFOStaticShape));
}
}

CFOCompositeShape::CFOCompositeShape()
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(kCompositeTypeCode);
}

CFOCompositeShape::CFOCompositeShape(const CFOCompositeShape& source)
{
    // The base part is default-constructed here, so what the copy takes from the source comes
    // through CopyContainer. The AddChild it calls is already this class's version.
    CopyContainer(source);
}

CFODrawShape* CFOCompositeShape::Copy() const
{
    return new CFOCompositeShape(*this);
}

// --- stored record ---

void CFOCompositeShape::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        CFOContainerShape::Serialize(ar);
        return;
    }
    // Loading does not go through CFOContainerShape::Serialize, because that reads the members
    // straight into the list. Here the list has to be emptied between the ports-shape record and
    // the members, or old members would stay beside the loaded ones.
    CFODrawPortsShape::Serialize(ar);
    m_children.RemoveAll();
    ReadMembers(ar);
    RelinkByKeys(m_children);
}

void CFOCompositeShape::ReadMembers(CArchive& ar)
{
    FOMembers::Read(ar, m_children, this);
}

void CFOCompositeShape::SerializeChildren(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Keys are stored before the members are written, so that the links carry them into the
        // archive and RelinkByKeys can find the ports on loading.
        StorePortKeys(m_children);
        FOMembers::Store(ar, m_children);
        return;
    }
    // Unlike Serialize, this neither reads a ports-shape record nor clears the list; callers that
    // want a replacement empty it first.
    ReadMembers(ar);
    UpdateComp();
    RelinkByKeys(m_children);
}

// --- geometry ---

void CFOCompositeShape::UpdateArea(CFOArea* pArea)
{
    // Without points there is no outline to set, so members can be added to a composite before
    // Create without giving it a rectangle.
    if (!pArea || m_points.empty())
        return;
    // An empty composite keeps its own rectangle; with members it spans them.
    if (m_children.IsEmpty())
        CFODrawPortsShape::UpdateArea(pArea);
    else
        SetBoxOutline(FOMembers::CollectAreas(m_children, pArea));
}

CRect CFOCompositeShape::GetPointsBoundRect() const
{
    // UpdateRectFromPoints in the container calls this, so with members present the outline
    // follows their span and not the composite's own points.
    if (m_children.IsEmpty())
        return CFODrawPortsShape::GetPointsBoundRect();
    return GetChildrenBoundRect();
}

// --- labels ---

CFOStaticShape* CFOCompositeShape::AddLabel(const CString& strName, const CString& strCaption, const RECT& rc)
{
    CFOStaticShape* pLabel = new CFOStaticShape;
    // Holds the label until AddChild has put it in the member list. After the Release below the
    // list owns it, and the returned pointer is good only while the label stays a member.
    pLabel->AddRef();
    const CRect rcComposite = GetRect();
    CRect rcGiven(rc);
    rcGiven.NormalizeRect();
    // With the composite's corner at (100, 50), an rc of (60, 5, 10, 25) is first normalized to
    // (10, 5, 60, 25) and becomes (110, 55, 160, 75).
    const CRect rcLabel(rcComposite.left + rcGiven.left, rcComposite.top + rcGiven.top,
                        rcComposite.left + rcGiven.right, rcComposite.top + rcGiven.bottom);
    pLabel->Create(rcLabel, CString());
    pLabel->SetAutoSize(FALSE);
    if (CFOCompProperties* pRecord = pLabel->GetDefaultProperty())
    {
        pRecord->SetCaption(strCaption);
        pRecord->SetName(strName);
        pRecord->SetFontSize(kLabelFontSize);
        pRecord->SetLocked(TRUE);
    }
    pLabel->SetOwnerShape(this);
    pLabel->UpdateComp();
    AddChild(pLabel);
    pLabel->Release();
    return pLabel;
}

CFOStaticShape* CFOCompositeShape::GetLabel()
{
    // Two or more labels give null just as none does, so a caller never gets an arbitrary one of
    // several.
    if (!HasSingleLabel())
        return nullptr;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (IsLabel(pMember))
            return static_cast<CFOStaticShape*>(pMember);
    }
    return nullptr;
}

BOOL CFOCompositeShape::HasSingleLabel() const
{
    int nLabels = 0;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        if (IsLabel(m_children.GetNext(pos)))
            ++nLabels;
    return nLabels == 1;
}

BOOL CFOCompositeShape::HasLabel() const
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        if (IsLabel(m_children.GetNext(pos)))
            return TRUE;
    return FALSE;
}

BOOL CFOCompositeShape::IsAllLabels() const
{
    // The first member that is no label decides, so an empty list falls through to TRUE.
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        if (!IsLabel(m_children.GetNext(pos)))
            return FALSE;
    return TRUE;
}

void CFOCompositeShape::SeparatePorts()
{
    // The second list holds the members while m_children is emptied and refilled; it must be
    // filled before RemoveAll, since the member list owns them. The size passed is at least 1 even
    // with no members.
    CFOCompList scratch(m_children.GetCount() > 0 ? m_children.GetCount() : 1);
    scratch.AddTailList(&m_children);
    m_children.RemoveAll();
    for (POSITION pos = scratch.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = static_cast<CFODrawShape*>(scratch.GetNext(pos));
        // Ports go to the port list, the others back in their old order.
        if (CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(pMember))
            AddPort(pPort);
        else
            m_children.AddTail(pMember);
    }
}

// --- members ---

CRect CFOCompositeShape::GetChildrenBoundRect() const
{
    return FOMembers::SpanRects(m_children);
}

void CFOCompositeShape::AddChild(CFODrawShape* pShape)
{
    // A composite holding itself would make Copy recurse without end, as each member is copied in
    // turn.
    if (!pShape || pShape == this)
        return;
    pShape->UpdateComp();
    m_children.AddTail(pShape);
    UpdateComp();
}

void CFOCompositeShape::AddChildren(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = dynamic_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape || pShape == this)
            continue;
        pShape->UpdateComp();
        m_children.AddTail(pShape);
    }
    // One update for the whole batch, after the last shape is in; AddChild in a loop would
    // recompute the outline for every shape.
    UpdateComp();
}

void CFOCompositeShape::AddChildAtHead(CFODrawShape* pShape)
{
    if (!pShape || pShape == this)
        return;
    pShape->UpdateComp();
    m_children.AddHead(pShape);
    UpdateComp();
}

void CFOCompositeShape::AddChildrenAtHead(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = dynamic_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape || pShape == this)
            continue;
        pShape->UpdateComp();
        // Each shape goes in front of the one before, so a batch ends up reversed: adding A, B to
        // a list holding C gives B, A, C.
        m_children.AddHead(pShape);
    }
    UpdateComp();
}

// --- members from resources and files ---

BOOL CFOCompositeShape::ImportChildrenFromResource(UINT nId, LPCTSTR lpszType, BOOL bAppend)
{
    // The list is emptied before the resource is looked up, so a missing resource leaves the
    // composite without members when bAppend is FALSE.
    if (!bAppend)
        m_children.RemoveAll();
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), lpszType);
    if (!hResource)
    {
        // Second try in the program's own module; hModule changes with it because loading and
        // sizing must use the module where the resource was found.
        hModule = AfxGetInstanceHandle();
        hResource = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), lpszType);
    }
    if (!hResource)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const void* pBytes = hData ? ::LockResource(hData) : nullptr;
    const DWORD nSize = ::SizeofResource(hModule, hResource);
    if (!pBytes)
        return FALSE;
    CMemFile file(1024);
    file.Write(pBytes, static_cast<UINT>(nSize));
    // Writing left the position at the end of the data; the archive has to start at the first
    // byte.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 4096);
    SerializeChildren(ar);
    ar.Close();
    SeparatePorts();
    return TRUE;
}

BOOL CFOCompositeShape::ReadFromFile(LPCTSTR lpszPathName, BOOL bAppend, BOOL bSeparate)
{
    if (!bAppend)
        m_children.RemoveAll();
    CFileException error;
    CFile* pFile = FOGetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error);
    if (!pFile)
        return FALSE;
    CWaitCursor wait;
    // A damaged file keeps the members read before the damage.
    const BOOL bRead = Guarded(L"CFOCompositeShape", L"ReadFromFile", FALSE, [&] {
        // An archive read at the end of an empty file would fail, so it is skipped and counts as
        // success. The archive lives only inside this block and is gone before the file is
        // released.
        if (pFile->GetLength() > 0)
        {
            CArchive ar(pFile, CArchive::load, 4096);
            SerializeChildren(ar);
            ar.Close();
        }
        return TRUE;
    });
    // Guarded turns a failed read into FALSE, so this line is reached either way and the file is
    // released once, with word of the failure.
    FOReleaseFile(pFile, !bRead);
    if (!bRead)
        return FALSE;
    if (bSeparate)
        SeparatePorts();
    return TRUE;
}

BOOL CFOCompositeShape::ImportChildrenFromFile(LPCTSTR lpszPathName, BOOL bAppend)
{
    return ReadFromFile(lpszPathName, bAppend, TRUE);
}

BOOL CFOCompositeShape::ReadChildrenFromFile(LPCTSTR lpszPathName, BOOL bAppend)
{
    return ReadFromFile(lpszPathName, bAppend, FALSE);
}

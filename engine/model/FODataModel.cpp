/*
 * Builds, copies, empties and destroys a page, keeps its list of property records, and passes
 * hints to its observers. Construction ends in InitFormDefaults, which needs the form record
 * listed and the printer set up, since it writes into the one and sizes the page by the other.
 * Clone hands over to CopyFrom, which replaces settings, records and shapes and then joins the
 * copied links to the copied ports by key. The page owns its records, holds references to its
 * shapes, and merely points at its observers. Property writes made here go straight into records
 * or shapes and build no undo step.
 */
#include "engine/model/FODataModel.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/model/FOBackShape.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOObserver.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"
#include "framework/Exceptions.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

// The macro also supplies the run-time class from which Clone creates its copy.
IMPLEMENT_SERIAL(CFODataModel, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
// The canvas of a new form page and the caption its title bar shows.
const RECT kDefaultFormRect = {0, 0, 500, 400};
const wchar_t kDefaultFormCaption[] = L"Caption";
const int kDefaultMargin = 14;
const int kMaxTitleLength = 507;
// The printed header and footer of a new page.
const int kHeaderFooterPoints = 10;
const int kNormalWeight = 400;
}

CFODataModel::CFODataModel()
    : m_pOutline(nullptr), m_nPageCount(1), m_nPageNumber(0), m_observers(10), m_bModified(FALSE),
      m_rcCanvas(0, 0, 0, 0), m_bDesignView(FALSE), m_rcPage(0, 0, 0, 0), m_bFormMode(FALSE), m_bDesignFrame(TRUE),
      m_containers(10), m_shapes(10), m_pBackShape(nullptr), m_nPagesAcross(1), m_nPagesDown(1), m_nReserved(1),
      m_bFormFont(TRUE), m_bShowPorts(TRUE), m_bPagedCanvas(FALSE), m_bPageShadow(TRUE), m_bKeepInside(FALSE),
      m_bNumberedCaptions(FALSE), m_bNumberedNames(FALSE), m_nLinkCount(0), m_nMaxTabOrder(-1),
      m_nMaxTabOrderCount(0), m_strHFFace(FO_SECOND_FONT_FACE),
      m_nHFPointSize(kHeaderFooterPoints), m_crHFText(0), m_nHFHeight(0), m_nHFWeight(kNormalWeight),
      m_bHFItalic(FALSE), m_bHFUnderline(FALSE), m_bHFStrikeOut(FALSE), m_pHFFont(nullptr)
{
    m_nHFHeight = PointsToLogical(m_nHFPointSize, nullptr, TRUE);

    // Adding the form record marks the page modified, so a new page reports
    // itself modified.
    CFOFormProperties form;
    // The list keeps a copy, so this local may go out of scope. Without the record
    // InitFormDefaults would still set the page and canvas but leave out grid, colours, caption
    // and margins.
    AddContainer(&form);

    m_pBackShape = new CFOBackShape(this);

    // The outline is not in the shape list; the page holds its own reference to it, which the
    // destructor releases.
    m_pOutline = new CFODrawShape;
    m_pOutline->AddRef();
    m_pOutline->SetPointCount(4);
    m_pOutline->UpdateComp();

    // Makes the printer block handles null before ResetPrinter first works on the record, instead
    // of leaving stray values in them.
    std::memset(&m_psd, 0, sizeof(m_psd));
    CFODataModel::ResetPrinter();

    // Virtual calls made during construction stop at this class, also those inside Initialize. A
    // derived page that overrides InitFormDefaults has to run its own version from its own
    // constructor.
    CFODataModel::Initialize();

    // Port keys are drawn from the pseudo-random numbers, which the C
    // library keeps per thread: seeded once on each thread that makes pages.
    // Seeding for every page restarted the sequence for all pages made in
    // the same second, and cost a clock and time-zone query for each page of
    // a document being opened.
    static thread_local bool t_bSeeded = false;
    if (!t_bSeeded)
    {
        t_bSeeded = true;
        std::srand(static_cast<unsigned>(std::time(nullptr)));
    }
}

CFODataModel::~CFODataModel()
{
    delete m_pBackShape;
    m_pBackShape = nullptr;
    if (m_pOutline)
        m_pOutline->Release();
    m_pOutline = nullptr;
    RemoveAllContainers();
    FreePrinterBlocks();
    // By now the background, outline and records are gone, so GetBackShape, GetOutlineShape and
    // GetFormProperties answer null to an observer that asks. It may still walk the shapes, which
    // go last.
    NotifyObservers(FO_HINT_PAGE_DESTROYED, nullptr);
    m_observers.RemoveAll();
    ReleaseHeaderFooterFont();
    RemoveAllShapes();
    // The base class deletes the recorded actions last; they may hold the
    // last references to shapes that were removed from the page.
}

CFODataModel* CFODataModel::Clone()
{
    // Creating through the run-time class gives a derived page a copy of its own class; the plain
    // page is the fallback when that yields nothing.
    CFODataModel* pCopy = static_cast<CFODataModel*>(GetRuntimeClass()->CreateObject());
    if (!pCopy)
        pCopy = new CFODataModel;
    // Must come before CopyFrom: the links record which ports they hold now, and ReconnectLinks
    // finds the copied ports by those keys. CopyFrom does not do this itself, so a direct caller
    // relies on the keys already stored.
    StorePortKeys(m_shapes);
    // CopyFrom does not carry this setting over, so it is set here.
    pCopy->m_bKeepInside = m_bKeepInside;
    pCopy->CopyFrom(this);
    return pCopy;
}

void CFODataModel::CopyFrom(CFODataModel* pSource)
{
    // Copying a page onto itself has to stop here, because the record and shape lists are emptied
    // before the source's lists are read.
    if (!pSource || pSource == this)
        return;
    m_bFormMode = pSource->m_bFormMode;
    m_bDesignFrame = pSource->m_bDesignFrame;
    for (int i = 0; i < 3; ++i)
    {
        m_strHeader[i] = pSource->m_strHeader[i];
        m_strFooter[i] = pSource->m_strFooter[i];
    }
    m_nReserved = pSource->m_nReserved;
    m_bFormFont = pSource->m_bFormFont;
    // The cached font was made from the old settings; dropping it lets the next use make one from
    // the values copied below.
    ReleaseHeaderFooterFont();
    m_strHFFace = pSource->m_strHFFace;
    m_crHFText = pSource->m_crHFText;
    m_nHFHeight = pSource->m_nHFHeight;
    m_nHFWeight = pSource->m_nHFWeight;
    m_bHFItalic = pSource->m_bHFItalic;
    m_bHFUnderline = pSource->m_bHFUnderline;
    m_bHFStrikeOut = pSource->m_bHFStrikeOut;
    m_nHFPointSize = pSource->m_nHFPointSize;
    m_rcCanvas = pSource->m_rcCanvas;
    m_bShowPorts = pSource->m_bShowPorts;
    m_version = pSource->m_version;
    m_bPagedCanvas = pSource->m_bPagedCanvas;
    m_bNumberedCaptions = pSource->m_bNumberedCaptions;
    m_bNumberedNames = pSource->m_bNumberedNames;
    // The page rectangle is this page's own, not the source's, so the counts are worked out
    // afresh, with fractions cut off: a canvas 1534 wide over a page 767 wide gives 2, one 1500
    // wide gives 1. An empty page rectangle keeps the old count and avoids a division by zero.
    if (m_rcPage.Width() > 0)
        m_nPagesAcross = static_cast<int>(static_cast<double>(m_rcCanvas.Width()) / m_rcPage.Width());
    if (m_rcPage.Height() > 0)
        m_nPagesDown = static_cast<int>(static_cast<double>(m_rcCanvas.Height()) / m_rcPage.Height());
    m_bPageShadow = pSource->m_bPageShadow;

    // The copies end in reverse order, as every copy of a page always had.
    RemoveAllContainers();
    for (POSITION pos = pSource->m_containers.GetHeadPosition(); pos;)
        m_containers.AddHead(pSource->m_containers.GetNext(pos)->Copy());

    RemoveAllShapes();
    for (POSITION pos = pSource->m_shapes.GetHeadPosition(); pos;)
    {
        // The reference taken here keeps the copy alive until the list has its own, and is then
        // given back. AppendShape is used rather than InsertShape, which would give the ports
        // fresh keys that the copied links do not know.
        CFODrawShape* pCopy = pSource->m_shapes.GetNext(pos)->Copy();
        pCopy->AddRef();
        pCopy->UpdateComp();
        // Numbers run on in drawing order, whatever tab numbers the source shapes had.
        SetTabOrderOf(pCopy, GetMaxTabOrder() + 1);
        AppendShape(pCopy);
        pCopy->Release();
    }
    SetPrintSettings(pSource->m_psd);
    // Has to wait until every shape is listed, since a link may be attached to a port of a shape
    // that stands later in the list.
    ReconnectLinks(m_shapes);
}

void CFODataModel::Initialize()
{
    InitFormDefaults();
}

void CFODataModel::InitFormDefaults()
{
    // Measured first, because the canvas of a page outside form mode is a multiple of it.
    m_rcPage = CalcPrintablePageSize();
    CFOFormProperties* pForm = GetFormProperties();
    CRect rcCanvas;
    // The mode decides the canvas: a form gets the fixed 500 by 400 rectangle, a drawing page
    // whole printed pages. The record is tested separately throughout, so a page without one still
    // gets its canvas.
    if (m_bFormMode)
    {
        if (pForm)
        {
            pForm->SetGridX(10);
            pForm->SetGridY(10);
            pForm->SetGridStyle(1);
        }
        m_bDesignFrame = TRUE;
        rcCanvas = kDefaultFormRect;
        if (pForm)
        {
            pForm->ResetBackBrush();
            pForm->SetPageColor(FOGetGlobals().clrStartBtnFace);
            pForm->Set3DBorder(TRUE);
            pForm->SetCloseBox(TRUE);
            pForm->SetIcon(TRUE);
            pForm->SetTitleBar(TRUE);
            pForm->SetMarginLines(TRUE);
            pForm->SetBackColor(FOGetGlobals().clrDesktop);
        }
    }
    else
    {
        if (pForm)
        {
            pForm->SetGridX(8);
            pForm->SetGridY(8);
            pForm->SetGridStyle(1);
        }
        m_bDesignFrame = FALSE;
        // With a printed page of 767 by 1059, two pages across and one down give a canvas of 1534
        // by 1059.
        rcCanvas = CRect(0, 0, m_rcPage.Width() * m_nPagesAcross, m_rcPage.Height() * m_nPagesDown);
        if (pForm)
        {
            pForm->ResetBackBrush();
            pForm->SetPageColor(RGB(255, 255, 255));
        }
    }
    SetCanvasRect(rcCanvas);
    if (pForm)
    {
        pForm->SetCaption(kDefaultFormCaption);
        pForm->SetMarginLeft(kDefaultMargin);
        pForm->SetMarginTop(kDefaultMargin);
        pForm->SetMarginRight(kDefaultMargin);
        pForm->SetMarginBottom(kDefaultMargin);
    }
    // The defaults were written without actions, so earlier steps no longer match the page's state
    // and are dropped.
    ClearUndoRedo();
}

void CFODataModel::ResetContent()
{
    ClearUndoRedo();
    RemoveAllShapes();
    // Sent last, so that observers which redraw or recount find the page already empty.
    NotifyObservers(FO_HINT_RESET_CONTENT, nullptr);
}

// --- observers ---

void CFODataModel::AddObserver(CFOObserver* pObserver)
{
    // An observer added twice is listed once and so hears each hint once. The list holds bare
    // pointers: an observer must remove itself before it is destroyed, or the next hint is sent
    // through a dead pointer.
    if (pObserver && !m_observers.Find(pObserver))
        m_observers.AddTail(pObserver);
}

void CFODataModel::RemoveObserver(CFOObserver* pObserver)
{
    if (!pObserver)
        return;
    if (POSITION pos = m_observers.Find(pObserver))
        m_observers.RemoveAt(pos);
}

BOOL CFODataModel::HasObserver(CFOObserver* pObserver)
{
    return pObserver && !m_observers.IsEmpty() && m_observers.Find(pObserver) != nullptr;
}

void CFODataModel::RemoveAllObservers()
{
    m_observers.RemoveAll();
}

void CFODataModel::NotifyObservers(int nHint, CObject* pParam)
{
    // An observer may detach itself while it is told.
    for (POSITION pos = m_observers.GetHeadPosition(); pos;)
    {
        // GetNext moves pos on before the call, so the observer being told can take its own entry
        // out. It must not remove the entry after its own, which pos already points to.
        CFOObserver* pObserver = m_observers.GetNext(pos);
        if (pObserver)
            pObserver->OnUpdate(this, nHint, pParam);
    }
}

void CFODataModel::OnActionDone(CFOBaseAction* pAction)
{
    NotifyObservers(FO_HINT_ACTION, pAction);
}

// --- title ---

BOOL CFODataModel::UpdateDocumentTitle(CString& strDocTitle)
{
    // The page adopts the document's title only while it has none; afterwards its own title wins.
    if (m_strTitle.IsEmpty() && !strDocTitle.IsEmpty())
        m_strTitle = strDocTitle;
    if (m_strTitle.IsEmpty())
        return FALSE;
    CString text = m_strTitle.Left(kMaxTitleLength);
    // The mark goes on the local text and not into m_strTitle, so it disappears once IsModified
    // turns false. A title that already contains an asterisk gets no second one. The result has at
    // most 507 + 2 = 509 characters.
    if (IsModified() && text.Find(L'*') < 0)
        text += L" *";
    // For a modified page titled "Plan", the first call turns "Plan" into "Plan *" and returns
    // TRUE; the next finds the same text and returns FALSE, which spares the frames a refresh.
    if (strDocTitle == text)
        return FALSE;
    strDocTitle = text;
    return TRUE;
}

// --- property records ---

BOOL CFODataModel::AddContainer(CFOBaseProperties* pContainer)
{
    // Ids are kept unique here. On refusal, as on success, the caller still owns the record it
    // passed.
    if (!pContainer || FindContainer(pContainer->GetId()))
        return FALSE;
    m_containers.AddTail(pContainer->Copy());
    SetModifiedFlag(TRUE);
    return TRUE;
}

// Takes a record made with new that is not in the page's list: a listed one would be found by its
// own id and deleted while the list still points to it. Unlike AddContainer, it leaves the
// modified flag alone.
BOOL CFODataModel::AddContainerAndDelete(CFOBaseProperties* pContainer)
{
    if (!pContainer)
        return FALSE;
    const BOOL bAdd = FindContainer(pContainer->GetId()) == nullptr;
    if (bAdd)
        m_containers.AddTail(pContainer->Copy());
    delete pContainer;
    return bAdd;
}

BOOL CFODataModel::RemoveContainer(int nId)
{
    for (POSITION pos = m_containers.GetTailPosition(); pos;)
    {
        // GetPrev moves pos on, so the entry's own position is kept for RemoveAt.
        POSITION at = pos;
        CFOBaseProperties* pContainer = m_containers.GetPrev(pos);
        if (pContainer && pContainer->GetId() == nId)
        {
            m_containers.RemoveAt(at);
            delete pContainer;
            return TRUE;
        }
    }
    return FALSE;
}

// Searches from the head, whereas RemoveContainer searches from the tail; the two differ only if
// an id is listed twice. The record stays the page's, and the pointer is dead once the record is
// removed or CopyFrom replaces the list.
CFOBaseProperties* CFODataModel::FindContainer(int nId) const
{
    for (POSITION pos = m_containers.GetHeadPosition(); pos;)
    {
        CFOBaseProperties* pContainer = m_containers.GetNext(pos);
        if (pContainer && pContainer->GetId() == nId)
            return pContainer;
    }
    return nullptr;
}

CFOFormProperties* CFODataModel::GetFormProperties() const
{
    // A damaged file may carry another kind of record under 5020.
    return dynamic_cast<CFOFormProperties*>(FindContainer(FO_RECORD_FORM));
}

void CFODataModel::RemoveAllContainers()
{
    while (!m_containers.IsEmpty())
        delete m_containers.RemoveHead();
}

// Offers the value to the records from the head on and stops at the first that accepts it, so list
// order decides when several know the same id. FALSE means that none took it.
BOOL CFODataModel::SetModelPropValue(const int& nPropId, const FO_VALUE& value)
{
    for (POSITION pos = m_containers.GetHeadPosition(); pos;)
        if (m_containers.GetNext(pos)->SetPropValue(nPropId, value))
            return TRUE;
    return FALSE;
}

BOOL CFODataModel::GetModelPropValue(FO_VALUE& value, const int& nPropId) const
{
    for (POSITION pos = m_containers.GetHeadPosition(); pos;)
        if (m_containers.GetNext(pos)->GetPropValue(value, nPropId))
            return TRUE;
    return FALSE;
}

// --- direct shape properties ---

void CFODataModel::SetShapePropValue(CFODrawShape* pShape, const int& nPropId, const FO_VALUE& value)
{
    if (!pShape)
        return;
    pShape->SetPropValue(nPropId, value);
    // The kept maximum may no longer hold: if the shape with the highest number, 7, is given 2,
    // the old 7 would be too high. Setting -1 has it counted again.
    if (nPropId == P_ID_TAB_ORDER)
        m_nMaxTabOrder = -1;
    pShape->UpdateCursor();
}

FO_VALUE CFODataModel::GetShapePropValue(CFODrawShape* pShape, const int& nPropId)
{
    FO_VALUE value;
    if (pShape)
        pShape->GetPropValue(value, nPropId);
    return value;
}

// The two halves are independent: a null shape, or one without a default record, still lets the
// form be recoloured, and the reverse. The page is marked modified and TRUE returned in either
// case.
BOOL CFODataModel::SetShapeAndFormColors(CFODrawShape* pShape, COLORREF crFill, COLORREF crText)
{
    if (pShape)
        if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
        {
            pRecord->SetTextColor(crText);
            pRecord->ResetFillBrush();
            pRecord->SetFillColor(crFill);
        }
    if (CFOFormProperties* pForm = GetFormProperties())
    {
        pForm->SetTextColor(crText);
        pForm->ResetBackBrush();
        pForm->SetPageColor(crFill);
    }
    SetModifiedFlag(TRUE);
    return TRUE;
}

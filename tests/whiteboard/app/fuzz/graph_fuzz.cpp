// Feeds damaged object graphs to every reader of the document family: the
// .qvx document, one page, the page list, a shape stream (clipboard and
// .sid files) and the option file; and to the tool box's: a tool-box page
// file (.trs, gallery pages included) and an item's clipboard and drag
// records. The seeds are stored here with the
// archive's object marks, so the damage is to the graph as well as to the
// bytes: every object field replaced by a null, by a reference to the object
// that holds it, to an earlier object and to one not yet read; every class
// name replaced by another's; every int32 set to the edges; and plain byte
// damage. Each accepted document is drawn once and deleted; each accepted
// tool-box page or item is drawn in a tool-box page window in all three
// looks, its header too.
//
// C++ allocations of this program go to a heap of its own (CheckedHeap),
// validated after every input, and every free is checked: a double delete or
// a write into freed memory ends the run like a crash does. So do GDI objects
// left behind by refused inputs. A crash, a heap error, such a leak or an
// input that takes longer than the time limit ends the run with the input
// saved beside the program.
//
//     graph_fuzz [inputs per reader (200)] [random seed (1)] [limit ms (10000)] [reader name]
//
// By hand, run it with 100000 inputs per reader (the readers are document,
// page, pages, shapes, options, toolbox, item and drag). A saved input is tried again with
// graph_fuzz --file NAME.bin READER.
#include "ByteMutations.h"
#include "FuzzSupport.h"

#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPolygonShapes.h"
#include "engine/base/FOCompList.h"
#include "engine/base/FOObjectFile.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FORectShape.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "engine/toolbox/FOToolBoxPage.h"
#include "engine/toolbox/FOToolBoxPageWnd.h"
#include "engine/toolbox/FOToolBoxTransfer.h"
#include "framework/MemFile.h"
#include "imaging/Image.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/ImageBoxItem.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/app/SkelvinOption.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

typedef fuzz::Bytes Bytes;
typedef CArchive::ObjectMark Mark;

// --- seeds ---

struct Seed
{
    Bytes bytes;
    std::vector<Mark> marks;
};

template<class F> Seed Stored(F&& write)
{
    Seed seed;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.SetObjectMarks(&seed.marks);
        write(ar);
        ar.Close();
    }
    seed.bytes.resize(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!seed.bytes.empty())
        file.Read(seed.bytes.data(), static_cast<UINT>(seed.bytes.size()));
    return seed;
}

void Insert(CFODataModel* page, CFODrawShape* shape)
{
    page->InsertShape(shape);
    shape->Release();
}

template<class T> T* Made(const CRect& rc)
{
    T* p = new T;
    p->AddRef();
    p->Create(rc, CString());
    return p;
}

// Every kind of shape the document family stores, with shared and owned parts.
void FillPage(CFODataModel* page, int y)
{
    POINT pts[6];
    for (int i = 0; i < 6; ++i)
        pts[i] = {10 + i * 9, y + (i % 2) * 7};
    // Three strokes: the second takes the first's pen from its stored
    // bytes, the third has a pen of its own.
    for (int n = 0; n < 3; ++n)
    {
        CFOFreeLineShape* stroke = new CFOFreeLineShape;
        stroke->AddRef();
        stroke->SetPointArray(pts, 6);
        if (n == 2)
            stroke->GetDefaultProperty()->SetPenWidth(3);
        Insert(page, stroke);
        for (POINT& pt : pts)
            pt.y += 3;
    }

    CFOLineShape* arrow = Made<CFOLineShape>(CRect(20, y + 20, 180, y + 60));
    arrow->SetStartArrowType(2);
    arrow->SetEndArrowType(3);
    Insert(page, arrow);

    Insert(page, Made<CFORectShape>(CRect(40, y + 80, 120, y + 130)));
    Insert(page, Made<CFOLinkShape>(CRect(130, y + 80, 200, y + 120)));
    Insert(page, Made<CFODimLineShape>(CRect(10, y + 140, 150, y + 150)));
    Insert(page, Made<CFOPolygonShape>(CRect(160, y + 140, 220, y + 200)));

    CFOCompositeShape* composite = Made<CFOCompositeShape>(CRect(230, y, 330, y + 90));
    CFORectShape* inner = Made<CFORectShape>(CRect(240, y + 10, 280, y + 40));
    composite->AddChild(inner);
    inner->Release();
    Insert(page, composite);

    CFOGroupShape* group = Made<CFOGroupShape>(CRect(340, y, 440, y + 90));
    CFORectShape* member = Made<CFORectShape>(CRect(350, y + 10, 390, y + 40));
    group->AddChild(member);
    member->Release();
    Insert(page, group);
}

struct SeedSet
{
    Seed document, page, pages, shapes, options, toolbox, item, drag;
};

// A 2 x 2 icon in the engine's picture form.
void SetTinyIcon(CFOToolBoxItem& item)
{
    const BYTE bgra[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    item.GetIcon().CreateFromPixels(bgra, 2, 2, FALSE, RGB(255, 255, 255));
    item.m_nIconWidth = item.m_nIconHeight = 2;
}

// An item with an icon and a template of a rectangle and a line.
CFOToolBoxItem* MadeItem(CFOToolBoxItem* item, LPCWSTR caption)
{
    item->m_strCaption = caption;
    item->m_strPrompt = L"drag me";
    SetTinyIcon(*item);
    CFORectShape* rect = Made<CFORectShape>(CRect(0, 0, 40, 30));
    item->GetTemplate()->AddChild(rect);
    rect->Release();
    CFOLineShape* line = Made<CFOLineShape>(CRect(0, 40, 60, 50));
    item->GetTemplate()->AddChild(line);
    line->Release();
    return item;
}

SeedSet MakeSeeds()
{
    SeedSet s;
    CSkelvinDoc doc;
    doc.OnNewDocument();
    int y = 0;
    for (POSITION pos = doc.GetManager()->GetPages().GetHeadPosition(); pos; y += 40)
        FillPage(doc.GetManager()->GetPages().GetNext(pos), y);
    doc.m_tasks.Add(new CTaskData);
    doc.m_music.m_items.Add(new CVqItemData);
    s.document = Stored([&](CArchive& ar) {
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
    });
    CFOMultiPageModel* first = doc.GetManager()->GetPages().GetHead();
    s.page = Stored([&](CArchive& ar) { first->Serialize(ar); });
    s.pages = Stored([&](CArchive& ar) { doc.GetManager()->Serialize(ar); });
    s.shapes = Stored([&](CArchive& ar) {
        const CFOCompList& shapes = first->GetShapes();
        ar << static_cast<int>(shapes.GetCount());
        for (POSITION pos = shapes.GetHeadPosition(); pos;)
            ar.WriteObject(static_cast<CFODrawShape*>(shapes.GetNext(pos)));
    });
    CSkelvinOption option;
    s.options = Stored([&](CArchive& ar) { option.Serialize(ar); });

    // A tool-box page with plain items, a gallery picture and one item
    // without a picture (it stores a pixel of its background).
    CFOToolBoxPage toolbox;
    toolbox.SetCaption(L"Shapes");
    toolbox.m_items.AddTail(MadeItem(new CFOToolBoxItem, L"Box"));
    CImageBoxItem* picture = new CImageBoxItem;
    picture->m_strCaption = L"Picture";
    picture->m_strImageFile = L"pic.png";
    toolbox.m_items.AddTail(picture);
    toolbox.m_items.AddTail(MadeItem(new CImageBoxItem, L"Gallery"));
    s.toolbox = Stored([&](CArchive& ar) { toolbox.Serialize(ar); });
    CImageBoxItem item;
    MadeItem(&item, L"Item");
    item.m_strImageFile = L"pic.png";
    s.item = Stored([&](CArchive& ar) { item.Serialize(ar); });
    s.drag = Stored([&](CArchive& ar) { item.SerializeData(ar); });
    return s;
}

// --- GDI objects ---

// The GDI objects the process holds. Wine names each in a table of 64K slots
// and answers a slot's bare index; GetGuiResources is not kept there.
unsigned GdiObjectCount()
{
    unsigned n = 0;
    for (UINT_PTR h = 1; h < 0x10000; ++h)
        n += ::GetObjectType(reinterpret_cast<HGDIOBJ>(h)) != 0;
    return n;
}

// A refused input must leave no GDI object behind: a few leaked per input
// fill the process's table after some ten thousand inputs, and drawing then
// fails inside GDI. Caches filled while reading may add a few for good.
const unsigned kRefusedGdiGrowthLimit = 32;

// --- running one input ---

CString g_folder;

CString InFolder(LPCWSTR name)
{
    return g_folder + L"\\" + name;
}


// Runs draw on a DC over a bitmap of cx x cy.
template<class F> void DrawInBitmap(int cx, int cy, F&& draw)
{
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, cx, cy);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    {
        CDC dc;
        dc.Attach(mem);
        draw(dc);
        dc.Detach();
    }
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
}

// Draws a page once, as far as a large screen shows it.
void Draw(CFODataModel* page)
{
    DrawInBitmap(256, 256, [&](CDC& dc) {
        const CRect rc(0, 0, 2560, 1600);
        page->DrawBackground(&dc, rc);
        page->DrawShapes(&dc, rc);
    });
}

void DrawAll(CFOMultiPageModelManager* manager)
{
    for (POSITION pos = manager->GetPages().GetHeadPosition(); pos;)
        Draw(manager->GetPages().GetNext(pos));
}

class QuietDoc : public CSkelvinDoc
{
protected:
    void ReportFileProblem(const CString&) override {}
};

struct Outcome
{
    bool accepted = false;
    bool sameBack = true; // written back, the same bytes
};

Outcome RunDocument(const Bytes& input)
{
    Outcome o;
    fuzz::WriteFileBytes(InFolder(L"in.qvx"), input);
    QuietDoc* doc = new QuietDoc;
    o.accepted = doc->OpenDocumentFile(InFolder(L"in.qvx")) != FALSE;
    if (o.accepted) {
        DrawAll(doc->GetManager());
        o.sameBack = doc->OnSaveDocument(InFolder(L"out.qvx")) && fuzz::ReadFileBytes(InFolder(L"out.qvx")) == input;
    }
    delete doc;
    return o;
}

// A page or a page list read from its own file, drawn, written back, deleted.
template<class T> Outcome RunFileObject(const Bytes& input, LPCWSTR ext, void (*draw)(T*))
{
    Outcome o;
    const CString in = InFolder(CString(L"in.") + ext), out = InFolder(CString(L"out.") + ext);
    fuzz::WriteFileBytes(in, input);
    T* object = new T;
    o.accepted = object->LoadFromFile(in) != FALSE;
    if (o.accepted) {
        draw(object);
        o.sameBack = object->SaveToFile(out) && fuzz::ReadFileBytes(out) == input;
    }
    delete object;
    return o;
}

void DrawPage(CExtDataModel* page)
{
    Draw(page);
}

void DrawPages(CExtDataManager* manager)
{
    DrawAll(manager);
}

Outcome RunPage(const Bytes& input)
{
    return RunFileObject<CExtDataModel>(input, L"page", DrawPage);
}

Outcome RunPages(const Bytes& input)
{
    return RunFileObject<CExtDataManager>(input, L"pages", DrawPages);
}

// A shape stream as the clipboard and .sid files hold it: a count, then the
// shapes, each one new; accepted shapes go onto a page and are drawn there.
Outcome RunShapes(const Bytes& input)
{
    Outcome o;
    CFOCompList read;
    try {
        Bytes copy = input.empty() ? Bytes(1) : input;
        CMemFile mem(copy.data(), UINT(input.size()));
        CArchive ar(&mem, CArchive::load, 4096);
        int nCount = 0;
        ar >> nCount;
        if (nCount < 0 || ULONGLONG(nCount) > input.size())
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (int i = 0; i < nCount; ++i) {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFODrawShape)));
            if (!pShape || pShape->GetRefCount() != 0 || read.Find(pShape))
                AfxThrowArchiveException(CArchiveException::badIndex);
            pShape->UpdateComp();
            read.AddTail(pShape);
        }
        if (ar.HasMoreData())
            AfxThrowArchiveException(CArchiveException::badIndex);
        ar.Close();
        mem.Detach();
        o.accepted = true;
    } catch (CException* e) {
        e->Delete();
    }
    if (o.accepted) {
        CExtDataModel* page = new CExtDataModel;
        page->InsertShapes(read);
        Draw(page);
        delete page;
    }
    read.RemoveAll();
    return o;
}

Outcome RunOptions(const Bytes& input)
{
    Outcome o;
    const CString in = InFolder(L"in"), out = InFolder(L"out");
    fuzz::WriteFileBytes(CSkelvinOption::FilePath(in), input);
    CSkelvinOption* option = new CSkelvinOption;
    option->Load(in);
    o.accepted = !option->IsFileKept();
    if (o.accepted && option->Save(out))
        o.sameBack = fuzz::ReadFileBytes(CSkelvinOption::FilePath(out)) == input;
    delete option;
    return o;
}

// --- the tool box ---

// A page window the size of a small bar, made on the thread that reads: it
// lays the items out, makes their icons and draws what its area shows.
CFOToolBoxPageWnd* ToolBoxWindow()
{
    static CFOToolBoxPageWnd* s_pWnd = nullptr;
    if (s_pWnd == nullptr) {
        s_pWnd = new CFOToolBoxPageWnd;
        s_pWnd->Create(WS_POPUP, 0, CRect(0, 0, 240, 600), nullptr, 0);
    }
    return s_pWnd;
}

// The page in the page window in every look, and its header.
void DrawToolBoxPage(CFOToolBoxPage* page)
{
    CFOToolBoxPageWnd* wnd = ToolBoxWindow();
    DrawInBitmap(240, 600, [&](CDC& dc) {
        for (int mode : {FO_TOOLBOX_ICONS_NAMES, FO_TOOLBOX_NAMES_ONLY, FO_TOOLBOX_ICONS_DETAILS}) {
            wnd->SetPage(page);
            wnd->SetViewMode(mode);
            wnd->OnDraw(&dc);
        }
        // The first item selected, as a click leaves it.
        if (!page->m_items.IsEmpty()) {
            page->m_items.GetHead()->m_bSelected = TRUE;
            wnd->OnDraw(&dc);
        }
        wnd->SetPage(nullptr);
        page->CalcHeader(&dc, TRUE);
        page->Draw(&dc);
        page->CalcHeader(&dc, FALSE);
        page->Draw(&dc);
    });
}

// A tool-box page read from its file, written back, then drawn (drawing
// changes the item font to the one of the look) and deleted.
Outcome RunToolBox(const Bytes& input)
{
    Outcome o;
    const CString in = InFolder(L"in.trs"), out = InFolder(L"out.trs");
    fuzz::WriteFileBytes(in, input);
    CFOToolBoxPage* page = new CFOToolBoxPage;
    o.accepted = page->LoadFromFile(in) != FALSE;
    if (o.accepted) {
        o.sameBack = page->SaveToFile(out) && fuzz::ReadFileBytes(out) == input;
        DrawToolBoxPage(page);
        page->m_strPath.Empty();
        page->SetModified(FALSE);
    }
    delete page;
    return o;
}

// An item's record as the clipboard or a drag carries it, read into a
// gallery item (what the whiteboard reads drops into), written back and
// drawn on a page of its own.
Outcome RunItemRecord(const Bytes& input, BOOL bDragRecord)
{
    Outcome o;
    CImageBoxItem* item = new CImageBoxItem;
    o.accepted = FOLoadToolBoxItem(item, bDragRecord, input.data(), input.size()) != FALSE;
    if (!o.accepted) {
        delete item;
        return o;
    }
    std::vector<BYTE> back;
    o.sameBack = FOStoreToolBoxItem(item, bDragRecord, back) && back == input;
    CFOToolBoxPage* page = new CFOToolBoxPage;
    page->m_items.AddTail(item);
    DrawToolBoxPage(page);
    delete page;
    return o;
}

Outcome RunItem(const Bytes& input)
{
    return RunItemRecord(input, FALSE);
}

Outcome RunDrag(const Bytes& input)
{
    return RunItemRecord(input, TRUE);
}

struct Reader
{
    std::string name;
    std::function<Outcome(const Bytes&)> run;
    Seed seed;
    unsigned long long tried = 0, accepted = 0, refused = 0, changed = 0;
};

// --- mutations ---

struct ClassName
{
    std::string name;
    WORD schema;
};

class Mutator
{
public:
    Mutator(unsigned seed, const std::vector<ClassName>& names) : m_rng(seed), m_names(names) {}

    // Input i of a reader: every fifth the seed itself; the others go through
    // the graph, class name and int32 edits in turn, each list walked in
    // order, with byte damage and pairs of edits between.
    Bytes Make(const Seed& seed, unsigned long long i)
    {
        const unsigned long long j = i / 5;
        switch (i % 5) {
        case 0: return seed.bytes;
        case 1: return GraphEdit(seed, j);
        case 2: return ClassEdit(seed, j);
        case 3: return EdgeEdit(seed.bytes, j);
        default: {
            Bytes v = (j % 2) ? GraphEdit(seed, Below(1u << 20)) : seed.bytes;
            return ByteDamage(j % 3 ? v : EdgeEdit(v, Below(1u << 20)));
        }
        }
    }

private:
    static Bytes Tag(DWORD index)
    {
        if (index < 0x7FFF)
            return {BYTE(index), BYTE(index >> 8)};
        return {0xFF, 0x7F, BYTE(index), BYTE(index >> 8), BYTE(index >> 16), BYTE(index >> 24)};
    }

    static Bytes Replaced(const Bytes& v, const Mark& m, const Bytes& with)
    {
        Bytes out(v.begin(), v.begin() + long(m.nStart));
        out.insert(out.end(), with.begin(), with.end());
        out.insert(out.end(), v.begin() + long(m.nEnd), v.end());
        return out;
    }

    // Field k / 4 of the seed's object fields, as a null, a reference to the
    // object holding it, to an earlier object or to one never read.
    Bytes GraphEdit(const Seed& seed, unsigned long long k)
    {
        if (seed.marks.empty())
            return seed.bytes;
        const Mark& m = seed.marks[k % seed.marks.size()];
        DWORD earlier = 0, highest = 0;
        std::vector<DWORD> before;
        for (const Mark& other : seed.marks) {
            highest = std::max(highest, other.nIndex);
            if (other.nKind == Mark::newObject && other.nStart < m.nStart && other.nIndex != m.nParent)
                before.push_back(other.nIndex);
        }
        if (!before.empty())
            earlier = before[Below(before.size())];
        switch ((k / seed.marks.size()) % 4) {
        case 0: return Replaced(seed.bytes, m, Tag(0));
        case 1: return Replaced(seed.bytes, m, Tag(m.nParent));
        case 2: return Replaced(seed.bytes, m, Tag(earlier));
        default: return Replaced(seed.bytes, m, Tag(highest + 1 + DWORD(Below(3))));
        }
    }

    // A new class's name (and schema) replaced by another class's.
    Bytes ClassEdit(const Seed& seed, unsigned long long k)
    {
        std::vector<const Mark*> named;
        for (const Mark& m : seed.marks)
            if (m.nKind == Mark::newObject && m.nEnd - m.nStart >= 6 && seed.bytes[m.nStart] == 0xFF &&
                seed.bytes[m.nStart + 1] == 0xFF)
                named.push_back(&m);
        if (named.empty() || m_names.empty())
            return seed.bytes;
        const Mark& m = *named[k % named.size()];
        const ClassName& c = m_names[(k / named.size()) % m_names.size()];
        const size_t at = size_t(m.nStart);
        const WORD oldLength = WORD(seed.bytes[at + 4] | (seed.bytes[at + 5] << 8));
        Bytes out(seed.bytes.begin(), seed.bytes.begin() + long(at));
        out.insert(out.end(), {0xFF, 0xFF, BYTE(c.schema), BYTE(c.schema >> 8), BYTE(c.name.size()),
                               BYTE(c.name.size() >> 8)});
        out.insert(out.end(), c.name.begin(), c.name.end());
        out.insert(out.end(), seed.bytes.begin() + long(std::min(seed.bytes.size(), at + 6 + oldLength)),
                   seed.bytes.end());
        return out;
    }

    Bytes EdgeEdit(const Bytes& v, unsigned long long k) { return fuzz::EdgeEdit(v, k); }
    Bytes ByteDamage(const Bytes& v) { return fuzz::ByteDamage(v, m_rng); }

    size_t Below(size_t n) { return n == 0 ? 0 : size_t(m_rng() % n); }

    std::mt19937 m_rng;
    const std::vector<ClassName>& m_names;
};

void CollectNames(const Seed& seed, std::vector<ClassName>& names)
{
    for (const Mark& m : seed.marks) {
        const size_t at = size_t(m.nStart);
        if (m.nKind != Mark::newObject || m.nEnd - m.nStart < 6 || seed.bytes[at] != 0xFF || seed.bytes[at + 1] != 0xFF)
            continue;
        const WORD schema = WORD(seed.bytes[at + 2] | (seed.bytes[at + 3] << 8));
        const WORD length = WORD(seed.bytes[at + 4] | (seed.bytes[at + 5] << 8));
        std::string name(seed.bytes.begin() + long(at + 6), seed.bytes.begin() + long(at + 6 + length));
        if (std::none_of(names.begin(), names.end(), [&](const ClassName& c) { return c.name == name; }))
            names.push_back({name, schema});
    }
}

// --- the run ---

struct Job
{
    Reader* reader = nullptr;
    Bytes input;
    Outcome outcome;
};

Job g_job;
unsigned long long g_index = 0;
HANDLE g_start = nullptr, g_done = nullptr;

void SaveInput(const char* why)
{
    char name[128];
    std::snprintf(name, sizeof(name), "graph_fuzz_%s.bin", g_job.reader ? g_job.reader->name.c_str() : "none");
    fuzz::KeepInput(name, g_job.input);
    std::printf("FAILED: %s in reader %s at input %llu; input (%zu bytes) saved as %s\n", why,
                g_job.reader ? g_job.reader->name.c_str() : "?", g_index, g_job.input.size(), name);
    std::fflush(stdout);
}

DWORD WINAPI Worker(LPVOID)
{
    for (;;) {
        ::WaitForSingleObject(g_start, INFINITE);
        g_job.outcome = g_job.reader->run(g_job.input);
        ::SetEvent(g_done);
    }
}

std::vector<Reader> MakeReaders()
{
    SeedSet seeds = MakeSeeds();
    std::vector<Reader> readers;
    readers.push_back({"document", RunDocument, seeds.document});
    readers.push_back({"page", RunPage, seeds.page});
    readers.push_back({"pages", RunPages, seeds.pages});
    readers.push_back({"shapes", RunShapes, seeds.shapes});
    readers.push_back({"options", RunOptions, seeds.options});
    readers.push_back({"toolbox", RunToolBox, seeds.toolbox});
    readers.push_back({"item", RunItem, seeds.item});
    readers.push_back({"drag", RunDrag, seeds.drag});
    return readers;
}

void MakeFolder()
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    g_folder.Format(L"%sgraph_fuzz_%lu", temp, ::GetCurrentProcessId());
    ::CreateDirectoryW(g_folder, nullptr);
    ::CreateDirectoryW(InFolder(L"in"), nullptr);
    ::CreateDirectoryW(InFolder(L"out"), nullptr);
    // The gallery pictures the tool-box seeds name.
    const BYTE bgra[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0};
    CxImage picture;
    picture.CreateFromBGRA(bgra, 2, 2, true);
    picture.Save(InFolder(L"pic.png"), CXIMAGE_FORMAT_PNG);
    CImageBoxItem::SetGalleryFolder(g_folder);
}

void RemoveFolder()
{
    for (LPCWSTR name : {L"in.qvx", L"out.qvx", L"in.page", L"out.page", L"in.pages", L"out.pages", L"in.trs",
                         L"out.trs", L"pic.png"})
        ::DeleteFileW(InFolder(name));
    ::DeleteFileW(CSkelvinOption::FilePath(InFolder(L"in")));
    ::DeleteFileW(CSkelvinOption::FilePath(InFolder(L"out")));
    ::RemoveDirectoryW(InFolder(L"in"));
    ::RemoveDirectoryW(InFolder(L"out"));
    ::RemoveDirectoryW(g_folder);
}

} // namespace

int main(int argc, char** argv)
{
    fuzz::ReportCrashesThrough(SaveInput);
    MakeFolder();
    std::vector<Reader> readers = MakeReaders();
    if (argc == 4 && std::string(argv[1]) == "--file") {
        Bytes bytes;
        if (FILE* f = std::fopen(argv[2], "rb")) {
            int c;
            while ((c = std::fgetc(f)) != EOF)
                bytes.push_back(BYTE(c));
            std::fclose(f);
        }
        for (Reader& r : readers)
            if (r.name == argv[3]) {
                const DWORD started = ::GetTickCount();
                const Outcome o = r.run(bytes);
                std::printf("%s in %lu ms\n", o.accepted ? "accepted" : "refused", ::GetTickCount() - started);
            }
        RemoveFolder();
        return 0;
    }
    const unsigned long long perReader = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 200;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1;
    const DWORD limitMs = argc > 3 ? DWORD(std::strtoul(argv[3], nullptr, 10)) : 10000;
    const std::string only = argc > 4 ? argv[4] : "";

    std::vector<ClassName> names;
    for (const Reader& r : readers)
        CollectNames(r.seed, names);

    g_start = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_done = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Room for deep graphs: a reader must refuse them, not run out of stack.
    ::CreateThread(nullptr, 8u << 20, Worker, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);

    Mutator mutator(seed, names);
    unsigned long long failures = 0, passed = 0;
    for (Reader& r : readers) {
        if (!only.empty() && r.name != only)
            continue;
        const DWORD started = ::GetTickCount();
        unsigned long long seedRefused = 0;
        unsigned gdiLeftByRefused = 0;
        for (unsigned long long i = 0; i < perReader; ++i) {
            g_job.reader = &r;
            g_index = i;
            g_job.input = mutator.Make(r.seed, i);
            const unsigned gdiBefore = GdiObjectCount();
            fuzz::RunOneInput(g_start, g_done, limitMs, SaveInput);
            ++r.tried;
            if (g_job.outcome.accepted) {
                ++r.accepted;
                if (!g_job.outcome.sameBack)
                    ++r.changed;
            } else {
                ++r.refused;
                const unsigned gdiAfter = GdiObjectCount();
                if (gdiAfter > gdiBefore)
                    gdiLeftByRefused += gdiAfter - gdiBefore;
                if (gdiLeftByRefused > kRefusedGdiGrowthLimit) {
                    SaveInput("GDI objects left behind by refused inputs");
                    ::ExitProcess(6);
                }
            }
            // Long passes say how far they got.
            if ((i + 1) % 10000 == 0 && i + 1 < perReader) {
                std::printf("reader %-9s %llu inputs so far (%lu ms)\n", r.name.c_str(), i + 1,
                            ::GetTickCount() - started);
                std::fflush(stdout);
            }
            // The seed itself must read, and write back unchanged.
            if (i % 5 == 0 && (!g_job.outcome.accepted || !g_job.outcome.sameBack)) {
                if (seedRefused++ == 0)
                    SaveInput(g_job.outcome.accepted ? "the seed wrote back changed" : "the seed was refused");
                ++failures;
            }
        }
        passed += r.tried;
        std::printf("reader %-9s inputs %8llu accepted %8llu (written back changed %llu) refused %8llu (%lu ms)\n",
                    r.name.c_str(), r.tried, r.accepted, r.changed, r.refused, ::GetTickCount() - started);
        std::fflush(stdout);
    }
    RemoveFolder();
    std::printf("%llu inputs, %llu failures\n", passed, failures);
    return failures == 0 ? 0 : 1;
}

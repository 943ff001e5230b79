/*
 * Runs the floating window that holds the shapes-and-gallery tool box and fills it from disk.
 * LoadFolders adds the shape files' pages first, ordered by caption, then a page for each gallery
 * subfolder, and needs the window created beforehand so that the tool box exists. Loading the
 * gallery also records the relative picture names in m_pictures, and GetNextGalleryImage later
 * walks that list in the same order. The caption's close button merely hides the window, so the
 * loaded pages remain.
 */
#include "whiteboard/deskbar/ToolBoxViewBar.h"

#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/WorkMonitorFit.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/PictureFiles.h"
#include "whiteboard/app/ImageBoxItem.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(OToolBoxViewBar, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SYSCOMMAND()
    ON_WM_CLOSE()
    ON_WM_DISPLAYCHANGE()
END_MESSAGE_MAP()

namespace {
const UINT kToolBoxId = 1232;

// The extensions the imaging layer reads, by their first three characters.
const wchar_t* const kPictureKinds[] = {
    L"bmp", L"jpg", L"jpe", L"jfi", L"gif", L"png", L"ico", L"cur", L"tif", L"tga", L"pcx", L"wbm",
    L"wmf", L"emf", L"jp2", L"j2k", L"jpc", L"j2c", L"pgx", L"ras", L"pnm", L"pgm", L"ppm", L"mng",
    L"jng", L"ska", L"nef", L"crw", L"cr2", L"dng", L"arw", L"erf", L"3fr", L"dcr", L"raw", L"x3f",
    L"mef", L"raf", L"mrw", L"pef", L"sr2", L"orf"};

struct FoundEntry
{
    CString name;
    BOOL bFolder;
};

// The entries of a folder in the order the file system lists them.
std::vector<FoundEntry> ListFolder(const CString& strPattern)
{
    // The result is empty when nothing matches or the folder cannot be read. FindFirstFile already
    // delivers an entry, hence the do loop. The entries "." and ".." are included when the pattern
    // matches them, so callers have to skip them.
    std::vector<FoundEntry> entries;
    WIN32_FIND_DATAW fd = {};
    HANDLE hFind = ::FindFirstFileW(strPattern, &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return entries;
    do
        entries.push_back({fd.cFileName, (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    while (::FindNextFileW(hFind, &fd));
    ::FindClose(hFind);
    return entries;
}

// Cuts at the last dot only: "a.b.png" becomes "a.b", and a name without a dot stays whole.
CString WithoutExtension(const CString& strName)
{
    const int nDot = strName.ReverseFind(L'.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}
}

OToolBoxViewBar::OToolBoxViewBar() = default;

OToolBoxViewBar::~OToolBoxViewBar()
{
    // Destroyed here, while m_toolBox and this class's handlers still exist; by the time the base
    // destructor runs, the members are gone.
    if (GetSafeHwnd())
        DestroyWindow();
}

// The id is not used, because a popup window has an owner and no child id. The rectangle covers
// the whole frame in screen coordinates, caption and borders included.
BOOL OToolBoxViewBar::Create(CWnd* pOwner, const CString& strCaption, const RECT& rc, UINT nID)
{
    (void)nID;
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW)),
                    strCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, rc.left, rc.top,
                    rc.right - rc.left, rc.bottom - rc.top, pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr);
}

BOOL OToolBoxViewBar::Create(CWnd* pOwner, UINT nID)
{
    // Edges, not sizes: the frame is 320 - 100 = 220 wide and 580 - 100 = 480 high.
    return Create(pOwner, L"Shapes, Gallery", RECT{100, 100, 320, 580}, nID);
}

int OToolBoxViewBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    (void)lpCreateStruct;
    // Returning -1 makes the window's creation fail, so Create gives FALSE and no bar is left
    // without its tool box. The starting size does not matter, as OnSize fits the tool box to the
    // client area.
    if (!m_toolBox.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0x200, CRect(0, 0, 100, 100), this, kToolBoxId))
        return -1;
    return 0;
}

void OToolBoxViewBar::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_toolBox.GetSafeHwnd())
        m_toolBox.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

void OToolBoxViewBar::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of the command itself, so they are masked off before the
    // comparison. Returning without Default keeps the system from sending WM_CLOSE, which would
    // destroy the window.
    if ((nID & 0xFFF0) == SC_CLOSE)
    {
        ShowWindow(SW_HIDE);
        return;
    }
    (void)lParam;
    Default();
}

// Reached by a WM_CLOSE sent directly, not by the caption's button, which OnSysCommand turns into
// hiding.
void OToolBoxViewBar::OnClose()
{
    DestroyWindow();
}

void OToolBoxViewBar::OnDisplayChange(UINT, int, int)
{
    // A smaller screen may leave the bar hanging off the working monitor's
    // right or bottom edge: pull it back in, keeping its size. It stops at
    // the monitor's left and top edges: stopping at the screen's origin
    // would throw it onto another monitor when the working one lies left of
    // or above the primary.
    const RECT rcMonitor = g_pToolsLink->GetWorkMonitorRect();
    CRect rc;
    GetWindowRect(&rc);
    // Only the right and bottom edges are tested; a bar within both stays exactly where the user
    // put it.
    if (rc.right <= rcMonitor.right && rc.bottom <= rcMonitor.bottom)
        return;
    const POINT pt = PulledInsideMonitor(rc, rcMonitor, {rcMonitor.left, rcMonitor.top});
    SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL OToolBoxViewBar::IsGalleryPicture(const CString& strFileName)
{
    // Three characters cover the longer spellings as well: an extension JPEG becomes "jpe" and
    // TIFF becomes "tif", both in the table. The table is in lower case, so the extension must be
    // too.
    CString strExt = PictureExtension(strFileName).Left(3);
    strExt.MakeLower();
    for (const wchar_t* pszKind : kPictureKinds)
        if (strExt == pszKind)
            return TRUE;
    return FALSE;
}

void OToolBoxViewBar::LoadGalleryFolders()
{
    CCoreVantor& core = CCoreVantor::GetInstance();
    LoadFolders(core.m_strDataFolder, core.m_option.m_strGallery);
}

void OToolBoxViewBar::CollectShapeFiles(std::map<std::wstring, CString>& files, const CString& strDataFolder)
{
    CString strShapes = strDataFolder;
    if (!strShapes.IsEmpty() && strShapes.Right(1) == L"\\")
        strShapes = strShapes.Left(strShapes.GetLength() - 1);
    strShapes += L"\\shapes\\";
    for (const FoundEntry& entry : ListFolder(strShapes + L"*.trs"))
    {
        if (entry.bFolder)
            continue;
        const CString strPath = strShapes + entry.name;
        // Loaded only to read the caption, which becomes the map's key; LoadToolBoxFile opens the
        // file again for display. The map's sorting gives the page order, by character code, so
        // capitals come before small letters. A file that fails to load gets no page.
        CFOToolBoxPage page;
        if (!page.LoadFromFile(strPath))
            continue;
        // The map keeps the first file of each caption.
        files.emplace(std::wstring(page.GetCaption().GetString()), strPath);
        page.m_strPath.Empty();
    }
}

void OToolBoxViewBar::LoadToolBoxFile(const CString& strPath)
{
    // Without a slash both searches give -1, and Mid(0) takes the whole path as the file name.
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    m_toolBox.AddPage(WithoutExtension(strPath.Mid(nSlash + 1)), TRUE);
    if (CFOToolBoxPageWnd* pPageWnd = m_toolBox.GetPageWnd())
        pPageWnd->Open(strPath);
}

void OToolBoxViewBar::LoadGalleryFolder(const CString& strFolderPath, const CString& strFolderName)
{
    CFOToolBoxPage* pPage = nullptr;
    // A gallery.trs in the folder supplies the page itself; otherwise an empty page named after
    // the folder is added. Either way the items come from the pictures found in the folder, which
    // is why those read from the file are removed first.
    const CString strGalleryFile = strFolderPath + L"\\gallery.trs";
    if (IsExistingFile(strGalleryFile))
    {
        LoadToolBoxFile(strGalleryFile);
        pPage = m_toolBox.GetPageWnd() ? m_toolBox.GetPageWnd()->GetPage() : nullptr;
    }
    else
        pPage = m_toolBox.AddPage(strFolderName, FALSE);
    if (!pPage)
        return;
    pPage->RemoveAllItems();
    for (const FoundEntry& entry : ListFolder(strFolderPath + L"\\*.*"))
    {
        if (entry.bFolder || !IsGalleryPicture(entry.name))
            continue;
        CImageBoxItem* pItem = new CImageBoxItem;
        pItem->m_strCaption = WithoutExtension(entry.name);
        // Stored relative to the gallery folder, as in Animals\cat.png. GetNextGalleryImage
        // compares against this form and resolves it to a full path only to test whether the file
        // exists.
        pItem->m_strImageFile = strFolderName + L"\\" + entry.name;
        m_toolBox.GetPageWnd()->AddItem(pItem);
        m_pictures.Add(pItem->m_strImageFile);
    }
    // Filling the page from its folder is no change of the user's: the
    // page's file is written back only when the user changes the page.
    pPage->SetModified(FALSE);
}

void OToolBoxViewBar::LoadFolders(const CString& strDataFolder, const CString& strGalleryFolder)
{
    // An unset folder is a missing one: its pattern would list the drive's
    // root instead.
    std::map<std::wstring, CString> files;
    if (!strDataFolder.IsEmpty())
        CollectShapeFiles(files, strDataFolder);
    for (const auto& entry : files)
        LoadToolBoxFile(entry.second);
    // LoadGalleryFolder appends to this list, so names from an earlier load have to go first. The
    // folder is stored along with it, because the relative names mean nothing without it.
    m_pictures.RemoveAll();
    m_strGalleryFolder = strGalleryFolder;
    CImageBoxItem::SetGalleryFolder(strGalleryFolder);
    const std::vector<FoundEntry> folders =
        strGalleryFolder.IsEmpty() ? std::vector<FoundEntry>() : ListFolder(strGalleryFolder + L"\\*.*");
    for (const FoundEntry& entry : folders)
    {
        // "." and ".." are listed as folders too, and would add pages for the gallery folder
        // itself and for its parent. Files lying directly in the gallery folder get no page.
        if (!entry.bFolder || entry.name.CompareNoCase(L".") == 0 || entry.name.CompareNoCase(L"..") == 0)
            continue;
        LoadGalleryFolder(strGalleryFolder + L"\\" + entry.name, entry.name);
    }
    if (m_toolBox.GetPageCount() > 0)
        m_toolBox.SelectPage(0);
    if (m_toolBox.RecalcLayout())
        Invalidate(TRUE);
}

CString OToolBoxViewBar::GetNextGalleryImage(const CString& strName)
{
    CString strResult;
    const INT_PTR n = m_pictures.GetSize();
    // An empty name asks for the first picture. It matches no entry in the search below, so this
    // result is what gets returned; an unknown name returns an empty string the same way.
    if (strName.IsEmpty() && n > 0)
        strResult = m_pictures[0];
    INT_PTR nFound = -1;
    for (INT_PTR i = 0; i < n && nFound < 0; ++i)
        if (m_pictures[i].CompareNoCase(strName) == 0)
            nFound = i;
    if (nFound < 0)
        return strResult;
    // Passes over pictures deleted since loading: with A\1.png, A\2.png and B\1.png listed and
    // A\2.png gone, A\1.png leads to B\1.png. After the last entry the walk starts over at the
    // first, which exists because a match was found.
    for (INT_PTR i = nFound + 1; i < n; ++i)
        if (IsExistingFile(ResolveGalleryPath(m_pictures[i], m_strGalleryFolder)))
            return m_pictures[i];
    return m_pictures[0];
}

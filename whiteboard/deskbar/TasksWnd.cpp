/*
 * Keeps the list's rows in step with the document's task records and opens entries through the
 * shell. A row's item data points to a record that the document's list holds, so a record is
 * deleted only once it has left that list or when it never entered it. Loaded records
 * (AddDocumentRows) and new ones (AddPaths, OnAddURL) meet in AddRow, which fetches names and an
 * icon for the row. Opening goes from the focused row through OpenRow, which asks the user first
 * when RunsProgram says so, to ShellOpen.
 */
#include "whiteboard/deskbar/TasksWnd.h"

#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"
#include "framework/MessageBox.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/ItemData.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/deskbar/DlgAddURL.h"
#include "whiteboard/res/NavPanesRes.h"

#include <algorithm>
#include <shellapi.h>

IMPLEMENT_DYNCREATE(CTasksWnd, CFileListPane)

BEGIN_MESSAGE_MAP(CTasksWnd, CFileListPane)
    ON_COMMAND(ID_TASKS_ADD, &CTasksWnd::OnAddNew)
    ON_COMMAND(ID_TASKS_ADD_URL, &CTasksWnd::OnAddURL)
    ON_COMMAND(ID_TASKS_REMOVE, &CTasksWnd::OnRemove)
    ON_UPDATE_COMMAND_UI(ID_TASKS_REMOVE, &CTasksWnd::OnUpdateRemove)
    ON_COMMAND(ID_TASKS_OPEN, &CTasksWnd::OnOpen)
    ON_COMMAND(ID_LIST_MOVE_UP, &CTasksWnd::OnMoveUp)
    ON_COMMAND(ID_LIST_MOVE_DOWN, &CTasksWnd::OnMoveDown)
    ON_UPDATE_COMMAND_UI(ID_TASKS_ADD, &CTasksWnd::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_TASKS_ADD_URL, &CTasksWnd::OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_TASKS_OPEN, &CTasksWnd::OnUpdateAlways)
    ON_NOTIFY(NM_DBLCLK, IDC_TASKS_LIST, &CTasksWnd::OnDblClkList)
    ON_NOTIFY(NM_RETURN, IDC_TASKS_LIST, &CTasksWnd::OnDblClkList)
    ON_NOTIFY(LVN_KEYDOWN, IDC_TASKS_LIST, &CTasksWnd::OnKeyDownList)
    ON_NOTIFY(NM_RCLICK, IDC_TASKS_LIST, &CTasksWnd::OnRClickList)
    ON_NOTIFY(LVN_GETINFOTIPW, IDC_TASKS_LIST, &CTasksWnd::OnGetInfoTip)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_TASKS_LIST, &CTasksWnd::OnItemChangedList)
END_MESSAGE_MAP()

namespace {

const UINT kBarButtons[] = {ID_TASKS_ADD, ID_TASKS_ADD_URL, ID_TASKS_REMOVE, 0, ID_LIST_MOVE_UP, ID_LIST_MOVE_DOWN};

// LVS_SHAREIMAGELISTS is needed because the image lists set later are the system's own: without it
// the list control would destroy them together with itself.
const FileListPaneLook kTasksLook = {
    IDC_TASKS_BAR, kBarButtons, static_cast<int>(std::size(kBarButtons)), IDR_TASKS_BAR, IDB_TASKS_BAR_HOT,
    IDC_TASKS_LIST,
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LVS_EDITLABELS | LVS_SHOWSELALWAYS | LVS_REPORT |
        LVS_SHAREIMAGELISTS,
    ID_TASKS_ADD, ID_TASKS_REMOVE, IDS_TASKS_FILTER, 9};

// Tips shown above the top-most desk bar: the first three of a run.
int s_nTipsRaised = 0;

// lParam points to an array of two windows to leave alone. The process's other top-level windows,
// the tip among them, become top-most without being moved, resized or activated.
BOOL CALLBACK TopMostEnumProc(HWND hWnd, LPARAM lParam)
{
    const HWND* pSkip = reinterpret_cast<const HWND*>(lParam);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    // EnumWindows walks the whole desktop, so the process id keeps other programs' windows out of
    // this.
    if (pid == ::GetCurrentProcessId() && hWnd != pSkip[0] && hWnd != pSkip[1])
        ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

bool HasWebScheme(const CString& target)
{
    CString trimmed = target;
    trimmed.TrimLeft();
    return trimmed.Left(7).CompareNoCase(L"http://") == 0 || trimmed.Left(8).CompareNoCase(L"https://") == 0;
}

} // namespace

CTasksWnd::CTasksWnd() : CFileListPane(kTasksLook)
{
}

// The shell's image lists come with the first row (AttachShellImages).
void CTasksWnd::SetUpList()
{
    // A list just set up has no image lists yet, so the flag must be down for the first AddRow to
    // attach them.
    m_bShellImages = false;
    m_list.InsertColumn(0, LangGetText(L"26", L"Name"), LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, LangGetText(L"27", L"Type"), LVCFMT_LEFT, 50);
    m_list.EnableMarkSortedColumn(TRUE, TRUE);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_INFOTIP);
}

void CTasksWnd::SizeColumns(int nWidth)
{
    // Integer division rounds down, so the columns together never exceed the width: 301 gives 200
    // and 100.
    m_list.SetColumnWidth(0, nWidth * 2 / 3);
    m_list.SetColumnWidth(1, nWidth / 3);
}

CString CTasksWnd::HintText() const
{
    return LangGetText(L"25", L"All programs or files to open are pre-configured, so you can open them quickly. "
                              L"File drag and drop support.");
}

// --- the shell ---

void CTasksWnd::GetShellNames(const CString& path, CString& name, CString& type)
{
    // Two separate queries, so that a failed one does not cost the other its answer. A failed
    // query leaves its output as the caller passed it; AddRow passes empty strings and takes an
    // empty name as the sign to use the record's own.
    SHFILEINFOW info = {};
    if (::SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_DISPLAYNAME)) {
        name = info.szDisplayName;
        name.TrimLeft();
    }
    SHFILEINFOW typeInfo = {};
    if (::SHGetFileInfoW(path, 0, &typeInfo, sizeof typeInfo, SHGFI_TYPENAME)) {
        type = typeInfo.szTypeName;
        type.TrimLeft();
    }
}

int CTasksWnd::GetSmallIconIndex(const CString& path)
{
    // Only the index into the system image list is asked for, not an icon, so there is no icon
    // handle to destroy afterwards.
    SHFILEINFOW info = {};
    if (!::SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_LINKOVERLAY))
        return -1;
    return info.iIcon;
}

HIMAGELIST CTasksWnd::GetSystemImageList(BOOL bLarge)
{
    // With SHGFI_SYSICONINDEX the call returns the system image list itself, whatever the path;
    // the Windows folder serves as one that exists. The handle stays the system's and must not be
    // destroyed.
    wchar_t folder[MAX_PATH] = {};
    ::GetWindowsDirectoryW(folder, MAX_PATH);
    SHFILEINFOW info = {};
    const UINT flags = SHGFI_SYSICONINDEX | (bLarge ? 0u : static_cast<UINT>(SHGFI_SMALLICON));
    return reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(folder, 0, &info, sizeof info, flags));
}

// Decides in this order: a web address gives FALSE, a path not found on disk TRUE, a folder FALSE,
// and a file goes by its extension, ignoring case. An existing report.pdf gives FALSE and an
// existing setup.EXE gives TRUE. The order matters, since a web address would otherwise count as a
// path not found.
BOOL CTasksWnd::RunsProgram(const CString& target)
{
    if (HasWebScheme(target))
        return FALSE;
    CString path = target;
    path.Trim();
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return TRUE; // a name the shell looks up on the path, or another kind of address
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FALSE;
    static const LPCWSTR kProgramTypes[] = {L"exe", L"com", L"bat", L"cmd", L"pif", L"scr", L"lnk", L"url",
                                            L"vbs", L"vbe", L"js",  L"jse", L"wsf", L"wsh", L"msi", L"msp",
                                            L"msc", L"cpl", L"hta", L"ps1", L"reg", L"jar", L"inf", L"application"};
    const int dot = path.ReverseFind(L'.');
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    // A dot before the last slash belongs to a folder name: in C:\a.b\readme the dot is at 4 and
    // the slash at 6, so the file has no type.
    if (dot < 0 || dot < slash)
        return TRUE; // a file without a type opens as nothing known
    const CString ext = path.Mid(dot + 1);
    for (LPCWSTR type : kProgramTypes) {
        if (ext.CompareNoCase(type) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CTasksWnd::ConfirmRun(const CString& target)
{
    // The target goes in as text, never as a format: it comes from a document.
    const CString text = CString(L"This entry starts a program:\n\n") + target + L"\n\nDo you want to run it?";
    // MB_DEFBUTTON2 makes No the default, so pressing Enter by habit does not start the program.
    return AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void CTasksWnd::ShellOpen(const CString& target)
{
    ::ShellExecuteW(nullptr, L"open", target, nullptr, nullptr, SW_SHOW);
}

void CTasksWnd::OpenRow(int nRow)
{
    // GetNextItem gives -1 when no row has the focus, and opening then does nothing.
    if (nRow < 0)
        return;
    CTaskData* pTask = dynamic_cast<CTaskData*>(m_list.GetRecord(nRow));
    if (pTask == nullptr)
        return;
    // The list comes from a document, which may come from anyone.
    if (RunsProgram(pTask->m_strPath) && !ConfirmRun(pTask->m_strPath))
        return;
    ShellOpen(pTask->m_strPath);
}

// --- rows and the document ---

// The shell's image lists go to the list with its first row: only rows show
// icons, and the shell fills its lists with every system icon the first time
// they are asked for, which would add about 150 ms to every start.
void CTasksWnd::AttachShellImages()
{
    if (m_bShellImages)
        return;
    // The flag and these two calls belong together: both sizes are set once, before the first row
    // is inserted with its icon index.
    m_list.SetImageList(GetSystemImageList(TRUE), LVSIL_NORMAL);
    m_list.SetImageList(GetSystemImageList(FALSE), LVSIL_SMALL);
    m_bShellImages = true;
}

void CTasksWnd::AddRow(CTaskData* pTask)
{
    // The caller keeps the record in either case; without a list window it simply gets no row.
    if (pTask == nullptr || m_list.GetSafeHwnd() == nullptr)
        return;
    CString shown, type;
    // A web entry keeps the name stored in its record, as the shell's names are meant for files
    // and folders.
    if (pTask->m_nKind == CTaskData::KindWeb) {
        shown = pTask->m_strName;
        type = LangGetText(L"54", L"Internet shortcut");
    } else {
        GetShellNames(pTask->m_strPath, shown, type);
        if (shown.IsEmpty())
            shown = pTask->m_strName;
    }
    AttachShellImages();
    const int image = GetSmallIconIndex(pTask->m_strPath);
    const int row = m_list.InsertItem(m_list.GetItemCount(), shown, image);
    if (row < 0)
        return;
    m_list.SetItemText(row, 1, type);
    // Item data has no type, so the pointer is converted to the base class first: a base part may
    // lie at another address than the whole object, and readers take the value as CVqItemData.
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(static_cast<CVqItemData*>(pTask)));
    pTask->m_strExtra1 = shown;
    pTask->m_strExtra2 = type;
}

void CTasksWnd::AddDocumentRows(CSkelvinDoc& doc)
{
    for (CTaskData* pTask : RecordsInPositionOrder<CTaskData>(doc.m_tasks))
        AddRow(pTask);
}

void CTasksWnd::vRemoveTask(CTaskData* pTask)
{
    Guarded(L"", L"vRemoveTask", [&] {
        if (pTask == nullptr)
            return;
        if (m_pDoc) {
            // Runs backwards because RemoveAt moves the later entries down: going forwards would
            // skip the one after a removal. The pointer has to be out of the document before the
            // record is deleted below.
            for (INT_PTR i = m_pDoc->m_tasks.GetSize() - 1; i >= 0; --i) {
                if (m_pDoc->m_tasks.GetAt(i) == pTask)
                    m_pDoc->m_tasks.RemoveAt(i);
            }
            m_pDoc->SetModifiedFlag(TRUE);
        }
        delete pTask;
    });
}

void CTasksWnd::AddPaths(const std::vector<CString>& paths)
{
    for (const CString& path : paths) {
        CTaskData* pTask = new CTaskData;
        pTask->m_strPath = path;
        pTask->UpdateFromPath();
        AddRow(pTask);
        if (m_pDoc) {
            m_pDoc->m_tasks.Add(pTask);
            m_pDoc->SetModifiedFlag(TRUE);
        } else {
            // Nowhere to keep it: the row must not point to it.
            const int row = m_list.GetItemCount() - 1;
            // AddRow may have inserted nothing, so the last row is deleted only if it really shows
            // this record. The row goes before the record, or it would be left with a dangling
            // pointer.
            if (row >= 0 && m_list.GetRecord(row) == pTask)
                m_list.DeleteItem(row);
            delete pTask;
        }
    }
}

// --- commands ---

void CTasksWnd::OnAddURL()
{
    CDlgAddURL dlg(this);
    if (dlg.DoModal() != IDOK || dlg.m_strURL.IsEmpty())
        return;
    CTaskData* pTask = new CTaskData;
    pTask->m_strPath = dlg.m_strURL;
    pTask->UpdateFromPath();
    // UpdateFromPath has run by now, so a title typed by the user replaces whatever name it set.
    if (!dlg.m_strTitle.IsEmpty())
        pTask->m_strName = dlg.m_strTitle;
    // Without a document nothing would own the record, so it is dropped before any row can point
    // to it.
    if (m_pDoc == nullptr) {
        delete pTask;
        return;
    }
    m_pDoc->m_tasks.Add(pTask);
    m_pDoc->SetModifiedFlag(TRUE);
    AddRow(pTask);
}

void CTasksWnd::OnRemove()
{
    Guarded(L"", L"OnRemove", [&] {
        // The list hands over the records of the selected rows. For a record of another type the
        // cast gives null, which vRemoveTask ignores.
        m_list.RemoveSelectedRows([&](CVqItemData* pRecord) { vRemoveTask(dynamic_cast<CTaskData*>(pRecord)); });
    });
}

void CTasksWnd::OnUpdateRemove(CCmdUI* pCmdUI)
{
    // The window test comes first, since the selection count can only be asked of an existing
    // list.
    pCmdUI->Enable(m_list.GetSafeHwnd() != nullptr && m_list.GetSelectedCount() > 0);
}

void CTasksWnd::OnOpen()
{
    OpenFocusedRow();
}

void CTasksWnd::OpenFocusedRow()
{
    OpenRow(m_list.GetNextItem(-1, LVNI_FOCUSED));
}

void CTasksWnd::OnGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVGETINFOTIPW* pTip = reinterpret_cast<NMLVGETINFOTIPW*>(pNMHDR);
    *pResult = 0;
    CVqItemData* pData = m_list.GetRecord(pTip->iItem);
    if (pData == nullptr || pTip->pszText == nullptr || pTip->cchTextMax <= 0)
        return;
    // lstrcpynW cuts the path to fit and ends it with a null: a buffer of 10 takes nine
    // characters.
    lstrcpynW(pTip->pszText, pData->m_strPath, pTip->cchTextMax);
    // The count goes up only when there is a desk bar window, so tips shown without one do not use
    // up the three.
    if (s_nTipsRaised < 3 && g_pDeskBarLink->GetDeskBarWnd()) {
        ++s_nTipsRaised;
        HWND skip[2] = {g_pDeskBarLink->GetDeskBarWnd(), g_pMainFrameLink->GetFrameWnd()};
        ::EnumWindows(TopMostEnumProc, reinterpret_cast<LPARAM>(skip));
    }
}

void CTasksWnd::OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult)
{
    (void)pNMHDR;
    *pResult = 0;
    // Remove follows the selection; the desk bar has no idle-time update.
    if (m_toolBar.GetSafeHwnd())
        m_toolBar.UpdateButtons(FALSE);
}

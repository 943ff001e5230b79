#include "whiteboard/app/SkelvinDoc.h"

#include "engine/model/FOFormProperties.h"
#include "foundation/FAppVantor.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "framework/Archive.h"
#include "framework/LoadArena.h"
#include "framework/MemFile.h"
#include "framework/MessageBox.h"
#include "framework/MirrorFile.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DocFileVersion.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/PictureFiles.h"

#include "ink/InkInterfaces.h"

#include <commdlg.h>
#include <cstdlib>
#include <ctime>

// A document read or written outside the program (a reader, a converter, a
// test) has no desk bar, tools or frame to tell: it calls them only while
// they are wired.

IMPLEMENT_DYNCREATE(CSkelvinDoc, CDocument)

int DocFileVersion = kDocFileVersion;

namespace {

const int kBoardDrawingFirstPage = 1001;
// The archive's buffer when a profile is read or written: a long
// presentation runs to many megabytes, and each refill or flush is a call
// into the system.
const int kFileBufferSize = 1 << 20;

void LogLine(LPCWSTR text, LPCWSTR method)
{
    ::OutputDebugStringW(text);
    if (g_pAppVantor)
        g_pAppVantor->Log(LogOtherError, text, L"CSkelvinDoc", method);
}

void DeleteTasks(CObArray& tasks)
{
    DeleteItems(tasks);
}

} // namespace

CSkelvinDoc::CSkelvinDoc()
    : m_nLastDrawTool(DefaultDrawTool), m_nLastBoardPage(0), m_pManager(new CExtDataManager),
      m_bReadFailed(FALSE), m_bOpenDamaged(FALSE)
{
}

CSkelvinDoc::~CSkelvinDoc()
{
    DeleteTasks(m_tasks);
    delete m_pManager;
}

CString CSkelvinDoc::DefaultProfilePath()
{
    CString path;
    path.Format(L"%s\\%s", (LPCWSTR)CCoreVantor::GetInstance().m_strDataFolder, L"Default.qvx");
    return path;
}

BOOL CSkelvinDoc::IsModified()
{
    return m_pManager->IsModified();
}

void CSkelvinDoc::SetModifiedFlag(BOOL bModified)
{
    m_pManager->SetModified(bModified);
}

void CSkelvinDoc::Serialize(CArchive& ar)
{
    CDocFileVersionScope version;
    if (ar.IsStoring()) {
        ar << (int)kDocFileVersion;
        m_pManager->Serialize(ar);
        StoreSmallParts(ar);
        return;
    }
    m_bReadFailed = FALSE;
    try {
        int stored = 0;
        ar >> stored;
        // A later version's fields cannot be read, and a save would write the
        // document back without them: such a file is refused as damaged.
        if (stored > kDocFileVersion)
            AfxThrowArchiveException(CArchiveException::badSchema);
        DocFileVersion = stored;
        m_pManager->Serialize(ar);
        m_meeting.Serialize(ar);
        LoadItems(ar, m_tasks, RUNTIME_CLASS(CTaskData));
        m_music.Serialize(ar);
        if (DocFileVersion > 3)
            ar >> m_nLastDrawTool;
    } catch (...) {
        m_bReadFailed = TRUE;
        LogCurrentException(L"", L"Serialize");
    }
}

void CSkelvinDoc::StoreSmallParts(CArchive& ar)
{
    m_meeting.Serialize(ar);
    StoreItems(ar, m_tasks);
    m_music.Serialize(ar);
    ar << m_nLastDrawTool;
}

std::vector<BYTE> CSkelvinDoc::SmallPartsBytes()
{
    // The timer's start counts by its time of day alone: the timer pane
    // shows the stored hour and minute on today's date and stores today's
    // date back. A start that differs only in its day or seconds is the
    // same setting, and a presenter's first exit of a day changes nothing.
    struct StartByTimeOfDay
    {
        explicit StartByTimeOfDay(__time64_t& start) : m_start(start), m_stored(start)
        {
            struct tm local = {};
            if (_localtime64_s(&local, &start) == 0)
                m_start = local.tm_hour * 60 + local.tm_min;
        }
        ~StartByTimeOfDay() { m_start = m_stored; }
        __time64_t& m_start;
        const __time64_t m_stored;
    } startByTimeOfDay(m_meeting.m_tStart);

    CDocFileVersionScope version;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        StoreSmallParts(ar);
        ar.Close();
    }
    const size_t size = static_cast<size_t>(file.GetLength());
    BYTE* block = file.Detach();
    std::vector<BYTE> bytes(block, block + (block ? size : 0));
    std::free(block);
    return bytes;
}

BOOL CSkelvinDoc::HasChangedInk() const
{
    for (POSITION pos = m_pManager->GetPages().GetHeadPosition(); pos;) {
        CExtDataModel* pPage = dynamic_cast<CExtDataModel*>(m_pManager->GetPages().GetNext(pos));
        VARIANT_BOOL dirty = VARIANT_FALSE;
        if (pPage && pPage->GetInk() && SUCCEEDED(pPage->GetInk()->get_Dirty(&dirty)) && dirty != VARIANT_FALSE)
            return TRUE;
    }
    return FALSE;
}

BOOL CSkelvinDoc::IsUnchangedOnDisk()
{
    // Anything that cannot be compared counts as changed: a needless write
    // costs time, a skipped one would lose drawings.
    try {
        return !IsModified() && !HasChangedInk() && m_fileState.IsUnchanged(m_strPathName, SmallPartsBytes());
    } catch (...) {
        LogCurrentException(L"", L"IsUnchangedOnDisk");
        return FALSE;
    }
}

void CSkelvinDoc::DeleteContents()
{
    for (POSITION pos = m_pManager->GetPages().GetHeadPosition(); pos;)
        m_pManager->GetPages().GetNext(pos)->ResetContent();
    m_pManager->RemoveAllPages();
    m_pManager->SetCurrentModel(nullptr);
    DeleteTasks(m_tasks);
    m_music.RemoveAll();
}

BOOL CSkelvinDoc::OnNewDocument()
{
    return Guarded(L"", L"OnNewDocument", FALSE, [&] {
        DeleteContents();
        m_strPathName.Empty();
        m_strTitle.Empty();
        m_fileState.Forget();

        CFOMultiPageModel* pScreen = m_pManager->AddDefaultPage();
        pScreen->SetCaption(CString());
        pScreen->SetSelected(TRUE);
        const struct { LPCWSTR key, text; COLORREF colour; } boards[] = {
            {L"37", L"Whiteboard", RGB(255, 255, 255)},
            {L"38", L"Blackboard", RGB(192, 192, 192)},
        };
        for (const auto& board : boards) {
            CFOMultiPageModel* pPage = m_pManager->AddNewPage(LangGetTextEx(board.key, board.text));
            if (CFOFormProperties* pForm = pPage->GetFormProperties()) {
                pForm->ResetBackBrush();
                pForm->SetPageColor(board.colour);
            }
            pPage->SetSelected(FALSE);
        }
        const BOOL boardDrawing = IsWired(g_pToolsLink) && g_pToolsLink->IsBoardDrawing();
        SelectPage(boardDrawing ? kBoardDrawingFirstPage : ScreenPageId);
        if (IsWired(g_pDeskBarLink))
            g_pDeskBarLink->LoadPanes(this);
        RefreshPageCombo();
        m_nLastBoardPage = 0;
        // A new profile is written only when it is saved.
        SetModifiedFlag(FALSE);
        return TRUE;
    });
}

BOOL CSkelvinDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return Guarded(L"", L"OnOpenDocument", FALSE, [&] {
        m_bOpenDamaged = FALSE;
        CFile file;
        if (!lpszPathName || !file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite))
            return FALSE;
        DeleteContents();
        m_fileState.Forget();
        BOOL complete = FALSE;
        try {
            // A large profile's memory is made resident while it is parsed.
            CLoadArena arena(file.GetLength());
            CArchive ar(&file, CArchive::load, kFileBufferSize);
            ar.m_pDocument = this;
            Serialize(ar);
            // Bytes after the document are more than this version reads.
            complete = !m_bReadFailed && !ar.HasMoreData();
            ar.Close();
        } catch (...) {
            LogCurrentException(L"", L"OnOpenDocument");
        }
        file.Close();
        if (!complete) {
            // What was read is not the whole file: it must not become the
            // document that a later save writes over the file.
            m_bOpenDamaged = TRUE;
            CString text;
            text.Format(L"The presentation profile %s is damaged and was not opened; "
                        L"a new profile was started instead.",
                        lpszPathName);
            LogLine(text, L"OnOpenDocument");
            OnNewDocument();
            ReportFileProblem(text);
            return FALSE;
        }
        if (IsWired(g_pDeskBarLink))
            g_pDeskBarLink->LoadPanes(this);
        SelectPage(ScreenPageId);
        m_nLastBoardPage = 0;
        if (IsWired(g_pToolsLink) && g_pToolsLink->IsBoardDrawing())
            StepPage(TRUE);
        RefreshPageCombo();
        SetModifiedFlag(FALSE);
        m_fileState.Remember(lpszPathName, SmallPartsBytes());
        return TRUE;
    });
}

BOOL CSkelvinDoc::OpenDocumentFile(LPCTSTR lpszPathName)
{
    if (!OnOpenDocument(lpszPathName))
        return FALSE;
    SetPathName(lpszPathName);
    return TRUE;
}

BOOL CSkelvinDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    return Guarded(L"", L"OnSaveDocument", FALSE, [&] {
        if (IsWired(g_pDeskBarLink))
            g_pDeskBarLink->SavePanes(this);
        CMirrorFile file;
        if (!lpszPathName || !file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive)) {
            CString text;
            text.Format(L"The presentation profile could not be saved to %s.", lpszPathName ? lpszPathName : L"");
            LogLine(text, L"OnSaveDocument");
            ReportFileProblem(text);
            return FALSE;
        }
        try {
            CArchive ar(&file, CArchive::store, kFileBufferSize);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
            file.Close();
        } catch (...) {
            m_fileState.Forget();
            LogCurrentException(L"", L"OnSaveDocument");
            file.Abort();
            CString text;
            text.Format(L"The presentation profile could not be saved to %s.", lpszPathName);
            ReportFileProblem(text);
            return FALSE;
        }
        SetModifiedFlag(FALSE);
        m_fileState.Remember(lpszPathName, SmallPartsBytes());
        return TRUE;
    });
}

BOOL CSkelvinDoc::DoSave(LPCTSTR lpszPathName)
{
    CString path = lpszPathName ? lpszPathName : L"";
    if (path.IsEmpty() && !PromptSaveAsPath(path))
        return FALSE;
    if (!OnSaveDocument(path))
        return FALSE;
    SetPathName(path);
    return TRUE;
}

BOOL CSkelvinDoc::SaveProfile(int question)
{
    // FALSE only for a save that was meant to happen and did not: the
    // caller must then keep the drawings (not replace or close them).
    return Guarded(L"", L"SaveProfile", FALSE, [&] {
        if (!m_strPathName.IsEmpty()) {
            // Megabytes of unchanged drawings are not written again at
            // every exit.
            return IsUnchangedOnDisk() || DoSave(m_strPathName) ? TRUE : FALSE;
        }
        const CString defaultPath = DefaultProfilePath();
        if (!IsExistingFile(defaultPath)) {
            if (!OnSaveDocument(defaultPath))
                return FALSE;
            SetPathName(defaultPath);
            return TRUE;
        }
        // "Default.qvx" belongs to another profile: never write over it.
        if (question == SaveAskName || (question == SaveAskFirst && AskSaveNewProfile()))
            return DoSave(L"");
        if (question == SaveWithoutQuestion)
            LogLine(L"The new presentation profile was not saved: it has no file name and Default.qvx "
                    L"holds another profile.",
                    L"SaveProfile");
        return TRUE;
    });
}

BOOL CSkelvinDoc::AskSaveNewProfile()
{
    const CString text =
        LangGetTextEx(L"136", L"Do you want to save the new Presentation Profile?");
    HWND owner = nullptr;
    return qvwnd::ShowMessageBox(owner, text, L"Quorvin Pro", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL CSkelvinDoc::PromptSaveAsPath(CString& path)
{
    wchar_t buffer[MAX_PATH + 1] = {};
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = L"Quorvin (*.qvx)\0*.qvx\0";
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"qvx";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!::GetSaveFileNameW(&ofn))
        return FALSE;
    path = buffer;
    return TRUE;
}

void CSkelvinDoc::ReportFileProblem(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

// --- pages ---

CFOMultiPageModel* CSkelvinDoc::PageAt(int index) const
{
    if (index < 0)
        return nullptr;
    int i = 0;
    for (POSITION pos = m_pManager->GetPages().GetHeadPosition(); pos; ++i) {
        CFOMultiPageModel* pPage = m_pManager->GetPages().GetNext(pos);
        if (i == index)
            return pPage;
    }
    return nullptr;
}

int CSkelvinDoc::GetCurrentPageIndex() const
{
    int i = 0;
    CFOMultiPageModel* pCurrent = m_pManager->GetCurrentPage();
    for (POSITION pos = m_pManager->GetPages().GetHeadPosition(); pos; ++i)
        if (m_pManager->GetPages().GetNext(pos) == pCurrent)
            return i;
    return -1;
}

void CSkelvinDoc::SelectPage(int pageId)
{
    if (m_pManager->FindPageById(pageId)) {
        // Activating tells the views, which then show the page.
        m_pManager->ActivatePage(pageId);
        if (IsWired(g_pToolsLink))
            g_pToolsLink->SetCurrentPage(pageId);
    }
}

// The frame's page combo lists the pages of the document it was filled
// from: a new or opened profile brings other pages, while the board may be
// on show.
void CSkelvinDoc::RefreshPageCombo()
{
    if (IsWired(g_pMainFrameLink))
        g_pMainFrameLink->UpdatePageCombo(TRUE);
}

void CSkelvinDoc::StepPage(BOOL bNext)
{
    const int index = GetCurrentPageIndex();
    if (index < 0)
        return;
    if (CFOMultiPageModel* pPage = PageAt(bNext ? index + 1 : index - 1))
        SelectPage(pPage->GetPageId());
}

BOOL CSkelvinDoc::HasNextPage() const
{
    const int index = GetCurrentPageIndex();
    return index >= 0 && index < m_pManager->GetPageCount() - 1;
}

BOOL CSkelvinDoc::HasPreviousPage() const
{
    return GetCurrentPageIndex() >= 2;
}

int CSkelvinDoc::GetPageAfterRemoval(int pageId) const
{
    int index = -1, i = 0;
    for (POSITION pos = m_pManager->GetPages().GetHeadPosition(); pos; ++i)
        if (m_pManager->GetPages().GetNext(pos)->GetPageId() == pageId)
            index = i;
    if (index < 0)
        return 0;
    CFOMultiPageModel* pBefore = PageAt(index - 1);
    if (pBefore && pBefore->GetPageId() != ScreenPageId)
        return pBefore->GetPageId();
    CFOMultiPageModel* pAfter = PageAt(index + 1);
    return pAfter ? pAfter->GetPageId() : (pBefore ? pBefore->GetPageId() : 0);
}

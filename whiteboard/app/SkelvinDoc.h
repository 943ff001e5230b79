// The whiteboard program's one document, the presentation profile: its pages
// (the screen page 1000 and the boards), the meeting-timer settings, the
// quick-launch list, the play list and the last drawing tool, stored in a
// ".qvx" file. "Default.qvx" in the data folder is the profile of a start
// without a file.
#pragma once

#include "framework/Document.h"
#include "framework/ObjectCollections.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/MeetingData.h"
#include "whiteboard/app/ProfileFileState.h"

#include <vector>

class CArchive;

class CSkelvinDoc : public CDocument
{
    DECLARE_DYNCREATE(CSkelvinDoc)
public:
    enum { ScreenPageId = 1000, DefaultDrawTool = 5 };

    // How SaveProfile may go on when the profile has no path and
    // "Default.qvx" exists already.
    enum SaveQuestion
    {
        SaveWithoutQuestion = 0, // nothing is written; the skipped save is logged
        SaveAskFirst = 1,        // ask whether to save, then ask for a name
        SaveAskName = 2,         // an explicit save: ask for a name
    };

    CSkelvinDoc();
    ~CSkelvinDoc() override;

    // Version, pages, timer settings, quick-launch list, play list, last
    // tool. Writing errors propagate; a read that fails is logged and
    // remembered (ReadFailed) and keeps what was read.
    void Serialize(CArchive& ar) override;

    // Three pages: the screen page 1000 and the boards "Whiteboard" (white)
    // and "Blackboard" (grey).
    virtual BOOL OnNewDocument();
    // Reads the file. A file that cannot be read whole leaves it as it was
    // and the document a new untitled profile, says so and answers FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes beside the file and replaces it only when complete.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Empties pages and lists; the timer settings and last tool stay.
    virtual void DeleteContents();
    // Open, and on success the path becomes the document's.
    BOOL OpenDocumentFile(LPCTSTR lpszPathName);
    // The save of the framework: an empty path asks for one.
    BOOL DoSave(LPCTSTR lpszPathName);
    // Always agrees: the document never asks by itself.
    virtual BOOL SaveModified() { return TRUE; }

    // Saves to the path, or to "Default.qvx" when there is none and that
    // file does not exist yet; else as the question allows. A document
    // unchanged since it read or wrote its file, while that file is still
    // the one it read or wrote, is not written again. FALSE when a save was
    // to be made and was not (the name dialog cancelled, the write failed):
    // the drawings exist only in memory then. TRUE otherwise, also when the
    // user chose not to save.
    BOOL SaveProfile(int question);

    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;

    void SelectPage(int pageId);
    void StepPage(BOOL bNext);
    BOOL HasNextPage() const;
    BOOL HasPreviousPage() const;
    int GetPageAfterRemoval(int pageId) const;
    int GetCurrentPageIndex() const;

    CExtDataManager* GetManager() const { return m_pManager; }
    // Whether the last Open failed on a damaged file (rather than one it
    // could not open), so that the caller keeps that file.
    BOOL LastOpenWasDamaged() const { return m_bOpenDamaged; }
    BOOL ReadFailed() const { return m_bReadFailed; }
    static CString DefaultProfilePath();

    CBeginMeetingData m_meeting;
    CObArray m_tasks; // CTaskData*, owned
    CMusicData m_music;
    int m_nLastDrawTool;
    int m_nLastBoardPage;

protected:
    // Asks for the path of a Save As; FALSE when the user cancels.
    virtual BOOL PromptSaveAsPath(CString& path);
    // The Yes/No question before saving a new profile.
    virtual BOOL AskSaveNewProfile();
    // Tells the user a file could not be opened or saved.
    virtual void ReportFileProblem(const CString& text);

private:
    void RefreshPageCombo();
    CFOMultiPageModel* PageAt(int index) const;
    // The timer settings, the lists and the last tool, as stored.
    void StoreSmallParts(CArchive& ar);
    std::vector<BYTE> SmallPartsBytes();
    BOOL HasChangedInk() const;
    // Whether the file at the document's path holds the document as it is.
    BOOL IsUnchangedOnDisk();

    CExtDataManager* m_pManager;
    BOOL m_bReadFailed;
    BOOL m_bOpenDamaged;
    CProfileFileState m_fileState;
};

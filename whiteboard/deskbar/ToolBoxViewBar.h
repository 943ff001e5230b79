// The shapes-and-gallery bar: one tool box with a page per tool-box file of
// the data folder's "shapes" folder (ordered by the caption each file
// stores) and a page per sub-folder of the gallery folder showing its
// pictures. It also keeps the gallery pictures' names in load order for the
// page view's "next gallery picture".
#pragma once

#include "framework/StringCollections.h"
#include "framework/Wnd.h"
#include "whiteboard/deskbar/ShapesToolBox.h"

#include <map>
#include <string>

class OToolBoxViewBar : public CWnd
{
public:
    OToolBoxViewBar();
    ~OToolBoxViewBar() override;

    // A tool window over the owner with the caption at rc (screen), hidden
    // until shown.
    BOOL Create(CWnd* pOwner, const CString& strCaption, const RECT& rc, UINT nID = 525);
    BOOL Create(CWnd* pOwner, UINT nID = 525);
    // Fills the tool box from the program's data and gallery folders.
    void LoadGalleryFolders();
    // The same from the given folders.
    void LoadFolders(const CString& strDataFolder, const CString& strGalleryFolder);
    // Caption -> path of the readable tool-box files; the first file of a
    // caption wins.
    void CollectShapeFiles(std::map<std::wstring, CString>& files, const CString& strDataFolder);
    void LoadToolBoxFile(const CString& strPath);
    void LoadGalleryFolder(const CString& strFolderPath, const CString& strFolderName);
    // The next gallery picture after the name whose file exists (the first
    // for an empty name, or after the last); empty when the name is not
    // listed.
    CString GetNextGalleryImage(const CString& strName);
    void OnFrameClose() {}

    OFOMultiToolBoxWnd& GetToolBox() { return m_toolBox; }
    const CStringArray& GetGalleryPictures() const { return m_pictures; }
    // Whether the imaging layer reads pictures of the file's extension
    // (its first three characters, ignoring case).
    static BOOL IsGalleryPicture(const CString& strFileName);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    DECLARE_MESSAGE_MAP()

    OFOMultiToolBoxWnd m_toolBox;
    CStringArray m_pictures;
    CString m_strGalleryFolder;
};

// The bar the main frame made through its link, or null.
OToolBoxViewBar* GetShapesBar();

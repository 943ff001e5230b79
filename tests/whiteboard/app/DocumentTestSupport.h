// Pages, shapes and pictures for the document tests, and the document file
// written out field by field: the framework's archive supplies the object
// tags and the engine's page records, the test writes every field the
// program adds by hand.
#pragma once

#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/OImageShape.h"
#include "whiteboard/app/OTextShape.h"
#include "whiteboard/app/SkelvinDoc.h"

#include "ScratchFolder.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "imaging/Image.h"
#include "tests/whiteboard/ByteBuilder.h"

#include <functional>
#include <vector>

namespace doctest {

// A picture file of w x h pixels of one colour.
inline bool WritePicture(const CString& path, int w, int h, COLORREF colour, DWORD type)
{
    std::vector<BYTE> px((size_t)w * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = GetBValue(colour);
        px[i + 1] = GetGValue(colour);
        px[i + 2] = GetRValue(colour);
        px[i + 3] = 255;
    }
    CxImage image;
    return image.CreateFromBGRA(px.data(), (DWORD)w, (DWORD)h, false) && image.Save(path, type);
}

// A test document whose save-as answer and messages are the test's.
class TestDoc : public CSkelvinDoc
{
public:
    CString saveAsAnswer; // empty: cancel
    BOOL askAnswer = FALSE;
    int asked = 0;
    std::vector<CString> problems;

protected:
    BOOL PromptSaveAsPath(CString& path) override
    {
        path = saveAsAnswer;
        return !path.IsEmpty();
    }
    BOOL AskSaveNewProfile() override
    {
        ++asked;
        return askAnswer;
    }
    void ReportFileProblem(const CString& text) override { problems.push_back(text); }
};

// Bytes of an archive over memory.
inline std::vector<BYTE> Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

inline void WriteBytes(CArchive& ar, const std::vector<BYTE>& bytes)
{
    if (!bytes.empty())
        ar.Write(bytes.data(), (UINT)bytes.size());
}

// The background record written by hand; the embedded bitmap's own record
// (the engine's BMP form) follows when the version has it.
inline std::vector<BYTE> BackRecord(OBackShape* back, int version)
{
    ByteBuilder b;
    b.Int(back->GetMode()).Str((LPCWSTR)back->GetImagePath());
    if (version >= 2) {
        const bool present = back->HasBitmap() != FALSE;
        b.Int(present ? 1 : 0);
        if (present)
            b.Append(Stored([&](CArchive& ar) { back->GetBitmap().Serialize(ar); }));
    }
    return b.bytes;
}

// The ink-bytes record: an element count and the bytes.
inline std::vector<BYTE> InkRecord(const CByteArray& ink)
{
    ByteBuilder b;
    b.Count((DWORD)ink.GetSize());
    if (ink.GetSize())
        b.Raw(ink.GetData(), (size_t)ink.GetSize());
    return b.bytes;
}

inline void MeetingFields(ByteBuilder& b, const CBeginMeetingData& m)
{
    b.Int(m.m_bShowBackground).Str((LPCWSTR)m.m_strBackground).Int(m.m_nBackgroundKind).Int(m.m_nCountDown);
    b.Int(m.m_nStartMode).Int64(m.m_tStart).Int(m.m_nMinutes).Int(m.m_bStretchBackground);
    b.Int(m.m_bStopMusic).Int(m.m_bShowElapsed).Int(m.m_nReserved).Int(m.m_nPosition);
    b.Str((LPCWSTR)m.m_strReserved).Int(m.m_nTransparency);
}

// The document file of a given version as the program's fields say it is
// laid out. Each page's engine record comes from the engine itself.
inline std::vector<BYTE> ExpectedDocument(CSkelvinDoc& doc, int version)
{
    return Stored([&](CArchive& ar) {
        ar << version;
        const CFOPageList& pages = doc.GetManager()->GetPages();
        ar << (int)pages.GetCount();
        for (POSITION pos = pages.GetHeadPosition(); pos;) {
            CExtDataModel* page = static_cast<CExtDataModel*>(pages.GetNext(pos));
            ar.WriteClass(RUNTIME_CLASS(CExtDataModel));
            ar.MapObject(page);
            page->CFOMultiPageModel::Serialize(ar);
            WriteBytes(ar, BackRecord(page->GetBack(), version));
            if (version >= 5)
                WriteBytes(ar, InkRecord(page->GetInkBytes()));
        }
        ByteBuilder meeting;
        MeetingFields(meeting, doc.m_meeting);
        WriteBytes(ar, meeting.bytes);
        ar.WriteCount((DWORD_PTR)doc.m_tasks.GetSize());
        for (INT_PTR i = 0; i < doc.m_tasks.GetSize(); ++i) {
            CTaskData* task = static_cast<CTaskData*>(doc.m_tasks[i]);
            ar.WriteClass(RUNTIME_CLASS(CTaskData));
            ar.MapObject(task);
            ByteBuilder b;
            b.Str((LPCWSTR)task->m_strPath).Str((LPCWSTR)task->m_strName).Int(task->m_nKind).Int(task->m_nPosition);
            WriteBytes(ar, b.bytes);
        }
        ar << doc.m_music.m_nReserved;
        ar.WriteCount((DWORD_PTR)doc.m_music.m_items.GetSize());
        for (INT_PTR i = 0; i < doc.m_music.m_items.GetSize(); ++i) {
            CVqItemData* item = static_cast<CVqItemData*>(doc.m_music.m_items[i]);
            ar.WriteClass(RUNTIME_CLASS(CVqItemData));
            ar.MapObject(item);
            ByteBuilder b;
            b.Str((LPCWSTR)item->m_strPath).Int(item->m_nPosition);
            WriteBytes(ar, b.bytes);
        }
        if (version > 3)
            ar << doc.m_nLastDrawTool;
    });
}

} // namespace doctest

// The ink bytes a document keeps for each page: with ink classes they pass
// through each page's ink object and come back unchanged; without them (or
// on a computer that is no Tablet PC) the page keeps them as bytes. Ink
// bytes the ink object cannot read show as no ink, lose nothing else of
// the page, and are written back as they were until the ink changes.
#include "DocumentTestSupport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "ink/InkStandIn.h"
#include "tests/platform/ink/HandInkBytes.h"
#include "whiteboard/app/CoreVantor.h"

#include <gtest/gtest.h>


using namespace doctest;
using namespace inktest;

namespace {

CExtDataModel* Page(CSkelvinDoc& doc, int id)
{
    return static_cast<CExtDataModel*>(doc.GetManager()->FindPageById(id));
}

void SetInkBytes(CExtDataModel* page, const std::vector<BYTE>& bytes)
{
    page->GetInkBytes().RemoveAll();
    for (BYTE b : bytes)
        page->GetInkBytes().Add(b);
}

const std::vector<HandStroke> kStrokes = {
    {RGB(255, 0, 0), 79.375f, {{100, 200}, {300, 400}, {500, 450}}},
    {RGB(0, 0, 255), 26.4583f, {{2000, 1000}, {2100, 1100}}},
};

enum InkSupport { TabletWithInk, TabletWithoutInkClasses, NoTablet };

class InkDocument : public ::testing::TestWithParam<InkSupport>
{
protected:
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_savedTablet = CCoreVantor::GetInstance().m_nTabletPC;
        CCoreVantor::GetInstance().m_nTabletPC = 0;
    }
    void TearDown() override
    {
        CCoreVantor::GetInstance().m_nTabletPC = m_savedTablet;
        RevokeInkStandIn();
        ::CoUninitialize();
    }
    // The fixture: a version-5 document laid out field by field, whose white
    // board holds the ink bytes and a pen stroke.
    CString WriteFixture(const std::vector<BYTE>& ink)
    {
        TestDoc source;
        EXPECT_TRUE(source.OnNewDocument());
        CExtDataModel* board = Page(source, 1001);
        SetInkBytes(board, ink);
        POINT pts[3] = {{10, 10}, {40, 30}, {80, 20}};
        CFOFreeLineShape* stroke = new CFOFreeLineShape;
        stroke->AddRef();
        stroke->SetPointArray(pts, 3);
        board->InsertShape(stroke);
        stroke->Release();
        const CString path = m_folder.Path(L"fixture.qvx");
        WriteWholeFile(path, ExpectedDocument(source, 5));
        return path;
    }
    void Support(InkSupport support)
    {
        CCoreVantor::GetInstance().m_nTabletPC = support == NoTablet ? 0 : 1;
        if (support == TabletWithInk) {
            ASSERT_EQ(S_OK, RegisterInkStandIn());
        }
    }

    ScratchFolder m_folder;
    int m_savedTablet = 0;
};

} // namespace

TEST_P(InkDocument, InkBytesComeBackUnchanged)
{
    const std::vector<BYTE> ink = HandInkBytes(kStrokes);
    const CString fixture = WriteFixture(ink);
    Support(GetParam());
    TestDoc doc;
    ASSERT_TRUE(doc.OpenDocumentFile(fixture));
    CExtDataModel* board = Page(doc, 1001);
    if (GetParam() == TabletWithInk) {
        ASSERT_TRUE(board->GetInk());
        EXPECT_EQ(2, StrokeCount(board->GetInk()));
        EXPECT_EQ(0, StrokeCount(Page(doc, 1002)->GetInk()));
    } else {
        EXPECT_EQ(nullptr, board->GetInk());
    }
    const CString again = m_folder.Path(L"again.qvx");
    ASSERT_TRUE(doc.DoSave(again));
    EXPECT_EQ(ReadWholeFile(fixture), ReadWholeFile(again));

    // A copy of the page to a new board carries the ink.
    CExtDataModel* copy = static_cast<CExtDataManager*>(doc.GetManager())->AddBoardPage(board, L"Copy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(ink, std::vector<BYTE>(copy->GetInkBytes().GetData(),
                                     copy->GetInkBytes().GetData() + copy->GetInkBytes().GetSize()));
    if (GetParam() == TabletWithInk) {
        EXPECT_EQ(2, StrokeCount(copy->GetInk()));
    }
}

TEST_P(InkDocument, DamagedInkLoadsAsNoInkAndLosesNothingElse)
{
    const std::vector<BYTE> damaged = HandInkBytes(kStrokes, 3); // a stroke short
    const CString fixture = WriteFixture(damaged);
    Support(GetParam());
    TestDoc doc;
    ASSERT_TRUE(doc.OpenDocumentFile(fixture));
    CExtDataModel* board = Page(doc, 1001);
    EXPECT_EQ(1, board->GetShapeCount());
    if (board->GetInk()) {
        EXPECT_EQ(0, StrokeCount(board->GetInk()));
    }
    const CString again = m_folder.Path(L"again.qvx");
    ASSERT_TRUE(doc.DoSave(again));
    EXPECT_EQ(ReadWholeFile(fixture), ReadWholeFile(again)) << "the damaged bytes are kept";
    if (GetParam() != TabletWithInk)
        return;

    // Once the presenter writes on the page, its ink replaces them.
    VARIANT data = PacketData({{5, 5}, {60, 70}});
    ASSERT_EQ(S_OK, board->GetInk()->CreateStroke(data, VARIANT(), nullptr));
    ::VariantClear(&data);
    board->SaveInk();
    IInkDisp* check = nullptr;
    ASSERT_EQ(S_OK, CreateInkStandIn(CLSID_InkDisp, IID_IInkDisp, reinterpret_cast<void**>(&check)));
    ASSERT_EQ(S_OK, LoadBytes(check, std::vector<BYTE>(board->GetInkBytes().GetData(),
                                                        board->GetInkBytes().GetData() +
                                                            board->GetInkBytes().GetSize())));
    EXPECT_EQ(1, StrokeCount(check));
    check->Release();
}

namespace {
std::string SupportName(const ::testing::TestParamInfo<InkSupport>& info)
{
    static const char* const kNames[] = {"TabletWithInk", "TabletWithoutInkClasses", "NoTablet"};
    return kNames[info.param];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Ink, InkDocument, ::testing::Values(TabletWithInk, TabletWithoutInkClasses, NoTablet),
                         SupportName);

// The digital ink layer over the page view, with the stand-in ink classes
// registered and the Tablet PC flag on: the overlay follows the tools, the
// pen options, zoom and scrolling; the eraser, Delete, Select All and Clear
// All reach the page's ink; its events arrive through a real connection
// point, also from another apartment. Without ink classes, or on a computer
// that is no Tablet PC, the pen draws the engine's free lines.
#include "PageViewFixture.h"

#include "ink/InkDispObjects.h"
#include "ink/InkStandIn.h"
#include "tests/platform/ink/HandInkBytes.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/res/SkelvinViewRes.h"

#include <process.h>

#include <cmath>

using namespace pageviewtest;
using namespace inktest;

namespace {

class InkLayer : public PageView
{
protected:
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Registration comes before PageView::SetUp so that the classes exist by the time the view
        // looks for them.
        ASSERT_EQ(S_OK, RegisterInkStandIn());
        // The flag sits in a process-wide singleton, so its old value is kept and put back for the
        // tests that follow.
        m_savedTablet = CCoreVantor::GetInstance().m_nTabletPC;
        CCoreVantor::GetInstance().m_nTabletPC = 1;
        PageView::SetUp();
        ASSERT_EQ(1, Options().m_bDigitalInk); // the option's default
        ASSERT_TRUE(Overlay());
    }
    void TearDown() override
    {
        PageView::TearDown();
        CCoreVantor::GetInstance().m_nTabletPC = m_savedTablet;
        RevokeInkStandIn();
        ::CoUninitialize();
    }

    // The pointer is borrowed: the tests call through it and do not release it. It is null when
    // the view has no overlay, so a test that switches the ink layer off must not use the helpers
    // built on it.
    IInkOverlay* Overlay() { return View().GetInkOverlay(); }
    // Looks up the active page on each call, so the result changes after ActivatePage. Like the
    // overlay, it is not released by the tests.
    IInkDisp* PageInk() { return dynamic_cast<CExtDataModel*>(Page())->GetInk(); }
    CExtDataManager* Manager() { return dynamic_cast<CExtDataManager*>(m_doc.GetManager()); }

    bool Enabled()
    {
        // Starts as false, so a getter that writes nothing reads as disabled.
        VARIANT_BOOL enabled = VARIANT_FALSE;
        Overlay()->get_Enabled(&enabled);
        return enabled == VARIANT_TRUE;
    }
    InkOverlayEditingMode Mode()
    {
        // Starts as a mode that no test expects, so a getter that writes nothing cannot pass for
        // ink or select.
        InkOverlayEditingMode mode = IOEM_Delete;
        Overlay()->get_EditingMode(&mode);
        return mode;
    }
    // Pixels of the view's screen in HIMETRIC units.
    double Himetric(double pixels)
    {
        // One inch is 2540 HIMETRIC units. At 96 dots per inch, 6 pixels give 6 x 2540 / 96 =
        // 158.75 units.
        CClientDC dc(m_pView);
        return pixels * 2540.0 / dc.GetDeviceCaps(LOGPIXELSX);
    }
    // Turns a view pixel into ink units with the overlay's own renderer, so that strokes can be
    // placed at exact distances from a mouse position.
    POINT InkAt(int x, int y)
    {
        IInkRenderer* renderer = nullptr;
        Overlay()->get_Renderer(&renderer);
        CClientDC dc(m_pView);
        long ix = x, iy = y;
        // The conversion overwrites ix and iy in place and needs a device context for the screen's
        // resolution.
        renderer->PixelToInkSpace(reinterpret_cast<LONG_PTR>(dc.GetSafeHdc()), &ix, &iy);
        renderer->Release();
        return POINT{ix, iy};
    }
    // Adds one stroke straight to the active page's ink, without pen input or the overlay. The
    // null last argument asks for no stroke pointer back, so there is none to release here.
    void AddInk(const std::vector<POINT>& points)
    {
        VARIANT data = PacketData(points);
        ASSERT_EQ(S_OK, PageInk()->CreateStroke(data, VARIANT(), nullptr));
        ::VariantClear(&data);
    }
    long SelectedCount()
    {
        IInkStrokes* selection = nullptr;
        // Starts at -1 so that a failed call is not mistaken for an empty selection.
        long count = -1;
        Overlay()->get_Selection(&selection);
        selection->get_Count(&count);
        selection->Release();
        return count;
    }
    HRESULT Raise(DISPID id) { return Stand()->RaiseEvent(id, nullptr, 0); }
    // Gives the overlay's test interface, which can raise events as the real control would.
    IInkOverlayStandIn* Stand()
    {
        IInkOverlayStandIn* stand = nullptr;
        Overlay()->QueryInterface(IID_IInkOverlayStandIn, reinterpret_cast<void**>(&stand));
        // The reference from QueryInterface is dropped at once, so the returned pointer is valid
        // only while the overlay lives, and callers must not release it.
        stand->Release(); // the overlay holds it
        return stand;
    }

    int m_savedTablet = 0;
};

} // namespace

TEST_F(InkLayer, TheOverlayFollowsTheToolsAndThePenOptions)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    EXPECT_FALSE(Enabled()); // every switch of display mode disables it
    // Colour and width are set before the pen is first armed, so the attributes read further down
    // must have been taken from these options.
    Options().m_clrPen = RGB(0, 128, 255);
    Options().m_nPenWidth = 6;

    // The steps form one sequence: each starts from the state its predecessor left, so adding or
    // moving a row can change what later rows see.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool enabled;
        InkOverlayEditingMode mode; // when enabled
        int state;
    };
    // Where enabled is false the mode column is not compared. The two auto pan rows send the same
    // command: the first arms panning and disables the ink, the second goes back to idle with ink
    // selection.
    const Step steps[] = {
        {"pen", [&] { View().SelectDrawingTool(DrawToolPen); }, true, IOEM_Ink, FO_STATE_INK_ARMED},
        {"line", [&] { View().SelectDrawingTool(DrawToolLine); }, false, IOEM_Ink, 25},
        {"select tool", [&] { View().SelectDrawingTool(DrawToolSelect); }, true, IOEM_Select, FO_STATE_IDLE},
        {"pen key", [&] { Key('P'); }, true, IOEM_Ink, FO_STATE_INK_ARMED},
        {"Escape", [&] { Key(VK_ESCAPE); }, true, IOEM_Select, FO_STATE_IDLE},
        {"brush", [&] { View().SelectDrawingTool(DrawToolBrush); }, false, IOEM_Select, FO_STATE_BRUSH_ARMED},
        {"select command", [&] { Command(ID_SELECT_TOOL); }, true, IOEM_Select, FO_STATE_IDLE},
        {"eraser", [&] { Command(ID_ERASER); }, false, IOEM_Select, FO_STATE_ERASER},
        {"auto pan on", [&] { Command(ID_AUTO_PAN); }, false, IOEM_Select, FO_STATE_PAN_ARMED},
        {"auto pan off", [&] { Command(ID_AUTO_PAN); }, true, IOEM_Select, FO_STATE_IDLE},
        {"picture tool", [&] { View().ArmImageTool(L"C:\\none.png", FALSE); }, false, IOEM_Select, 15},
        {"overlay mode", [&] { View().bSwitchState(DisplayOverlay, FALSE, 0); }, true, IOEM_Select, FO_STATE_IDLE},
        {"drawing mode", [&] { View().bSwitchState(DisplayDrawing, FALSE, 0); }, false, IOEM_Select, FO_STATE_IDLE},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(step.enabled, Enabled()) << step.what;
        // The editing mode matters only while the overlay takes input, so a disabled overlay may
        // keep whatever mode it had.
        if (step.enabled) {
            EXPECT_EQ(step.mode, Mode()) << step.what;
        }
        EXPECT_EQ(step.state, View().GetMouseState()) << step.what;
    }

    // The pen's colour and width (device pixels in HIMETRIC units) become
    // the new strokes' attributes, and follow the pen settings.
    View().SelectDrawingTool(DrawToolPen);
    IInkDrawingAttributes* attributes = nullptr;
    // This one pointer is read before and after ApplyPenSettings, so the new settings must reach
    // the same attributes object. Replacing it with another would leave the old values here.
    ASSERT_EQ(S_OK, Overlay()->get_DefaultDrawingAttributes(&attributes));
    long colour = 0;
    float width = 0;
    attributes->get_Color(&colour);
    attributes->get_Width(&width);
    EXPECT_EQ(static_cast<long>(RGB(0, 128, 255)), colour);
    EXPECT_NEAR(Himetric(6), width, 0.01);
    Options().m_clrPen = RGB(200, 0, 0);
    Options().m_nPenWidth = 12;
    View().ApplyPenSettings();
    attributes->get_Color(&colour);
    attributes->get_Width(&width);
    EXPECT_EQ(static_cast<long>(RGB(200, 0, 0)), colour);
    // Twice the pixels give twice the units: at 96 dots per inch, 12 pixels are 317.5.
    EXPECT_NEAR(Himetric(12), width, 0.01);
    EXPECT_TRUE(Enabled());
    EXPECT_EQ(IOEM_Ink, Mode());
    attributes->Release();

    // A tool bar that took the activation: the overlay is given the view
    // again and keeps collecting.
    View().ReattachInkOverlay();
    EXPECT_TRUE(Enabled());
    // Starts at zero so that only a real answer can match the view's window handle.
    LONG_PTR window = 0;
    Overlay()->get_hWnd(&window);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(View().m_hWnd), window);
}

TEST_F(InkLayer, ThePageDrawsItsInkThroughTheOverlaysRenderer)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    // At 96 dots per inch 500 units are about 19 pixels, so the line reaches some 9 pixels to each
    // side of its centre. That is why the pixel 6 below the centre must be red and the one 20
    // below white.
    static_cast<CInkDispObject*>(PageInk())->SetNewStrokeAttributes(RGB(255, 0, 0), 500.0f);
    AddInk({{0, 1000}, {5000, 1000}}); // about 19 pixels wide, 38 pixels down
    CClientDC screen(m_pView);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 100);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    // Turns 1000 units into whole pixels, rounding to nearest: at 96 dots per inch 37.8 becomes
    // 38.
    const int y = static_cast<int>(1000 * dc.GetDeviceCaps(LOGPIXELSY) / 2540.0 + 0.5);
    dynamic_cast<CExtDataModel*>(Page())->DrawInk(&dc);
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(100, y));
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(100, y + 6));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(100, y + 20));

    // Without the ink layer the page draws no ink.
    Options().m_bDigitalInk = 0;
    // Changing the option alone does nothing to the existing overlay; this call applies it.
    View().SetupInkOverlay();
    // Wipes the red line of the first drawing, which would otherwise still be in the bitmap and
    // spoil the check.
    dc.FillSolidRect(0, 0, 200, 100, RGB(255, 255, 255));
    dynamic_cast<CExtDataModel*>(Page())->DrawInk(&dc);
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(100, y));
    // The bitmap is destroyed before the device context, and GDI does not delete a bitmap that is
    // still selected, so the old one goes back first.
    dc.SelectObject(old);
}

TEST_F(InkLayer, TheEraserTakesWholeStrokesWithin30InkUnits)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    // The pixel of the coming click in ink units. The three strokes are laid out around it to test
    // the 30-unit reach from both sides.
    const POINT c = InkAt(200, 150);
    AddInk({{c.x - 500, c.y + 30}, {c.x + 500, c.y + 30}}); // 30 units below
    AddInk({{c.x - 500, c.y - 31}, {c.x + 500, c.y - 31}}); // 31 units above
    // The end is 20 across and 22 down: the root of 400 + 484 is about 29.7. The stroke runs away
    // from the click, so this end is its nearest point.
    AddInk({{c.x + 20, c.y + 22}, {c.x + 3000, c.y + 3000}}); // its end 29.7 units away
    // Adding strokes changes the ink, so the mark is cleared; otherwise the final HasDrawings
    // check would pass without any erasing.
    PageInk()->put_Dirty(VARIANT_FALSE);
    EXPECT_FALSE(View().HasDrawings());

    Command(ID_ERASER);
    ASSERT_EQ(FO_STATE_ERASER, View().GetMouseState());
    Down(200, 150);
    Move(200, 150);
    // One pixel down is about 26 units at 96 dots per inch. It leads away from the upper stroke,
    // which stays out of reach, since its distance grows from 31 to about 57.
    Move(200, 151);
    Up(200, 151);
    IInkStrokes* left = nullptr;
    PageInk()->get_Strokes(&left);
    long count = 0;
    left->get_Count(&count);
    ASSERT_EQ(1, count);
    IInkStrokeDisp* stroke = nullptr;
    left->Item(0, &stroke);
    long id = 0;
    stroke->get_ID(&id);
    // The stroke added second has id 2, so this tells which of the three survived, not just that
    // one did.
    EXPECT_EQ(2, id) << "the stroke 31 units away stays";
    stroke->Release();
    left->Release();
    EXPECT_TRUE(View().HasDrawings()) << "changed ink counts as drawn on";
}

TEST_F(InkLayer, ClearAllEmptiesTheInkAndMarksItUnchanged)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    EXPECT_FALSE(View().HasDrawings());
    AddInk({{0, 0}, {500, 500}});
    AddInk({{100, 0}, {600, 500}});
    // Ink alone, with no shape on the page, already counts as a drawing.
    EXPECT_TRUE(View().HasDrawings());
    View().ClearAll();
    EXPECT_EQ(0, StrokeCount(PageInk()));
    // Starts as true, so the check fails if the getter writes nothing.
    VARIANT_BOOL dirty = VARIANT_TRUE;
    PageInk()->get_Dirty(&dirty);
    EXPECT_EQ(VARIANT_FALSE, dirty);
    EXPECT_FALSE(View().HasDrawings());
}

TEST_F(InkLayer, TheInkIsZoomedAndScrolledWithThePage)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    View().SetZoomPercent(200, TRUE);
    View().OnScrollBy(CSize(60, 40));
    // The expected values below use the positions actually reached, which need not equal the
    // requested 60 and 40.
    const int sx = ::GetScrollPos(View().m_hWnd, SB_HORZ), sy = ::GetScrollPos(View().m_hWnd, SB_VERT);
    // With a zero scroll position the offset checks would also pass for a renderer that ignores
    // scrolling.
    ASSERT_GT(sx, 0);
    ASSERT_GT(sy, 0);

    IInkRenderer* renderer = nullptr;
    Overlay()->get_Renderer(&renderer);
    IInkTransform* transform = nullptr;
    // An empty transform made only to receive a copy of the renderer's view transform on the next
    // line.
    ASSERT_EQ(S_OK, CreateInkStandIn(CLSID_InkTransform, IID_IInkTransform, reinterpret_cast<void**>(&transform)));
    renderer->GetViewTransform(transform);
    float m[6] = {};
    transform->GetTransform(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    // Elements 0 and 3 are the scales, 1 and 2 the shear, 4 and 5 the offsets.
    EXPECT_FLOAT_EQ(2.0f, m[0]);
    EXPECT_FLOAT_EQ(2.0f, m[3]);
    EXPECT_FLOAT_EQ(0.0f, m[1]);
    EXPECT_FLOAT_EQ(0.0f, m[2]);
    // Scrolling right moves the ink left, hence the minus. The offset is in ink units: 60 pixels
    // at 96 dots per inch give -1587.5.
    EXPECT_NEAR(-Himetric(sx), m[4], 0.01);
    EXPECT_NEAR(-Himetric(sy), m[5], 0.01);

    // A point one inch from the page's corner lands at twice its pixels,
    // less the scroll position.
    CClientDC dc(m_pView);
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    long x = 2540, y = 2540;
    // Converts x and y in place. With 96 dots per inch and a scroll of 60, the inch lands at 2 x
    // 96 - 60 = 132.
    renderer->InkSpaceToPixel(reinterpret_cast<LONG_PTR>(dc.GetSafeHdc()), &x, &y);
    EXPECT_NEAR(2 * dpi - sx, x, 1);
    EXPECT_NEAR(2 * dpi - sy, y, 1);
    transform->Release();
    renderer->Release();

    View().SetZoomPercent(100, TRUE);
    // The earlier reference was released, so the renderer is fetched again after the zoom change.
    Overlay()->get_Renderer(&renderer);
    // The last conversion left pixels in x and y, so both are set back to one inch.
    x = 2540, y = 2540;
    renderer->InkSpaceToPixel(reinterpret_cast<LONG_PTR>(dc.GetSafeHdc()), &x, &y);
    EXPECT_NEAR(dpi - ::GetScrollPos(View().m_hWnd, SB_HORZ), x, 1);
    renderer->Release();
}

TEST_F(InkLayer, SelectAllDeleteAndAClickReachTheInkSelection)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    AddInk({{0, 0}, {500, 500}});
    AddInk({{100, 0}, {600, 500}});
    View().SelectAll();
    EXPECT_EQ(2, SelectedCount());
    // The engine's button-down in design mode starts a new selection of
    // shapes and of ink.
    View().OnSelectionHook(2);
    EXPECT_EQ(0, SelectedCount());

    // The click emptied the selection, and Delete works on selected ink, so everything is selected
    // again.
    View().SelectAll();
    Key(VK_DELETE);
    EXPECT_EQ(0, StrokeCount(PageInk()));
}

TEST_F(InkLayer, EachPageHandsItsInkToTheOverlay)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    View().SelectDrawingTool(DrawToolPen);
    ASSERT_TRUE(Enabled());
    // Page 1001 is active already, so the loop leaves it first and then returns; both rounds are
    // real page changes.
    for (int id : {1002, 1001}) {
        m_doc.GetManager()->ActivatePage(id);
        IInkDisp* ink = nullptr;
        Overlay()->get_Ink(&ink);
        // Pointer equality shows that the overlay works on the page's own ink and not on a copy.
        EXPECT_EQ(PageInk(), ink) << id;
        EXPECT_EQ(id, static_cast<CFOMultiPageModel*>(Page())->GetPageId());
        ink->Release();
        EXPECT_TRUE(Enabled()) << id;
    }
    // The document's manager must refer to the same overlay as the view.
    EXPECT_EQ(Overlay(), Manager()->GetInkOverlay());
}

TEST_F(InkLayer, DraggingSelectedInkKeepsTheShapeSelection)
{
    EXPECT_EQ(1u, Stand()->GetEventSinkCount());
    // A pointer other than the default is set first, so that the default found at the end must
    // come from the event handling.
    Overlay()->put_MousePointer(IMP_Custom);
    const struct
    {
        DISPID id;
        BOOL noSelect;
    } events[] = {
        {DISPID_IOESelectionMoving, TRUE}, {DISPID_IOESelectionMoved, FALSE},
        {DISPID_IOESelectionResizing, TRUE}, {DISPID_IOEStroke, TRUE}, {DISPID_IOESelectionResized, FALSE},
        {999, FALSE}, // unknown events are answered too
    };
    // The flag carries over from row to row: Moving and Resizing switch it on, Moved and Resized
    // switch it off. Stroke comes while it is already on and must leave it on; the unknown id must
    // leave it off.
    for (const auto& e : events) {
        EXPECT_EQ(S_OK, Raise(e.id)) << e.id;
        EXPECT_EQ(e.noSelect, View().GetNoSelect()) << e.id;
    }
    InkMousePointer pointer = IMP_Custom;
    Overlay()->get_MousePointer(&pointer);
    EXPECT_EQ(IMP_Default, pointer) << "moving ink shows the default pointer";
}

namespace {

// Carries the marshalled interfaces to the worker and its findings back. The test reads the
// results only after the thread has ended, so no lock is needed.
struct FromAnotherApartment
{
    IStream* overlayStream = nullptr;
    IStream* sinkStream = nullptr;
    // Kept only as an address to compare; the worker has already released its reference.
    void* sinkSeen = nullptr;
    // Starts as a failure, so a worker that never gets to raise the event fails the test.
    HRESULT raised = E_FAIL;
};

// Unmarshals both interfaces in the multithreaded apartment, notes which sink pointer it got, then
// raises a resizing event from this thread.
unsigned __stdcall RaiseFromWorker(void* arg)
{
    FromAnotherApartment& work = *static_cast<FromAnotherApartment*>(arg);
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IDispatch* sink = nullptr;
    // This call also releases the stream, so each stream can be used once and the test must not
    // release it again.
    if (SUCCEEDED(::CoGetInterfaceAndReleaseStream(work.sinkStream, IID_IDispatch, reinterpret_cast<void**>(&sink)))) {
        work.sinkSeen = sink;
        sink->Release();
    }
    IInkOverlayStandIn* overlay = nullptr;
    if (SUCCEEDED(::CoGetInterfaceAndReleaseStream(work.overlayStream, IID_IInkOverlayStandIn,
                                                   reinterpret_cast<void**>(&overlay)))) {
        work.raised = overlay->RaiseEvent(DISPID_IOESelectionResizing, nullptr, 0);
        overlay->Release();
    }
    ::CoUninitialize();
    return 0;
}

} // namespace

TEST_F(InkLayer, EventsRaisedInAnotherApartmentReachTheViewWithoutMarshalling)
{
    // The user-interface thread is a single-threaded apartment that does not
    // pump messages while it waits: a sink reached through a proxy would
    // never be called. The sink's free-threaded marshaler hands the worker
    // the sink itself.
    FromAnotherApartment work;
    IDispatch* sink = &View().GetInkEvents();
    // Both interfaces are marshalled here, on the thread that owns them, before the worker starts.
    ASSERT_EQ(S_OK, ::CoMarshalInterThreadInterfaceInStream(IID_IDispatch, sink, &work.sinkStream));
    ASSERT_EQ(S_OK, ::CoMarshalInterThreadInterfaceInStream(IID_IInkOverlayStandIn, Stand(), &work.overlayStream));
    // The flag must be off beforehand, or finding it on at the end would say nothing about the
    // event.
    ASSERT_FALSE(View().GetNoSelect());
    HANDLE thread = reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &RaiseFromWorker, &work, 0, nullptr));
    ASSERT_TRUE(thread);
    // The limit of ten seconds turns a call that waits for this blocked thread into a failed test.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread, 10000));
    ::CloseHandle(thread);
    // The same address in both apartments means that the worker got the sink itself; a proxy would
    // have another address.
    EXPECT_EQ(static_cast<void*>(sink), work.sinkSeen);
    EXPECT_EQ(S_OK, work.raised);
    EXPECT_TRUE(View().GetNoSelect());
}

TEST_F(InkLayer, SwitchingTheOptionOffDropsTheOverlayAndKeepsThePagesInk)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    AddInk({{0, 0}, {500, 500}});
    Options().m_bDigitalInk = 0;
    View().SetupInkOverlay();
    EXPECT_EQ(nullptr, View().GetInkOverlay());
    EXPECT_EQ(nullptr, Manager()->GetInkOverlay());
    // The stroke belongs to the page's ink, so it outlives the overlay.
    EXPECT_EQ(1, StrokeCount(PageInk()));
    View().SelectDrawingTool(DrawToolPen);
    // With no overlay the same tool arms the engine's own pen state instead of the ink state.
    EXPECT_EQ(FO_STATE_PEN_ARMED, View().GetMouseState());

    Options().m_bDigitalInk = 1;
    View().SetupInkOverlay();
    ASSERT_TRUE(View().GetInkOverlay());
    IInkDisp* ink = nullptr;
    Overlay()->get_Ink(&ink);
    // The new overlay must pick up the page's existing ink, with the stroke drawn before the
    // switch.
    EXPECT_EQ(PageInk(), ink);
    ink->Release();
}

// Without ink classes, or on a computer that is not a Tablet PC, the pen
// draws the engine's free lines whatever the digital-ink option says.
TEST_F(PageView, WithoutInkThePenDrawsFreeLines)
{
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int savedTablet = CCoreVantor::GetInstance().m_nTabletPC;
    // Covers both reasons for having no ink: first the computer is no Tablet PC, then it is one
    // but the classes are not registered.
    for (int tablet : {0, 1}) {
        CCoreVantor::GetInstance().m_nTabletPC = tablet; // no ink classes registered
        Options().m_bDigitalInk = 1;
        View().SetupInkOverlay();
        EXPECT_EQ(nullptr, View().GetInkOverlay()) << tablet;
        m_doc.GetManager()->ActivatePage(1001);
        StartDrawing();
        // Counted afresh in each round, so a line left by the first round does not disturb the
        // second.
        const int before = Page()->GetShapeCount();
        View().SelectDrawingTool(DrawToolPen);
        EXPECT_EQ(FO_STATE_PEN_ARMED, View().GetMouseState()) << tablet;
        Stroke({{100, 100}, {150, 120}, {200, 160}});
        EXPECT_EQ(before + 1, Page()->GetShapeCount()) << tablet;
        EXPECT_TRUE(dynamic_cast<CFOFreeLineShape*>(LastShape())) << tablet;
    }
    CCoreVantor::GetInstance().m_nTabletPC = savedTablet;
    ::CoUninitialize();
}

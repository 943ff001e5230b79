// The stand-in ink classes as the whiteboard meets them: the bytes they
// keep, strokes found near a point, ink space against pixels, the overlay's
// refusals and its events through a real connection point.
#include "ink/InkDispObjects.h"
#include "ink/InkStandIn.h"
#include "ink/InkStrokeData.h"
#include "tests/platform/ink/HandInkBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace inktest;

namespace {

// Declared first in a test, this object is destroyed last, also when an ASSERT returns early. The
// interfaces are released by hand before the end of the test, while COM is still initialised.
struct ComApartment
{
    ComApartment() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~ComApartment() { ::CoUninitialize(); }
};

// The caller owns the returned reference and must release it. A failure is recorded here without
// stopping the test, and the pointer stays null, which is why callers assert on it before use.
template<class I>
I* Make(const CLSID& clsid, const IID& iid)
{
    I* p = nullptr;
    EXPECT_EQ(S_OK, CreateInkStandIn(clsid, iid, reinterpret_cast<void**>(&p)));
    return p;
}

// The point (-5, 7) makes sure that negative coordinates survive being stored as unsigned 32-bit
// values.
const std::vector<HandStroke> kTwoStrokes = {
    {RGB(255, 0, 0), 79.375f, {{100, 200}, {300, 400}, {-5, 7}}},
    {RGB(0, 0, 255), 26.4583f, {{1000, 1000}}},
};

} // namespace

TEST(InkBytes, WholeStrokeListsRoundTripAndDamageIsRefused)
{
    for (size_t n : {0u, 1u, 2u}) {
        const std::vector<HandStroke> strokes(kTwoStrokes.begin(), kTwoStrokes.begin() + n);
        // Ink without strokes is represented by no bytes at all, not by a header with a count of
        // 0. The encoder must return the same empty vector for an empty list.
        const std::vector<BYTE> bytes = n ? HandInkBytes(strokes) : std::vector<BYTE>();
        InkStrokeList read;
        ASSERT_TRUE(DecodeInkStrokes(bytes.data(), bytes.size(), 1, read)) << n;
        ASSERT_EQ(n, read.size());
        EXPECT_EQ(bytes, EncodeInkStrokes(read)) << n;
    }

    // These are 68 bytes: 12 of header, 12 + 3 * 8 = 36 for the first stroke and 12 + 8 = 20 for
    // the second. The positions damaged below follow from this layout.
    const std::vector<BYTE> good = HandInkBytes(kTwoStrokes);
    struct Damage
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // Entries 0, 1, 4 and 5 start as good bytes and are altered by index below, so inserting an
    // entry means adjusting those indexes. The huge count, at 12 bytes or more per stroke, would
    // overflow a size worked out in 32 bits.
    std::vector<Damage> damaged = {
        {"other magic", good}, {"other version", good}, {"count beyond the bytes", HandInkBytes(kTwoStrokes, 3)},
        {"huge count", HandInkBytes(kTwoStrokes, 0x7FFFFFFF)}, {"cut in a point", good},
        {"trailing byte", good}, {"stroke without points", HandInkBytes({{0, 1.0f, {}}})},
        {"colour beyond RGB", HandInkBytes({{0x01000000, 1.0f, {{1, 1}}}})},
        {"width not a number", HandInkBytes({{0, std::nanf(""), {{1, 1}}}})},
        {"magic only", std::vector<BYTE>(good.begin(), good.begin() + 4)},
    };
    damaged[0].bytes[0] = 'X';
    // Byte 4 is the low byte of the version, which follows the four magic bytes in little-endian
    // order.
    damaged[1].bytes[4] = 2;
    // Removing 3 bytes leaves one byte of the last y. The first stroke is still whole, so the
    // damage only shows after it has been read.
    damaged[4].bytes.resize(good.size() - 3);
    damaged[5].bytes.push_back(0);
    for (const Damage& d : damaged) {
        // The list starts with one entry, so a decoder that cleared it or added strokes before
        // finding the damage would be caught. Results must be built aside and handed over only on
        // success.
        InkStrokeList kept(1, std::make_shared<InkStrokeData>());
        EXPECT_FALSE(DecodeInkStrokes(d.bytes.data(), d.bytes.size(), 1, kept)) << d.what;
        EXPECT_EQ(1u, kept.size()) << d.what; // untouched
    }
}

TEST(InkStandIn, InkSavesWhatItLoadedAndRefusesDamagedBytes)
{
    ComApartment com;
    IInkDisp* ink = Make<IInkDisp>(CLSID_InkDisp, IID_IInkDisp);
    ASSERT_TRUE(ink);
    const std::vector<BYTE> bytes = HandInkBytes(kTwoStrokes);
    ASSERT_EQ(S_OK, LoadBytes(ink, bytes));
    EXPECT_EQ(2, StrokeCount(ink));
    EXPECT_EQ(bytes, SavedBytes(ink));
    // The variable starts with the opposite value, so a getter that writes nothing would fail the
    // check.
    VARIANT_BOOL dirty = VARIANT_TRUE;
    ink->get_Dirty(&dirty);
    EXPECT_EQ(VARIANT_FALSE, dirty); // loading is no change

    std::vector<BYTE> damaged = bytes;
    // One byte less cuts the last coordinate, while the header and the first stroke still read
    // correctly.
    damaged.pop_back();
    EXPECT_TRUE(FAILED(LoadBytes(ink, damaged)));
    EXPECT_EQ(bytes, SavedBytes(ink)); // the ink stays as it was

    // Loading no bytes succeeds and replaces the earlier strokes with none. StrokeCount gives -1
    // when it cannot read the strokes, so 0 means the ink really is empty.
    ASSERT_EQ(S_OK, LoadBytes(ink, {}));
    EXPECT_EQ(0, StrokeCount(ink));
    EXPECT_TRUE(SavedBytes(ink).empty());
    ink->Release();
}

TEST(InkStandIn, CircleHitsStrokesWithinItsRadiusAndDeletingMarksTheInkChanged)
{
    ComApartment com;
    IInkDisp* ink = Make<IInkDisp>(CLSID_InkDisp, IID_IInkDisp);
    ASSERT_TRUE(ink);
    // Horizontal strokes 30, 31 and 0 units away from (500, 500), and one
    // whose end point lies 30 units away along the diagonal (18, 24).
    const std::vector<std::vector<POINT>> lines = {
        {{0, 530}, {1000, 530}}, {{0, 469}, {1000, 469}}, {{400, 500}, {600, 500}}, {{518, 524}, {900, 900}}};
    // Strokes are created in the order of the list, and the identifiers expected below, starting
    // at 1, rely on that order.
    for (const auto& line : lines) {
        VARIANT data = PacketData(line);
        ASSERT_EQ(S_OK, ink->CreateStroke(data, VARIANT(), nullptr));
        ::VariantClear(&data);
    }
    IInkStrokes* hit = nullptr;
    // The radius is inclusive: the first line at exactly 30 must hit and the second at 31 must
    // not. For the diagonal stroke, 18² + 24² = 900 gives exactly 30 at its end point, and the
    // rest of it leads away from the centre.
    ASSERT_EQ(S_OK, ink->HitTestCircle(500, 500, 30.0f, &hit));
    long count = 0;
    hit->get_Count(&count);
    EXPECT_EQ(3, count);
    std::vector<long> ids;
    for (long i = 0; i < count; ++i) {
        IInkStrokeDisp* stroke = nullptr;
        // Items are counted from 0, unlike the stroke identifiers, and each one comes with a
        // reference to release.
        ASSERT_EQ(S_OK, hit->Item(i, &stroke));
        long id = 0;
        stroke->get_ID(&id);
        ids.push_back(id);
        stroke->Release();
    }
    EXPECT_EQ((std::vector<long>{1, 3, 4}), ids);

    // The flag is cleared after the strokes were created, so the value read at the end can only
    // come from the deletion.
    ink->put_Dirty(VARIANT_FALSE);
    ASSERT_EQ(S_OK, ink->DeleteStrokes(hit));
    hit->Release();
    EXPECT_EQ(1, StrokeCount(ink));
    VARIANT_BOOL dirty = VARIANT_FALSE;
    ink->get_Dirty(&dirty);
    EXPECT_EQ(VARIANT_TRUE, dirty);
    ink->Release();
}

TEST(InkStandIn, RendererMapsInkSpaceThroughTheViewTransform)
{
    ComApartment com;
    IInkOverlay* overlay = Make<IInkOverlay>(CLSID_InkOverlay, IID_IInkOverlay);
    IInkTransform* transform = Make<IInkTransform>(CLSID_InkTransform, IID_IInkTransform);
    ASSERT_TRUE(overlay && transform);
    IInkRenderer* renderer = nullptr;
    ASSERT_EQ(S_OK, overlay->get_Renderer(&renderer));

    // Zoom 2, then scrolled by (1000, 500) HIMETRIC: 2540 units are one inch,
    // 96 pixels at zoom 1.
    transform->ScaleTransform(2.0f, 2.0f);
    // The order matters: scaling first and moving second gives 2 * v - 1000. The other way round
    // the offset would be doubled to -2000.
    transform->Translate(-1000.0f, -500.0f);
    ASSERT_EQ(S_OK, renderer->SetViewTransform(transform));
    HDC screen = ::GetDC(nullptr);
    // The resolution is read from the screen, so the expected values also hold on a display that
    // does not use 96 pixels per inch.
    const double perInch = ::GetDeviceCaps(screen, LOGPIXELSX);
    long x = 2540, y = 2540;
    ASSERT_EQ(S_OK, renderer->InkSpaceToPixel(reinterpret_cast<LONG_PTR>(screen), &x, &y));
    // At 96 pixels per inch x becomes (5080 - 1000) * 96 / 2540 = 154.2, rounded to 154, and y
    // becomes 4580 * 96 / 2540 = 173.1, rounded to 173.
    EXPECT_EQ(std::lround((2 * 2540 - 1000) * perInch / 2540), x);
    EXPECT_EQ(std::lround((2 * 2540 - 500) * perInch / 2540), y);
    ASSERT_EQ(S_OK, renderer->PixelToInkSpace(reinterpret_cast<LONG_PTR>(screen), &x, &y));
    // Rounding to whole pixels loses information, so the way back is only close. At 96 pixels per
    // inch and zoom 2 a pixel spans about 13 ink units: pixel 154 returns to about 2537.
    EXPECT_NEAR(2540, x, 20);
    EXPECT_NEAR(2540, y, 20);
    ::ReleaseDC(nullptr, screen);

    IInkTransform* back = Make<IInkTransform>(CLSID_InkTransform, IID_IInkTransform);
    ASSERT_EQ(S_OK, renderer->GetViewTransform(back));
    float m[6] = {};
    back->GetTransform(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
    // The scales sit first and fourth and the offsets last. Exact comparison of floats works
    // because these values have exact binary forms.
    EXPECT_EQ((std::vector<float>{2, 0, 0, 2, -1000, -500}), std::vector<float>(m, m + 6));
    back->Release();
    renderer->Release();
    transform->Release();
    overlay->Release();
}

TEST(InkStandIn, OverlayChangesWindowAndInkOnlyWhileDisabled)
{
    ComApartment com;
    IInkOverlay* overlay = Make<IInkOverlay>(CLSID_InkOverlay, IID_IInkOverlay);
    ASSERT_TRUE(overlay);
    // The window is created without WS_VISIBLE and stays hidden, as the overlay only needs a valid
    // handle.
    HWND window = ::CreateWindowExW(0, L"STATIC", L"ink", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    IInkDisp* ink = Make<IInkDisp>(CLSID_InkDisp, IID_IInkDisp);

    EXPECT_TRUE(FAILED(overlay->put_Enabled(VARIANT_TRUE))) << "no window yet";
    // The desktop handle plus an offset serves as a handle that names no window, and it must be
    // refused when it is set, not later on enabling.
    EXPECT_TRUE(FAILED(overlay->put_hWnd(reinterpret_cast<LONG_PTR>(::GetDesktopWindow()) + 12345)));
    ASSERT_EQ(S_OK, overlay->put_hWnd(reinterpret_cast<LONG_PTR>(window)));
    ASSERT_EQ(S_OK, overlay->put_Enabled(VARIANT_TRUE));
    // Even the window already in use is refused, so the enabled state decides and not whether the
    // value would change.
    EXPECT_EQ(E_UNEXPECTED, overlay->put_hWnd(reinterpret_cast<LONG_PTR>(window)));
    EXPECT_EQ(E_UNEXPECTED, overlay->putref_Ink(ink));
    ASSERT_EQ(S_OK, overlay->put_Enabled(VARIANT_FALSE));
    EXPECT_EQ(S_OK, overlay->putref_Ink(ink));
    IInkDisp* now = nullptr;
    overlay->get_Ink(&now);
    // The overlay must hand back the very object it was given, not a copy. get_Ink adds a
    // reference, which is why this pointer is released separately from ink.
    EXPECT_EQ(ink, now);
    now->Release();

    // The cast lets any integer through the compiler, so the overlay has to check the range
    // itself.
    EXPECT_TRUE(FAILED(overlay->put_EditingMode(static_cast<InkOverlayEditingMode>(7))));
    IInkDrawingAttributes* attributes = nullptr;
    overlay->get_DefaultDrawingAttributes(&attributes);
    EXPECT_TRUE(FAILED(attributes->put_Width(-1.0f)));
    // The high byte above the three colour channels must be 0, the same limit the stroke decoder
    // applies.
    EXPECT_TRUE(FAILED(attributes->put_Color(0x01000000)));
    attributes->Release();

    ink->Release();
    // The overlay is released before its window is destroyed, so it does not outlive the handle it
    // was given.
    overlay->Release();
    ::DestroyWindow(window);
}

namespace {

// A plain counted dispatch sink recording the events it is given.
class RecordingSink : public IDispatch
{
public:
    std::vector<DISPID> events;
    std::vector<long> firstArgs;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // Only these two interfaces are offered, so a connection point that insisted on the
        // identifier of the events interface would be turned away.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    // Reaching 0 deletes nothing, because the sink is a local variable of the test. The count
    // exists only to be inspected.
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
    {
        events.push_back(id);
        // COM passes arguments in reverse, so the first one is the last array element. An event
        // without arguments is recorded as -1, which keeps both lists the same length.
        firstArgs.push_back(params && params->cArgs ? params->rgvarg[params->cArgs - 1].lVal : -1);
        return S_OK;
    }
    // The count starts at 1 for the test itself, so a value of 1 at the end means that nobody else
    // still holds the sink.
    ULONG refs = 1;
};

} // namespace

TEST(InkStandIn, EventsReachAdvisedSinksThroughTheConnectionPoint)
{
    ComApartment com;
    IInkOverlay* overlay = Make<IInkOverlay>(CLSID_InkOverlay, IID_IInkOverlay);
    IConnectionPointContainer* container = nullptr;
    ASSERT_EQ(S_OK, overlay->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)));
    IConnectionPoint* point = nullptr;
    // Only the events interface has a connection point. Asking for plain IDispatch must fail,
    // although the sink itself is called through IDispatch.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(IID_IDispatch, &point));
    ASSERT_EQ(S_OK, container->FindConnectionPoint(DIID__IInkOverlayEvents, &point));
    RecordingSink sink;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, point->Advise(&sink, &cookie));

    // This extra interface lets the test raise events directly, with no pen or mouse input.
    IInkOverlayStandIn* pen = nullptr;
    ASSERT_EQ(S_OK, overlay->QueryInterface(IID_IInkOverlayStandIn, reinterpret_cast<void**>(&pen)));
    VARIANTARG args[2];
    ::VariantInit(&args[0]);
    ::VariantInit(&args[1]);
    args[0].vt = args[1].vt = VT_I4;
    args[0].lVal = 2; // the last argument
    args[1].lVal = 1; // the first argument
    EXPECT_EQ(S_OK, pen->RaiseEvent(DISPID_IOESelectionMoving, args, 2));
    EXPECT_EQ(S_OK, pen->RaiseEvent(DISPID_IOEStroke, nullptr, 0));
    EXPECT_EQ((std::vector<DISPID>{DISPID_IOESelectionMoving, DISPID_IOEStroke}), sink.events);
    // The value 1 was put in the last array element, so finding it as the first argument shows
    // that the overlay passes the array on without reordering it.
    EXPECT_EQ(1, sink.firstArgs[0]);

    ASSERT_EQ(S_OK, point->Unadvise(cookie));
    // The sink is no longer connected, so this event must not reach it and the list stays at two
    // entries.
    pen->RaiseEvent(DISPID_IOESelectionMoved, nullptr, 0);
    EXPECT_EQ(2u, sink.events.size());
    // Advise took a reference of its own, and Unadvise has to give it back for the count to return
    // to 1.
    EXPECT_EQ(1u, sink.refs); // the point let go of the sink

    pen->Release();
    point->Release();
    container->Release();
    overlay->Release();
}

TEST(InkStandIn, RegisteredClassesAreCreatedByIdentifierInThisProcessOnly)
{
    ComApartment com;
    IInkOverlay* overlay = nullptr;
    // This must run before the registration below. It also depends on nothing else serving this
    // class on the machine and on no earlier test leaving it registered.
    EXPECT_TRUE(FAILED(::CoCreateInstance(CLSID_InkOverlay, nullptr, CLSCTX_INPROC_SERVER, IID_IInkOverlay,
                                          reinterpret_cast<void**>(&overlay))));
    ASSERT_EQ(S_OK, RegisterInkStandIn());
    // Registrations do not add up: after two calls, the single revoke below is enough to make
    // creation fail again.
    EXPECT_EQ(S_OK, RegisterInkStandIn()); // once is enough
    for (const CLSID* clsid : {&CLSID_InkOverlay, &CLSID_InkDisp, &CLSID_InkTransform}) {
        IUnknown* object = nullptr;
        EXPECT_EQ(S_OK, ::CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                           reinterpret_cast<void**>(&object)));
        if (object)
            object->Release();
    }
    RevokeInkStandIn();
    // The variable overlay only serves as a place for the result here. Creation is expected to
    // fail, so there is nothing to release.
    EXPECT_TRUE(FAILED(::CoCreateInstance(CLSID_InkDisp, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                          reinterpret_cast<void**>(&overlay))));
}

// The connection point's events against sinks that do what clients do
// while an event reaches them: disconnect themselves or the next sink,
// connect new sinks, let go of the object the events come from.
#include "com/ConnectionPoint.h"

#include "CountedObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const IID kEvents = {0x2DF87FA0, 0x8A5E, 0x43EE, {0x80, 0xAB, 0xD0, 0x47, 0x89, 0x5F, 0xB7, 0x69}};

// An object owning one point; it deletes itself (and the point) on its last
// release and says so.
class Owner final : public CountedObject<IConnectionPointContainer>
{
public:
    explicit Owner(bool* pGone) : CountedObject(pGone), m_point(this, this, kEvents) {}

    STDMETHODIMP QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID, IConnectionPoint**) override { return E_NOTIMPL; }

    CConnectionPoint m_point;

private:
    ~Owner() override = default;
};

class Sink : public IDispatch
{
public:
    explicit Sink(std::function<void()> onCall = nullptr) : m_onCall(std::move(onCall)) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch))
            return E_NOINTERFACE;
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override { return --m_refs; } // lives on the test's stack
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        ++m_calls;
        if (m_onCall)
            m_onCall();
        return S_OK;
    }

    int m_calls = 0;
    ULONG m_refs = 1;
    DWORD m_cookie = 0;

private:
    std::function<void()> m_onCall;
};

} // namespace

// Each case: what the first of three sinks does when the event reaches it,
// and how many calls each sink then takes.
TEST(ConnectionPoint, AnEventReachesTheSinksConnectedWhenItStartedAndStillConnected)
{
    bool gone = false;
    Owner* owner = new Owner(&gone);
    CConnectionPoint& point = owner->m_point;
    Sink second, third;
    std::vector<std::unique_ptr<Sink>> added;
    std::function<void()> connectAnother = [&] {
        added.emplace_back(new Sink(connectAnother));
        point.Advise(added.back().get(), &added.back()->m_cookie);
    };
    Sink first([&] {
        // Leaves, removes the next sink and connects a new one that does the
        // same on its own call: the event still ends.
        point.Unadvise(first.m_cookie);
        point.Unadvise(second.m_cookie);
        connectAnother();
    });
    ASSERT_EQ(S_OK, point.Advise(&first, &first.m_cookie));
    ASSERT_EQ(S_OK, point.Advise(&second, &second.m_cookie));
    ASSERT_EQ(S_OK, point.Advise(&third, &third.m_cookie));

    EXPECT_EQ(S_OK, point.Fire(1, nullptr, 0));
    EXPECT_EQ(1, first.m_calls);
    EXPECT_EQ(0, second.m_calls);
    EXPECT_EQ(1, third.m_calls);
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(0, added[0]->m_calls) << "a sink connected during an event first hears the next one";
    EXPECT_EQ(2u, point.GetSinkCount());
    // Every reference the event took is given back.
    EXPECT_EQ(1u, first.m_refs);
    EXPECT_EQ(1u, second.m_refs);
    EXPECT_EQ(2u, third.m_refs);

    point.Fire(2, nullptr, 0);
    EXPECT_EQ(1, added[0]->m_calls);
    EXPECT_EQ(2u, added.size());
    owner->Release();
    EXPECT_TRUE(gone);
}

TEST(ConnectionPoint, ASinkMayReleaseTheLastReferenceToTheObjectDuringAnEvent)
{
    bool gone = false;
    Owner* owner = new Owner(&gone);
    bool goneDuringEvent = true;
    Sink later;
    Sink releaser([&] {
        owner->Release();
        goneDuringEvent = gone;
    });
    ASSERT_EQ(S_OK, owner->m_point.Advise(&releaser, &releaser.m_cookie));
    ASSERT_EQ(S_OK, owner->m_point.Advise(&later, &later.m_cookie));
    owner->m_point.Fire(1, nullptr, 0);
    EXPECT_FALSE(goneDuringEvent) << "the object outlives the event";
    EXPECT_EQ(1, later.m_calls);
    EXPECT_TRUE(gone);
    EXPECT_EQ(1u, releaser.m_refs);
    EXPECT_EQ(1u, later.m_refs);
}

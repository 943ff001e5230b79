// A kept stub holds its object while COM runs in the thread, whatever
// happens to the keeper, and goes when COM ends there.
#include "com/ComStubKeeper.h"

#include "CountedObject.h"

#include <gtest/gtest.h>

namespace {

typedef CountedObject<IUnknown> Counted;

TEST(ComStubKeeper, AKeptStubHoldsItsObjectUntilCOMEndsInTheThread)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    // Outlives the object, which sets it just before deleting itself.
    bool gone = false;
    {
        // The inner block ends the keeper while COM still runs, which lets the checks tell the
        // keeper's end from COM's.
        CComStubKeeper keeper;
        Counted* object = new Counted(&gone);
        EXPECT_EQ(S_OK, keeper.Keep(object, IID_IUnknown));
        EXPECT_EQ(1u, keeper.GetKeptCount());
        // Gives back the reference the object was created with; had the stub taken none, the count
        // would go from 1 to 0 here.
        object->Release();
        EXPECT_FALSE(gone) << "the stub holds the object";
    }
    EXPECT_FALSE(gone) << "the keeper's end leaves the stub in place";
    ::CoUninitialize();
    EXPECT_TRUE(gone) << "the apartment drops the stub when COM ends";
}

TEST(ComStubKeeper, NothingIsKeptOfANullObjectOrAnInterfaceItLacks)
{
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    bool gone = false;
    {
        CComStubKeeper keeper;
        EXPECT_EQ(E_POINTER, keeper.Keep(nullptr, IID_IUnknown));
        Counted* object = new Counted(&gone);
        // The object answers IUnknown alone, so it refuses this interface.
        EXPECT_TRUE(FAILED(keeper.Keep(object, IID_IDispatch)));
        EXPECT_EQ(0u, keeper.GetKeptCount());
        // This is the last release only if the failed call returned every reference it took; one
        // left over would keep the flag false.
        object->Release();
        EXPECT_TRUE(gone) << "a failed marshal holds nothing";
    }
    ::CoUninitialize();
}

} // namespace

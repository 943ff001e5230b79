// Run-time classes: derivation, creation by name, registration.
#include "archive_test_classes.h"

#include <gtest/gtest.h>

#include <memory>

// A class defined in this source file, one level below CDot, for the lookups by name and the
// derivation checks.
class CDotChild : public CDot
{
    DECLARE_DYNCREATE(CDotChild)
};
// Links the class to CDot as its base and makes it known by name, which CreatesByName relies on.
IMPLEMENT_DYNCREATE(CDotChild, CDot)

TEST(RuntimeClass, DescribesTheClass)
{
    CRuntimeClass* pClass = RUNTIME_CLASS(CVersioned);
    EXPECT_STREQ(pClass->m_lpszClassName, "CVersioned");
    EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(CVersioned)));
    // The schema word holds the version number, 2, together with the flag that marks the class as
    // versionable.
    EXPECT_EQ(pClass->m_wSchema, VERSIONABLE_SCHEMA | 2);
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(pClass->GetBaseClass(), RUNTIME_CLASS(CObject));
    EXPECT_EQ(pClass->m_pfnGetBaseClass(), RUNTIME_CLASS(CObject));
    // 0xFFFF is the schema of a class that cannot be serialized, in line with IsSerializable
    // returning FALSE for CTypedOnly below.
    EXPECT_EQ(RUNTIME_CLASS(CTypedOnly)->m_wSchema, 0xFFFFu);
    // CObject has no base, so a walk up the chain ends here.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain)
{
    CLinkedDot linked;
    // Asked through a base reference, the object must still report its actual class.
    const CObject& asObject = linked;
    EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(CLinkedDot));
    EXPECT_TRUE(linked.IsKindOf(RUNTIME_CLASS(CLinkedDot)));
    EXPECT_TRUE(linked.IsKindOf(RUNTIME_CLASS(CDot)));
    EXPECT_TRUE(linked.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(linked.IsKindOf(RUNTIME_CLASS(CLabel)));
    CDot dot;
    EXPECT_FALSE(dot.IsKindOf(RUNTIME_CLASS(CLinkedDot)));
    EXPECT_TRUE(RUNTIME_CLASS(CDotChild)->IsDerivedFrom(RUNTIME_CLASS(CDot)));
    // Derivation goes one way: a base is not derived from its child.
    EXPECT_FALSE(RUNTIME_CLASS(CDot)->IsDerivedFrom(RUNTIME_CLASS(CDotChild)));
}

TEST(RuntimeClass, IsSerializableOnlyForSerialClasses)
{
    CDot dot;
    CCreatable creatable;
    CTypedOnly typed;
    EXPECT_TRUE(dot.IsSerializable());
    // Being creatable by name is not enough to be serializable.
    EXPECT_FALSE(creatable.IsSerializable());
    EXPECT_FALSE(typed.IsSerializable());
}

TEST(RuntimeClass, CreatesByName)
{
    struct Case
    {
        const char* name;
        CRuntimeClass* expected; // nullptr: not found or not creatable
    };
    const Case cases[] = {
        {"CDot", RUNTIME_CLASS(CDot)},
        {"CLinkedDot", RUNTIME_CLASS(CLinkedDot)},
        {"CCreatable", RUNTIME_CLASS(CCreatable)},
        {"CDotChild", RUNTIME_CLASS(CDotChild)},
        {"CTypedOnly", nullptr},                 // cannot be created
        {"CNoSuchClass", nullptr},
        {"", nullptr},
        {"cdot", nullptr}, // names are case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CTypedOnly has a run-time class, but the lookup by name does not find it either.
        EXPECT_EQ(CRuntimeClass::FromName(c.name), c.expected);
        // CreateObject hands over a new object, so the pointers own the results; after a failure
        // they hold null and delete nothing.
        std::unique_ptr<CObject> narrow(CRuntimeClass::CreateObject(c.name));
        std::unique_ptr<CObject> wide(CRuntimeClass::CreateObject(CString(c.name)));
        if (c.expected == nullptr) {
            EXPECT_EQ(narrow.get(), nullptr);
            EXPECT_EQ(wide.get(), nullptr);
            // There is no object to ask for its class.
            continue;
        }
        ASSERT_NE(narrow.get(), nullptr);
        ASSERT_NE(wide.get(), nullptr);
        EXPECT_EQ(narrow->GetRuntimeClass(), c.expected);
        EXPECT_EQ(wide->GetRuntimeClass(), c.expected);
    }
    // The cast picks the narrow overload; a bare nullptr would fit the wide one as well.
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
    // A wide name with a letter outside ASCII must find nothing, not a similar name.
    EXPECT_EQ(CRuntimeClass::FromName(L"CD\x00F6t"), nullptr);
}

TEST(RuntimeClass, CreateObjectOfAClassWithoutFactoryIsNull)
{
    // Without a factory the call returns null instead of throwing.
    EXPECT_EQ(RUNTIME_CLASS(CTypedOnly)->CreateObject(), nullptr);
    std::unique_ptr<CObject> dot(RUNTIME_CLASS(CDot)->CreateObject());
    ASSERT_NE(dot.get(), nullptr);
    EXPECT_TRUE(dot->IsKindOf(RUNTIME_CLASS(CDot)));
}

// A two-point connector for the tests: what the link shapes do for ports
// and groups (ports, keys, moving the ends), and nothing more.
#pragma once

#include "engine/shapes/FODrawShape.h"
#include "tests/engine/support/TestLinkEnds.h"

class TestLink : public CFODrawShape, public CTestLinkEnds
{
    DECLARE_SERIAL(TestLink)
public:
    TestLink();
    TestLink(const TestLink& source);

    void Serialize(CArchive& ar) override;
    CFODrawShape* Copy() const override { return new TestLink(*this); }

    BOOL SetEndPointAtPort(CFOPortShape* pPort, int x, int y) override;
    BOOL SetTrackEndAtPort(CFOPortShape* pPort, int x, int y) override;
    BOOL ClipToShapes() override { return GetPointCount() >= 2; }

    // Connects both ends (ports, keys and the ports' link lists).
    void Connect(CFOPortShape* pFrom, CFOPortShape* pTo);
};

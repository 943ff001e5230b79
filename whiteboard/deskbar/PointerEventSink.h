// The pointer pane's sink for the pointer program's events: a counted
// dispatch sink that hands each event to the pane while the pane is there.
// The server may keep the sink alive after the pane closed; it then does
// nothing.
#pragma once

#include "com/DispEventSink.h"

class CDlgPointer;

class OPointerEventSink : public CDispEventSink
{
public:
    // One reference, which the caller releases.
    OPointerEventSink();

    void SetPane(CDlgPointer* pane) { m_pPane = pane; }
    CDlgPointer* GetPane() const { return m_pPane; }

private:
    void Dispatch(DISPID id, const DISPPARAMS& params);

    CDlgPointer* m_pPane;
};

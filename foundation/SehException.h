// A structured (system) exception as a C++ object, and its log text. Guarded
// methods catch this class first. Our compiler cannot turn a structured
// exception into a C++ throw; the fatal filter and tests build these from a
// system exception record.
#pragma once

#include "framework/String.h"

class seh_exception_base
{
public:
    explicit seh_exception_base(const EXCEPTION_RECORD& record);
    virtual ~seh_exception_base();

    // A short English description of the exception code.
    virtual const char* reason() const;
    virtual unsigned int code() const;
    virtual const EXCEPTION_RECORD& record() const;

private:
    EXCEPTION_RECORD m_record;
};

// "Caught SEH_Exception. Reason: ...; Erro Code: ...\n; Address: ..." for the
// exception; empty when the text cannot be converted.
void FormatSehException(const seh_exception_base& e, CString& text);

// The version of the document file being read. It is 5 except while a
// document is read, when it holds the stored version that the page and
// background records consult.
#pragma once

const int kDocFileVersion = 5;
extern int DocFileVersion;

// Holds the version while a document is read or written and puts back 5
// however that ends.
class CDocFileVersionScope
{
public:
    CDocFileVersionScope() { DocFileVersion = kDocFileVersion; }
    ~CDocFileVersionScope() { DocFileVersion = kDocFileVersion; }
    CDocFileVersionScope(const CDocFileVersionScope&) = delete;
    CDocFileVersionScope& operator=(const CDocFileVersionScope&) = delete;
};

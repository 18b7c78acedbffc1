// What the commands ask of a document view: whether it is the print preview,
// its active editor pane, its translation-run record and what the
// equivalents commands keep on it. The document views
// implement it; a print preview answers true to IsPrintPreview and has no
// pane or run record of its own.
#pragma once

class CquorinEditApi;
struct DcmdEquivViewState;
struct DcmdTrsRunInfo;

class CquorinViewApi {
  public:
    virtual ~CquorinViewApi() = default;

    virtual bool IsPrintPreview() const = 0;
    // The active editor pane; null when the view has none.
    virtual CquorinEditApi* GetActiveEdit() const = 0;
    // The view's run record; null for a view that keeps none.
    virtual DcmdTrsRunInfo* GetRunInfo() = 0;
    // The equivalents state of the view (cmd/cmdEquivState.h); null for a
    // view that keeps none, and the equivalents commands then do nothing.
    virtual DcmdEquivViewState* GetEquivState() { return nullptr; }
};

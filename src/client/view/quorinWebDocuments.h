// The two hidden translation documents the web view translates into, one
// per direction, titled "WEB-EJ" and "WEB-JE": made on first need while
// making them is allowed (the main window stops it when it begins to
// close), connected to the engine with the direction's translation set-up,
// and forgotten when they close.
#pragma once

#include <array>
#include <string_view>

class CquorinDoc;

class CquorinWebDocumentsHostApi {
  public:
    virtual ~CquorinWebDocumentsHostApi() = default;
    // A new document of the direction in a window kept out of sight; null
    // when none could be made (the template has said why).
    virtual CquorinDoc* OpenHiddenDocument(int direction) = 0;
};

class CquorinWebDocuments {
  public:
    explicit CquorinWebDocuments(CquorinWebDocumentsHostApi& host) : host_(host) {}

    // Makes the missing documents of both directions.
    void CreateWebDocuments();
    // The document of the direction, made first when create is set and it
    // is missing; null when there is none.
    CquorinDoc* GetWebDocument(int direction, bool create);
    // The document, made when missing, connected to the engine and set up
    // for its direction; null when none can be had.
    CquorinDoc* PrepareWebDocument(int direction);
    void ForgetWebDocument(const CquorinDoc* document);
    bool HasWebDocument(int direction) const;
    bool IsAnyOpen() const;
    void SetCreateAllowed(bool allowed) { createAllowed_ = allowed; }

    // Writes text to path and translates it in the direction's document;
    // false when no document could be had.
    bool Translate(int direction, std::string_view path, std::string_view text);
    void Lookup(int direction, std::string_view word, bool registerWord);

  private:
    CquorinWebDocumentsHostApi& host_;
    std::array<CquorinDoc*, 2> slots_{};
    bool createAllowed_ = true;
};

// What the sentence store asks of its import/export object: emptying it when
// the document is cleared, and loading pasted text as new sentences after an
// element. The import/export object implements it.
#pragma once

class CdataNIoApi {
  public:
    virtual ~CdataNIoApi() = default;

    virtual void Clear() = 0;
    // Each loads text after element index `after` (element addressing) and
    // answers the number of elements inserted, or a negative code.
    virtual int LoadLines(const char* text, int length, int after, int side) = 0;
    virtual int ImportPairs(const char* text, int length, int after) = 0;
    virtual int LoadText(const char* text, int length, int after, int segmentOption) = 0;
    // Marks the tags of the loaded sentence (element index) as tag phrases again.
    virtual int RebuildTagPhrases(int index) = 0;
    // Whether RebuildTagPhrases marks anything: the document's tags are
    // marked as tag phrases.
    virtual bool MarksTags() const = 0;
};

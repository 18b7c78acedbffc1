// The exact and keyword searches of one store.
//
// Exact: the pairs whose normalised source equals the sentence's, newest
// first. Keyword: the pairs whose source or translation contains the keyword
// (case-blind: TmFoldCharacters), newest first, at most limit of them. A
// keyword of one or two characters is looked up in the posting lists of the
// pieces of one and two characters; of a longer one, the pairs that hold
// every listed piece of it (TmShortGrams) are read to see whether they hold
// the keyword itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/pellum400/store/tmHit.h"
#include "components/pellum400/store/tmStore.h"

namespace pellum {

class CtmSearcher {
  public:
    explicit CtmSearcher(CtmStore& store);

    int SearchExact(std::string_view sentence, std::vector<TmHit>* hits);
    int SearchKeyword(std::string_view keyword, size_t limit, std::vector<TmHit>* hits);

  private:
    // The statement, prepared with the WHERE clause (and order) given.
    CtmStatement& Prepared(CtmStatement& statement, std::string_view where);
    int SearchPieces(const std::u32string& keyword, size_t limit, std::vector<TmHit>* hits);
    // The pairs that hold the keyword (folded) in their source or
    // translation, until hits holds limit of them; ids: highest first.
    int CheckHolding(const std::vector<int64_t>& ids, const std::u32string& keyword, size_t limit,
                     std::vector<TmHit>* hits);
    // A memory of an older kind, opened read-only, answers from its
    // full-text index.
    int SearchFullText(std::string_view keyword, size_t limit, std::vector<TmHit>* hits);

    CtmStore& store_;
    CtmStatement exact_;
    CtmStatement keyword_;
    CtmStatement pair_;
};

}  // namespace pellum

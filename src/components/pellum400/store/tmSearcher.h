// The exact and keyword searches of one store.
//
// Exact: the pairs whose normalised source equals the sentence's, newest
// first. Keyword: the pairs whose source or translation contains the keyword
// (case-insensitive), newest first, at most limit of them; keywords of three
// characters or more go through the trigram index, shorter ones (ASCII
// letters in either case) through the posting lists of one- and
// two-character pieces.
#pragma once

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

    CtmStore& store_;
    CtmStatement exact_;
    CtmStatement keyword_;
    CtmStatement pair_;
};

}  // namespace pellum

/*
 * Looks a word up in the glossing dictionary, hands the synonyms found to the registered chooser
 * and keeps the word it returns for GetWord. A chooser must have been set by SetThesChooser before
 * the first call.
 */
#include "components/synodlg/thes.h"

#include <memory>

#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "components/synodlg/thesSynonyms.h"

namespace {

constexpr size_t kMostCandidates = 30;

// The dictionary of the last index file asked for, kept for the next
// look-up (the engines' own when they run).
const gloss::CglossDictionary* DictionaryOf(const std::string& systemFolder) {
    // The static pointer keeps the dictionary alive behind the raw pointer returned, at least
    // until the next call assigns another.
    static std::shared_ptr<const gloss::CglossDictionary> dictionary;
    std::string reason;
    dictionary =
        gloss::CglossDictionary::Shared(CmtBridgeGlossEngine::IndexPath(systemFolder), &reason);
    return dictionary.get();
}

}  // namespace

int Cthes::createSynoDlg(const void* owner, const std::string& systemFolder,
                         const std::string& word, const std::string& baseForm) {
    // Cleared first, so that GetWord is empty after a result of 0 or -1.
    word_.clear();
    CthesChooser* chooser = thes_detail::ChooserSlot();
    const gloss::CglossDictionary* dictionary = DictionaryOf(systemFolder);
    if (chooser == nullptr || dictionary == nullptr || !dictionary->WaitLoaded()) {
        return -1;
    }
    std::vector<std::string> candidates = ThesSynonyms(*dictionary, word, kMostCandidates);
    if (candidates.empty() && !baseForm.empty()) {
        candidates = ThesSynonyms(*dictionary, baseForm, kMostCandidates);
    }
    // Asked even without candidates, since the user may still type a word.
    const std::optional<std::string> chosen = chooser->Choose(owner, word, candidates);
    if (!chosen || chosen->empty()) {
        return 0;
    }
    word_ = *chosen;
    return 1;
}

/*
 * Passes loading and saving on to the import and export object of the pane's store, and reads text
 * back from the store itself. The forwarding methods fetch that object anew through Io and answer
 * -1 when there is none; otherwise its result goes back unchanged. Apart from the SGML imports,
 * they add the pane's current numbering mode, so the sentence numbers they pass are read in that
 * mode. CollectParagraphText instead walks the store's elements, which include the separators
 * between sentences.
 */
#include "client/modules/edit/pane/editNEdit.h"

#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/store/dataNBase.h"

namespace {
// The Insert methods take no position from their caller and pass this value in its place.
constexpr int kAppend = -1;

// The text of one side of an element.
bool AppendElementText(CdataNBase& store, int element, nstore::Side side, std::string* text) {
    // The number is an element index, so both calls use the element mode whatever numbering the
    // pane shows.
    const int length = store.GetTextLength(element, side, nstore::ListMode::kElements);
    const char* bytes = store.GetText(element, side, nstore::ListMode::kElements);
    // A null pointer is accepted for a length of 0 and means empty text; with a positive length it
    // is a failure.
    if (length < 0 || (bytes == nullptr && length > 0)) {
        return false;
    }
    text->append(bytes != nullptr ? bytes : "", static_cast<size_t>(length));
    return true;
}
}  // namespace

CdataNIo* CeditNEdit::Io() const {
    return GetStore() != nullptr ? GetStore()->GetIo() : nullptr;
}

// The last argument is ignored. The import object takes the length before the data, the reverse of
// the order here.
int CeditNEdit::LoadSegmented(int position, const char* data, int length, int) {
    CdataNIo* io = Io();
    return io != nullptr
               ? io->LoadSegmented(length, data, position, nstore::ListModeIndex(GetSentMode()))
               : -1;
}

int CeditNEdit::ImportPairs(int position, const char* path, int length, int mode) {
    CdataNIo* io = Io();
    return io != nullptr ? io->ImportPairs(length, path, position, mode,
                                           nstore::ListModeIndex(GetSentMode()), 0)
                         : -1;
}

int CeditNEdit::LoadLines(int position, const char* data, int length, int side) {
    CdataNIo* io = Io();
    return io != nullptr
               ? io->LoadLines(length, data, position, side, nstore::ListModeIndex(GetSentMode()))
               : -1;
}

int CeditNEdit::InsertSegmented(const char* data, int length, int, int) {
    CdataNIo* io = Io();
    return io != nullptr
               ? io->LoadSegmented(length, data, kAppend, nstore::ListModeIndex(GetSentMode()))
               : -1;
}

int CeditNEdit::InsertPairs(const char* path, int, int length) {
    CdataNIo* io = Io();
    // The fixed 1 is the import mode that ImportPairs leaves to its caller; InsertPairsText
    // differs by passing 0. The middle argument is ignored, and the length comes last.
    return io != nullptr
               ? io->ImportPairs(length, path, kAppend, 1, nstore::ListModeIndex(GetSentMode()), 0)
               : -1;
}

int CeditNEdit::InsertPairsText(const char* path, int length) {
    CdataNIo* io = Io();
    return io != nullptr
               ? io->ImportPairs(length, path, kAppend, 0, nstore::ListModeIndex(GetSentMode()), 0)
               : -1;
}

int CeditNEdit::ImportSgmlTranslate(const char* path, const char* cataloguePath, int a, int b) {
    CdataNIo* io = Io();
    if (io == nullptr) {
        return -1;
    }
    // The kind is state of the import object, so it has to be set before ImportSgml; both SGML
    // methods set it on each call and do not depend on an earlier import.
    io->SetImportKind(CdataNIo::kImportSgmlTranslate);
    return io->ImportSgml(path, cataloguePath, a, b);
}

int CeditNEdit::ImportSgmlIgnore(const char* path, const char* cataloguePath, int a, int b) {
    CdataNIo* io = Io();
    if (io == nullptr) {
        return -1;
    }
    io->SetImportKind(CdataNIo::kImportSgmlIgnore);
    return io->ImportSgml(path, cataloguePath, a, b);
}

int CeditNEdit::SaveText(const char* path, int side, int first, int last) {
    CdataNIo* io = Io();
    return io != nullptr
               ? io->SaveText(path, side, first, last, nstore::ListModeIndex(GetSentMode()))
               : -1;
}

int CeditNEdit::ExportPairs(const char* path, int first, int last, int csv) {
    CdataNIo* io = Io();
    return io != nullptr
               ? io->ExportPairs(path, first, last, nstore::ListModeIndex(GetSentMode()), csv)
               : -1;
}

int CeditNEdit::GetVisibleText(int sentence, nstore::Side side, char* buffer, int length) {
    CdataNBase* store = GetStore();
    return store != nullptr ? store->GetVisibleText(sentence, side, buffer, length, GetSentMode())
                            : -1;
}

bool CeditNEdit::IsEmptyDocument() {
    CdataNBase* store = GetStore();
    // A store with no sentence at all also answers false.
    if (store == nullptr || store->GetSentCount() != 1) {
        return false;
    }
    const nstore::ListMode mode = GetSentMode();
    // A negative length counts as empty here, unlike in AppendElementText, where it is an error.
    return store->GetTextLength(1, nstore::Side::kSource, mode) <= 0 &&
           store->GetTextLength(1, nstore::Side::kTarget, mode) <= 0;
}

// Example: with *sentence 3 and last 5, if sentence 3 and its separators end without a line feed
// and those of sentence 4 end with one, the text covers 3 and 4 and *sentence becomes 4.
int CeditNEdit::CollectParagraphText(int side, int* sentence, int last, std::string* text) {
    CdataNBase* store = GetStore();
    if ((side != 0 && side != 1) || store == nullptr || sentence == nullptr || text == nullptr) {
        return -1;
    }
    const nstore::Side textSide = nstore::SideOf(side);
    text->clear();
    const int elements = store->GetElementCount();
    // If the first sentence is not found or lies past last, *sentence keeps its value and the
    // result is 0 with empty text.
    int current = *sentence;
    for (int number = *sentence; number <= last; ++number) {
        int element = store->SentNoToIndex(number);
        if (element <= 0) {
            break;
        }
        current = number;
        if (!AppendElementText(*store, element, textSide, text)) {
            // On this failure *sentence is unchanged, but text already holds what was collected
            // before it.
            return -1;
        }
        // The elements up to the next sentence are its separators.
        int isSentence = 0;
        // Starting with ++element steps past the sentence itself; the loop ends at the next
        // sentence, at a failed lookup or after the last element.
        for (++element;
             element <= elements && store->IndexToSentNo(element, &isSentence) >= 0 && !isSentence;
             ++element) {
            if (!AppendElementText(*store, element, textSide, text)) {
                return -1;
            }
        }
        // The test waits until the separators are appended, because the line feed may stand in one
        // of them rather than in the sentence.
        if (!text->empty() && text->back() == '\n') {
            break;
        }
    }
    *sentence = current;
    // The length is in bytes, so a double-byte character counts as two.
    return static_cast<int>(text->size());
}

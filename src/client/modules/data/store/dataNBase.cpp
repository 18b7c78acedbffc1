/*
 * Keeps a document's sentence pairs in an element list and serves reads, field writes and
 * character edits addressed by element index or by sentence number. An address is first turned
 * into an element index, and a read takes the working copy when that holds the element, because
 * its changes reach the list only with a commit. An edit normally runs in three stages: TakeUp
 * loads the sentence and copies its state, the change is made on the working copy, and RecordEdit
 * enters it in the undo record. Init has to succeed before the lists exist; until then lookups
 * answer 0, null or an error code.
 */
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "components/msgdesk/msgApi.h"
#include "lib/segment/sjisClass.h"

CdataNBase::CdataNBase() = default;

// The members are still alive in the destructor's body, so the undo record can be cleared while
// the main list exists.
CdataNBase::~CdataNBase() {
    DeleteSentLists();
}

// The colour table and the import/export object each get the service as well. Before Init there is
// no such object yet, so Init hands msg_ on itself. The store does not own the service, which must
// outlive its use here.
void CdataNBase::SetMsgApi(CmsgApi* msg) {
    msg_ = msg;
    colours_.SetMsgApi(msg);
    if (ownIo_ != nullptr) {
        ownIo_->SetMsgApi(msg);
    }
}

// The fallback is a single object built on first use and shared by every store without a service.
CmsgApi& CdataNBase::Messages() const {
    // A store nobody gave a service to still tells the user.
    static CmsgApi program;
    return msg_ != nullptr ? *msg_ : program;
}

void CdataNBase::ShowMessage(unsigned style, unsigned id) const {
    Messages().Display(style, id);
}

void CdataNBase::ShowMessage(unsigned style, unsigned id, int argument) const {
    Messages().Display(style, id, argument);
}

void CdataNBase::ShowText(unsigned style, const std::string& text) const {
    Messages().Display(style, text);
}

// Answers -1 without a system folder, -1000 when memory runs out, else the first nonzero code of
// the work file, the colours or the lists. The pane and the flags are taken over even when the
// call fails.
short CdataNBase::Init(CdataNPaneApi* pane, uint16_t flags, const char* systemFolder,
                       const char* workFolder, int number) {
    pane_ = pane;
    flags_ = flags;
    if (systemFolder == nullptr) {
        return -1;
    }
    clip_.Attach(this);
    try {
        ownIo_ = std::make_unique<CdataNIo>();
        workFile_ = std::make_unique<CdataNWio>();
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    // A service given before Init has not reached this object yet, since SetMsgApi found none to
    // pass it to.
    ownIo_->SetMsgApi(msg_);
    // The object's names depend on the direction, so it follows the flags.
    ownIo_->Setup(this, systemFolder, workFolder, static_cast<uint32_t>(number));
    // io_ is a plain pointer and ownIo_ keeps the ownership, so an object given to AttachIo is not
    // deleted here.
    io_ = ownIo_.get();
    short rc = workFile_->Open(this, workFolder, number);
    if (rc == 0) {
        rc = colours_.SetDefaults();
    }
    if (rc != 0) {
        return rc;
    }
    return CreateSentLists();
}

// All or nothing: when an allocation or a Create fails, all six objects are released again, and
// the readers that test list_ or current_ for null then answer as for an unready store.
short CdataNBase::CreateSentLists() {
    try {
        list_ = std::make_unique<CdataNSentList>();
        current_ = std::make_unique<CdataNSent>();
        rangeList_ = std::make_unique<CdataNSentList>();
        insertList_ = std::make_unique<CdataNSentList>();
        typingList_ = std::make_unique<CdataNSentList>();
        redoList_ = std::make_unique<CdataNSentList>();
    } catch (const std::bad_alloc&) {
        DeleteSentLists();
        return -1000;
    }
    // The main list is created before the working copy is set up, because Alloc is given a pointer
    // to it.
    short rc = list_->Create(1);
    if (rc == 0) {
        rc = current_->Alloc(this, list_.get());
    }
    if (rc == 0) {
        rc = rangeList_->Create(1);
    }
    if (rc == 0) {
        rc = insertList_->Create(1);
    }
    if (rc == 0) {
        // Made with 0, like the copy CopySentence fills, because KeepTypingSnapshot swaps the two.
        rc = typingList_->Create(0);
    }
    if (rc == 0) {
        rc = redoList_->Create(1);
    }
    if (rc != 0) {
        DeleteSentLists();
    }
    return rc;
}

// The undo record is cleared while the lists still exist, and the working copy goes before the
// list it was given. A second call does no harm, as resetting an empty pointer does nothing. No
// commit is called here, so a caller who wants to keep pending changes commits first.
void CdataNBase::DeleteSentLists() {
    if (list_ != nullptr) {
        ClearUndo();
    }
    current_.reset();
    list_.reset();
    rangeList_.reset();
    insertList_.reset();
    typingList_.reset();
    redoList_.reset();
}

// A work file that cannot be reopened ends the call before the lists are touched, though io_ has
// been cleared by then. When the new lists cannot be made, the modified flag and the pane are
// still reset and the code is answered at the end.
short CdataNBase::ClearAll(int repaint, int resetColours) {
    if (io_ != nullptr) {
        io_->Clear();
    }
    if (workFile_ != nullptr) {
        // Copied into a local string, so the path stays valid whatever Reopen does to the work
        // file's own state.
        const std::string path = workFile_->GetPath();
        const short rc = workFile_->Reopen(path.c_str());
        if (rc != 0) {
            return rc;
        }
    }
    DeleteSentLists();
    const short rc = CreateSentLists();
    modified_ = 0;
    if (pane_ != nullptr) {
        pane_->ClearDocModified();
        if (resetColours == 1) {
            pane_->ResetColors();
        }
        // Reset before the repaint, as the old caret may name a sentence that no longer exists.
        pane_->ResetCaretAndSelection();
        if (repaint == 1) {
            pane_->RedrawRows(0, 1, -1, nreason::kMarks);
        }
    }
    return rc;
}

void CdataNBase::RedrawAll() {
    if (pane_ != nullptr) {
        pane_->RedrawRows(0, 1, -1, nreason::kMarks);
    }
}

// ---- counts and addresses

int CdataNBase::GetElementCount() const {
    return list_ != nullptr ? list_->GetCount() : 0;
}

int CdataNBase::GetSentCount() const {
    if (list_ == nullptr) {
        return 0;
    }
    // The list's count is that of the last commit, and the working copy adds what its pending
    // changes make of it: 12 in the list with a delta of -1 gives 11. current_ needs no test,
    // since it is created and released together with list_.
    return list_->GetSentCount() + current_->GetSentCountDelta();
}

// Answers 0 for an address that names no element, which is unambiguous because indexes start at 1.
// In element mode the address is the index already and is only checked against the count; in
// sentence mode it is looked up in the list.
int CdataNBase::IndexOfAddress(int address, nstore::ListMode mode) {
    if (list_ == nullptr || address < 1) {
        return 0;
    }
    if (mode == nstore::ListMode::kElements) {
        return address <= list_->GetCount() ? address : 0;
    }
    if (address > list_->GetSentCount()) {
        return 0;
    }
    // The element found counts only if it carries exactly the number asked for, so a near match
    // becomes 0.
    const int index = list_->IndexOf(address, nstore::ListMode::kSentences);
    return (index > 0 && list_->Header().Item(index).number == address) ? index : 0;
}

// Passes on Find's answer as it is, without the exact-match check that IndexOfAddress makes.
int CdataNBase::SentNoToIndex(int number) {
    return list_ != nullptr ? list_->Header().Find(number, nstore::ListMode::kSentences) : 0;
}

// With elements numbered 1, none, 2, index 3 answers 2 and sets isSentence to 1, while index 2
// answers what GetPrevNumber finds and leaves isSentence at 0. An invalid index answers -1.
int CdataNBase::IndexToSentNo(int index, int* isSentence) {
    if (isSentence != nullptr) {
        *isSentence = 0;
    }
    if (list_ == nullptr || !list_->Header().IsValidIndex(index)) {
        return -1;
    }
    const NHEADER_ITEM& item = list_->Header().Item(index);
    if (item.number > 0) {
        if (isSentence != nullptr) {
            *isSentence = 1;
        }
        return item.number;
    }
    return list_->Header().GetPrevNumber(index, nullptr);
}

// Commits first, because the count and the status are read from the list. A failed commit answers
// false, so a document whose state is uncertain does not pass for empty. A single element counts
// as empty when neither side has visible text, unless it is a separator.
bool CdataNBase::IsEmpty() {
    if (CommitCurrent() != 0 || list_ == nullptr) {
        return false;
    }
    const int count = list_->GetCount();
    if (count == 0) {
        return true;
    }
    if (count != 1 || (list_->Header().Item(1).status & nsent::kSeparator) != 0) {
        return false;
    }
    for (const nstore::Side side : nstore::kBothSides) {
        const NSideView v = ViewAt(1, side);
        if (NVisibleLength(v, true) > 0) {
            return false;
        }
    }
    return true;
}

// ---- current sentence

bool CdataNBase::IsCurrentSent(int address, nstore::ListMode mode) {
    // Within one mode the addresses compare directly. Across modes both are compared as element
    // indexes: if sentence 2 stands at element 3, it is current when the copy was loaded as
    // element 3.
    if (current_ == nullptr || !current_->IsLoaded()) {
        return false;
    }
    if (mode == current_->GetMode()) {
        return current_->GetNumber() == address;
    }
    return IndexOfAddress(address, mode) == current_->GetIndex();
}

// Without a working copy the answer is -1, which callers treat like a failed commit.
short CdataNBase::CommitCurrent() {
    return current_ != nullptr ? current_->Commit() : -1;
}

// A sentence number below 1 is taken as 1. When the working copy already holds this address in
// this mode, nothing happens and its position stays as it was. When it holds the same element
// under the other mode, only position and mode change, so pending edits survive. Anything else is
// committed and replaced.
short CdataNBase::LoadSent(const nstore::Position& caret, nstore::ListMode mode) {
    if (current_ == nullptr) {
        return -1;
    }
    nstore::Position at = caret;
    at.sentence = std::max(caret.sentence, 1);
    const int address = at.sentence;
    if (current_->IsLoaded() && current_->GetMode() == mode && current_->GetNumber() == address) {
        return 0;
    }
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    if (current_->IsLoaded() && current_->GetIndex() == index) {
        current_->SetPosition(at, mode);
        return 0;
    }
    // Load puts another sentence in the working copy, so pending changes have to reach the list
    // first. If they cannot, the old sentence stays loaded and the caller gets the code.
    const short rc = current_->Commit();
    if (rc != 0) {
        return rc;
    }
    return current_->Load(at, mode);
}

// Records the edit before it is made, for callers that change the working copy themselves, such as
// SetText. EditSentence records only afterwards, when it knows whether the edit was refused.
short CdataNBase::BeginEdit(const nstore::Position& caret, nstore::ListMode mode, int resetUndo) {
    TakenUp taken;
    const short rc = TakeUp(caret, mode, resetUndo, taken);
    if (rc == 0) {
        RecordEdit(taken);
    }
    return rc;
}

short CdataNBase::TakeUp(const nstore::Position& caret, nstore::ListMode mode, int resetUndo,
                         TakenUp& taken) {
    if (current_ == nullptr) {
        return -1;
    }
    const int address = std::max(caret.sentence, 1);
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    // Runs once the address is known to exist but before the edit is tried, so an edit refused
    // later has raised the change count too.
    SetModified();
    // Noted before LoadSent, after which the sentence would look loaded in every case.
    const bool loaded = current_->IsLoaded() && current_->GetIndex() == index;
    taken.loaded = loaded;
    // Typing belongs to the recorded step while it stays in the sentence the
    // step edits (the caret's, after a range deletion); a paste or a join is
    // a step of its own, whose undo cannot also take back typing.
    const bool sameStep =
        loaded && (typingIndex_ < 0 || typingIndex_ == index) && (undoKind_ & (8 | 32)) == 0;
    taken.index = index;
    taken.caret = caret;
    // With resetUndo 1, a second letter typed in the same sentence finds sameStep true: no new
    // step and no new snapshot. The first letter in another sentence finds loaded false, so it
    // gets both. With resetUndo 0 the edit joins the recorded step, and a snapshot is taken only
    // if the sentence was not loaded or no typing step is open.
    taken.newStep = resetUndo == 1 && !sameStep;
    taken.snapshot = !loaded || typingIndex_ < 0 || taken.newStep;
    const short rc = LoadSent(caret, mode);
    // Copied after the load and before the change, so the snapshot shows the sentence as the edit
    // finds it.
    if (rc == 0 && taken.snapshot) {
        taken.copied = CopySentence(index, taken.before);
    }
    return rc;
}

void CdataNBase::RecordEdit(TakenUp& taken) {
    if (taken.newStep) {
        // Has to come first: called later, it would wipe what the following lines record.
        ClearUndo();
    }
    undoKind_ |= 1;
    NoteChange(taken.index, taken.index);
    if (taken.snapshot) {
        KeepTypingSnapshot(taken.index, taken.caret.offset, taken.caret.side, taken.before,
                           taken.copied);
    }
}

// The undo record takes the edit in only after the edit has run, so a refused edit leaves the
// previous step in place. When the sentence cannot be taken up, the edit does not run at all.
short CdataNBase::EditSentence(const EditAt& at, const std::function<short()>& edit) {
    TakenUp taken;
    short rc = TakeUp(at.caret, at.mode, at.resetUndo, taken);
    if (rc != 0) {
        return rc;
    }
    if (at.changes == EditAt::kText && pane_ != nullptr) {
        pane_->ClearTermHighlight();
    }
    // Read before the edit, so that a refusal shows as a difference. A failure with the count gone
    // from 4 to 5 was refused and is not recorded; a failure with the count still at 4 is
    // recorded, since it may have changed part of the working copy.
    const unsigned refusals = current_->GetRefusals();
    rc = edit();
    if (rc == 0 || current_->GetRefusals() == refusals) {
        RecordEdit(taken);
        return rc;
    }
    // Refused: the sentence goes back to the list as the edit found it, so
    // that the next edit of it records it afresh.
    const short committed = taken.loaded ? 0 : CommitCurrent();
    // A commit that fails answers its own code in place of the refusal's.
    return committed != 0 ? committed : rc;
}

// Copies and keeps in one go. TakeUp and RecordEdit do the two halves apart, because the copy has
// to be made before the edit and kept only once the edit counts.
void CdataNBase::TakeTypingSnapshot(int index, int caretOffset, nstore::Side caretSide) {
    CdataNSentList copy;
    const bool copied = CopySentence(index, copy);
    KeepTypingSnapshot(index, caretOffset, caretSide, copy, copied);
}

bool CdataNBase::CopySentence(int index, CdataNSentList& copy) {
    // A list whose Create failed is not filled, as the second call is then skipped.
    return copy.Create(0) == 0 && CopyToList(index, index, &copy) == 0;
}

void CdataNBase::KeepTypingSnapshot(int index, int caretOffset, nstore::Side caretSide,
                                    CdataNSentList& copy, bool copied) {
    // typingIndex_ is what marks the snapshot as usable. It is withdrawn first and set again only
    // for a good copy, so after a failure no typing step is open and the next edit takes a new
    // snapshot.
    typingIndex_ = -1;
    typingOffset_ = caretOffset;
    typingSide_ = caretSide;
    if (typingList_ == nullptr) {
        return;
    }
    // Swapping avoids a second copy of the sentence; the previous snapshot ends up in the caller's
    // list and goes with it.
    typingList_->Swap(copy);
    if (copied) {
        typingIndex_ = index;
        typingCount_ = list_->GetCount();
    } else {
        typingList_->Reset(0);
    }
}

void CdataNBase::SetModified() {
    modified_ = 1;
    // Unlike modified_, the count is not taken back by ResetModified, so a copy's holder still
    // notices changes after the document was saved or reset.
    ++changeCount_;
    if (pane_ != nullptr) {
        pane_->SetDocModified();
        pane_->ClearHighlightSent(0);
    }
}

void CdataNBase::ResetModified() {
    modified_ = 0;
    if (pane_ != nullptr) {
        pane_->ClearDocModified();
    }
}

// ---- reading

NSideView CdataNBase::ViewAt(int index, nstore::Side side, bool words) {
    // The working copy answers for its own element, because the list still holds the state of the
    // last commit. That view is not affected by `words`, so attribute words may be present even
    // when none were asked for.
    if (current_ != nullptr && current_->IsLoaded() && current_->GetIndex() == index) {
        return current_->View(side);
    }
    return list_ != nullptr ? list_->SideAt(index, side, words) : NSideView{};
}

nstore::Side CdataNBase::ShownSide(int address, nstore::ListMode mode) {
    return IsTranslated(address, mode) ? nstore::Side::kTarget : nstore::Side::kSource;
}

int CdataNBase::GetStatus(int address, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    // A nonzero index means that the list exists, and current_ with it, so neither this reader nor
    // the ones below test it for null.
    if (current_->IsLoaded() && current_->GetIndex() == index) {
        return current_->GetStatus();
    }
    list_->Header().cachedIndex = index;
    return list_->Header().Item(index).status;
}

int CdataNBase::GetOptionCode(int address, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    if (current_->IsLoaded() && current_->GetIndex() == index) {
        return current_->GetOptionCode();
    }
    return list_->Header().Item(index).optionCode;
}

// The pointer leads into the working copy or into the list, so it should not be kept across an
// edit, a commit or a load.
const char* CdataNBase::GetMemo(int address, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return nullptr;
    }
    if (current_->IsLoaded() && current_->GetIndex() == index) {
        return current_->GetMemo();
    }
    return list_->MemoAt(index);
}

// A missing element and one without marks both answer 0.
uint64_t CdataNBase::GetMarks(int address, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return 0;
    }
    if (current_->IsLoaded() && current_->GetIndex() == index) {
        return current_->GetMarks();
    }
    return list_->Header().GetMarks(index);
}

int32_t CdataNBase::GetBlobOffset(int address, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    if (current_->IsLoaded() && current_->GetIndex() == index) {
        return current_->GetBlobOffset();
    }
    return list_->Header().Item(index).blobOffset;
}

bool CdataNBase::IsTranslated(int address, nstore::ListMode mode) {
    const int status = GetStatus(address, mode);
    // The test for a positive status keeps out -1, the answer for a missing element, whose bits
    // are all set and would read as translated.
    return status > 0 && (status & nsent::kTranslated) != 0;
}

// The answers match the kinds SetLockState takes. With both bits set kTransLock wins, and an
// address without an element counts as unlocked.
int CdataNBase::GetLockState(int address, nstore::ListMode mode) {
    const int status = GetStatus(address, mode);
    if (status < 0) {
        return 0;
    }
    if (status & nsent::kTransLock) {
        return 1;
    }
    return (status & nsent::kUserLock) ? 2 : 0;
}

const char* CdataNBase::GetText(int address, nstore::Side side, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return nullptr;
    }
    return ViewAt(index, side, false).text;
}

const uint16_t* CdataNBase::GetAttrs(int address, nstore::Side side, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return nullptr;
    }
    NSideView v = ViewAt(index, side);
    // Derived words belong to the view, which ends with this call. Moving their owner into
    // attrsRead_ keeps the array alive, and v.attrs still points to it because the array itself
    // does not move.
    attrsRead_[side] = std::move(v.derivedAttrs);
    return v.attrs;
}

const int16_t* CdataNBase::GetPhrases(int address, nstore::Side side, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return nullptr;
    }
    return ViewAt(index, side, false).phrases;
}

NSideView CdataNBase::GetSideView(int address, nstore::Side side, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return NSideView{};
    }
    return ViewAt(index, side);
}

int CdataNBase::GetTextLength(int address, nstore::Side side, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    return ViewAt(index, side, false).length;
}

int CdataNBase::GetVisibleLength(int address, nstore::Side side, nstore::ListMode mode,
                                 nstore::CharCount count, int lineBreaksDouble) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return 0;
    }
    const NSideView v = ViewAt(index, side);
    if (v.attrs == nullptr) {
        return 0;
    }
    const bool countAll = count == nstore::CharCount::kEveryByte;
    int n = 0;
    for (int i = 0; i < v.length; ++i) {
        const uint16_t a = v.attrs[i];
        if (countAll ? nattr::IsTextByte(a) : nattr::IsVisibleChar(a)) {
            const unsigned char c = static_cast<unsigned char>(v.text[i]);
            // Bytes 10 to 13 are the ones that can count double: three letters and one line feed
            // make 5 with lineBreaksDouble 1, and 4 without.
            n += (lineBreaksDouble == 1 && c >= 10 && c <= 13) ? 2 : 1;
        }
    }
    return n;
}

// Positions start at 0. In a side of 4 counted characters, position 2 answers 2 and fills the
// outputs, while position 9 answers 4 and leaves them untouched. Position 4 also answers 4 with
// nothing filled, so the answer alone does not prove that a character was found there.
int CdataNBase::GetVisibleChar(int address, int position, nstore::Side side, char* ch,
                               uint16_t* attribute, nstore::ListMode mode,
                               nstore::CharCount count) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    const NSideView v = ViewAt(index, side);
    if (v.attrs == nullptr) {
        return -1;
    }
    const bool countAll = count == nstore::CharCount::kEveryByte;
    int seen = 0;
    for (int i = 0; i < v.length; ++i) {
        if (!countAll && !nattr::IsVisibleChar(v.attrs[i])) {
            continue;
        }
        if (seen == position) {
            // A byte of the blank class is handed out as a space whatever byte the text holds,
            // while the attribute word is passed on unchanged.
            const bool blank = (v.attrs[i] & nattr::kClassMask) == nattr::kBlank;
            if (ch != nullptr) {
                *ch = blank ? ' ' : v.text[i];
            }
            if (attribute != nullptr) {
                *attribute = v.attrs[i];
            }
            return position;
        }
        ++seen;
    }
    return seen;
}

uint16_t CdataNBase::GetDbcsCharAt(int address, int position, nstore::Side side,
                                   nstore::ListMode mode, nstore::CharCount count) {
    const int index = IndexOfAddress(address, mode);
    // The second byte of a pair needs one before it, so position 0 cannot qualify.
    if (index == 0 || position < 1) {
        return 0;
    }
    const NSideView v = ViewAt(index, side);
    if (v.attrs == nullptr) {
        return 0;
    }
    // When every byte counts, the position is the byte offset already; otherwise hidden characters
    // shift it and it has to be mapped.
    const int byte =
        count == nstore::CharCount::kEveryByte ? position : NCharToByte(v, position, 3);
    if (byte <= 0 || byte >= v.length || !nattr::IsVisibleChar(v.attrs[byte]) ||
        (v.attrs[byte] & nattr::kClassMask) != nattr::kTrail) {
        return 0;
    }
    // The bytes 0x82 0xA0 give 0x82A0. The casts matter where char is signed, since such bytes
    // would otherwise be negative and fill the upper bits.
    return static_cast<uint16_t>((static_cast<unsigned char>(v.text[byte - 1]) << 8) |
                                 static_cast<unsigned char>(v.text[byte]));
}

// Text that does not fit is cut at a whole character and still terminated, and the answer is the
// number of bytes written. With -1 the buffer is left untouched.
int CdataNBase::GetVisibleText(int address, nstore::Side side, char* buffer, int capacity,
                               nstore::ListMode mode) {
    if (buffer == nullptr || capacity < 1) {
        return -1;
    }
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    const NSideView v = ViewAt(index, side);
    if (v.text == nullptr || v.attrs == nullptr) {
        return -1;
    }
    int out = 0;
    for (int i = 0; i < v.length; ++i) {
        const uint16_t a = v.attrs[i];
        if (!nattr::IsVisibleChar(a)) {
            continue;
        }
        const uint16_t cls = a & nattr::kClassMask;
        if (cls == nattr::kLead) {
            // One byte is held back for the terminator. With a capacity of 6 and 4 bytes written,
            // a double-byte character would need 6 of the 5 usable bytes, so copying stops at 4
            // instead of splitting it.
            if (i + 1 >= v.length || out + 2 > capacity - 1) {
                break;
            }
            buffer[out++] = v.text[i];
            // Steps over the second byte too, so it is not looked at again as a character of its
            // own.
            buffer[out++] = v.text[++i];
            continue;
        }
        if (out + 1 > capacity - 1) {
            break;
        }
        buffer[out++] = cls == nattr::kBlank ? ' ' : v.text[i];
    }
    buffer[out] = '\0';
    return out;
}

int CdataNBase::GetTranslatableText(int address, char* buffer, int capacity,
                                    nstore::ListMode mode) {
    // Goes through the working copy, so asking for another sentence commits the loaded one and
    // takes its place. ReadTranslatableText leaves the working copy alone.
    const short rc = LoadSent({.sentence = address, .side = nstore::Side::kSource}, mode);
    if (rc != 0) {
        return rc;
    }
    return current_->GetTranslatableText(buffer, capacity);
}

int CdataNBase::ReadTranslatableText(int address, nstore::ListMode mode, std::string* text) {
    text->clear();
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    const NSideView v = ViewAt(index, nstore::Side::kSource);
    if (v.text == nullptr || v.attrs == nullptr) {
        return -1;
    }
    // The call works on its own array of words, so the store's stay as they are. The buffer has
    // one byte more than the text for the terminator.
    std::vector<uint16_t> attrs(v.attrs, v.attrs + v.length);
    std::vector<char> buffer(static_cast<size_t>(v.length) + 1);
    const int chars = NTranslatableText(v.text, attrs.data(), v.length, IsEnglishToJapanese(),
                                        buffer.data(), static_cast<int>(buffer.size()));
    if (chars >= 0) {
        *text = buffer.data();
    }
    return chars;
}

int CdataNBase::CharToByte(int address, nstore::Side side, int position, nstore::ListMode mode,
                           int type) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    return NCharToByte(ViewAt(index, side), position, type);
}

int CdataNBase::ByteToChar(int address, nstore::Side side, int byte, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    return NByteToChar(ViewAt(index, side), byte);
}

// ---- writing fields

short CdataNBase::SetStatus(int address, uint16_t status, nstore::ListMode mode, int notify) {
    // resetUndo stays 0 here, so a change of status joins the step already recorded instead of
    // starting one.
    return EditSentence({.caret = {.sentence = address}, .mode = mode}, [&]() -> short {
        current_->SetStatus(status, notify);
        return 0;
    });
}

short CdataNBase::SetOptionCode(int address, uint16_t code, nstore::ListMode mode, int notify) {
    return EditSentence({.caret = {.sentence = address}, .mode = mode}, [&]() -> short {
        current_->SetOptionCode(code, notify);
        return 0;
    });
}

short CdataNBase::SetTranslated(int address, int translated, nstore::ListMode mode, int resetUndo) {
    return EditSentence(
        {.caret = {.sentence = address}, .mode = mode, .resetUndo = resetUndo}, [&]() -> short {
            const uint16_t s = current_->GetStatus();
            // Only kTranslated changes; the lock bits and the rest of the status are kept.
            current_->SetStatus(translated ? (s | nsent::kTranslated) : (s & ~nsent::kTranslated),
                                1);
            if (mode == nstore::ListMode::kElements && pane_ != nullptr) {
                pane_->RedrawSentence(address, 0, translated ? 1 : 0, 0);
            }
            return 0;
        });
}

short CdataNBase::SetLockState(int address, int kind, nstore::ListMode mode, int resetUndo) {
    return EditSentence(
        {.caret = {.sentence = address}, .mode = mode, .resetUndo = resetUndo}, [&]() -> short {
            // Both lock bits are cleared before one is set, so they exclude each other here and a
            // kind other than 1 or 2 unlocks.
            uint16_t s = current_->GetStatus() & ~(nsent::kTransLock | nsent::kUserLock);
            if (kind == 1) {
                s |= nsent::kTransLock;
            } else if (kind == 2) {
                s |= nsent::kUserLock;
            }
            current_->SetStatus(s, 1);
            return 0;
        });
}

// Writes the flags straight into the list's header instead of editing sentence by sentence.
// Addresses without an element and separators are passed over.
short CdataNBase::SetLockRange(int first, int last, int kind, nstore::ListMode mode) {
    // Pending edits go to the list first, because the loop reads and writes the status there and
    // not in the working copy.
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    for (int address = first; address <= last; ++address) {
        const int index = IndexOfAddress(address, mode);
        if (index == 0) {
            continue;
        }
        uint16_t s = list_->Header().Item(index).status;
        if (s & nsent::kSeparator) {
            continue;
        }
        // With this bit set, kTransLock is flipped for each sentence on its own and kUserLock
        // stays: in a mixed range, locked sentences open and open ones lock.
        if (kind & 0x8000) {
            s ^= nsent::kTransLock;
        } else {
            s &= ~(nsent::kTransLock | nsent::kUserLock);
            if (kind == 1) {
                s |= nsent::kTransLock;
            } else if (kind == 2) {
                s |= nsent::kUserLock;
            }
        }
        list_->Header().SetFlags(index, s);
    }
    rc = CommitCurrent();
    // No copy of the former flags was taken, so an older undo step, which could put elements back
    // with their former status, is dropped.
    ClearUndo();
    if (mode == nstore::ListMode::kSentences) {
        RedrawAll();
    }
    return rc;
}

short CdataNBase::SetBlobOffset(int address, int32_t offset, nstore::ListMode mode, int resetUndo) {
    return EditSentence({.caret = {.sentence = address}, .mode = mode, .resetUndo = resetUndo},
                        [&]() -> short {
                            current_->SetBlobOffset(offset);
                            return 0;
                        });
}

short CdataNBase::SetMemo(int address, const char* memo, nstore::ListMode mode, int resetUndo) {
    // The working copy's own code is passed on so that a refused memo can be told from a stored
    // one; SetStatus and SetOptionCode get no code and answer 0.
    return EditSentence({.caret = {.sentence = address}, .mode = mode, .resetUndo = resetUndo},
                        [&]() { return current_->SetMemo(memo); });
}

short CdataNBase::SetText(int address, nstore::Side side, const char* text, nstore::ListMode mode,
                          int rebuild, int notify) {
    // Checked before the commit, so a wrong address leaves the working copy alone.
    if (IndexOfAddress(address, mode) == 0) {
        return -1;
    }
    short rc = CommitCurrent();
    if (rc == 0) {
        // notify has two uses here: as BeginEdit's resetUndo a 1 lets the edit start its own undo
        // step, and further down it asks for the repaint.
        rc = BeginEdit({.sentence = address, .side = side}, mode, notify);
    }
    if (rc == 0) {
        rc = current_->SetSideText(side, text, rebuild);
    }
    if (rc == 0 && notify == 1 && pane_ != nullptr) {
        pane_->RedrawSentence(address, 0, nstore::SideIndex(side), 0);
    }
    return rc;
}

short CdataNBase::SetTextTranslated(int address, nstore::Side side, const char* text,
                                    nstore::ListMode mode, int notify) {
    if (text == nullptr) {
        return -1;
    }
    // Only a new source gets its attribute words rebuilt.
    const short rc =
        SetText(address, side, text, mode, side == nstore::Side::kSource ? 1 : 0, notify);
    if (rc != 0) {
        return rc;
    }
    // SetText has left the sentence in the working copy, so the status can be changed there as
    // part of the same edit. A new translation sets kTranslated and a new source clears it.
    const uint16_t s = current_->GetStatus();
    current_->SetStatus(
        side == nstore::Side::kTarget ? (s | nsent::kTranslated) : (s & ~nsent::kTranslated), 0);
    return 0;
}

short CdataNBase::SetAttrs(int address, nstore::Side side, const uint16_t* words,
                           nstore::ListMode mode, int resetUndo) {
    // Refused before EditSentence is entered, so the document is not marked as modified.
    if (words == nullptr) {
        return -1;
    }
    return EditSentence(
        {.caret = {.sentence = address, .side = side}, .mode = mode, .resetUndo = resetUndo},
        [&]() { return current_->SetAttrs(side, words); });
}

// ---- character editing

short CdataNBase::InsertChar(const nstore::Position& at, unsigned char byte, uint16_t attribute,
                             nstore::ListMode mode) {
    // resetUndo 1 lets single keystrokes in one sentence gather into one undo step and starts a
    // new step when typing moves to another sentence.
    return EditSentence({at, mode, 1, EditAt::kText}, [&]() {
        return current_->InsertChar(at.offset, at.side, byte, attribute);
    });
}

short CdataNBase::DeleteChar(const nstore::Position& at, nstore::ListMode mode) {
    return EditSentence({at, mode, 1, EditAt::kText}, [&]() {
        return current_->DeleteChar(at.offset, at.side,
                                    mode == nstore::ListMode::kElements ? 1 : 0);
    });
}

short CdataNBase::InsertText(const nstore::Position& at, const char* text, int length,
                             nstore::ListMode mode, int notify) {
    if (text == nullptr) {
        return -1;
    }
    // resetUndo 0 adds the text to the recorded step, so a caller can delete and insert as parts
    // of one step.
    return EditSentence({at, mode, 0, EditAt::kText}, [&]() {
        return current_->InsertText(at.offset, at.side, text, length, notify);
    });
}

short CdataNBase::InsertTextWithAttrs(const nstore::Position& at, const char* text,
                                      const uint16_t* words, int length, nstore::ListMode mode,
                                      int notify) {
    if (text == nullptr || words == nullptr) {
        return -1;
    }
    return EditSentence({at, mode, 0, EditAt::kText}, [&]() {
        return current_->InsertTextWithAttrs(at.offset, at.side, text, words, length, -1, notify);
    });
}

short CdataNBase::DeleteChars(const nstore::Position& at, int count, nstore::ListMode mode,
                              int notify) {
    return EditSentence({at, mode, 0, EditAt::kText},
                        [&]() { return current_->DeleteChars(at.offset, at.side, count, notify); });
}

// Inserts the new text first and then deletes the old characters behind it. If the insertion fails
// nothing is deleted, so the old text is still there.
short CdataNBase::ReplaceChars(const nstore::Position& at, int count, const char* text, int length,
                               nstore::ListMode mode, int resetUndo) {
    if (text == nullptr || count < 0) {
        return -1;
    }
    const bool countAll = mode == nstore::ListMode::kElements;
    return EditSentence({at, mode, resetUndo, EditAt::kText}, [&]() {
        const int before = NVisibleLength(current_->View(at.side), countAll);
        const short rc = current_->InsertText(at.offset, at.side, text, length, 1);
        if (rc != 0) {
            return rc;
        }
        // Measured on the side, as `length` counts bytes and some of them may not count as
        // characters. Replacing 2 characters at offset 3 by 4 in a side of 10 gives 14, so 4 were
        // inserted and the deletion starts at 7. If one of the 4 is hidden the side has 13, and
        // the deletion starts at 6.
        const int inserted = NVisibleLength(current_->View(at.side), countAll) - before;
        return current_->DeleteChars(at.offset + inserted, at.side, count, 1);
    });
}

short CdataNBase::OverwriteDbcsChar(const nstore::Position& at, nstore::ListMode mode,
                                    uint16_t code, int resetUndo) {
    return EditSentence({at, mode, resetUndo, EditAt::kText},
                        [&]() { return current_->OverwriteDbcsChar(at.offset, at.side, code); });
}

short CdataNBase::SetDisplayMode(int mode) {
    // Mode 0 leaves the present display mode as it is.
    if (mode != 0) {
        displayMode_ = static_cast<uint16_t>(mode);
    }
    return -1;
}

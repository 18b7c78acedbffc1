/*
 * Fills missing translations in a private copy of a word list from a text file. CountLines reads
 * the file, converts it to Shift-JIS and stores its lines in m_lines; AssignLines then splits
 * those lines and matches their headwords against the list, so it has nothing to do unless
 * CountLines ran first. Both poll the control for a stop and report progress through it.
 */
#include "client/modules/defword/defwordAssignorWithFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/defword/defwordLineFields.h"
#include "platform/fileSystem.h"
#include "platform/fileTooLargeText.h"

CdefwordAssignorWithFile::CdefwordAssignorWithFile(const CdataDefinedWordList& list,
                                                   std::string path, int separatorKind,
                                                   int direction)
    : m_strPath(std::move(path)), m_nSeparatorKind(separatorKind), m_nDirection(direction) {
    m_list.CopyFrom(list);
}

int CdefwordAssignorWithFile::CountLines(CdefwordRunControl& control) {
    // A file received in a team's folder is read as every reading by path
    // is: never through a member's link, never waiting on a fifo.
    std::string raw;
    uint64_t size = 0;
    if (const int error = plat::ReadWholeFileUpTo(m_strPath, kMaxFileBytes, &raw, &size);
        error != 0) {
        // Only the size limit gets its own text; other read errors leave m_strTooLarge as it was
        // and are told by -3 alone.
        if (error == EFBIG) {
            m_strTooLarge = plat::FileTooLargeText(size, kMaxFileBytes);
        }
        return -3;
    }
    const std::string text = DefwordTextAsSjis(raw);
    m_lines.clear();
    size_t pos = 0;
    // Byte-wise search is sound because a line feed is never the second byte of a Shift-JIS
    // character. For "a\r\nb" the lines are "a" and "b"; a final line feed adds no empty line.
    while (pos < text.size()) {
        if (control.IsCancelled()) {
            return 1;
        }
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        m_lines.push_back(std::move(line));
        pos = end + 1;
        // After a last line without a line feed, pos is one past the size (5 for the 4 bytes of
        // "a\r\nb"), hence the min.
        control.SetProgress(std::min(pos, text.size()), text.size());
    }
    control.SetPercent(100.0);
    return 0;
}

int CdefwordAssignorWithFile::AssignLines(CdefwordRunControl& control) {
    const char separator = m_nSeparatorKind == 0 ? '\t' : ',';
    // Work goes into a copy, so a stop leaves m_list and m_changed untouched.
    CdataDefinedWordList list;
    list.CopyFrom(m_list);
    std::vector<int> changed;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (control.IsCancelled()) {
            return 1;
        }
        control.SetProgress(i, m_lines.size());
        DdefwordLineFields fields = SplitDefwordLine(m_lines[i], separator);
        FixDefwordTranslation(fields.translation, m_nDirection);
        // Tested after the fix, so the translation is judged in the form that would be stored.
        if (fields.headword.empty() || fields.translation.empty()) {
            continue;
        }
        const int found = list.FindHeadword(fields.headword);
        CdataDefinedWordRecord* record = list.GetRecordAt(found);
        // An unknown headword gives index -1 and thus a null record. The second test makes the
        // first usable line win and protects translations the list already had.
        if (record == nullptr || !record->m_strTranslation.empty()) {
            continue;
        }
        record->m_strTranslation = fields.translation;
        if (!fields.semanticName.empty()) {
            record->m_strSemanticCode =
                CdefwordAssignor::GetSemanticCode(fields.semanticName, m_nDirection);
        }
        if (std::find(changed.begin(), changed.end(), found) == changed.end()) {
            changed.push_back(found);
        }
    }
    m_list.CopyFrom(list);
    m_changed = changed;
    control.SetPercent(100.0);
    return 0;
}

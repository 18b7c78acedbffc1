/*
 * Splits text into records with a small state machine that looks at one byte at a time. ReadRecord
 * collects a field in m_current, holds back blanks in m_pending until it is known whether they are
 * inside the field, and hands finished fields to AddField. When the input ends inside quotes, the
 * partial field stays in m_fields and m_bInQuotedField tells the next call to resume it. After a
 * malformed record, SkipLine continues from the position the failed read left behind.
 */
#include "client/modules/data/io/dataCsvReader.h"

namespace {

bool IsCsvBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A carriage return not followed by a line feed ends a line by itself.
bool IsLoneCr(const char* at, const char* end) {
    return *at == '\r' && (at + 1 == end || at[1] != '\n');
}

}  // namespace

// Blanks still pending are dropped, which trims the end of an unquoted field. The explicit clear
// is needed because a moved-from string has no guaranteed content.
void CsvReader::AddField() {
    m_fields.push_back(std::move(m_current));
    m_current.clear();
    m_pending.clear();
}

bool CsvReader::ReadRecord(const char*& position, const char* end) {
    State state = State::kFieldStart;
    // The partial field was stored as the last one, so it is taken back and extended. Reading the
    // range "ab with its opening quote, and then c",d, gives the fields abc and d.
    if (m_bInQuotedField && !m_fields.empty()) {
        m_current = std::move(m_fields.back());
        m_fields.pop_back();
        state = State::kQuoted;
    } else {
        m_fields.clear();
        m_current.clear();
    }
    m_bInQuotedField = false;
    m_pending.clear();
    m_bRecordComplete = false;
    m_bMalformed = false;
    m_nCharsRead = 0;

    while (!m_bRecordComplete && !m_bMalformed && position < end) {
        char c = *position;
        // Inside quotes a carriage return is kept as data. Outside them a lone one acts as a line
        // feed, while one before a line feed counts as a blank.
        if (state != State::kQuoted && IsLoneCr(position, end)) {
            c = '\n';
        }
        ++position;
        ++m_nCharsRead;
        switch (state) {
            case State::kFieldStart:
                if (IsCsvBlank(c)) {
                    break;
                }
                if (c == '\n') {
                    // A line with nothing on it is skipped and reading goes on with the next.
                    // After a comma the fields are not empty, so "a," followed by a line feed
                    // yields a second, empty field.
                    if (!m_fields.empty() || !m_current.empty()) {
                        AddField();
                        m_bRecordComplete = true;
                    }
                } else if (c == '"') {
                    state = State::kQuoted;
                } else if (c == ',') {
                    AddField();
                } else {
                    m_current.assign(1, c);
                    state = State::kUnquoted;
                }
                break;
            case State::kUnquoted:
                if (IsCsvBlank(c)) {
                    // Blanks join the field only when more text follows: "a b " becomes "a b".
                    m_pending.push_back(c);
                } else if (c == '\n') {
                    AddField();
                    m_bRecordComplete = true;
                } else if (c == '"') {
                    m_bMalformed = true;
                } else if (c == ',') {
                    AddField();
                    state = State::kFieldStart;
                } else {
                    m_current += m_pending;
                    m_current.push_back(c);
                    m_pending.clear();
                }
                break;
            case State::kQuoted:
                if (c == '"') {
                    state = State::kAfterQuote;
                } else {
                    m_current.push_back(c);
                }
                break;
            case State::kAfterQuote:
                if (c == '"') {
                    m_current.push_back('"');
                    state = State::kQuoted;
                    break;
                }
                // The quote did close the field. The current character is not consumed yet, so it
                // falls through to be judged as what follows a closed field.
                AddField();
                state = State::kClosed;
                [[fallthrough]];
            case State::kClosed:
                if (IsCsvBlank(c)) {
                    break;
                }
                if (c == '\n') {
                    m_bRecordComplete = true;
                } else if (c == ',') {
                    state = State::kFieldStart;
                } else {
                    m_bMalformed = true;
                }
                break;
        }
    }

    // The input ended without a line end. A last line still counts as a record, except inside
    // quotes; when only blank lines were left, the result is true with the record incomplete and
    // no fields.
    if (!m_bRecordComplete && !m_bMalformed) {
        switch (state) {
            case State::kFieldStart:
                if (!m_fields.empty() || !m_current.empty()) {
                    AddField();
                    m_bRecordComplete = true;
                }
                break;
            case State::kUnquoted:
            case State::kAfterQuote:
                AddField();
                m_bRecordComplete = true;
                break;
            case State::kQuoted:
                AddField();
                m_bInQuotedField = true;
                break;
            case State::kClosed:
                m_bRecordComplete = true;
                break;
        }
    }
    // Kept for SkipLine. A line end is never the malformed character, so the position is still on
    // the faulty line.
    m_pPosition = position;
    m_pEnd = end;
    return !m_bMalformed;
}

void CsvReader::SkipLine() {
    m_bRecordComplete = false;
    m_bMalformed = false;
    m_fields.clear();
    m_current.clear();
    m_pending.clear();
    m_bInQuotedField = false;
    while (m_pPosition != nullptr && m_pPosition < m_pEnd) {
        // For CR LF the carriage return is passed over and the line feed stops the loop, so the
        // pair counts as one line end.
        const bool lineEnd = *m_pPosition == '\n' || IsLoneCr(m_pPosition, m_pEnd);
        ++m_pPosition;
        if (lineEnd) {
            break;
        }
    }
}

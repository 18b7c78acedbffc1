// The one reader of comma-separated records: one record per call over a byte
// range. Shift-JIS text reads safely byte by byte, as no trail byte equals a
// quote, a comma, a blank or a line feed. A quoted field may run across line
// feeds; an input that ends inside one leaves the record incomplete, and the
// next read continues that field. Outside quotes a line ends with LF, CR LF or
// a CR alone.
#pragma once

#include <string>
#include <vector>

class CsvReader {
  public:
    // Reads one record from position (updated) up to end. False when the
    // record is malformed; the fields read so far stay until SkipLine.
    bool ReadRecord(const char*& position, const char* end);
    // Drops the fields and flags and moves the reader's position (read it
    // with GetPosition) past the next line end or to the end, so reading
    // goes on at the next line with a new record.
    void SkipLine();

    const std::vector<std::string>& GetFields() const { return m_fields; }
    bool IsRecordComplete() const { return m_bRecordComplete; }
    const char* GetPosition() const { return m_pPosition; }

  private:
    enum class State { kFieldStart, kUnquoted, kQuoted, kAfterQuote, kClosed };

    void AddField();

    std::vector<std::string> m_fields;
    std::string m_current;
    std::string m_pending;
    bool m_bRecordComplete = false;
    bool m_bInQuotedField = false;  // the last read ended inside a quoted field
    bool m_bMalformed = false;
    int m_nCharsRead = 0;
    const char* m_pPosition = nullptr;
    const char* m_pEnd = nullptr;
};

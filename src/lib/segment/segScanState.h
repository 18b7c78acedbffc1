// The state a language scanner keeps while it runs: its input, start
// conditions, running position, the current token, line and tab-line flags,
// the last-token marker and the text statistics. The generated scanners
// reach it as their extra data and report tokens through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/segment/lineLabel.h"
#include "lib/segment/segCondStack.h"
#include "lib/segment/segScanner.h"
#include "lib/segment/segTextStats.h"
#include "lib/segment/tokenPos.h"

// Bytes of the character at p: 2 for a Shift-JIS lead byte followed by a
// valid trail byte, else 1. The scanners' patterns use the same rule.
int32_t SegCharLen(const char* p, int32_t left);
// Bytes of the last character of text.
int32_t SegLastCharLen(const char* text, int32_t length);
inline bool SegIsLead(char c) {
    auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

class CSegScanState {
  public:
    // Marker values of the last token.
    static constexpr uint32_t kMarkGap = 4;
    static constexpr uint32_t kMarkLineStart = 256;
    static constexpr uint32_t kMarkIndent = 260;
    static constexpr uint32_t kMarkLabel = 768;
    static constexpr uint32_t kMarkFinal = 2048;

    // Scanner start: a clean state over the input.
    void Start(const CSegScanInput& input);
    // The size of the scanner's buffer to start with: text in memory whole,
    // up to 256 KB, so that the hand-written paths seldom meet the buffer's
    // end, where the tables take over; 16 KB at least and for a file, which
    // is read a line at a time.
    size_t BufferSize() const;
    // Copies the next input bytes for the scanner; 0 at the end. A file is
    // read a line at a time; a read error abandons the scan.
    size_t Read(char* buffer, size_t maximum);

    // Reports a token of length bytes at the running position: counts it in
    // the statistics (unless counted already) and advances the position.
    int Report(uint32_t flags, const char* text, int32_t length, bool count = true);
    int ReportTag(int kind, const char* text, int32_t length);
    // The token reported last, with its flags: handed to the input's sink,
    // and 0 returned so that the scan goes on; without a sink the flags are
    // returned, for the scanner to return the token.
    int Hand(int flags) {
        if (m_input.m_pSink == nullptr) {
            return flags;
        }
        m_prevFlags = static_cast<uint32_t>(flags);
        m_input.m_pSink->Take(m_token, m_prevFlags, m_markChar);
        m_token = CTokenPos();
        return 0;
    }
    // Whether the scan stands at the start of a line.
    bool AtLineStart() const { return m_pos == 0 || m_lastByte == '\n' || m_lastByte == '\r'; }
    bool SentenceHasTokens() const { return m_stats.SentenceTokens() > 0; }
    bool SentenceHasLabel() const { return m_stats.m_sentenceLabels > 0; }
    bool SentenceIsOnlyLabels() const {
        return m_stats.SentenceTokens() > 0 && m_stats.SentenceTokens() <= m_stats.m_sentenceLabels;
    }
    uint32_t RecognizeLabel(const char* text, int32_t length, int32_t* labelLength);
    // Whether no '>' follows text, the current token, in the rest of the
    // input. Answers only once the input has been read to its end (the rest
    // then lies in the scanner's buffer, ending at bufferEnd); the answer
    // "none" is kept for the rest of the scan, and a '>' found is remembered,
    // so the look-ups together read the text once.
    bool NoTagCloseAfter(const char* text, const char* bufferEnd);
    bool NoTagCloseLeft() const { return m_noTagClose; }
    [[noreturn]] void AbortJis();

    CSegScanInput m_input;
    CSegCondStack m_stack;
    int32_t m_pos = 0;
    CTokenPos m_token;
    bool m_tabLine = false;
    bool m_prevTabLine = false;
    uint32_t m_marker = 0;
    CSegTextStats m_stats;
    // English: the marker character set by the escape backslash, letter,
    // brace; it lasts across scans until cleared.
    uint32_t m_markChar = 0;
    // Flags of the token handed out last in this scan.
    uint32_t m_prevFlags = 0;
    // Whether that token stays in the sentence in progress as text: it
    // neither ends a sentence nor is filler, a tag or a list label.
    bool FollowsText() const;
    // Input bytes the scanner tables looked at since the scan began; only
    // the work-counting build (TOLVANE_SEG_COUNT_STEPS) counts them.
    uint64_t m_steps = 0;

    // The scan offset up to which a web address cannot start at a letter:
    // the letters before it belong to a run of address characters that is
    // not followed by "." or ":" and a letter.
    int32_t m_noAddressBefore = 0;

  private:
    char m_lastByte = 0;
    bool m_inputDone = false;
    bool m_noTagClose = false;
    int32_t m_tagCloseAt = -1;
    CLineLabel m_label;
};

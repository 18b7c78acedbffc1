/*
 * Sorts the characters of Shift-JIS text into classes and finds the run of like characters around
 * a byte. The run search walks from the start of the text, because a byte in the middle does not
 * show by itself whether it begins a character or ends one. The same continuation rule serves up
 * to the wanted position and beyond it, so both ends of the run agree.
 */
#include "client/modules/cmd/edit/cmdEditCharClass.h"

#include <cctype>

#include "platform/sjisChar.h"

namespace {

bool IsKana(int cls) {
    return cls == ncharclass::kHiragana || cls == ncharclass::kKatakana;
}

// Whether a character of class k goes on a run of class run.
bool Continues(int run, int k) {
    // The rule is one-way: a mark carries a kana run on and the run keeps its kana class, but kana
    // after a run of class kMark starts a new run.
    return k == run || (k == ncharclass::kMark && IsKana(run));
}

int CharLength(std::string_view text, int i) {
    return static_cast<int>(plat::SjisCharLength(text, static_cast<size_t>(i)));
}

}  // namespace

int GetSjisCharClass(std::string_view text, int i, bool* doubleByte) {
    *doubleByte = false;
    if (i < 0 || i >= static_cast<int>(text.size())) {
        return ncharclass::kAscii;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (CharLength(text, i) == 2) {
        *doubleByte = true;
        // Lead and trail byte form one number for the range tests: 0x82 and 0xA0 give 0x82A0,
        // which is hiragana.
        const int code = (c << 8) | static_cast<unsigned char>(text[i + 1]);
        if (code >= 0x829F && code <= 0x82F1) {
            return ncharclass::kHiragana;
        }
        if (code >= 0x8340 && code <= 0x8396) {
            return ncharclass::kKatakana;
        }
        if (code == 0x814A || code == 0x814B || code == 0x815B) {
            return ncharclass::kMark;
        }
        // What is left splits at the first kanji code. Full-width letters such as 0x8260 lie below
        // it and so count as symbols, not as kAlnum.
        return code >= 0x889F ? ncharclass::kKanji : ncharclass::kSymbol;
    }
    if (c < 0x80) {
        return std::isalnum(c) ? ncharclass::kAlnum : ncharclass::kAscii;
    }
    return (c >= 0xA0 && c <= 0xDF) ? ncharclass::kHalfKana : ncharclass::kAscii;
}

void FindCharClassRun(std::string_view text, int p, int* start, int* end) {
    const int size = static_cast<int>(text.size());
    if (p < 0) {
        *start = p;
        *end = 0;
        return;
    }
    if (p >= size) {
        *start = p;
        *end = p;
        return;
    }
    bool doubleByte = false;
    int run = -1;
    int runStart = 0;
    int i = 0;
    for (; i <= p && i < size; i += CharLength(text, i)) {
        const int k = GetSjisCharClass(text, i, &doubleByte);
        if (run < 0 || !Continues(run, k)) {
            run = k;
            runStart = i;
        }
        // Stops on the character that holds p, without stepping past it. With two-byte characters
        // and p = 3, the first ends at 2 and is passed; the second ends at 4, so i stays 2.
        if (i + CharLength(text, i) > p) {
            break;
        }
    }
    // i is the character holding p.
    const int atEnd = i + CharLength(text, i);
    // The class is still kMark only if no kana run led up to it. Returning here keeps a following
    // mark out of the selection.
    if (run == ncharclass::kMark) {
        *start = p;
        *end = atEnd;
        return;
    }
    int e = atEnd;
    // Compared with the class of the run, not of the last character, so kana after a mark inside a
    // kana run is still taken.
    while (e < size && Continues(run, GetSjisCharClass(text, e, &doubleByte))) {
        e += CharLength(text, e);
    }
    *start = runStart;
    *end = e;
}

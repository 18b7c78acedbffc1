/*
 * Builds the "description|patterns|" list a file dialog offers for one command. Small helpers each
 * return one finished entry, and BuildFileDialogFilter joins them in the order the command wants;
 * opening goes through OpenFilter, which also handles both directions at once. The native file
 * types come from the static tables by edition and direction, and the cortexa switch leaves out
 * formats in the open and batch lists.
 */
#include "client/modules/data/appParam/dataFileDialogFilter.h"

#include "client/modules/data/tables/dataStaticTables.h"
#include "platform/codePage.h"

namespace {

// The same wildcards twice: separated by blanks to be read, by semicolons to be matched.
struct NativePatterns {
    std::string display;   // "*.edh *.eih *.ebh"
    std::string patterns;  // "*.edh;*.eih;*.ebh"
};

NativePatterns Native(int edition, int direction) {
    return {NativeWildcardTable(edition, direction), NativeFilterPatternTable(edition, direction)};
}

// Each of these helpers returns a complete entry with its closing "|", so they can be joined with
// + in any order.
std::string Text() {
    return plat::Sjis("テキストファイル (*.txt)|*.txt|");
}
std::string Html() {
    return plat::Sjis("HTMLファイル (*.htm *.html)|*.htm;*.html|");
}
std::string TranslatedText() {
    return plat::Sjis("訳文ファイル (*.txt)|*.txt|");
}
std::string SourceText() {
    return plat::Sjis("原文ファイル (*.txt)|*.txt|");
}
std::string TranslatedHtml() {
    return plat::Sjis("HTMLファイル(訳文) (*.htm *.html)|*.htm;*.html|");
}
std::string PairText() {
    return plat::Sjis("対訳ファイル (*.txt *.out)|*.txt;*.out|");
}
std::string CsvPairs() {
    return plat::Sjis("対訳ファイル(カンマ区切り) (*.csv *.txt)|*.csv;*.txt|");
}
std::string Word() {
    return plat::Sjis("Wordファイル (*.doc *.docx)|*.doc;*.docx|");
}
std::string Pdf() {
    return plat::Sjis("PDFファイル (*.pdf)|*.pdf|");
}
std::string Rtf() {
    return plat::Sjis("RTFファイル (*.rtf)|*.rtf|");
}
std::string Tmx() {
    return plat::Sjis("TMXファイル (*.tmx)|*.tmx|");
}
std::string All() {
    return plat::Sjis("全てのファイル (*.*)|*.*|");
}

// With prefix "EJ ", display "*.edh *.eih" and patterns "*.edh;*.eih" the result is "EJ 翻訳ファイル
// (*.edh *.eih)|*.edh;*.eih|".
std::string NativeEntry(const std::string& prefix, const NativePatterns& p) {
    return prefix + plat::Sjis("翻訳ファイル (") + p.display + ")|" + p.patterns + "|";
}

// The first entry matches the input types together, and the narrower ones follow. A direction
// other than 0 and 1 takes the second half, which merges the native types of both.
std::string OpenFilter(int direction, int edition, bool cortexa) {
    std::string f;
    if (direction == 0 || direction == 1) {
        NativePatterns p = Native(edition, direction);
        f = plat::Sjis("入力ファイル (") + p.display +
            (cortexa ? " *.txt *.out *.csv *.html *.pdf)|"
                     : " *.txt *.out *.csv *.html *.doc "
                       "*.docx *.pdf *.rtf)|") +
            p.patterns +
            (cortexa ? ";*.txt;*.out;*.csv;*.htm;*.html;*.pdf;*.tmx|"
                     : ";*.txt;*.out;*.csv;*.htm;*.html;*.doc;*.docx;*.pdf;*.rtf;*.tmx|");
        f += Text() + PairText() + CsvPairs() + Html();
        f += cortexa ? Pdf() + Tmx() : Word() + Pdf() + Rtf() + Tmx();
        f += NativeEntry("", p) + All();
        return f;
    }
    NativePatterns e = Native(edition, 0);
    NativePatterns j = Native(edition, 1);
    f = plat::Sjis("入力ファイル (") + e.display + " " + j.display +
        (cortexa ? " *.txt *.out *.csv *.html *.pdf)|"
                 : " *.txt *.out *.csv *.html *.doc *.docx *.pdf *.rtf)|") +
        e.patterns + ";" + j.patterns +
        (cortexa ? ";*.txt;*.out;*.csv;*.htm;*.html;*.pdf;*.tmx|"
                 : ";*.txt;*.out;*.csv;*.htm;*.html;*.doc;*.docx;*.pdf;*.rtf;*.tmx|");
    f += Text() + PairText() + CsvPairs() + Html();
    f += cortexa ? Pdf() : Word() + Pdf() + Rtf() + Tmx();
    f += plat::Sjis("翻訳ファイル (") + e.display + " " + j.display + ")|" + e.patterns + ";" +
         j.patterns + "|";
    // After the merged native entry each direction gets its own, told apart by the prefix.
    f += NativeEntry("EJ ", e) + NativeEntry("JE ", j) + All();
    return f;
}

}  // namespace

std::string BuildFileDialogFilter(int commandId, int direction, int edition, bool cortexa) {
    std::string f;
    switch (commandId) {
        case kCmdFileOpen:
            f = OpenFilter(direction, edition, cortexa);
            break;
        case kCmdFileSaveAs: {
            // An extension such as ".edh" becomes the one wildcard "*.edh", which serves as both
            // the text shown and the pattern.
            std::string own = "*" + NativeExtensionTable(edition, direction);
            f = NativeEntry("", {own, own}) + PairText() + CsvPairs() + TranslatedText() +
                SourceText() + TranslatedHtml() + Tmx();
            break;
        }
        case kCmdFileInsert:
            f = plat::Sjis("入力ファイル (*.txt *.out *.csv)|*.txt;*.out;*.csv|") + PairText() +
                CsvPairs() + TranslatedText() + Text() + Tmx() + All();
            break;
        case kCmdBatchTranslate: {
            // The direction goes to the tables as given; unlike opening, this list has no merged
            // form for both.
            NativePatterns p = Native(edition, direction);
            f = plat::Sjis("入力ファイル (") + p.display +
                (cortexa ? " *.txt *.html *.pdf)|" : " *.txt *.html *.doc *.docx *.pdf *.rtf)|") +
                p.patterns +
                (cortexa ? ";*.txt;*.htm;*.html;*.pdf|"
                         : ";*.txt;*.htm;*.html;*.doc;*.docx;*.pdf;*.rtf|");
            f += Text() + Html();
            f += cortexa ? Pdf() : Word() + Pdf() + Rtf();
            f += NativeEntry("", p) + All();
            break;
        }
        case kCmdNewWebWindow:
            f = plat::Sjis(
                    "HTMLファイル |*.htm;*.html|テキストファイル |*.txt|PDFファイル |*.pdf|"
                    "画像ファイル |*.bmp;*.jpg;*.gif;*.png|") +
                All();
            break;
        // Returns at once, so an unknown command gives "" and not a lone "|".
        default:
            return "";
    }
    // The last entry has already closed itself; this extra "|" ends the list.
    return f + "|";
}

// The command object of the tool commands: script runs, English check,
// syntax analysis (36096), the unregistered-word list (36097) and the
// word-occurrence list (36098). A CcmdFactory of the family makes one per
// command.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/modules/cmd/cmdFactory.h"
#include "client/modules/data/store/dataNPosition.h"

class CeditNEditBase;

class CcmdTool : public CcmdFamilyBase<> {
  public:
    using CcmdFamilyBase::CcmdFamilyBase;
    int Execute(int commandId) override;

    // The unregistered words in order of first appearance, each with the
    // number of times it was found.
    const std::vector<std::string>& GetUnknownWords() const { return m_wordOrder; }
    int GetUnknownWordCount(const std::string& word) const;

    // The English check from the caret sentence to the last one, and the two
    // commands it sends while it runs: select the span under check, and
    // replace it with the accepted correction (kCmdFailed when refused).
    int execToolEnglishCheck();
    int execToolCheckSelect();
    int execToolCheckReplace();

  private:
    CeditNEditBase* pane() const;
    // The side that holds English: the source of an English-to-Japanese
    // frame, the translation of a Japanese-to-English one, else the caret's;
    // caretSentence gets the caret's sentence.
    nstore::Side EnglishSide(CeditNEditBase& edit, int* caretSentence = nullptr) const;

    int execToolAnalyze();
    int execToolUnknownWordList();
    int unknownWordList();
    int execToolOccurrenceList();
    int occurrenceList();
    bool getUnknownWordList(CeditNEditBase& pane, int firstSentence);
    int writeUnknownWordList(int kind, const std::string& path) const;
    void offerEditor(const char* format, const std::string& path) const;
    void focusView() const;

    // "Opened" when the active document's editor holds no text, else "New"
    // (no document as well): what a script run is told as its /DT: switch.
    std::string ScriptDocType() const;
    void execToolScript();

    std::map<std::string, int> m_wordCount;
    std::vector<std::string> m_wordOrder;
};

class CcmdToolFactory : public CcmdFamilyFactory<CcmdTool> {
  public:
    using CcmdFamilyFactory::CcmdFamilyFactory;
};

// The word-occurrence list's file for a document: the document's path with
// the file name's extension (from its last ".") replaced by "_tallyx.txt";
// a document never saved (empty path) gets "<work folder><title>_tallyx.txt".
std::string OccurrenceListName(const std::string& documentPath, const std::string& title,
                               const std::string& workFolder);

// What the technical-dictionary auto-selection dialog (762) decides: the
// rows of its dictionary grid, the analysis of a range of source sentences
// with the auto-selection engine, the check of the dictionary limit and the
// new dictionary list of the document. The window shows what this computes
// and hands it the controls' values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"

class CdataAppParam;

// The source sentences the analysis reads.
class CtdicSentenceSource {
  public:
    virtual ~CtdicSentenceSource() = default;
    virtual int GetSentenceCount() = 0;
    // The visible source text of sentence number n (from 1).
    virtual std::string GetSourceText(int n) = 0;
    // The document is translated from English.
    virtual bool IsFromEnglish() = 0;
};

// One row of the grid: a technical dictionary available to the document.
struct DtdicGridRow {
    std::string name;
    std::string path;
    std::string base;
    int key = 999;  // sort key: the rank the analysis gave, 999 without one
    bool checked = false;
    bool highlighted = false;
};

// The dialog's control ids.
enum EtdicAutoSelectControl : int {
    kTdicIdGrid = 6375,
    kTdicIdStart = 6380,
    kTdicIdEnd = 6381,
    kTdicIdLimit = 6382,
    kTdicIdAnalyse = 6383,
    kTdicIdApply = 6384,
    kTdicIdStatus = 6385,
};

// What an analysis came to.
struct DtdicAnalysis {
    enum Outcome { kBadRange, kFailed, kNothingFound, kFound };
    Outcome outcome = kFailed;
    // A message box text, empty when the status text says all.
    std::string message;
    // The control that gets the focus with its text selected (bad range).
    int focus = 0;
};

class CtdicAutoSelectDlgCore {
  public:
    static constexpr int kMaxDicts = 10;

    // setup is changed in place by Apply. appParam (may be null) keeps the
    // time limit.
    CtdicAutoSelectDlgCore(CtdicSentenceSource& sentences, DdataDocParamDictInfo& setup,
                           std::uint32_t techColor, std::string systemFolder,
                           CdataAppParam* appParam);

    bool HasTechnicalDictionaries() const { return HasTechnicalDictionaries(m_setup); }
    // The set-up's catalogue lists a technical dictionary (kind 4).
    static bool HasTechnicalDictionaries(const DdataDocParamDictInfo& setup);
    // Fills the grid and loads the time limit; the status text to show.
    std::string InitDialog();

    // Reads a range and a time limit (seconds, 0 = none) and analyses.
    DtdicAnalysis Analyse(int start, int end, int limit);
    // Whether the dictionaries ticked and the others in use stay within
    // kMaxDicts; the message to show when not.
    bool CheckSetup(std::string* message) const;
    // Rebuilds the document's dictionary list from the ticks.
    void Apply();

    const std::vector<DtdicGridRow>& Rows() const { return m_rows; }
    // Ticks are changeable only after an analysis found dictionaries.
    bool IsEditable() const { return !m_bNoAnalysis; }
    bool CanApply() const { return !m_bNoAnalysis; }
    void SetChecked(size_t row, bool checked);
    const std::string& GetStatus() const { return m_strStatus; }
    int GetStart() const { return m_nStart; }
    int GetEnd() const { return m_nEnd; }
    int GetLimit() const { return m_nLimit; }

  private:
    void fillGrid();
    void setStatus(const char* utf8Format, int first = 0, int second = 0);

    int m_nStart = 1;
    int m_nEnd = 0;
    int m_nLimit = 10;
    int m_nSentCount = 0;
    int m_nInUseCount = 0;
    int m_nDictInfoEtcCount = 0;
    bool m_bNoAnalysis = true;
    CtdicSentenceSource& m_sentences;
    DdataDocParamDictInfo& m_setup;
    std::uint32_t m_techColor;
    std::string m_strSystemFolder;
    CdataAppParam* m_pAppParam;
    std::vector<DtdicGridRow> m_rows;
    std::vector<std::string> m_candidates;
    std::vector<std::string> m_sentenceTexts;
    std::string m_strStatus;
};

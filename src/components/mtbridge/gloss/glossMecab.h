// Japanese word splitting with MeCab and its IPA dictionary (UTF-8): each
// word of a Shift-JIS sentence with its place (in characters), base form
// and part of speech. One model serves every thread; each parse has its own
// lattice.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloss {

enum class MorphKind {
    kNoun,
    kVerb,
    kAdjective,
    kAdverb,
    kParticle,
    kAuxiliary,
    kSymbol,
    kPrefix,
    kConjunction,
    kAdnominal,
    kInterjection,
    kOther,
};

struct CglossMorpheme {
    int start = 0;         // characters
    int length = 0;        // characters
    std::string surface;   // Shift-JIS
    std::string base;      // Shift-JIS; the surface when MeCab gives none
    std::string baseUtf8;  // the same in UTF-8, to compare with the engine's tables
    std::string reading;   // Shift-JIS hiragana of the base form; empty when unknown
    MorphKind kind = MorphKind::kOther;
    std::string detail;   // IPA sub-class (UTF-8), e.g. "サ変接続", "接尾", "係助詞"
    std::string detail2;  // IPA second sub-class (UTF-8), e.g. "地域" for the 駅 of 東京駅
};

class CglossMecab {
  public:
    CglossMecab();
    ~CglossMecab();
    CglossMecab(const CglossMecab&) = delete;
    CglossMecab& operator=(const CglossMecab&) = delete;

    // False (and MeCab's reason) when no dictionary can be loaded.
    bool Open(std::string* error);
    std::vector<CglossMorpheme> Parse(std::string_view sjis) const;

  private:
    struct CModel;
    std::unique_ptr<CModel> m_model;
};

}  // namespace gloss

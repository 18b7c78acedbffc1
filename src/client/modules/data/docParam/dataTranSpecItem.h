// One row of a translation-rule table: a headword with its
// part-of-speech code and usage label, and the texts the user may choose
// (the first one is the install default). Texts are Shift-JIS.
#pragma once

#include <string>
#include <vector>

struct DtranSpecItem {
    std::string m_strHeadword;
    std::string m_strCode;
    std::string m_strLabel;
    std::vector<std::string> m_choices;
};

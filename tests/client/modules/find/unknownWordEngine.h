// An engine connection that knows every word but the listed ones: request
// 31 answers the first listed word at or after the offset (characters), and
// every request is recorded. A scripted code refuses the next request 31.
#pragma once

#include <string>
#include <vector>

#include "components/mtbridge/mtBridgeBase.h"
#include "platform/sjisChar.h"

class UnknownWordEngine : public CmtBridgeBase {
  public:
    int Request(int type, CmtBridgeParam* block) override {
        requests.push_back(type);
        texts.push_back(block->GetFindText());
        if (refuseWith != 0) {
            code = refuseWith;
            refuseWith = 0;
            return 0;
        }
        code = 0;
        const std::string& text = block->GetFindText();
        std::vector<size_t> starts;  // byte offset of every character
        for (size_t i = 0; i < text.size(); i += plat::SjisCharLength(text, i)) {
            starts.push_back(i);
        }
        for (size_t c = static_cast<size_t>(block->GetFindOffset()); c < starts.size(); ++c) {
            for (const std::string& word : unknown) {
                if (text.compare(starts[c], word.size(), word) == 0) {
                    int chars = 0;
                    for (size_t i = 0; i < word.size(); i += plat::SjisCharLength(word, i)) {
                        ++chars;
                    }
                    block->SetFoundWord(static_cast<int>(c), chars);
                    block->SetDictionaryText(word + std::string(1, '\0'));
                    code = 1;
                    return 1;
                }
            }
        }
        return 1;
    }
    int GetResultCode() const override { return code; }
    int GetEngineType() const override { return 0; }

    std::vector<std::string> unknown;
    std::vector<int> requests;
    std::vector<std::string> texts;
    int refuseWith = 0;
    int code = 0;
};

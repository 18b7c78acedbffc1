/*
 * Applies the input rules in sequence to one working copy of the typed text and gathers a message
 * for those it breaks; it also finds and labels the word table's proposals for a headword. Both
 * input checks share Broke, which adds a message line and sets the flag, and Finish, which closes
 * the message. Candidates come from the tables installed in CdefwordAssignor, so without tables
 * there are none.
 */
#include "client/modules/defword/defwordEditCheck.h"

#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/defword/defwordInputRules.h"
#include "platform/codePage.h"

namespace {

// Lines are parted by a line feed placed before each one but the first, so the message never ends
// in an empty line.
void Broke(DdefwordInputCheck& check, const char* utf8Line) {
    if (!check.message.empty()) {
        check.message.push_back('\n');
    }
    check.message += plat::Sjis(utf8Line);
    check.broken = true;
}

void Finish(DdefwordInputCheck& check) {
    // The conversion line is left out when the correction leaves nothing to register. Its leading
    // line feed relies on Broke having written a line before it.
    if (check.broken && !check.fixed.empty()) {
        check.message += plat::Sjis("\n登録可能な文字列に変換します。");
    }
}

}  // namespace

// Each rule receives the text as the rules before it left it, so the length check must stay last
// to measure the corrected text. Leading spaces and escaped brackets are checked for EJ only.
DdefwordInputCheck CheckDefwordHeadwordInput(const std::string& text, int direction) {
    const bool ej = direction == 0;
    DdefwordInputCheck check;
    check.fixed = text;
    if (!CheckLineBreaks(check.fixed, true)) {
        Broke(check, "制御コードは入力することはできません。");
    }
    if (ej && !CheckLeadingSpace(check.fixed, true)) {
        Broke(check, "先頭にスペースを入力することはできません。");
    }
    if (ej && !CheckEscapedBrackets(check.fixed, true)) {
        Broke(check, "制御コードは入力することはできません。");
    }
    if (!CheckHalfWidthKana(check.fixed, true)) {
        Broke(check, "半角カタカナを入力することはできません。");
    }
    if (!CheckHeadwordLength(check.fixed, true, ej)) {
        Broke(check, ej ? "入力できる文字列は半角100文字までです。"
                        : "入力できる文字列は全角半角を含めて50文字までです。");
    }
    Finish(check);
    return check;
}

DdefwordInputCheck CheckDefwordTranslationInput(const std::string& text, int direction) {
    const bool ej = direction == 0;
    DdefwordInputCheck check;
    check.fixed = text;
    if (!CheckLineBreaks(check.fixed, true)) {
        Broke(check, "制御コードは入力することはできません。");
    }
    if (!CheckHalfWidthKana(check.fixed, true)) {
        Broke(check, "半角カタカナを入力することはできません。");
    }
    if (!CheckTranslationLength(check.fixed, true, ej)) {
        Broke(check, ej ? "入力できる文字列は全角50文字(半角100文字)までです。"
                        : "入力できる文字列は半角200文字までです。");
    }
    Finish(check);
    return check;
}

std::vector<DdefwordAssignElementData> CollectDefwordCandidates(const std::string& headword,
                                                                int direction,
                                                                const CdefwordRunControl& control) {
    std::vector<DdefwordAssignElementData> candidates;
    for (const DdefwordAssignElementData& row : CdefwordAssignor::LoadWordTable(direction)) {
        if (control.IsCancelled()) {
            // A stop returns nothing rather than the rows found so far, so a partial list cannot
            // pass for the full one.
            return {};
        }
        if (row.headword == headword) {
            candidates.push_back(row);
        }
    }
    return candidates;
}

// Compares each candidate with all the others. For translations A, B, A the first and third labels
// carry their semantic names, while B stays plain.
std::vector<std::string> DefwordCandidateLabels(
    const std::vector<DdefwordAssignElementData>& candidates, int direction) {
    std::vector<std::string> labels;
    for (size_t i = 0; i < candidates.size(); ++i) {
        bool shared = false;
        for (size_t k = 0; k < candidates.size(); ++k) {
            shared = shared || (k != i && candidates[k].translation == candidates[i].translation);
        }
        std::string label = candidates[i].translation;
        if (shared) {
            label += plat::Sjis("　[") +
                     CdefwordAssignor::GetSemanticName(candidates[i].semanticCode, direction) + "]";
        }
        labels.push_back(label);
    }
    return labels;
}

// Japanese to English where a word-by-word gloss loses what the sentence
// says: a denied copula, a verb its object chooses, a verb that finishes
// another, and the article a singular thing takes. Tables by kind; each case
// names the text the translation must hold and, where a wrong reading is
// known, what it must not hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>

#include "components/mtbridge/gloss/glossUtf8Translator.h"

namespace japanese_meaning {

using Case = testsupport::DglossMeaningCase;

void RunKind(const char* kind, std::span<const Case> cases) {
    testsupport::RunMeaningKind(1, kind, cases);
}

// A singular thing that is done something to takes "a" unless something
// else says which; a mass noun and a plural take none.
constexpr Case kArticles[] = {
    {"彼は新しい家を買った。", "a new house"},
    {"姉は赤いかばんを持っている。", "a red bag"},
    {"彼女は丁寧に手紙を書いた。", "a letter"},
    {"私は毎朝りんごを食べる。", "an apple"},
    {"子供が古い箱を開けた。", "an old box"},
    {"彼は大きな犬を飼っている。", "a big dog"},
    {"彼女は毎朝コーヒーを飲む。", "drinks coffee", "a coffee"},
    {"彼は水を飲んだ。", "drank water", "a water"},
    {"私は私の本を読んだ。", "my book", "a my"},
    {"彼はその本を読んだ。", "that book", "a that"},
    {"彼は３本のペンを買った。", "3 pens", "a 3"},
};

TEST(JapaneseMeaning, ASingularObjectTakesAnArticle) {
    RunKind("articles", kArticles);
}

// ではない, じゃない and ではありません deny the copula; なし and ない
// after a noun say there is none of it; でなければ is a condition.
constexpr Case kDenials[] = {
    {"この資料は社外秘ではない。", " not company"},
    {"彼は学生ではない。", "is not"},
    {"これは私の本ではありません。", "is not"},
    {"それは問題じゃない。", "is not"},
    {"昨日は雨ではなかった。", "was not"},
    {"在庫なしの商品は表示されない。", "no "},
    {"返事なしで帰った。", "no "},
    {"重さは２００グラム未満でなければならない。", "less than 200 grams", "is not"},
};

TEST(JapaneseMeaning, ADeniedCopulaOrNounStaysDenied) {
    RunKind("denials", kDenials);
}

// A verb that says no more than "do" or "put out" is said by the verb its
// object goes with; a verb after another's stem says how far it went.
constexpr Case kVerbs[] = {
    {"私たちは毎週土曜日にテニスをする。", "We play tennis"},
    {"彼はサッカーをした。", "played"},
    {"姉はピアノを弾く。", "plays"},
    {"その機械は大きな音を出す。", "makes"},
    {"彼は写真を撮った。", "took"},
    {"彼は薬を飲んだ。", "took"},
    {"彼は宿題をした。", "did"},
    {"彼は音を聞いた。", "heard", "made"},
    {"彼は先週その本を読み終えた。", "finished reading"},
    {"彼女は手紙を書き終えた。", "finished writing"},
    {"子供が泣き始めた。", "started crying"},
    {"彼は走り続けた。", "continued running"},
    {"彼は会議を終えた。", "finished", "finishing"},
};

TEST(JapaneseMeaning, AVerbIsChosenByItsObjectAndBySecondVerb) {
    RunKind("verbs", kVerbs);
}

// 以上, 以下 and 未満 after a count of points or people say the bound.
constexpr Case kBounds[] = {
    {"ご注文は１０点以上から承ります。", "10 points or more"},
    {"試験で８０点以上を取った。", "80 points or more"},
    {"合格は６０点以下ではない。", "60 points or less"},
    {"参加者は５名以上です。", "5 people or more"},
    {"定員は２０名以下です。", "20 people or less"},
    {"得点は５０点未満だった。", "less than 50 points"},
};

TEST(JapaneseMeaning, ABoundOfACountIsSaid) {
    RunKind("bounds", kBounds);
}

// The に a verb takes is its object, or has the verb's own preposition; a
// day it marks is "on" it.
constexpr Case kParticles[] = {
    {"私は昨日駅で友達に会った。", "met a friend", "to the friend"},
    {"彼は先生に会った。", "met", "to the teacher"},
    {"彼はその会議に出席しなかった。", "did not attend that meeting", "to"},
    {"私は会議に参加した。", "in the meeting", "to the meeting"},
    {"彼は質問に答えた。", "answered", "to"},
    {"私たちは毎週土曜日にテニスをする。", "on Saturday", "to Saturday"},
    {"彼は月曜日に来た。", "on Monday"},
    {"彼は学校に行った。", "to the school"},
};

TEST(JapaneseMeaning, AParticleIsSaidAsItsVerbTakesIt) {
    RunKind("particles", kParticles);
}

// A noun of quantity before の says how many of the noun it joins.
constexpr Case kQuantities[] = {
    {"すべての窓が閉まっていた。", "All windows"}, {"全ての社員が来た。", "All "},
    {"一部の商品は返品できません。", "Some "},     {"多くの学生が参加した。", "Many students"},
    {"全部の本を読んだ。", "all books"},
};

TEST(JapaneseMeaning, ANounOfQuantitySaysHowMany) {
    RunKind("quantities", kQuantities);
}

// An adjective compared with より is said in its comparative; a
// possessive says which thing, so no article comes with it.
constexpr Case kComparisons[] = {
    {"私の部屋は姉の部屋より狭い。", "narrower than", "My the"},
    {"この箱はあの箱より大きい。", "bigger than"},
    {"今日は昨日より寒い。", "colder than"},
    {"彼は私より若い。", "younger than"},
    {"この道は前の道より広い。", "more spacious than"},
    {"この問題はあの問題より難しい。", "more difficult than"},
    {"彼女は兄より背が高い。", "than"},
    {"部屋が狭い。", "narrow", "narrower"},
};

TEST(JapaneseMeaning, AnAdjectiveComparedIsSaidAsAComparative) {
    RunKind("comparisons", kComparisons);
}

}  // namespace japanese_meaning

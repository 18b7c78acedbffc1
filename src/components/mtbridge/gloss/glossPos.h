// Parts of speech as the glossing engine keeps them: bits of a dictionary
// sense, the verb class that Japanese inflection needs, and the codes the
// analysis data carries.
#pragma once

#include <cstdint>
#include <string_view>

namespace gloss {

enum PosBit : std::uint16_t {
    kPosNoun = 0x0001,
    kPosVerb = 0x0002,
    kPosAdjective = 0x0004,  // adj-i
    kPosAdjNa = 0x0008,      // adj-na, adj-no
    kPosAdverb = 0x0010,
    kPosParticle = 0x0020,
    kPosPronoun = 0x0040,
    kPosConjunction = 0x0080,
    kPosInterjection = 0x0100,
    kPosExpression = 0x0200,
    kPosAuxiliary = 0x0400,
    kPosAffix = 0x0800,
    kPosNumber = 0x1000,
};

// How a Japanese verb inflects (EDICT's v1, v5u, ... tags).
enum VerbClass : std::uint8_t {
    kVerbNone = 0,
    kVerbIchidan,   // v1
    kVerbU,         // v5u
    kVerbKu,        // v5k
    kVerbGu,        // v5g
    kVerbSu,        // v5s
    kVerbTsu,       // v5t
    kVerbNu,        // v5n
    kVerbBu,        // v5b
    kVerbMu,        // v5m
    kVerbRu,        // v5r
    kVerbSuru,      // vs: a noun that takes する
    kVerbKuru,      // vk
    kVerbSuruOnly,  // vs-i: する itself
    kVerbIku,       // v5k-s
};

// Analysis codes (the analysis window names them): 0x10 noun, 0x11
// pronoun, 0x21 verb, 0x22 adjective, 0x23 adjectival noun, 0x24 modal
// auxiliary, 0x30 adverb, 0x40 determiner, 0x60 conjunction, 0x70
// preposition, 0xA0 interjection; 256 the sentence.
constexpr std::int16_t kCodeNoun = 0x10;
constexpr std::int16_t kCodePronoun = 0x11;
constexpr std::int16_t kCodeVerb = 0x21;
constexpr std::int16_t kCodeAdjective = 0x22;
constexpr std::int16_t kCodeAdjNa = 0x23;
constexpr std::int16_t kCodeAuxiliary = 0x24;
constexpr std::int16_t kCodeAdverb = 0x30;
constexpr std::int16_t kCodeDeterminer = 0x40;
constexpr std::int16_t kCodeConjunction = 0x60;
constexpr std::int16_t kCodePreposition = 0x70;
constexpr std::int16_t kCodeInterjection = 0xA0;
constexpr std::int16_t kCodeSentence = 256;

// The analysis code that best names a sense's bits.
std::int16_t CodeOfPos(std::uint16_t bits);
// The sense bits an analysis code asks for.
std::uint16_t PosOfCode(std::int16_t code);
// The Japanese name of a code for the part-of-speech lists (UTF-8 literal
// turned Shift-JIS by the caller's helper); empty for none.
std::string_view PosNameUtf8(std::int16_t code);

}  // namespace gloss

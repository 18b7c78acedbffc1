// The English verb a Japanese verb takes from the words around it: the one
// its object chooses (テニスをする: "play", 音を出す: "make"), and a second
// verb that says how far the first went (読み終える: "finish reading").
#pragma once

#include <string>
#include <string_view>

namespace gloss {

// The verb English says of the object (UTF-8 base forms in); empty when the
// pair takes the dictionary's own sense.
std::string_view VerbChosenByObject(std::string_view object, std::string_view verb);

// What English says for the に a verb takes (UTF-8 base form in): "" where
// it is the verb's object (友達に会う: "meet a friend"), a preposition
// where it is no "to" (会議に参加する: "participate in"); null for a verb
// that takes "to".
const char* PrepositionOfNiBefore(std::string_view verb);

// The English verb a second verb after another's stem makes of the first
// ("finish" for 終える); empty when it makes none.
std::string_view AspectOfSecondVerb(std::string_view verb);

// The aspect's verb with the gloss's first word as its -ing form:
// "finish" and "read" are "finish reading", "start" and "write a letter"
// "start writing a letter".
std::string WithAspect(std::string_view aspect, std::string_view gloss);

}  // namespace gloss

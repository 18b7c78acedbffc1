// What the user is told when the document converter refused a document: the
// converter's code in the program's words (Shift-JIS). The converter's own
// text stands beside them for a code the program has no words for, so that
// nothing it said is lost.
#pragma once

#include <string>
#include <string_view>

std::string DocumentConversionReason(int code);
// The reason of the code, and for a code without words of its own the
// converter's text on the next line (when it gave one). When the document
// itself could not be opened (sourceError, an errno value; 0 for a failure
// of another kind), why, in the words every reading by path uses.
std::string DocumentConversionRefusal(int code, std::string_view converterText, int sourceError);

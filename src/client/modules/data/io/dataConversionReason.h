// What the user is told when the document converter refused a document: the
// converter's code in the program's words (Shift-JIS). The converter's own
// description, in English and naming the component, is for the trace.
#pragma once

#include <string>

std::string DocumentConversionReason(int code);

// Text helpers shared by the text writers of a document.
#pragma once

#include <string>
#include <string_view>

// The text with every line feed written as CR LF (one already preceded by a
// CR is kept), as a text-mode file holds it.
std::string WithCrLf(std::string_view text);

// What goes between two English source texts: two blanks after ".", "!" or
// "?", one after ":" or ";", nothing after anything else or before a text
// that begins with white space.
std::string SourceJoint(std::string_view previous, std::string_view next);

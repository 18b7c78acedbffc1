// Text helpers shared by the text readers and writers of a document.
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

// The lines in the text, each ended by LF, CR LF or a CR alone; a last line
// without an end counts too.
size_t CountLines(std::string_view text);

// Several search strings in one text: the find and replace dialogs take one
// string per line of their search text, and show a list joined by line ends.
#pragma once

#include <string>
#include <vector>

// Cuts the text at each line feed, dropping a carriage return just before
// it. The last piece is added only when it is not empty; a text without any
// line feed is added whole, even when empty.
void SplitLines(const std::string& text, std::vector<std::string>* out);
// Joins the strings with "\r\n"; the number of strings. The out text is
// emptied first only when the list is not empty.
int JoinLines(const std::vector<std::string>& strings, std::string* out);

// Guesses whether a text carries tag markup, so an import can offer to keep
// or strip the tags.
#pragma once

#include <cstdint>
#include <string_view>

// 0 no tags, 1 tags in angle brackets, 2 tags that begin "<$". Only the first
// 32768 bytes (up to a NUL) are looked at.
int16_t DetectTagMarkup(std::string_view text);

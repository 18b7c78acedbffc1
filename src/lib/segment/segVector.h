// The token and segment lists of a segmenter.
#pragma once

#include "lib/segment/spVector.h"

template <class T>
class CSegVector : public CSpVector<T> {};

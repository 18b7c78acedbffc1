// The token and segment lists of a segmenter. The segment list of a long
// text takes tens of megabytes, all new to each segmenter (each open of a
// document makes one): on pages of two megabytes it is written without a
// page fault for every four kilobytes, which took half of the open's
// segmentation.
#pragma once

#include "lib/segment/spVector.h"
#include "platform/largePageAllocator.h"

template <class T>
class CSegVector : public CSpVector<T, plat::LargePageAllocator<T>> {};

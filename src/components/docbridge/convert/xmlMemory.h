// The memory the parsed form of a document's XML parts may take: a part
// within every bound of size may still hold millions of empty elements,
// whose nodes take ten times the part and minutes to walk, so the parse
// itself is stopped once its nodes pass the bound.
#pragma once

#include <cstddef>

// What the nodes and attributes of the parts parsed at one time may take; a
// real document of the largest size the converter reads needs less.
inline constexpr size_t kMaxXmlMemory = size_t{256} << 20;

// Makes pugixml allocate through the bound: past it an allocation fails, so
// a parse ends with status_out_of_memory (and an XPath query throws
// std::bad_alloc). Once, before the first parse; the converter is one thread.
void BoundXmlMemory();

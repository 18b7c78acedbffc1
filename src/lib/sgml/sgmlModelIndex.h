// Every element name and keyword of a content model (or of an inclusion or
// exclusion group) at any depth, flattened, in the order of first
// appearance. Names are interned, so a lookup compares canonical pointers.
#pragma once

#include <unordered_map>
#include <vector>

#include "lib/sgml/sgmlGroup.h"

class CModelindex {
  public:
    // Walks the model from its first member: names and keywords go in (the
    // first occurrence of a name stays), groups are walked, other members are
    // passed over. The sequence flag is set when the first member of the
    // top list or of any group inside it is followed by ','.
    void Build(const SGML_GROUP* first);
    // The first model node of that canonical name, or null.
    const SGML_GROUP* Find(const char* name) const;
    bool Contains(const char* name) const { return Find(name) != nullptr; }
    const SGML_GROUP* First() const { return first_; }
    bool IsSequence() const { return sequence_; }
    const std::vector<const SGML_GROUP*>& Items() const { return items_; }
    void Clear();

  private:
    void Walk(const SGML_GROUP* member);

    const SGML_GROUP* first_ = nullptr;
    bool sequence_ = false;
    std::vector<const SGML_GROUP*> items_;
    std::unordered_map<const char*, const SGML_GROUP*> byName_;
};

// Element declarations. The first declaration of a name wins; names compare
// without case (interned).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "lib/sgml/sgmlGroup.h"
#include "lib/sgml/sgmlModelIndex.h"

enum SgmlDeclaredContent : int32_t { kSgmlCdata = 1, kSgmlRcdata = 2, kSgmlEmpty = 3 };

constexpr uint32_t kSgmlElemTranslate = 0x01;
constexpr uint32_t kSgmlElemIgnore = 0x10;

struct CSgmlElement {
    const char* name = nullptr;  // interned
    char startMin = 0;           // 'o' omissible, '-' required, 0 not given
    char endMin = 0;
    int32_t contentKind = 0;  // 0 declared content, 1 content model
    int32_t declared = 0;     // SgmlDeclaredContent for content kind 0
    const SGML_GROUP* model = nullptr;
    CModelindex modelNames;
    CModelindex inclusions;
    CModelindex exclusions;
    uint32_t flags = 0;

    // Declared content, or a model that is "#PCDATA" alone or as the only
    // member of one group: no element children.
    bool IsTextOnly() const;
    // Content ANY: any element may be a child.
    bool IsAny() const;
};

class CSgmlElemContainer {
  public:
    // The new declaration, or null when the name was declared already.
    CSgmlElement* Declare(const char* name);
    const CSgmlElement* Find(const char* name) const;
    size_t Count() const { return order_.size(); }
    const std::vector<const CSgmlElement*>& Items() const { return order_; }
    void Clear();

  private:
    std::deque<CSgmlElement> store_;
    std::vector<const CSgmlElement*> order_;
    std::unordered_map<const char*, const CSgmlElement*> byName_;
};

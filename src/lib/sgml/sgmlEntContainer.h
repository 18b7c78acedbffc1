// Entity declarations of one kind (parameter or general). The first
// declaration of a name wins; names compare without case (interned).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

enum SgmlEntityKind : int32_t { kSgmlParamEntity = 1, kSgmlGeneralEntity = 2 };

enum SgmlEntityType : int32_t {
    kSgmlEntText = 1,  // plain parameter literal
    kSgmlEntCdata = 2,
    kSgmlEntSdata = 3,
    kSgmlEntPi = 4,
    kSgmlEntStartTag = 5,
    kSgmlEntEndTag = 6,
    kSgmlEntMs = 7,
    kSgmlEntMd = 8,
    kSgmlEntExternal = 9,  // text is the system identifier
};

struct CSgmlEntity {
    const char* name = nullptr;  // interned
    std::string text;
    int32_t declKind = kSgmlParamEntity;
    int32_t type = kSgmlEntText;
    // Folder of the file that declared the entity: a relative system
    // identifier resolves against it.
    std::string baseDir;
};

class CSgmlEntContainer {
  public:
    // 0 when stored, -1 when the name was declared already (the first stays).
    int Declare(CSgmlEntity entity);
    const CSgmlEntity* Find(const char* name) const;
    size_t Count() const { return order_.size(); }
    const std::vector<const CSgmlEntity*>& Items() const { return order_; }
    void Clear();

  private:
    std::deque<CSgmlEntity> store_;
    std::vector<const CSgmlEntity*> order_;
    std::unordered_map<const char*, const CSgmlEntity*> byName_;
};

// The declarations of one parse: the document type name, the parameter and
// general entities, the element declarations and the model nodes they are
// built from. The declaration parser fills it; the instance parser and the
// structure builder read it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "lib/sgml/sgmlElemContainer.h"
#include "lib/sgml/sgmlEntContainer.h"
#include "lib/sgml/sgmlGroup.h"
#include "lib/sgml/sgmlNamePool.h"

class CSgmlDeclarations {
  public:
    // Longest document type name kept.
    static constexpr size_t kMaxDoctypeName = 255;
    // Bytes that entity expansion may produce in one parse (literal texts
    // joined with parameter entities, entity texts pushed on the input). A
    // document that needs more is refused rather than let grow without end.
    static constexpr size_t kExpansionBudget = 16u << 20;

    explicit CSgmlDeclarations(CSgmlNamePool& names);

    CSgmlNamePool& Names() { return names_; }
    const char* Intern(std::string_view name) { return names_.Intern(name); }

    // Tells which element names are in the TRANSLATE and IGNORE tables; read
    // when an element is declared.
    void SetTagTables(std::function<bool(const char*)> translate,
                      std::function<bool(const char*)> ignore);

    // Document type name and external identifier (empty when none).
    bool SetDoctype(std::string_view name, std::string_view externalId);
    const std::string& DoctypeName() const { return doctypeName_; }

    // 0 when stored, -1 when the name was declared already.
    int DeclareEntity(SgmlEntityKind kind, std::string_view name, SgmlEntityType type,
                      std::string text, std::string baseDir);
    // "%name;" (the "%", a trailing ";" or line feed optional): the declared
    // parameter entity or null.
    const CSgmlEntity* FindParamEntity(std::string_view reference) const;
    const CSgmlEntContainer& GeneralEntities() const { return generalEntities_; }

    // Declares every name member of the element-type list (one name node or a
    // group node) that is not declared yet. minCode: 0 none given, 1 "- -",
    // 2 "O -", 3 "- O", 4 "O O".
    void DeclareElements(const SGML_GROUP* elementType, int minCode, int contentKind,
                         int declaredContent, const SGML_GROUP* model);
    const CSgmlElement* FindElement(const char* internedName) const;
    const CSgmlElemContainer& Elements() const { return elements_; }

    // Node arena.
    SGML_GROUP* NewNode(int kind, int level, const char* text = nullptr);
    // Appends node (a single member) to the list and returns the list's first.
    SGML_GROUP* Append(SGML_GROUP* list, SGML_GROUP* node);
    // A group node holding the list; members learn their parent.
    SGML_GROUP* NewGroup(SGML_GROUP* list, int level);
    SGML_EXCEPTIONS* NewExceptions(SGML_GROUP* exclusion, SGML_GROUP* inclusion);
    const char* CopyString(std::string text);

    // Takes bytes from the expansion budget; false when it is used up.
    bool ChargeExpansion(size_t bytes);

    // Drops every entity and element declaration and every node.
    void Discard();

  private:
    CSgmlNamePool& names_;
    std::function<bool(const char*)> isTranslate_;
    std::function<bool(const char*)> isIgnore_;
    std::string doctypeName_;
    std::string doctypeExternalId_;
    CSgmlEntContainer paramEntities_;
    CSgmlEntContainer generalEntities_;
    CSgmlElemContainer elements_;
    std::deque<SGML_GROUP> nodes_;
    std::deque<SGML_EXCEPTIONS> exceptions_;
    std::deque<std::string> strings_;
    size_t expansionUsed_ = 0;
};

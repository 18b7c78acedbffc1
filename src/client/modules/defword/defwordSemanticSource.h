// Where the defined-word manager finds the engine value of a semantic code:
// the semantic tables of the defined-word dialogs implement it.
#pragma once

#include <string>
#include <string_view>

class CdefwordSemanticSource {
  public:
    virtual ~CdefwordSemanticSource() = default;
    // The engine value of the code's row in the table of the direction
    // (0 EJ, 1 JE); empty when no row has the code.
    virtual std::string GetSemanticEngineValue(int direction, std::string_view code) const = 0;
};

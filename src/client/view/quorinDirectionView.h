// The document view of a direction, as the document templates make it.
#pragma once

#include <memory>

class CquorinView;
class CquorinViewHost;
class CquorinViewEnvApi;

// kViewDirectionEJ or kViewDirectionJE gives that direction's view; any
// other value the base view, which has no direction-only command.
std::unique_ptr<CquorinView> CreateDirectionView(int direction, CquorinViewHost* host,
                                                 CquorinViewEnvApi* env);

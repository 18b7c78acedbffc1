// The two file-operation dialogs' logic: a frame with the file page and,
// as the second tab, the administrator page when the file is a registered
// shared file, else the publish page.
#pragma once

#include <memory>
#include <string>

#include "client/modules/tool/fileop/fileOperationFrame.h"

class CfileOperationEnv;

// A translation memory (path without extension); flag is the engine's,
// set to 1 when the memories were closed (may be null).
std::unique_ptr<CfileOperationFrame> CreateTrmOperation(CfileOperationEnv& env, std::string path,
                                                        std::string displayName,
                                                        std::string comment, int* flag);
// A user dictionary; direction is 1 for an EJ dictionary, 0 for a JE one.
std::unique_ptr<CfileOperationFrame> CreateDictOperation(CfileOperationEnv& env, int direction,
                                                         std::string path, std::string displayName);

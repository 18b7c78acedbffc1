/*
 * Forwards each call of the memory interface to the CtrmAccessManage given at construction,
 * passing result codes through unchanged. Only a reference is held, so that object must outlive
 * the binding. Input strings go over as C strings and end at the first null character.
 */
#include "client/modules/cmd/trm/cmdTrmMemoryBinding.h"

#include "client/modules/trm/trmAccessManage.h"

int CcmdTrmMemoryBinding::TMSetSentencePair(const std::string& source,
                                            const std::string& translation, int flag) {
    return manage_.TMSetSentencePair(source.c_str(), translation.c_str(), flag);
}

void CcmdTrmMemoryBinding::TMGetPanePair(std::string* source, std::string* translation) {
    manage_.TMGetSrcText(source);
    manage_.TMGetTrnText(translation, 1);
}

int CcmdTrmMemoryBinding::TMAddSentencePair() {
    return manage_.TMAddSentencePair();
}

int CcmdTrmMemoryBinding::TMAddSentencePairDirect(const std::string& source,
                                                  const std::string& translation, int flag) {
    return manage_.TMAddSentencePairDirect(source.c_str(), translation.c_str(), flag);
}

std::string CcmdTrmMemoryBinding::TMGetWritableUserDBPath() {
    // Starts empty, so a path the call leaves untouched reads as no database, which RegisterPairs
    // tests for.
    std::string path;
    manage_.TMGetWritableUserDBPath(&path);
    return path;
}

int CcmdTrmMemoryBinding::TMCloseRegDB() {
    return manage_.TMCloseRegDB();
}

int CcmdTrmMemoryBinding::TMReopenRegDB() {
    return manage_.TMReopenRegDB();
}

int CcmdTrmMemoryBinding::TMSetDocName(const std::string& name) {
    return manage_.TMSetDocName(name.c_str());
}

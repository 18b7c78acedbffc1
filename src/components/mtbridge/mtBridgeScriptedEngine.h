// An engine connection whose answers a test or a tool scripts: it records
// every request with a copy of its block, answers questions about dictionary
// files from a table, and refuses the requests and dictionaries it was told
// to refuse, with the engine's result codes. A refused dictionary list names
// the refused entry by code: -4020 minus its index in the list sent.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/mtBridgeBase.h"

class CmtBridgeScriptedEngine : public CmtBridgeBase {
  public:
    // The code of a question about a dictionary file the engine cannot open.
    static constexpr int kCodeNoSuchDict = -4001;

    struct CRequest {
        int type = 0;
        CmtBridgeParam block;  // as sent, before the engine's answer
    };

    int Request(int type, CmtBridgeParam* block) override;
    int GetResultCode() const override { return m_nResultCode; }

    // Refuses `times` requests of the type with the code, after letting
    // `skip` of them pass.
    void RefuseRequest(int type, int code, int skip = 0, int times = 1);
    // Refuses `times` dictionary lists (request 20) that hold an entry with
    // the path (and, unless kind is -1, that kind): the first such entry is
    // named by its code. times -1 refuses every such list.
    void RefuseDict(std::string_view path, int kind = -1, int times = 1);
    // What the engine answers about a dictionary file (requests 28 and 30).
    void SetDictFile(std::string_view path, int kind, std::string_view name);

    const std::vector<CRequest>& GetRequests() const { return m_requests; }
    std::vector<CRequest> GetRequests(int type) const;
    void ClearRequests() { m_requests.clear(); }
    // The names stored into dictionaries with request 29, by path.
    const std::map<std::string, std::string>& GetStoredNames() const { return m_storedNames; }

  private:
    struct CRefusal {
        int type;
        int code;
        int skip;
        int times;
    };
    struct CDictRefusal {
        std::string path;
        int kind;
        int times;
    };
    struct CDictFile {
        int kind;
        std::string name;
    };

    bool refusedByScript(int type);
    bool refusedDictInList(const CmtBridgeDataDictList& list);
    bool answerDictQuestion(int type, CmtBridgeParam* block);

    std::vector<CRequest> m_requests;
    std::vector<CRefusal> m_refusals;
    std::vector<CDictRefusal> m_dictRefusals;
    std::map<std::string, CDictFile> m_dictFiles;
    std::map<std::string, std::string> m_storedNames;
    int m_nResultCode = 0;
};

// An engine connection whose answers a test or a tool scripts: it records
// every request with a copy of its block, answers questions about dictionary
// files from a table, and refuses the requests and dictionaries it was told
// to refuse, with the engine's result codes. A refused dictionary list names
// the refused entry by code: -4020 minus its index in the list sent.
// Translations answer with the scripted text of their source (an unscripted
// source translates to itself); an asynchronous one completes at once, when
// the test releases it, or never, as scripted.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "components/mtbridge/mtBridgeTranslateSlot.h"
#include "platform/commandPoster.h"

class CmtBridgeScriptedEngine : public CmtBridgeBase {
  public:
    // The code of a question about a dictionary file the engine cannot open.
    static constexpr int kCodeNoSuchDict = mtcode::kNoSuchDict;

    struct CRequest {
        int type = 0;
        CmtBridgeParam block;  // as sent, before the engine's answer
    };

    // How an asynchronous translation completes.
    enum Answer { kAnswerAtOnce, kAnswerHeld, kAnswerNever };

    explicit CmtBridgeScriptedEngine(int direction = 0, plat::CommandPoster* poster = nullptr)
        : m_nDirection(direction), m_poster(poster) {}

    int Request(int type, CmtBridgeParam* block) override;
    int GetResultCode() const override { return m_nResultCode; }
    int GetEngineType() const override { return m_nDirection; }
    void HoldCompletion() override { m_slot.Hold(); }
    void ReleaseCompletion() override;
    // The answers come on the caller's own thread (at once, or when the
    // test releases them): there is nothing to wait for.
    bool WaitForTranslation(std::chrono::microseconds) override {
        return m_slot.Wait(std::chrono::microseconds{0});
    }
    // Notes the sources expected next; nothing is translated ahead.
    void TranslateAhead(const std::vector<std::string>& sources) override {
        m_aheadLists.push_back(sources);
    }

    // The translation (text and information bytes) of a source text.
    void ScriptTranslation(std::string_view source, std::string_view text,
                           std::string_view info = {});
    void SetAnswer(Answer answer) { m_answer = answer; }
    // Completes the held translation: its number is posted to its sink.
    void ReleaseHeld();

    // Refuses `times` requests of the type with the code, after letting
    // `skip` of them pass.
    void RefuseRequest(int type, int code, int skip = 0, int times = 1);
    // Refuses `times` dictionary lists (request 20) that hold an entry with
    // the path (and, unless kind is -1, that kind): the first such entry is
    // named by its code, counted from firstCode (mtcode::kDictRefusedFirst,
    // or kDictInUseFirst for a file another program holds). times -1
    // refuses every such list.
    void RefuseDict(std::string_view path, int kind = -1, int times = 1, int firstCode = -4020);
    // What the engine answers about a dictionary file (requests 28 and 30).
    void SetDictFile(std::string_view path, int kind, std::string_view name);

    const std::vector<CRequest>& GetRequests() const { return m_requests; }
    std::vector<CRequest> GetRequests(int type) const;
    void ClearRequests() { m_requests.clear(); }
    // The lists of sources the engine was told to expect, in turn.
    const std::vector<std::vector<std::string>>& GetAheadLists() const { return m_aheadLists; }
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
        int firstCode;
    };
    struct CDictFile {
        int kind;
        std::string name;
    };

    bool refusedByScript(int type);
    bool refusedDictInList(const CmtBridgeDataDictList& list);
    bool answerDictQuestion(int type, CmtBridgeParam* block);
    int translate(CmtBridgeParam* block);
    void complete();

    struct CScripted {
        std::string text;
        std::string info;
    };
    struct CPending {
        std::uint32_t sequence = 0;
        std::string source;
        bool later = false;
        std::weak_ptr<plat::CompletionSink> sink;
    };

    std::vector<CRequest> m_requests;
    std::vector<std::vector<std::string>> m_aheadLists;
    std::vector<CRefusal> m_refusals;
    std::vector<CDictRefusal> m_dictRefusals;
    std::map<std::string, CDictFile> m_dictFiles;
    std::map<std::string, std::string> m_storedNames;
    int m_nResultCode = 0;
    int m_nDirection;
    plat::CommandPoster* m_poster;
    Answer m_answer = kAnswerAtOnce;
    std::map<std::string, CScripted> m_translations;
    CPending m_pending;
    CmtBridgeTranslateSlot m_slot;
};

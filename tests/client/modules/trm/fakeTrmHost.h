// A recording host for the translation-memory binding: answers from its
// public fields and records the calls that change something.
#pragma once

#include <string>
#include <vector>

#include "client/modules/trm/trmHost.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "support/queuedCommandPoster.h"

// Stands in for the program around the translation-memory binding. Queries are answered from
// public fields that a test may change at any time, while actions are appended to calls as text,
// in the order they happen. The hasPane field decides the result of the editor text calls.
class FakeTrmHost : public CtrmHost {
  public:
    int GetInitSwitch() override { return initSwitch; }
    CmsgApi& GetMsgApi() override { return msgApi; }
    plat::CommandPoster& Poster() override { return poster; }
    void BeginWaitCursor() override { calls.push_back("BeginWaitCursor"); }
    void EndWaitCursor() override { calls.push_back("EndWaitCursor"); }
    // Fixed values, with no field to change them.
    void GetResultFont(std::string* face, int* size) override {
        *face = "IPAGothic";
        *size = 10;
    }
    bool GetCurrentDocumentPath(std::string* path) override {
        *path = documentPath;
        // An empty documentPath stands for having no document path to give.
        return !documentPath.empty();
    }
    std::string GetUserTMPath() override { return userTMPath; }
    void BringToFront(TrmWindow*) override { calls.push_back("BringToFront"); }
    bool GetEditorText(int side, std::string* text) override {
        *text = side == 0 ? source : target;
        // The text is filled in even when hasPane is false, so the caller has to look at the
        // result.
        return hasPane;
    }
    bool SetEditorText(int side, std::string_view text) override {
        // Logged even without a pane; source and target stay unchanged, so a later read returns
        // the old text.
        calls.push_back("SetEditorText(" + std::to_string(side) + "," + std::string(text) + ")");
        return hasPane;
    }
    bool GetCurTextAndSel(std::string* text, int* start, int* end) override {
        *text = caretSide == 0 ? source : target;
        *start = selStart;
        *end = selEnd;
        return hasPane;
    }
    bool ReplaceCurrentSentence(std::string_view text, int caret) override {
        calls.push_back("ReplaceCurrentSentence(" + std::string(text) + "," +
                        std::to_string(caret) + ")");
        // Succeeds regardless of hasPane.
        return true;
    }
    std::string GetKeywordText() override { return keyword; }
    int RunOperationDialog(std::string_view name, std::string_view, std::string_view, int,
                           DfileOperationResult* result) override {
        // Of the arguments, just the name is logged.
        calls.push_back("RunOperationDialog(" + std::string(name) + ")");
        *result = operationResult;
        return operationAnswer;
    }

    int initSwitch = 1;
    // Must stay above msgApi, which is built from it: members are initialised in the order they
    // are declared.
    CmsgRecordingDisplay display;
    CmsgApi msgApi{display};
    QueuedCommandPoster poster;
    std::string documentPath;
    std::string userTMPath = "/home/u/tm/";
    bool hasPane = true;
    std::string source = "The source.";
    std::string target = "訳文";
    int caretSide = 0;
    int selStart = 0;
    int selEnd = 3;
    std::string keyword = "memory";
    DfileOperationResult operationResult;
    int operationAnswer = 1;
    std::vector<std::string> calls;
};

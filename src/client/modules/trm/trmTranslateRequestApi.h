// The translation run's synchronous translation of a request block that the
// translation-memory library prepared without an engine connection of its
// own. The run's command implements it: TranslateParam translates the
// block's source text (CmtBridgeParam::GetTranslateOriginalText) with the
// engine of the active window before it returns, leaves the translation in
// the block (CmtBridgeParam::SetTranslateResult) and the engine's result code
// in CmtBridgeParam::SetResultCode (0 when translated). It answers 1 when the
// block holds a translation, else 0. It runs on the user-interface thread,
// never posts a completion and never starts a run step.
#pragma once

class CmtBridgeParam;

class CtrmTranslateRequestApi {
  public:
    virtual ~CtrmTranslateRequestApi() = default;
    virtual int TranslateParam(CmtBridgeParam* block) = 0;
};

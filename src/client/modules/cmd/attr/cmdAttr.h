// The command object of the phrase-attribute commands: set a phrase of a
// kind over the selection, change the kind of the phrase at the caret,
// release it, and the bulk phrase dialog. A CcmdFactory of the family makes
// one per command. The kind codes follow the frame's direction
// (cmd/attrPhraseKinds.h); without a frame the Japanese-to-English codes
// apply.
//
// Commands (Execute):
//   36061-36069  SetPhrase: automatic, not translated, noun, adjective,
//                post-positive adjective, adverb, prepositional, verb, clause
//   36071-36079  ChangePhraseKind: not translated, automatic, then as above
//   36080        ReleasePhrase
//   36199        ShowPhraseCollectDlg
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CeditNEditBase;

class CcmdAttr : public CcmdFamilyBase<> {
  public:
    using CcmdFamilyBase::CcmdFamilyBase;
    // kCmdFailed also without a pane; otherwise the editor operation's
    // answer decides.
    int Execute(int commandId) override;

  private:
    CeditNEditBase* Pane() const;
    int Direction() const;
    int SetPhrase(int code);
    int ChangePhraseKind(int code);
    int ReleasePhrase();
    int ShowPhraseCollectDlg();
};

class CcmdAttrFactory : public CcmdFamilyFactory<CcmdAttr> {
  public:
    using CcmdFamilyFactory::CcmdFamilyFactory;
};

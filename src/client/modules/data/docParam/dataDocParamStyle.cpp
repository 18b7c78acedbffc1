// The check that runs after a document file was opened: the style named in
// the file and the dictionaries it lists must be available; otherwise the
// user chooses between registering them and falling back to no style.
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/docParam/dataSettingsSheetApi.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

// Handles three cases: no style named, a style that is available, and one that isn't. Each ends by
// recording and showing the resulting style name.
void CdataDocParam::ConfirmStyleAndDicts() {
    CmsgApi& messages = m_app.GetMsgApi();
    CdataSettingsSheetApi* sheet = m_app.GetSettingsSheet();
    std::string lines;
    for (const std::string& line : m_unavailableDicts) {
        lines += line;
    }
    std::string name = m_app.GetStyleName(m_nDirection);
    // Stays true unless the named style already exists or the dialog has just saved a new one; in
    // those two cases the style's file must not be written again here.
    bool save = true;
    if (name.empty()) {
        name = NoStyleName();
        if (!lines.empty()) {
            messages.Display(
                m_pFrame, kMsgStyleConfirm, "%s",
                plat::Sjis("次の辞書が利用可能ではありません。追加設定を行いますか？\n\n") + lines);
            if (messages.GetResultCode() == kMsgAnswerYes) {
                CdataSettingsSheetApi::CRequest request{
                    plat::Sjis("翻訳設定"), m_nDirection, this, name, 1, 1};
                if (sheet != nullptr && sheet->Run(request) == 1) {
                    sheet->SaveAll(m_app.GetStyleFilePath(name, m_nDirection, false));
                }
            } else {
                // The document's list is emptied first, so that the unavailable dictionaries don't
                // remain beside the reloaded ones.
                m_dictInfo.m_dictList.Clear();
                LoadDefaultDict(nullptr, nullptr);
                LoadDictSettings({}, nullptr);
            }
        }
    } else if (CdataStyleInfo::IsValidName(name) && m_app.HasStyle(name, m_nDirection, 7)) {
        save = false;
    } else {
        messages.Display(
            m_pFrame, kMsgStyleConfirm,
            plat::Sjis("指定されたファイルに含むスタイル(%s)が現在利用可能ではありません。\r\n"
                       "新規スタイルとして登録しますか？\r\n"),
            name);
        bool registered = false;
        if (messages.GetResultCode() == kMsgAnswerYes) {
            if (!lines.empty()) {
                messages.Display(m_pFrame, kMsgStyleCaution, "%s",
                                 plat::Sjis("また次の辞書についても利用可能ではありません。"
                                            "必要であれば追加して下さい。\n\n") +
                                     lines);
            }
            // The dialog can change the name held in the request, so the name is checked again
            // after the run and taken from there. The fifth value tells it whether dictionaries
            // were unavailable.
            CdataSettingsSheetApi::CRequest request{
                plat::Sjis("翻訳設定"), m_nDirection, this, name, lines.empty() ? 0 : 1, 0};
            if (sheet != nullptr && sheet->Run(request) == 1 &&
                CdataStyleInfo::IsValidName(request.styleName)) {
                name = request.styleName;
                m_app.AddUserStyle(name, m_nDirection);
                sheet->SaveAll(m_app.GetStyleFilePath(name, m_nDirection, false));
                registered = true;
                save = false;
            }
        }
        // Reached after a "no", a missing or cancelled dialog, or an invalid name. Only the style
        // name falls back: the document's values stay and are saved under the no-style name below.
        if (!registered) {
            messages.Display(m_pFrame, kMsgStyleCaution, plat::Sjis("%s に設定されました。"),
                             NoStyleName());
            name = NoStyleName();
        }
    }
    m_strStyleName = name;
    if (save) {
        // The values go into the style's file, which this save makes when
        // it is not there yet.
        Save(m_app.GetStyleFilePath(name, m_nDirection, false), 1, nullptr);
    }
    // Runs on every path, so the display follows the final name even when nothing was saved.
    m_app.ShowChosenStyle(name, m_nDirection);
}

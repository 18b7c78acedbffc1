#include "client/modules/tool/wx/toolTrsStyleHtmlDlg.h"

#include <cstdint>

#include "client/modules/tool/style/toolTrsStylePage.h"
#include "client/wx/messages/quorinMessageEvent.h"

CtoolTrsStyleHtmlDlg::CtoolTrsStyleHtmlDlg() : CquorinHtmlDlg("StyleSettingTemp.html") {}

bool CtoolTrsStyleHtmlDlg::WriteHtmlFile(const std::string& html) {
    // The page scrolls itself before it is first drawn, so a refresh keeps
    // the reader's place without a jump to the top.
    const std::string scroll =
        "<script>window.scrollTo(0, " + std::to_string(GetScrollTop()) + ");</script>\n";
    std::string page = html;
    const size_t end = page.rfind("</body>");
    page.insert(end == std::string::npos ? page.size() : end, scroll);
    return CquorinHtmlDlg::WriteHtmlFile(page);
}

void CtoolTrsStyleHtmlDlg::OnElementClick(const std::string& id) {
    const int category = ToolTrsStyleCategoryOfId(id);
    // Posted: the page is rewritten after the browser's click handling has
    // returned, not inside it.
    if (category >= 0 && GetParent() != nullptr) {
        PostQuorinMessage(*GetParent(), EquorinMessage::kChangeStyleCategory,
                          static_cast<uintptr_t>(category), 0);
    }
}

// The document area of the main window: the document windows in their order
// by kind (0 EJ, 1 JE, 2 web), one of them visible and filling the area at a
// time, without a tab row. An empty area shows the window background.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <vector>

class CexpWorkbook : public wxPanel {
  public:
    static constexpr int kWebSheet = 2;

    explicit CexpWorkbook(wxWindow* parent);

    // Adds a document window (a child of this panel) behind the windows of
    // its kind and makes it the visible one; a window added unlisted stays
    // out of sight, the Window menu and the next-window keys until it is
    // activated.
    void AddSheet(wxWindow* sheet, int kind, bool listed = true);
    // Takes a window out of the order (it is being destroyed); the previous
    // window in the order becomes visible.
    void RemoveSheet(wxWindow* sheet);
    void ActivateSheet(size_t index);
    // Makes the window the visible one; nothing when it is not in the order.
    void ActivateWindow(wxWindow* sheet);

    size_t GetSheetCount() const { return sheets_.size(); }
    wxWindow* GetSheet(size_t index) const { return sheets_[index].window; }
    int GetSheetKind(size_t index) const { return sheets_[index].kind; }
    bool IsSheetListed(size_t index) const { return sheets_[index].listed; }
    // One flag per window in the order.
    std::vector<bool> Listed() const;
    // Null when there is no window.
    wxWindow* GetActiveSheet() const;
    // The last web window in the order; null when there is none.
    wxWindow* GetLastWebSheet() const;
    // Told when the visible window changes: the one that was visible (null
    // when none, or when it is being removed) and the one now visible.
    void SetActivationHandler(std::function<void(wxWindow* was, wxWindow* now)> handler) {
        activation_ = std::move(handler);
    }

  private:
    struct Sheet {
        wxWindow* window;
        int kind;
        bool listed;
    };
    std::vector<int> Kinds() const;
    void OnSize(wxSizeEvent& event);
    void PlaceActive();

    std::vector<Sheet> sheets_;
    size_t active_ = 0;
    std::function<void(wxWindow*, wxWindow*)> activation_;
};

// Opening a file by name for the most-recently-used list, dropped files, the
// shell and a second instance (CquorinApp::OpenDocumentFile): missing files,
// the active web view, file kinds, the window limit, the pre-open dialog and
// the open command, in that order.
#pragma once

#include <string>

class CquorinDoc;
class CquorinOpenDocumentHost;

// Message ids of the open path.
inline constexpr int kMsgFileNotFound = 40220;
inline constexpr int kMsgNotWebViewable = 40221;
inline constexpr int kMsgWindowLimit = 42003;
// At most this many documents of one direction in single-server mode.
inline constexpr int kMaxDocumentsPerDirection = 5;

class CquorinOpenDocument {
  public:
    explicit CquorinOpenDocument(CquorinOpenDocumentHost& host) : host_(host) {}

    // The opened document, null when none opened (a page shown in a web
    // window opens no document: IsShownInWebView says so).
    CquorinDoc* Open(const std::string& path);
    // The next opens are for a backup of the direction the user chose to
    // recover: a text keeps that direction in its pre-open dialog, and the
    // document offers no backups of its own.
    void RecoverInDirection(int direction) { recoverDirection_ = direction; }
    bool IsShownInWebView() const { return shownInWebView_; }
    // Set when the file was missing or the open failed: the most-recently-
    // used list drops the entry.
    bool RemoveFromRecentList() const { return m_bRemoveMru; }

  private:
    CquorinDoc* Refuse(int style, int messageId);

    CquorinOpenDocumentHost& host_;
    bool m_bRemoveMru = false;
    bool shownInWebView_ = false;
    int recoverDirection_ = -1;
};

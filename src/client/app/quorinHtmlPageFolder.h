// The page files of the program's HTML dialogs. A dialog produces its page as
// program text (Shift-JIS); the page is written as UTF-8 that declares its
// character set into a file named after the dialog, and the browser shows
// that file. The files of one run live in a folder of that run alone, made
// under the temporary folder on first use by mkdtemp (mode 0700, a name no
// other user or run can hold), and removal takes only that folder.
#pragma once

#include <string>
#include <string_view>

class CquorinHtmlPageFolder {
  public:
    // base: the folder the run's folder is made in (Shift-JIS, "/" at the end).
    explicit CquorinHtmlPageFolder(std::string base) : base_(std::move(base)) {}
    ~CquorinHtmlPageFolder() = default;
    CquorinHtmlPageFolder(const CquorinHtmlPageFolder&) = delete;
    CquorinHtmlPageFolder& operator=(const CquorinHtmlPageFolder&) = delete;

    // The process's folder, under $TMPDIR or /tmp.
    static CquorinHtmlPageFolder& OfProcess();

    // Creates (or truncates) the page file of the name, holding "TMP" until a
    // page is written, and gives its path. 0 or an errno value; EINVAL for a
    // name that is empty or would leave the folder.
    int PreparePageFile(std::string_view pageName, std::string* path);
    // Replaces the file's contents with the page as UTF-8 with a character-set
    // declaration. 0 or an errno value; a failure leaves the file as it was.
    static int WritePage(std::string_view path, std::string_view sjisHtml);
    // The page as the file holds it.
    static std::string Utf8Page(std::string_view sjisHtml);
    // Removes the run's folder with its files; nothing else is touched. 0
    // also when no folder was made.
    int Remove();
    // The run's folder, empty until a page file was prepared.
    const std::string& Folder() const { return folder_; }

  private:
    int makeFolder();

    std::string base_;
    std::string folder_;
};

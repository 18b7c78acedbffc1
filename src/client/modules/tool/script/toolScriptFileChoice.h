// What the scripts' file dialog decides, apart from the chooser itself: the
// entry of its encoding list (the seven code pages the program converts),
// the direction of the file chosen, and whether OK first asks about a file
// of the other direction. A save dialog starts on Shift-JIS, an open dialog
// on the first entry and follows the file selected in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CdataAppParam;

class CtoolScriptFileChoice {
  public:
    // expectedDirection: 0 EJ, 1 JE, -1 none.
    CtoolScriptFileChoice(CdataAppParam& app, int expectedDirection, bool open);

    // The names of the encoding list, in list order.
    static std::vector<std::string> EncodingNames();

    int EncodingIndex() const { return encodingIndex_; }
    // The list's selection; none (negative) or out of range is the first.
    void SetEncodingIndex(int index);
    // The user picked an entry: it stays until another file is selected.
    void EncodingChosenByUser(int index);
    int ChosenCodePage() const;

    // An open dialog selected this path: a native file gives its direction
    // (another file leaves the expected one), and an existing text file the
    // entry of its detected code page (the first when it has none of the
    // seven). True when the file set the entry.
    bool FileSelected(std::string_view path);
    // OK on this path: its direction is taken, and its encoding too when
    // the name was typed rather than selected and the user picked no entry.
    void FileChosen(std::string_view path);
    int DetectedDirection() const { return detectedDirection_; }
    // OK on an open dialog for one direction with a file of the other asks
    // first.
    bool NeedsDirectionQuestion() const;

  private:
    // Sets the detected direction; the file's kind.
    int DetectDirection(std::string_view path);

    CdataAppParam& app_;
    int expectedDirection_;
    int detectedDirection_;
    bool open_;
    int encodingIndex_;
    std::string selected_;
    bool encodingByUser_ = false;
};

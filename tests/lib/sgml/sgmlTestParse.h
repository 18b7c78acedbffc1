// Runs the parser over documents and DTDs written into a temporary folder and
// keeps what it reported, for the tests of the SGML parser.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lib/sgml/sgmlMessageBox.h"
#include "lib/sgml/sgmlParser.h"
#include "support/tempDir.h"

namespace sgmltest {

class RecordingBox : public CSgmlMessageBox {
  public:
    void Show(const std::string& text, const std::string& caption) override {
        shown.push_back(caption + "|" + text);
    }
    std::vector<std::string> shown;
};

struct ParseRun {
    testsupport::TempDir dir;
    RecordingBox box;
    CSgmlParser parser{box};
    std::vector<int> reports;
    int result = 0;

    // Writes the document (and the DTD files, named dtd0.dtd...), parses with
    // a log file "err.txt" and a recording callback.
    int Run(const std::string& document, const std::vector<std::string>& dtds = {},
            bool withLog = true) {
        dir.Write("doc.sgm", document);
        std::vector<std::string> paths;
        for (size_t i = 0; i < dtds.size(); ++i) {
            std::string name = "dtd" + std::to_string(i) + ".dtd";
            dir.Write(name, dtds[i]);
            paths.push_back(dir.File(name));
        }
        std::string docPath = dir.File("doc.sgm");
        std::string logPath = dir.File("err.txt");
        SGML_PARSE_FILES files;
        files.path[SGML_PARSE_FILES::kDocument] = docPath.c_str();
        for (size_t i = 0; i < paths.size() && i < 16; ++i) {
            files.path[SGML_PARSE_FILES::kFirstDtd + i] = paths[i].c_str();
        }
        if (withLog) {
            files.path[SGML_PARSE_FILES::kLog] = logPath.c_str();
        }
        result = parser.Parse(
            files,
            [this](int kind) {
                reports.push_back(kind);
                return 0;
            },
            false);
        return result;
    }

    std::string Log() const { return dir.Read("err.txt"); }

    const CSgmlElement* Element(const char* name) {
        const char* interned = const_cast<CSgmlDeclarations&>(parser.Declarations()).Intern(name);
        return parser.Declarations().FindElement(interned);
    }

    // The element tree as "doc(head(title),body(p,p))", leaves left out.
    std::string Tree() const {
        std::string out;
        std::vector<bool> hasChild{false};
        CSgmlEvent event;
        CSgmlStructure::Reader reader(parser.Structure());
        while (reader.Next(event)) {
            if (event.type == CSgmlEvent::kOpen) {
                out += hasChild.back() ? "," : hasChild.size() > 1 ? "(" : "";
                hasChild.back() = true;
                for (const char* c = event.name; *c != 0; ++c) {
                    out += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
                }
                hasChild.push_back(false);
            } else if (event.type == CSgmlEvent::kClose) {
                out += hasChild.back() ? ")" : "";
                hasChild.pop_back();
            }
        }
        return out;
    }

    // The texts of the pieces alone.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const std::string& piece : Pieces()) {
            texts.push_back(piece.substr(piece.find(':') + 1));
        }
        return texts;
    }

    // Text pieces passed by the extraction, as "offset:text".
    std::vector<std::string> Pieces() {
        std::vector<std::string> pieces;
        parser.ExtractText(dir.File("doc.sgm"), [&pieces](long offset, const std::string& text) {
            pieces.push_back(std::to_string(offset) + ":" + text);
            return 0;
        });
        return pieces;
    }
};

}  // namespace sgmltest

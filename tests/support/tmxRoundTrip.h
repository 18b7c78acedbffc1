// Random TMX files for round trips, and the comparison of what came back by
// their parsed trees. A file's segments hold text and codes of every kind:
// native codes with codes in their <sub> (of their own name too),
// highlighting around text and codes, text that reads like codes
// ("&lt;ph&gt;x&lt;/ph&gt;"), entities, on both sides of every unit.
#pragma once

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

class RandomTmx {
  public:
    // forDocument: only what a document keeps as it is (Shift-JIS
    // characters, no carriage return) and few enough codes a segment for
    // its tag table (codes in codes are counted too).
    RandomTmx(unsigned seed, bool forDocument) : random_(seed), forDocument_(forDocument) {}

    std::string File(int units) {
        std::string file =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header "
            "srclang=\"en-US\"/><body>\n";
        for (int u = 0; u < units; ++u) {
            file += "<tu><tuv xml:lang=\"en-US\"><seg>" + Segment(u) +
                    "</seg></tuv><tuv xml:lang=\"ja-JP\"><seg>" + Segment(u) +
                    "</seg></tuv></tu>\n";
        }
        return file + "</body></tmx>\n";
    }

  private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // Unit u's segments start apart, so that no two units are the same pair.
    std::string Segment(int u) {
        codes_ = 0;
        return "unit " + std::to_string(u) + " " + Content(0);
    }

    std::string Text() {
        static const std::vector<std::string> kPlain = {"word",
                                                        " ",
                                                        "Press",
                                                        "&amp;",
                                                        "&lt;ph&gt;x&lt;/ph&gt;",
                                                        "&lt;bpt i=\"1\"&gt;b&lt;/bpt&gt;",
                                                        "&lt;b&gt;",
                                                        "&gt;",
                                                        "&quot;",
                                                        "&lt;hi&gt;",
                                                        "&#x3042;",
                                                        "日本語",
                                                        "'",
                                                        "\t",
                                                        "&lt;/ph&gt;",
                                                        "&lt;ph/&gt;"};
        static const std::vector<std::string> kWide = {"&#13;", "\xf0\x9f\x98\x80", "&#xe9;"};
        const int n = static_cast<int>(kPlain.size()) + (forDocument_ ? 0 : 3);
        const int k = Pick(n);
        return k < static_cast<int>(kPlain.size()) ? kPlain[static_cast<size_t>(k)]
                                                   : kWide[static_cast<size_t>(k) - kPlain.size()];
    }

    std::string Attributes() {
        static const std::vector<std::string> kAttributes = {"",
                                                             " i=\"1\"",
                                                             " x=\"2\"",
                                                             " type=\"bold\"",
                                                             " i=\"3\" x=\"4\"",
                                                             " type=\"a&amp;b &lt;c&gt;\""};
        return kAttributes[static_cast<size_t>(Pick(static_cast<int>(kAttributes.size())))];
    }

    // A native code; within it, escaped markup and maybe a <sub> with content
    // of its own (codes of any name in it).
    std::string Native(int depth) {
        static const std::vector<std::string> kNames = {"bpt", "ept", "ph", "it", "ut"};
        const std::string name = kNames[static_cast<size_t>(Pick(5))];
        std::string attributes = Attributes();
        if (name == "it") {
            attributes += Pick(2) == 0 ? " pos=\"begin\"" : " pos=\"end\"";
        }
        if (Pick(6) == 0) {
            return "<" + name + attributes + "/>";
        }
        std::string inner = Pick(2) == 0 ? "&lt;b&gt;" : "{1}";
        if (depth < 3 && Pick(2) == 0) {
            inner += "<sub>" + Content(depth + 1) + "</sub>";
            if (Pick(3) == 0) {
                inner += "&lt;/b&gt;";
            }
        }
        return "<" + name + attributes + ">" + inner + "</" + name + ">";
    }

    std::string Content(int depth) {
        std::string content;
        const int items = 1 + Pick(5);
        for (int i = 0; i < items; ++i) {
            const int kind = Pick(10);
            const bool room = !forDocument_ || codes_ < 14;
            if (kind < 5 || depth > 3 || !room) {
                content += Text();
            } else if (kind < 8) {
                ++codes_;
                content += Native(depth);
            } else if (Pick(4) == 0) {
                ++codes_;
                content += "<hi" + Attributes() + "/>";
            } else {
                codes_ += 2;
                content += "<hi" + Attributes() + ">" + Content(depth + 1) + "</hi>";
            }
        }
        return content;
    }

    std::mt19937 random_;
    bool forDocument_;
    int codes_ = 0;
};

// A node as text that two parses of equal trees give alike: names,
// attributes in name order, and text with adjacent text and CDATA joined.
inline std::string CanonicalNode(const pugi::xml_node& node) {
    std::string out;
    std::string text;
    auto flush = [&] {
        if (!text.empty()) {
            out += "[" + text + "]";
            text.clear();
        }
    };
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            flush();
            std::map<std::string, std::string> attributes;
            for (const pugi::xml_attribute& a : child.attributes()) {
                attributes[a.name()] = a.value();
            }
            out += "<" + std::string(child.name());
            for (const auto& [name, value] : attributes) {
                out += " " + name + "=\"" + value + "\"";
            }
            out += ">" + CanonicalNode(child) + "</" + child.name() + ">";
        }
    }
    flush();
    return out;
}

// Every segment of a TMX file as "language: canonical tree", unit by unit;
// one row saying why when the file does not parse.
inline std::vector<std::string> TmxSegments(const std::string& file) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(file.data(), file.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        return {std::string("not well-formed: ") + parsed.description()};
    }
    std::vector<std::string> segments;
    for (const pugi::xml_node& tu : doc.child("tmx").child("body").children("tu")) {
        for (const pugi::xml_node& tuv : tu.children("tuv")) {
            std::string language = tuv.attribute("xml:lang").value();
            std::transform(language.begin(), language.end(), language.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            segments.push_back(language.substr(0, 2) + ": " + CanonicalNode(tuv.child("seg")));
        }
    }
    return segments;
}

}  // namespace testsupport

/*
 * Streams a TMX file through libxml2's text reader and hands out one translation unit per call.
 * The order is open, then next until it reports the end, then close; set_limits must come before
 * open for its size bound to count. Within next, a small state machine over the nodes tracks the
 * open unit, the variant's language and the segment being filled, and decides whether a node is
 * text, a code or something to pass over. The first parser error is kept in error_ by the
 * callback, and next turns it into a failed call.
 */
#include "components/memcore/tmxFileReader.h"

#include <unistd.h>

#include <memory>
#include <string_view>

#include "components/memcore/tmLanguage.h"
#include "components/memcore/tmUtf.h"
#include "components/memcore/tmxEntry.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/fileTooLargeText.h"

namespace memcore {

namespace {

// The local name leaves out any namespace prefix, so a prefixed element is matched like a plain
// one.
std::string_view Name(xmlTextReaderPtr reader) {
    const xmlChar* name = xmlTextReaderConstLocalName(reader);
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// The language of a <tuv>: xml:lang, or lang in files before TMX 1.4.
int VariantLanguage(xmlTextReaderPtr reader) {
    xmlChar* code = xmlTextReaderGetAttribute(reader, BAD_CAST "xml:lang");
    if (code == nullptr) {
        code = xmlTextReaderGetAttribute(reader, BAD_CAST "lang");
    }
    if (code == nullptr) {
        return 0;
    }
    // The attribute value is a copy that must be freed, so the language is worked out before
    // xmlFree. A result of 0 makes next drop the segment.
    int language = LanguageFromCode(reinterpret_cast<const char*>(code));
    xmlFree(code);
    return language;
}

// A start tag as the file holds it, attributes and all, from the element
// the reader stands on.
std::string StartTag(xmlTextReaderPtr reader, bool empty) {
    auto constText = [](const xmlChar* text) {
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    };
    std::string tag = std::string("<") + constText(xmlTextReaderConstName(reader));
    for (int more = xmlTextReaderMoveToFirstAttribute(reader); more == 1;
         more = xmlTextReaderMoveToNextAttribute(reader)) {
        tag += ' ';
        tag += constText(xmlTextReaderConstName(reader));
        tag += "=\"";
        // Blanks other than spaces as references, which a parser keeps.
        for (const char* c = constText(xmlTextReaderConstValue(reader)); *c != 0; ++c) {
            // libxml2 hands over the value decoded, so the special characters are escaped again: A
            // & B is written as A &amp; B. Otherwise the kept tag would not be valid markup.
            switch (*c) {
                case '&':
                    tag += "&amp;";
                    break;
                case '<':
                    tag += "&lt;";
                    break;
                case '"':
                    tag += "&quot;";
                    break;
                case '\t':
                    tag += "&#9;";
                    break;
                case '\n':
                    tag += "&#10;";
                    break;
                case '\r':
                    tag += "&#13;";
                    break;
                default:
                    tag += *c;
                    break;
            }
        }
        tag += '"';
    }
    // The walk left the reader on an attribute; it must stand on the element again before anything
    // else is asked of it. For the same reason the caller finds out whether the element is empty
    // before the walk.
    xmlTextReaderMoveToElement(reader);
    tag += empty ? "/>" : ">";
    return tag;
}

void AddCode(TmxSegment* segment, std::string_view markup) {
    // Offsets are taken from the converted text, so they count UTF-16 units: "</hi>" after a text
    // of two units is marked as first 2, length 5.
    const size_t first = segment->text.size();
    segment->text += Utf16FromUtf8(markup);
    segment->codes.push_back({first, segment->text.size() - first});
}

// Whitespace nodes count as text too, or a blank standing alone between two codes would vanish
// from the segment.
bool IsText(int type) {
    return type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
           type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

}  // namespace

TmxFileReader::~TmxFileReader() {
    close();
}

void TmxFileReader::OnError(void* self, const char* message, xmlParserSeverities severity,
                            xmlTextReaderLocatorPtr locator) {
    auto* reader = static_cast<TmxFileReader*>(self);
    if (severity != XML_PARSER_SEVERITY_ERROR && severity != XML_PARSER_SEVERITY_VALIDITY_ERROR) {
        return;
    }
    // Later errors often follow from the first, so only that one is kept. Warnings never get this
    // far.
    if (reader->error_.empty()) {
        reader->error_ = "line " + std::to_string(xmlTextReaderLocatorLineNumber(locator)) + ": " +
                         (message != nullptr ? message : "");
        while (!reader->error_.empty() && reader->error_.back() == '\n') {
            reader->error_.pop_back();
        }
    }
}

int TmxFileReader::open(const char* path, int format, const char* encoding, int reserved1,
                        int reserved2, int reserved3) {
    // A reader that is already open refuses a second file; close has to come first, which keeps
    // the held descriptor from being lost.
    if (reader_ != nullptr || path == nullptr || format != vntm::kFormatTmx14 ||
        (encoding != nullptr && std::string_view(encoding) != "UTF-8") || reserved1 != 0 ||
        reserved2 != 0 || reserved3 != 0) {
        return -1;
    }
    // A received memory may lie in a folder others may change: it is read
    // through the descriptor that was judged a regular file, opened as every
    // reading by path is (never through a member's link, never waiting on a
    // fifo).
    int fd = -1;
    uint64_t size = 0;
    if (plat::OpenForReading(path, &fd, &size) != 0) {
        return -1;
    }
    if (size > maxBytes_) {
        ::close(fd);
        error_ = plat::Utf8FromSjis(plat::FileTooLargeText(size, maxBytes_));
        return -1;
    }
    // No network access and no entity expansion: a file cannot make the
    // reader fetch or blow up anything.
    reader_ = xmlReaderForFd(fd, plat::Utf8FromSjis(path).c_str(), nullptr, XML_PARSE_NONET);
    // Until fd_ takes the descriptor, each failing path must close it here, as close() does
    // nothing without a reader.
    if (reader_ == nullptr) {
        ::close(fd);
        return -1;
    }
    fd_ = fd;
    xmlTextReaderSetErrorHandler(reader_, &TmxFileReader::OnError, this);
    size_ = size;
    ended_ = false;
    // A message left from an earlier file would keep OnError from recording this file's first
    // error.
    error_.clear();
    return 0;
}

void TmxFileReader::set_limits(uint64_t maxBytes, int (*stopped)(void* context), void* context) {
    maxBytes_ = maxBytes;
    stopped_ = stopped;
    stopContext_ = context;
}

int TmxFileReader::next(vntm::TMEntry** entry, int* endOfFile) {
    if (entry == nullptr || endOfFile == nullptr || reader_ == nullptr) {
        return -1;
    }
    *entry = nullptr;
    *endOfFile = 0;
    // Once the end is reached, further calls report it again without touching the parser.
    if (ended_) {
        *endOfFile = 1;
        return 0;
    }
    // The unit is owned here until it is handed out, so a failure halfway through frees it.
    std::unique_ptr<TmxEntry> unit;
    int language = 0;
    bool inSeg = false;
    // Inside a code of the segment, and the highlighting open around the
    // text read.
    int codeDepth = 0;
    int highlightDepth = 0;
    TmxSegment seg;
    for (;;) {
        // One unit may be the whole file: the stop is looked at node by node.
        if (stopped_ != nullptr && stopped_(stopContext_) != 0) {
            error_ = "the reading was stopped";
            return -1;
        }
        int result = xmlTextReaderRead(reader_);
        if (result < 0) {
            // OnError may already hold a message with the line number, which is better than this
            // general one.
            if (error_.empty()) {
                error_ = "the file is not well-formed XML";
            }
            return -1;
        }
        if (result == 0) {
            if (unit) {
                error_ = "the file ends inside a translation unit";
                return -1;
            }
            ended_ = true;
            *endOfFile = 1;
            return 0;
        }
        int type = xmlTextReaderNodeType(reader_);
        std::string_view name = Name(reader_);
        if (type == XML_READER_TYPE_ELEMENT) {
            bool empty = xmlTextReaderIsEmptyElement(reader_) == 1;
            // Elements inside a code are already part of its copied markup, so they are only
            // counted, to find where the code ends. This test must precede the one for "hi".
            if (inSeg && codeDepth > 0) {
                codeDepth += empty ? 0 : 1;
            } else if (inSeg && name == "hi") {
                // Highlighting marks text: its tags are codes, what it holds
                // is the segment's.
                AddCode(&seg, StartTag(reader_, empty));
                highlightDepth += empty ? 0 : 1;
            } else if (inSeg) {
                // A native code (or any other element) is one code, all it
                // holds included, kept as the file's markup.
                xmlChar* markup = xmlTextReaderReadOuterXml(reader_);
                if (markup == nullptr) {
                    error_ = "a code of a segment cannot be read";
                    return -1;
                }
                AddCode(&seg, reinterpret_cast<const char*>(markup));
                xmlFree(markup);
                codeDepth = empty ? 0 : 1;
            } else if (name == "tu") {
                unit = std::make_unique<TmxEntry>();
                // An empty <tu/> brings no end tag, so it is handed out at once, without segments.
                if (empty) {
                    *entry = unit.release();
                    return 0;
                }
            } else if (name == "tuv" && unit) {
                language = VariantLanguage(reader_);
            } else if (name == "seg" && unit && !empty) {
                inSeg = true;
                seg = {};
            }
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            if (inSeg && codeDepth > 0) {
                --codeDepth;
            } else if (inSeg && highlightDepth > 0 && name == "hi") {
                AddCode(&seg, "</hi>");
                --highlightDepth;
            } else if (inSeg && name == "seg") {
                inSeg = false;
                // Segments in other languages are read to their end but not stored, so a unit can
                // come back with fewer segments than the file holds.
                if (language != 0) {
                    unit->AddSegment(language, std::move(seg));
                }
            } else if (name == "tuv") {
                // Forgetting the language here keeps a segment outside any variant from being
                // filed under the previous one.
                language = 0;
            } else if (name == "tu" && unit) {
                *entry = unit.release();
                return 0;
            }
        } else if (inSeg && codeDepth == 0 && IsText(type)) {
            const xmlChar* value = xmlTextReaderConstValue(reader_);
            if (value != nullptr) {
                seg.text += Utf16FromUtf8(reinterpret_cast<const char*>(value));
            }
        }
    }
}

int TmxFileReader::progress() {
    // ended_ outlives close, so a file read to its end still shows 100 afterwards.
    if (reader_ == nullptr || size_ == 0) {
        return ended_ ? 100 : 0;
    }
    long consumed = xmlTextReaderByteConsumed(reader_);
    if (consumed <= 0) {
        return 0;
    }
    // Multiplying first keeps the fraction: 50 of 200 bytes gives 25, where dividing first would
    // give 0.
    uint64_t percent = static_cast<uint64_t>(consumed) * 100 / size_;
    return percent > 100 ? 100 : static_cast<int>(percent);
}

int TmxFileReader::close() {
    if (reader_ == nullptr) {
        return -1;
    }
    // The reader is freed before its descriptor is closed, so it never holds one that is gone.
    // Setting reader_ to null lets open accept another file and makes a second close return -1.
    xmlFreeTextReader(reader_);
    reader_ = nullptr;
    // The reader leaves its descriptor open.
    const int closed = ::close(fd_);
    fd_ = -1;
    return closed == 0 ? 0 : -1;
}

}  // namespace memcore

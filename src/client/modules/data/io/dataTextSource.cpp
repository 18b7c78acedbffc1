/*
 * Decides whether a text must be converted and from which code page, 0 meaning it is read as it
 * stands. Both the path and the bytes entry points end in TextSourceCodePageOf, which accepts the
 * convertible pages at once and puts Western text to a further test on its head.
 */
#include "client/modules/data/io/dataTextSource.h"

#include <string>

#include "client/modules/data/io/dataFileHead.h"
#include "client/modules/data/io/dataMLang.h"
#include "lib/segment/sjisBlock.h"
#include "platform/codePageConverter.h"

bool TextCodePageNeedsConversion(int codePage) {
    return codePage == plat::kCodePageJis || codePage == plat::kCodePageEucJp ||
           codePage == plat::kCodePageUtf8 || codePage == plat::kCodePageUtf16Le ||
           codePage == plat::kCodePageUtf16Be;
}

int TextSourceCodePageOf(std::string_view head, int detected) {
    if (TextCodePageNeedsConversion(detected)) {
        return detected;
    }
    if (detected != plat::kCodePageWestern && detected != plat::kCodePageLatin1) {
        return 0;
    }
    head = head.substr(0, kTextSampleSize);
    return IsSjisTextBlock(head.data(), head.size()) == 0 ? detected : 0;
}

int TextSourceCodePage(std::string_view path, int detected) {
    std::string sample;
    // Only the Western pages are judged by the bytes, so for other pages the file is not opened.
    if (detected == plat::kCodePageWestern || detected == plat::kCodePageLatin1) {
        ReadFileHead(path, kTextSampleSize, sample);
    }
    return TextSourceCodePageOf(sample, detected);
}

int DetectTextSourceCodePageOf(std::string_view bytes) {
    CdataMLang lang;
    if (lang.Init({}, kTextSampleSize) == 0) {
        // Kept apart from 0, which is a valid decision to read the bytes as they are.
        return -1;
    }
    const std::string_view head = bytes.substr(0, kTextSampleSize);
    int first = 0;
    int second = 0;
    // A head in no supported page leaves first 0: read as Shift-JIS.
    lang.DetectInputCodePage(first, second, head.data(), head.size());
    return TextSourceCodePageOf(head, first);
}

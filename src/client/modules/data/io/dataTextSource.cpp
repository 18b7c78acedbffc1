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

int TextSourceCodePage(std::string_view path, int detected) {
    if (TextCodePageNeedsConversion(detected)) {
        return detected;
    }
    if (detected != plat::kCodePageWestern && detected != plat::kCodePageLatin1) {
        return 0;
    }
    std::string sample;
    ReadFileHead(path, kTextSampleSize, sample);
    return IsSjisTextBlock(sample.data(), sample.size()) == 0 ? detected : 0;
}

int DetectTextSourceCodePage(std::string_view path) {
    CdataMLang lang;
    if (lang.Init(path, kTextSampleSize) == 0) {
        return -1;
    }
    return TextSourceCodePage(path, lang.GetCodePage());
}

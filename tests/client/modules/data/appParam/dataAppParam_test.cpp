/*
 * Pins what a settings object holds straight after construction, with no host, display or message
 * interface set and Init not called, so the values checked are compiled defaults and not ones from
 * an install file or user store.
 */
#include "client/modules/data/appParam/dataAppParam.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace {

TEST(CdataAppParam, ConstructionSetsTheCompiledDefaults) {
    CdataAppParam param;
    EXPECT_EQ(param.GetInitError(), "");
    // The source is UTF-8 while the object holds Shift-JIS bytes, so Japanese expectations are
    // converted before they are compared.
    EXPECT_EQ(param.GetStyleName(0), plat::Sjis("<スタイルなし>"));
    EXPECT_EQ(param.GetStyleName(1), plat::Sjis("<スタイルなし>"));
    EXPECT_EQ(param.GetUpdateTime(0), "");
    EXPECT_EQ(param.Engine().timeOut, 60000);
    EXPECT_EQ(param.Engine().retryTime, 500);
    EXPECT_EQ(param.Engine().multiBootMax, -1);
    EXPECT_EQ(param.Frame().newType, 3);
    EXPECT_EQ(param.Frame().maximize, 1);
    EXPECT_EQ(param.Frame().arrangeWidth, 270);
    EXPECT_EQ(param.Frame().arrangeHeight, 230);
    EXPECT_EQ(param.Option().mouseOver, 1);
    EXPECT_EQ(param.File().backupInterval, 10);
    EXPECT_EQ(param.File().eightBitConv, 1);
    EXPECT_EQ(param.Print().m_nType, 2);
    EXPECT_EQ(param.Print().m_strHeader, "&T||&d &m");
    EXPECT_EQ(param.Print().m_strDateFormat[1], plat::Sjis("ggyy'年'M'月'd'日'"));
    EXPECT_EQ(param.Print().m_lfFont.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(param.GetStyleList().GetCount(), 0u);
    // Without Init an id passes through unchanged.
    EXPECT_EQ(param.GetResourceId(612), 612);
}

}  // namespace

// Amounts, addresses, dates and names through the engine in both
// directions, on two sets of cases per kind: the first written with the
// rules, the second afterwards on new numbers and sentences, to show the
// rules hold on text they were not fitted to; and Japanese sentences by
// kind. Each case names the text the translation must hold exactly; the
// test prints found/total per set.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "components/mtbridge/gloss/glossUtf8Translator.h"

namespace literal_sets {

struct Case {
    const char* source;
    const char* kept;              // what the translation must hold, exactly
    const char* absent = nullptr;  // what it must not hold, if anything
};

struct Set {
    const char* name;
    std::span<const Case> japanese;  // Japanese to English
    std::span<const Case> english;   // English to Japanese
};

// Runs the set, failing each case whose translation lacks its text, and
// prints how many of them hold.
void RunSet(const Set& set) {
    testsupport::CglossUtf8Translator je(1);
    testsupport::CglossUtf8Translator ej(0);
    ASSERT_TRUE(je.Started() && ej.Started());
    int found = 0;
    int total = 0;
    for (auto [cases, engine] : {std::pair{set.japanese, &je}, std::pair{set.english, &ej}}) {
        for (const Case& c : cases) {
            const std::string out = engine->Translate(c.source);
            const bool ok = out.find(c.kept) != std::string::npos &&
                            (c.absent == nullptr || out.find(c.absent) == std::string::npos);
            EXPECT_TRUE(ok) << c.source << " -> " << out << " (wants " << c.kept << ")"
                            << (c.absent != nullptr ? " without " : "")
                            << (c.absent != nullptr ? c.absent : "");
            found += ok ? 1 : 0;
            ++total;
        }
    }
    std::printf("%s: %d/%d\n", set.name, found, total);
}

// Amounts of 万, 億 and 兆 with 千, 百 and 十 inside, in ASCII, full-width
// and kanji digits, said as one number in the other language's way.
constexpr Case kAmountsJapanese1[] = {
    {"予算は３億４千万円だ。", "340 million yen"},
    {"予算は３億３７００万円だ。", "337 million yen"},
    {"人口は１億２千万人だ。", "120 million people"},
    {"費用は５千万円だ。", "50 million yen"},
    {"観客は２万３千人だ。", "23,000 people"},
    {"予算は三億四千万円だ。", "340 million yen"},
    {"予算は3億4000万円だ。", "340 million yen"},
    {"価格は120万ドルだ。", "$1.2 million"},
};
constexpr Case kAmountsEnglish1[] = {
    {"It costs 340 million yen.", "3億4000万円"},
    {"It costs $1.2 billion.", "12億ドル"},
    {"It costs $1.2 million.", "120万ドル"},
    {"Japan has 120 million people.", "1億2000万人"},
};
constexpr Case kAmountsJapanese2[] = {
    {"売上高は１２億５千万円に達した。", "1.25 billion yen"},
    {"参加者は四千五百人だった。", "4,500 people"},
    {"資本金は８千万円です。", "80 million yen"},
    {"町の人口は１３万２千人です。", "132,000 people"},
    {"総額は２兆円を超えた。", "2 trillion yen"},
    {"損失は七億五千万ドルだ。", "$750 million"},
    {"会員は３５０万人いる。", "3.5 million people"},
    {"寄付は1億円だった。", "100 million yen"},
};
constexpr Case kAmountsEnglish2[] = {
    {"The firm earned 2.5 billion yen.", "25億円"},
    {"They raised $450 million.", "4億5000万ドル"},
    {"The deal is worth 3.75 trillion yen.", "3兆7500億円"},
    {"The ticket costs 12 thousand yen.", "1万2000円"},
    {"About 45 thousand people came.", "4万5000人"},
    {"The fund holds 3 million shares.", "300万株"},
};

TEST(LiteralSets, Amounts) {
    RunSet({"amounts, first set", kAmountsJapanese1, kAmountsEnglish1});
    RunSet({"amounts, second set", kAmountsJapanese2, kAmountsEnglish2});
}

// Web and e-mail addresses and paths, as written, whole.
constexpr Case kAddressesJapanese1[] = {
    {"詳細はwww.example.jpを見てください。", "www.example.jp"},
    {"連絡はinfo@example.co.jpへ。", "info@example.co.jp"},
    {"https://example.com/docs/index.htmlを参照してください。",
     "https://example.com/docs/index.html"},
    {"設定は/etc/tolvane/config.iniにある。", "/etc/tolvane/config.ini"},
    {"報告はC:\\Users\\data\\report.docxに保存した。", "C:\\Users\\data\\report.docx"},
};
constexpr Case kAddressesEnglish1[] = {
    {"Visit www.example.com.", "www.example.com"},
    {"Mail info@example.co.jp today.", "info@example.co.jp"},
    {"The file is in /usr/local/bin.", "/usr/local/bin"},
    {"See https://www.example.org/a/b?x=1&y=2 for details.", "https://www.example.org/a/b?x=1&y=2"},
    {"Run C:\\Tools\\setup.exe now.", "C:\\Tools\\setup.exe"},
};
constexpr Case kAddressesJapanese2[] = {
    {"お問い合わせはsupport@tolvane-mail.netまでお願いします。", "support@tolvane-mail.net"},
    {"ダウンロードはhttp://downloads.example.org/v2/setup.zipからです。",
     "http://downloads.example.org/v2/setup.zip"},
    {"ログは~/logs/today.txtに出る。", "~/logs/today.txt"},
    {"社内サイトintranet.example.co.jpを開く。", "intranet.example.co.jp"},
    {"新しいページはwww.tolvane.org/news/2024です。", "www.tolvane.org/news/2024"},
};
constexpr Case kAddressesEnglish2[] = {
    {"Write to sales.team@example.com for a quote.", "sales.team@example.com"},
    {"The manual is at https://docs.example.net/guide/ch3.html#setup.",
     "https://docs.example.net/guide/ch3.html#setup"},
    {"Copy the file to ../backup/old before you start.", "../backup/old"},
    {"Our office site, www.example.co.uk, has a map.", "www.example.co.uk"},
    {"Edit /home/ken/.bashrc first.", "/home/ken/.bashrc"},
};

TEST(LiteralSets, Addresses) {
    RunSet({"addresses, first set", kAddressesJapanese1, kAddressesEnglish1});
    RunSet({"addresses, second set", kAddressesJapanese2, kAddressesEnglish2});
}

// Slashed dates and times kept as written, abbreviated weekdays and
// months, day ranges, era years.
constexpr Case kDatesJapanese1[] = {
    {"締め切りは2024/3/15だ。", "2024/3/15"},
    {"会議は10:30に始まる。", "10:30"},
    {"祭りは7月3日から7日まで続く。", "from July 3 to 7"},
    {"それは令和5年だ。", "2023"},
    {"それは平成20年4月1日だ。", "April 1, 2008"},
    {"それは令和元年5月1日だ。", "May 1, 2019"},
};
constexpr Case kDatesEnglish1[] = {
    {"The deadline is 3/15/2024.", "3/15/2024"},
    {"The meeting is on Tue., Feb. 11.", "2月11日（火）"},
    {"It opens Mon, Sept 4, 2023.", "2023年9月4日（月）"},
    {"Pay by 5 Jan. 2024.", "2024年1月5日"},
    {"The festival runs from 3 to 7 July.", "7月3日から7日まで"},
    {"It ran from July 3 to July 7.", "7月3日から7日まで"},
    {"It ran from 3 July to 5 August 2024.", "2024年7月3日から8月5日まで"},
    {"They met on 3 to 5 May.", "5月3日～5日"},
};
constexpr Case kDatesJapanese2[] = {
    {"出荷日は2023/11/30です。", "2023/11/30"},
    {"開場は午後6:45だ。", "6:45 p.m."},
    {"休業は12月28日から1月4日までです。", "from December 28 to January 4"},
    {"創業は昭和45年だ。", "1970"},
    {"改正は平成31年4月30日に行われた。", "April 30, 2019"},
    {"展示会は9月10日から15日までだ。", "from September 10 to 15"},
};
constexpr Case kDatesEnglish2[] = {
    {"Submit it by 11/30/2023.", "11/30/2023"},
    {"Doors open Sat., Oct. 7.", "10月7日（土）"},
    {"The sale lasts from 20 to 27 November.", "11月20日から27日まで"},
    {"Classes run from Sept. 4 to Dec. 15, 2023.", "2023年9月4日から12月15日まで"},
    {"The shop is closed Wed, Jan 3.", "1月3日（水）"},
    {"It was held on Thurs., 9 Nov. 2023.", "2023年11月9日（木）"},
};

TEST(LiteralSets, Dates) {
    RunSet({"dates, first set", kDatesJapanese1, kDatesEnglish1});
    RunSet({"dates, second set", kDatesJapanese2, kDatesEnglish2});
}

// A name with the title after it in Japanese, before it in English; the
// name spelt as one word of Latin letters.
constexpr Case kNamesJapanese1[] = {
    {"スミス教授が来た。", "Prof. Smith"},        {"ジョン・スミス氏が来た。", "Mr. John Smith"},
    {"田中教授が来た。", "Prof. Tanaka"},         {"ブラウン博士は医者だ。", "Dr. Brown"},
    {"ミラー社長が話した。", "President Miller"}, {"スミスさんが来た。", "Smith came"},
};
constexpr Case kNamesEnglish1[] = {
    {"Prof. Smith came.", "Smith教授"},
    {"I met Dr. Brown.", "Brown博士"},
};
constexpr Case kNamesJapanese2[] = {
    {"ウィルソン教授の講義を聞いた。", "Prof. Wilson"},
    {"デイビッド・ハリス博士が発表した。", "Dr. David Harris"},
    {"木村さんに会った。", "Kimura"},
    {"トンプソン氏は社長だ。", "Mr. Thompson"},
    {"伊藤教授は忙しい。", "Prof. Ito"},
    {"ジョーンズ先生が教える。", "Jones"},
};
constexpr Case kNamesEnglish2[] = {
    {"Prof. Wilson teaches math.", "Wilson教授"},
    {"Mr. David Harris called.", "David Harris氏"},
};

TEST(LiteralSets, Names) {
    RunSet({"names, first set", kNamesJapanese1, kNamesEnglish1});
    RunSet({"names, second set", kNamesJapanese2, kNamesEnglish2});
}

// Numbers grouped by commas of any width, alone or with 万 and units.
constexpr Case kGroupedJapanese1[] = {
    {"２，４００台を売った。", "2,400 units"},
    {"価格は１，２３４，５６７円だ。", "1,234,567 yen"},
    {"１２，０００人が来た。", "12,000 people"},
    {"価格は４，５２０円だ。", "4,520 yen"},
    {"価格は12､500円だ。", "12,500 yen"},
    {"気温は１０３．８０度だ。", "103.80 degrees"},
    {"人口は１２，３４５万人だ。", "123.45 million people"},
    {"それは￥１２，５００だ。", "12,500 yen"},
};
constexpr Case kGroupedEnglish1[] = {
    {"It costs ¥12,500.", "12,500円"},
    {"It costs ¥ 12,500.", "12,500円"},
    // A Shift-JIS source writes its yen sign as the backslash.
    {"It costs \\12,500.", "12,500円"},
    {"It costs $ 40.", "40ドル"},
};

constexpr Case kGroupedJapanese2[] = {
    {"売上は３，５００，０００円だった。", "3,500,000 yen"},
    {"在庫は１，０２０個ある。", "1,020 pieces"},
    {"参加者は2､345人だった。", "2,345 people"},
    {"重さは１，２００．５キロだ。", "1,200.5"},
    {"予算は１，５００万円だ。", "15 million yen"},
    {"費用は￥３，２００だ。", "3,200 yen"},
    {"価格は＄１，９９９だ。", "$1,999"},
    {"距離は０．７５キロだ。", "0.75"},
};
constexpr Case kGroupedEnglish2[] = {
    {"The fee is ¥3,200.", "3,200円"},
    {"They paid $ 1,999 for it.", "1,999ドル"},
    {"The rent is ¥ 85,000 a month.", "85,000円"},
    {"We shipped 12,345 units.", "12,345"},
};

TEST(LiteralSets, GroupedNumbers) {
    RunSet({"grouped numbers, first set", kGroupedJapanese1, kGroupedEnglish1});
    RunSet({"grouped numbers, second set", kGroupedJapanese2, kGroupedEnglish2});
}

// Dotted numbers, versions and ratios stay as written, a blank after the
// version's sign too.
constexpr Case kDottedJapanese1[] = {
    {"版は1.2.3だ。", "1.2.3"},
    {"サーバは１０．０．０．１だ。", "10.0.0.1"},
    {"新版はv2.10.1だ。", "v2.10.1"},
    {"比は３：２だ。", "3:2"},
};
constexpr Case kDottedEnglish1[] = {
    {"Version 1.2.3 is out.", "1.2.3"},  {"The server is 10.0.0.1 today.", "10.0.0.1"},
    {"Install v2.10.1 now.", "v2.10.1"}, {"Install v 2.10.1 now.", "v 2.10.1"},
    {"The ratio is 3:2 today.", "3:2"},
};

constexpr Case kDottedJapanese2[] = {
    {"IPアドレスは１９２．１６８．１．１です。", "192.168.1.1"},
    {"最新版はv3.0.2です。", "v3.0.2"},
    {"画面比は１６：９だ。", "16:9"},
    {"版番号は2.4.10だ。", "2.4.10"},
};
constexpr Case kDottedEnglish2[] = {
    {"Update to version 4.1.7 today.", "4.1.7"}, {"Ping 172.16.0.254 first.", "172.16.0.254"},
    {"We moved to V 5.2 last week.", "V 5.2"},   {"Mix the paint 2:1 with water.", "2:1"},
    {"Release v10.0.3 fixes it.", "v10.0.3"},
};

TEST(LiteralSets, DottedNumbers) {
    RunSet({"dotted numbers, first set", kDottedJapanese1, kDottedEnglish1});
    RunSet({"dotted numbers, second set", kDottedJapanese2, kDottedEnglish2});
}

// Signs stay in the target.
constexpr Case kSymbolsJapanese1[] = {
    {"フェンウィック＆ヘイル社が来た。", "&"},
    {"手数料は１５％だ。", "15%"},
    {"それは＃１２だ。", "#"},
};
constexpr Case kSymbolsEnglish1[] = {
    {"Fenwick & Hale Ltd. makes pumps.", "Fenwick & Hale社"},
    {"We use C++ and C# here.", "C++"},
    {"Buy 3 + 4 apples.", "3 + 4"},
    {"Mail me @home.", "@home"},
    {"Ask for item #12.", "#12"},
};

constexpr Case kSymbolsJapanese2[] = {
    {"研究開発（R&D）部門だ。", "R&D"},
    {"手数料は５％だ。", "5%"},
    {"問い合わせは＠support宛てだ。", "@"},
};
constexpr Case kSymbolsEnglish2[] = {
    {"Smith & Wesson makes tools.", "Smith & Wesson"},
    {"Tag it #urgent now.", "#urgent"},
    {"We code in C# daily.", "C#"},
    {"Add 5 + 7 to it.", "5 + 7"},
    {"Prices rose 8% last year.", "8%"},
    {"Johnson & Johnson sells soap.", "&"},
};

TEST(LiteralSets, Symbols) {
    RunSet({"symbols, first set", kSymbolsJapanese1, kSymbolsEnglish1});
    RunSet({"symbols, second set", kSymbolsJapanese2, kSymbolsEnglish2});
}

// Number words, ordinals and fractions said as numbers.
constexpr Case kCountsJapanese1[] = {
    {"第3章を読んだ。", "third chapter"},
    {"彼は第２位だった。", "second"},
    {"4分の3が残った。", "3/4"},
    {"三分の二が賛成した。", "2/3"},
};
constexpr Case kCountsEnglish1[] = {
    {"Four hundred thousand people came.", "40万人"},
    {"It costs two hundred and fifty dollars.", "250ドル"},
    {"Read the third chapter.", "第3章"},
    {"Three quarters of the budget is gone.", "4分の3"},
};

constexpr Case kCountsJapanese2[] = {
    {"第５条を読め。", "Article 5"},          {"第十二回の会議だ。", "12th"},
    {"人口の３分の１が住む。", "1/3"},        {"五分の四が賛成した。", "4/5"},
    {"二十五万人が来た。", "250,000 people"},
};
constexpr Case kCountsEnglish2[] = {
    {"Twelve thousand people came.", "1万2000人"}, {"The fifth floor is closed.", "第5"},
    {"Two fifths of them agreed.", "5分の2"},      {"Sixty-five people came.", "65人"},
    {"It costs three million yen.", "300万円"},
};

TEST(LiteralSets, NumberWordsOrdinalsAndFractions) {
    RunSet({"counts, first set", kCountsJapanese1, kCountsEnglish1});
    RunSet({"counts, second set", kCountsJapanese2, kCountsEnglish2});
}

// A title after a katakana name or after initials; an order's capitalised
// verb is the verb, not an acronym.
constexpr Case kPeopleJapanese1[] = {
    {"オニール氏が来た。", "Mr. "},
    {"A・B・コール博士が来た。", "Dr. A. B. "},
    {"B氏が来た。", "Mr. B came"},  // a lone letter is no initial
};
constexpr Case kPeopleEnglish1[] = {
    {"Add the salt to the soup.", "塩を"},
    {"Open the door.", "戸を開"},
};

constexpr Case kPeopleJapanese2[] = {
    {"マーフィー氏は来なかった。", "Mr. "},
    {"J・K・ローリング氏の本だ。", "Mr. J. K. "},
    {"ヘンダーソン教授が話した。", "Prof. "},
    {"T・S・エリオット博士が来た。", "Dr. T. S. "},
};
constexpr Case kPeopleEnglish2[] = {
    {"Close the window.", "窓を"},
    {"Press the button.", "を押す"},  // the order; つまみ for button is the dictionary's
    {"Remove the cover first.", "を"},
    {"Check the value again.", "を"},
};

TEST(LiteralSets, TitlesInitialsAndOrders) {
    RunSet({"titles and orders, first set", kPeopleJapanese1, kPeopleEnglish1});
    RunSet({"titles and orders, second set", kPeopleJapanese2, kPeopleEnglish2});
}

// A sign before a number is the number's, in any width; a minus between
// numbers stays between them.
constexpr Case kSignsJapanese[] = {
    {"気温は－５℃だった。", "-5 °C", "- 5"}, {"気温は−12℃まで下がった。", "-12 °C"},
    {"誤差は±０．５ｍｍだ。", "±0.5 mm"},    {"残高は‐３００円です。", "-300 yen"},
    {"１０－３＝７", "10 - 3 = 7"},
};
constexpr Case kSignsEnglish[] = {
    {"The price fell to -40 dollars.", "-40ドル"},
    {"It goes from 5 to -5.", "-5"},
    {"10 - 3 = 7", "10 - 3 = 7"},
    {"The balance is -$250.", "-250ドル"},
    {"It changed by +3.5%.", "+3.5%"},
    {"It felt like minus 25 degrees.", "-25度"},
};

// A time with seconds keeps them.
constexpr Case kSecondsJapanese[] = {
    {"午前8時5分30秒に始まった。", "8:05:30 a.m."},
    {"２３時５９分５８秒に終わった。", "23:59:58"},
    {"開始は08:00:30です。", "08:00:30"},
};
constexpr Case kSecondsEnglish[] = {
    {"The meeting starts at 08:00:30.", "8時0分30秒"},
    {"It ends at 8:05:30 a.m.", "午前8時5分30秒"},
    {"It ended at 23:59:58.", "23時59分58秒"},
    {"The job ran at 13:00:56.", "13時0分56秒"},
};

// A unit or counter after a number is read as that unit, in both
// directions; a counter never as the dictionary's note on it.
constexpr Case kUnitsJapanese[] = {
    {"２匹の猫がいる。", "2 cat", "counter"},
    {"第3回の会議。", "Third meeting", "counter"},
    {"本を３冊買った。", "3 books", "counter"},
    {"卵を１０個用意してください。", "10 eggs", "pieces"},
    {"このプロジェクトには４人のエンジニアが参加しています。", "4 engineers", "people"},
    {"約５０人が来た。", "About 50 people", "romise"},
    {"３年後に戻った。", "3 years later"},
    {"１日に約８００台を生産する。", "about 800 units per day"},
    {"この薬は１日３回飲んでください。", "per day 3 times"},
    {"参加費は一人５，０００円です。", "per person 5,000 yen"},
    {"再生時間は１時間２分３秒です。", "1 hour 2 minutes 3 seconds"},
    {"３．５時間かかる。", "3.5 hours"},
    {"１０ｃｍの箱。", "10 cm"},
    {"５分待つ。", "5 minutes"},
};
constexpr Case kUnitsEnglish[] = {
    {"It took 2 seconds.", "2秒"},
    {"It takes 6 hours.", "6時間"},
    {"It takes 3.5 hours.", "3.5時間"},
    {"It is 10 cm long.", "10cm"},
    {"Wait 5 to 10 minutes.", "5～10分"},
    {"Keep it at 2 to 8 degrees.", "2～8度"},
    {"It takes about 3 hours.", "約3時間"},
    {"It was a two-day seminar.", "2日間"},
    {"It locks one second before the end.", "1秒"},
    {"Rinse the filter twice a week.", "2回"},
};

// A code of letters, digits and joining marks stays one unit as written.
constexpr Case kCodesJapanese[] = {
    {"ＴＳ－９００を導入した。", "TS-900", "transexual"},
    {"電話番号は(03) 5555-0199です。", "(03) 5555-0199"},
    {"住所は〒123-4567です。", "〒123-4567"},
    {"2026-03-04に会った。", "2026-03-04"},
    {"Ｗｉ－Ｆｉを使う。", "Wi-Fi"},
    {"H2Oは水だ。", "H2O"},
};
constexpr Case kCodesEnglish[] = {
    {"Call (03) 5555-0199 now.", "(03) 5555-0199"},
    {"The model TS-900 uses Wi-Fi.", "TS-900"},
    {"We met on 2026-03-04.", "2026-03-04"},
};

TEST(LiteralSets, SignsTimesUnitsAndCodes) {
    RunSet({"signs", kSignsJapanese, kSignsEnglish});
    RunSet({"times with seconds", kSecondsJapanese, kSecondsEnglish});
    RunSet({"units and counters", kUnitsJapanese, kUnitsEnglish});
    RunSet({"codes", kCodesJapanese, kCodesEnglish});
}

// Words that only look like numbers, dates, names or addresses stay words.
TEST(LiteralSets, LookAlikesStayWords) {
    testsupport::CglossUtf8Translator je(1);
    testsupport::CglossUtf8Translator ej(0);
    ASSERT_TRUE(je.Started() && ej.Started());
    const std::pair<const char*, const char*> japanese[] = {
        {"一部は残った。", "1"},            // 一 inside a word
        {"数千人が来た。", "1,000"},        // no number is said
        {"万一の時に備える。", "10,000"},   // 万 starts no number
        {"ミラーを買った。", "Miller"},     // a mirror without a title
        {"締め切りは3/15だ。", "15分の3"},  // no fraction
    };
    for (const auto& [source, wrong] : japanese) {
        const std::string out = je.Translate(source);
        EXPECT_EQ(out.find(wrong), std::string::npos) << source << " -> " << out;
    }
    const std::pair<const char*, const char*> english[] = {
        {"He counted from 3 to 7.", "日"},     // no month: no date
        {"I saw the Sat and the Mar.", "月"},  // short names alone
        {"It is 3.5 and/or 4.", "/or"},        // a slash between words
    };
    for (const auto& [source, wrong] : english) {
        const std::string out = ej.Translate(source);
        EXPECT_EQ(out.find(wrong), std::string::npos) << source << " -> " << out;
    }
}

// A counter or a word after a number is read with it as English says it.
constexpr Case kCounters[] = {
    {"第Ⅲ部を読んだ。", "Part III"},
    {"第9条に定める。", "Article 9", "ninth"},
    {"第1項を読む。", "Paragraph 1"},
    {"会議室は3階にある。", "is on the 3rd floor", "floors"},
    {"受付は１階です。", "is on the 1st floor"},
    {"試合は3対1で終わった。", "3 to 1", "opposite"},
    {"参加者は先着１００名様です。", "the first 100 people", "states"},
    {"約３０軒の店がある。", "about 30 stores", "eaves"},
    {"２割引きで買った。", "20% off"},
    {"２割の社員が来た。", "20% of company employees came"},
    {"徒歩５分の場所にある。", "5 minutes", "/5"},
    {"資料を3部用意する。", "3 copies"},
    {"1時間半かかる。", "1.5 hours", "half"},
    {"3年半働いた。", "3.5 years"},
    {"会議は3時半に始まる。", "at 3:30"},
    {"価格は10万円前後だ。", "around 100,000 yen", "front"},
    {"50人以上が来た。", "50 people or more"},
};

// Both ends of a range, and a time after に.
constexpr Case kRangesAndTimes[] = {
    {"営業時間は9:00〜17:30です。", "9:00 to 17:30", "~"},
    {"営業時間は９時〜１７時です。", "9:00 to 17:00", "o'clock"},
    {"会議は13:00-14:30です。", "13:00 to 14:30"},
    {"3～5日かかる。", "3 to 5 days"},
    {"5〜10人が来た。", "5 to 10 people"},
    {"締め切りは17時だ。", "17:00", "o'clock"},
    {"店は9時に開く。", "opens at 9 o'clock"},
    {"彼は午後5時に帰った。", "at 5 p.m."},
};

// Words left in Japanese although the dictionary holds them: in another
// spelling (大通り, 送る), or as a person's name.
constexpr Case kWordsInJapanese[] = {
    {"資料をお送りします。", "Send", "お"},          {"書類をお届けします。", "Deliver", "届"},
    {"大通に店がある。", "main street", "大通"},     {"田中は来た。", "Tanaka", "田中"},
    {"佐藤は来なかった。", "Sato did not come"},     {"山本は医者だ。", "Yamamoto", "mountain"},
    {"書類をお持ちします。", "Hold document", "Do"},
};

// The verb agrees with its subject; the past and the negation keep theirs.
constexpr Case kAgreement[] = {
    {"彼は毎日走る。", "He runs"},
    {"猫は魚を食べる。", "cat eats"},
    {"彼は本を読まない。", "He does not read"},
    {"彼女は映画を見たい。", "She wants to"},
    {"学生たちは本を読む。", "students read"},
    {"彼らは車を買う。", "They buy"},
    {"私は本を読む。", "I read"},
    {"子供は公園で遊んだ。", "child played"},
    {"約３０軒の店がある。", "There are"},
};

// Subject, verb, object, then time and frequency; "the" before a known
// thing, "a" before one new thing.
constexpr Case kWordOrder[] = {
    {"彼女は毎日ピアノを練習する。", "She practices piano every day."},
    {"猫は窓の外を見る。", "The cat sees the outside of the window."},
    {"彼は昨日映画を見た。", "saw a movie yesterday"},
    {"彼は時々手紙を書く。", "writes a letter sometimes"},
    {"彼は今日車を洗う。", "washes a car today"},
    {"彼は昨日本を買った。", "bought a book yesterday", "Japan"},
    {"彼は毎日新聞を読む。", "reads a newspaper every day"},
    {"学生は図書館で勉強する。", "studies at the library"},
};

// Japanese sentences by kind: numbers with their counters and the words
// around them, ranges and times, words the dictionary holds in another
// spelling or as a name, verbs that agree with their subject, and English
// word order with its articles.
TEST(LiteralSets, JapaneseSentencesReadAsEnglishSaysThem) {
    RunSet({"counters and number words", kCounters, {}});
    RunSet({"ranges and times", kRangesAndTimes, {}});
    RunSet({"words left in Japanese", kWordsInJapanese, {}});
    RunSet({"agreement", kAgreement, {}});
    RunSet({"word order and articles", kWordOrder, {}});
}

}  // namespace literal_sets

/*
 * Maps English word forms to candidate base forms and builds past, third-person and plural forms,
 * trying constant tables first and spelling rules after. EnglishLemmas casts wide and checks no
 * dictionary, so its list can hold non-words such as "walke" that a caller must expect. The three
 * builders return one string each: they change one word of a multi-word gloss and put the rest
 * back as it was. Nothing is kept between calls, and the table lookups compare case, so words
 * should come in lower case.
 */
#include "components/mtbridge/gloss/glossEnglishMorphology.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace gloss {
namespace {

// base, past, past participle
constexpr std::array<std::array<std::string_view, 3>, 112> kIrregularVerbs = {{
    {"be", "was", "been"},
    {"have", "had", "had"},
    {"do", "did", "done"},
    {"go", "went", "gone"},
    {"say", "said", "said"},
    {"make", "made", "made"},
    {"get", "got", "gotten"},
    {"know", "knew", "known"},
    {"think", "thought", "thought"},
    {"take", "took", "taken"},
    {"see", "saw", "seen"},
    {"come", "came", "come"},
    {"give", "gave", "given"},
    {"find", "found", "found"},
    {"tell", "told", "told"},
    {"become", "became", "become"},
    {"leave", "left", "left"},
    {"feel", "felt", "felt"},
    {"bring", "brought", "brought"},
    {"begin", "began", "begun"},
    {"keep", "kept", "kept"},
    {"hold", "held", "held"},
    {"write", "wrote", "written"},
    {"stand", "stood", "stood"},
    {"hear", "heard", "heard"},
    {"let", "let", "let"},
    {"mean", "meant", "meant"},
    {"set", "set", "set"},
    {"meet", "met", "met"},
    {"run", "ran", "run"},
    {"pay", "paid", "paid"},
    {"sit", "sat", "sat"},
    {"speak", "spoke", "spoken"},
    {"lie", "lay", "lain"},
    {"lead", "led", "led"},
    {"read", "read", "read"},
    {"grow", "grew", "grown"},
    {"lose", "lost", "lost"},
    {"fall", "fell", "fallen"},
    {"send", "sent", "sent"},
    {"build", "built", "built"},
    {"understand", "understood", "understood"},
    {"draw", "drew", "drawn"},
    {"break", "broke", "broken"},
    {"spend", "spent", "spent"},
    {"cut", "cut", "cut"},
    {"rise", "rose", "risen"},
    {"drive", "drove", "driven"},
    {"buy", "bought", "bought"},
    {"wear", "wore", "worn"},
    {"choose", "chose", "chosen"},
    {"eat", "ate", "eaten"},
    {"drink", "drank", "drunk"},
    {"sleep", "slept", "slept"},
    {"swim", "swam", "swum"},
    {"sing", "sang", "sung"},
    {"fly", "flew", "flown"},
    {"forget", "forgot", "forgotten"},
    {"sell", "sold", "sold"},
    {"teach", "taught", "taught"},
    {"catch", "caught", "caught"},
    {"fight", "fought", "fought"},
    {"put", "put", "put"},
    {"win", "won", "won"},
    {"show", "showed", "shown"},
    {"throw", "threw", "thrown"},
    {"wake", "woke", "woken"},
    {"ride", "rode", "ridden"},
    {"hide", "hid", "hidden"},
    {"shut", "shut", "shut"},
    {"lend", "lent", "lent"},
    {"light", "lit", "lit"},
    {"ring", "rang", "rung"},
    {"bite", "bit", "bitten"},
    {"blow", "blew", "blown"},
    {"dig", "dug", "dug"},
    {"feed", "fed", "fed"},
    {"hang", "hung", "hung"},
    {"hit", "hit", "hit"},
    {"hurt", "hurt", "hurt"},
    {"lay", "laid", "laid"},
    {"seek", "sought", "sought"},
    {"shake", "shook", "shaken"},
    {"shine", "shone", "shone"},
    {"shoot", "shot", "shot"},
    {"sink", "sank", "sunk"},
    {"spread", "spread", "spread"},
    {"steal", "stole", "stolen"},
    {"stick", "stuck", "stuck"},
    {"strike", "struck", "struck"},
    {"swear", "swore", "sworn"},
    {"sweep", "swept", "swept"},
    {"swing", "swung", "swung"},
    {"tear", "tore", "torn"},
    {"bend", "bent", "bent"},
    {"bear", "bore", "borne"},
    {"beat", "beat", "beaten"},
    {"cost", "cost", "cost"},
    {"deal", "dealt", "dealt"},
    {"forgive", "forgave", "forgiven"},
    {"freeze", "froze", "frozen"},
    {"quit", "quit", "quit"},
    {"arise", "arose", "arisen"},
    {"bind", "bound", "bound"},
    {"flee", "fled", "fled"},
    {"slide", "slid", "slid"},
    {"spin", "spun", "spun"},
    {"split", "split", "split"},
    {"weep", "wept", "wept"},
    {"wind", "wound", "wound"},
    {"withdraw", "withdrew", "withdrawn"},
    {"undertake", "undertook", "undertaken"},
}};

// Read in both directions: EnglishLemmas goes from form to base, EnglishPlural from base to form.
// EnglishPlural skips be, have, do and good by name, so a new row that is not a noun plural must
// be skipped there too, or its form would come out as a plural.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kIrregularForms = {{
    {"is", "be"},
    {"are", "be"},
    {"am", "be"},
    {"were", "be"},
    {"has", "have"},
    {"does", "do"},
    {"children", "child"},
    {"men", "man"},
    {"women", "woman"},
    {"people", "person"},
    {"feet", "foot"},
    {"teeth", "tooth"},
    {"mice", "mouse"},
    {"better", "good"},
}};

// Knows lower-case letters only, and y counts as a consonant.
bool IsVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

}  // namespace

// Collects candidates from the tables first, then from each regular ending that fits. The ending
// rules are not exclusive: "boxes" gives "boxes", "box" and "boxe", in that order.
std::vector<CglossLemma> EnglishLemmas(std::string_view word) {
    std::vector<CglossLemma> lemmas{{std::string(word), false, false}};
    // The first entry for a base wins and keeps its flags. The word itself is already in the list,
    // so "cut" or "read" stays a plain entry with past false, although the verb table also has it
    // as a past form.
    auto add = [&](std::string base, bool past, bool verbForm) {
        for (const CglossLemma& l : lemmas) {
            if (l.base == base) {
                return;
            }
        }
        // Stripping an ending can leave a single letter, which is dropped.
        if (base.size() >= 2) {
            lemmas.push_back({std::move(base), past, verbForm});
        }
    };
    for (const auto& [form, base] : kIrregularForms) {
        if (word == form) {
            // "were" is the one past form in this table; "was" comes from the verb table below.
            // The base tells the verb rows from the nouns and "better".
            add(std::string(base), word == "were", base == "be" || base == "have" || base == "do");
        }
    }
    for (const auto& forms : kIrregularVerbs) {
        if (word == forms[1] || word == forms[2]) {
            // Past is set when the word matches the second column, so "said", both past and
            // participle, has it, while "gone" gives "go" with past false.
            add(std::string(forms[0]), word == forms[1], true);
        }
    }
    const size_t n = word.size();
    auto stem = [&](size_t cut) { return std::string(word.substr(0, n - cut)); };
    // "copies" gives "copy". The plain -s rule further down also adds "copie", which is how "ties"
    // still reaches "tie".
    if (n > 3 && word.ends_with("ies")) {
        add(stem(3) + "y", false, false);
    }
    // "boxes" gives "box" here. For "houses" this yields "hous", and the plain -s rule supplies
    // "house".
    if (n > 3 && (word.ends_with("ses") || word.ends_with("xes") || word.ends_with("ches") ||
                  word.ends_with("shes") || word.ends_with("oes"))) {
        add(stem(2), false, false);
    }
    // The length test keeps "is" and "as" whole, and the -ss test does the same for "glass".
    if (n > 2 && word.ends_with('s') && !word.ends_with("ss")) {
        add(stem(1), false, false);
    }
    // "copied" gives "copy"; the -ed rule then adds "copi" and "copie" after it.
    if (n > 3 && word.ends_with("ied")) {
        add(stem(3) + "y", true, true);
    }
    if (n > 3 && word.ends_with("ed")) {
        add(stem(2), true, true);  // walked, needed
        add(stem(1), true, true);  // used, liked
        // The doubled letter must be a consonant: "stopped" loses "ped" and gives "stop", but
        // "wooed" is not cut to "wo". The length test keeps the index n - 4 off the word's first
        // letter.
        if (n > 4 && word[n - 3] == word[n - 4] && !IsVowel(word[n - 3])) {
            add(stem(3), true, true);  // stopped
        }
    }
    // At least five letters are needed, so "king" and "ring" are left alone and the index n - 5
    // below cannot wrap around.
    if (n > 4 && word.ends_with("ing")) {
        add(stem(3), false, true);        // reading
        add(stem(3) + "e", false, true);  // making
        if (word[n - 4] == word[n - 5] && !IsVowel(word[n - 4])) {
            add(stem(4), false, true);  // running
        }
    }
    return lemmas;
}

// Inflects the text before the first blank and appends the rest, blank included: "carry out" gives
// "carried out". The verb table is tried before the regular endings, so "go" gives "went".
std::string EnglishPast(std::string_view verb) {
    const size_t space = verb.find(' ');
    const std::string_view head = verb.substr(0, space);
    const std::string rest = space == std::string_view::npos ? "" : std::string(verb.substr(space));
    for (const auto& forms : kIrregularVerbs) {
        if (head == forms[0]) {
            return std::string(forms[1]) + rest;
        }
    }
    std::string past(head);
    // An empty verb, or one that starts with a blank, has no head to inflect and comes back
    // unchanged.
    if (past.empty()) {
        return std::string(verb);
    }
    // "like" takes just a d. A y after a consonant turns to i, as in "carried", while "play" keeps
    // its y and gives "played".
    if (past.ends_with('e')) {
        past += "d";
    } else if (past.size() > 1 && past.ends_with('y') && !IsVowel(past[past.size() - 2])) {
        past.back() = 'i';
        past += "ed";
    } else {
        past += "ed";
    }
    return past + rest;
}

// Works on the first word like EnglishPast, with a table of its own since the verb table has no
// present forms: "have" would otherwise give "haves".
std::string EnglishThirdPerson(std::string_view verb) {
    const size_t space = verb.find(' ');
    std::string head(verb.substr(0, space));
    const std::string rest = space == std::string_view::npos ? "" : std::string(verb.substr(space));
    static constexpr std::pair<std::string_view, std::string_view> kIrregular[] = {
        {"be", "is"}, {"have", "has"}, {"do", "does"}, {"go", "goes"}};
    for (const auto& [base, present] : kIrregular) {
        if (head == base) {
            return std::string(present) + rest;
        }
    }
    // The head must be wholly lower-case letters; a capital, a hyphen or an empty head also
    // returns the verb unchanged. The cast matters because islower is undefined for negative char
    // values, which bytes of Japanese text can be.
    const bool ascii = !head.empty() && std::all_of(head.begin(), head.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) != 0;
    });
    if (!ascii) {
        return std::string(verb);  // a word left in Japanese takes no ending
    }
    const size_t n = head.size();
    // "carry out" gives "carries out", while "play" goes on to the last branch and gives "plays".
    if (n > 1 && head.ends_with('y') && !IsVowel(head[n - 2])) {
        head.back() = 'i';
        head += "es";
    } else if (head.ends_with('s') || head.ends_with('x') || head.ends_with('z') ||
               head.ends_with("ch") || head.ends_with("sh") || head.ends_with('o')) {
        head += "es";
    } else {
        head += "s";
    }
    return head + rest;
}

// Inflects the last word, unlike the two verb functions, and looks for exceptions before it
// applies the spelling rules.
std::string EnglishPlural(std::string_view noun) {
    static constexpr std::string_view kUncountable[] = {
        "equipment", "information", "software", "hardware", "data",  "staff", "furniture",
        "advice",    "luggage",     "baggage",  "news",     "water", "rice",  "money",
        "research",  "people",      "sheep",    "fish",     "deer",  "series"};
    // The kept part includes its blank: "fire engine" splits into "fire " and "engine". With no
    // blank it is empty and the whole noun is inflected.
    const size_t space = noun.rfind(' ');
    const std::string head(noun.substr(0, space == std::string_view::npos ? 0 : space + 1));
    const std::string_view last = noun.substr(head.size());
    const bool ascii = std::all_of(last.begin(), last.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-';
    });
    // The last word is empty when the noun is empty or ends in a blank; it is then returned as it
    // is.
    if (last.empty() || !ascii ||
        std::find(std::begin(kUncountable), std::end(kUncountable), last) !=
            std::end(kUncountable)) {
        return std::string(noun);
    }
    for (const auto& [form, base] : kIrregularForms) {
        // Looks the table up backwards, "child" to "children". The named bases are not nouns here;
        // without the test "do" would give "does".
        if (base == last && base != "be" && base != "have" && base != "do" && base != "good") {
            return head + std::string(form);
        }
    }
    const size_t n = last.size();
    if (n > 1 && last.ends_with('y') && !IsVowel(last[n - 2])) {
        return head + std::string(last.substr(0, n - 1)) + "ies";
    }
    // Must come before the endings below: past this point a word in -s can only be one in -ss,
    // such as "glass", which gives "glasses".
    if (last.ends_with('s') && !last.ends_with("ss")) {
        return std::string(noun);  // "eggs": a plural already
    }
    for (std::string_view ending : {"s", "x", "z", "ch", "sh"}) {
        if (last.ends_with(ending)) {
            return head + std::string(last) + "es";
        }
    }
    return head + std::string(last) + "s";
}

}  // namespace gloss

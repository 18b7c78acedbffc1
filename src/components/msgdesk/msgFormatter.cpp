/*
 * Fills a printf-like format from typed arguments. Format copies plain text, has ParsePlaceholder
 * split each "%" group into its parts, and lets AppendValue write the next argument as its kind
 * allows. The C library gets only placeholders rebuilt here to match the value passed, not the
 * caller's own format. Width and precision count bytes for texts.
 */
#include "components/msgdesk/msgFormatter.h"

#include <climits>
#include <cstdio>
#include <string_view>

#include "platform/sjisChar.h"

namespace {

// -1 means not given. A "*" only sets its flag while parsing; Format puts the number in from the
// arguments before the value is written.
struct Placeholder {
    std::string flags;  // each of "-+ #0" at most once
    int width = -1;
    bool widthFromArg = false;
    int precision = -1;
    bool precisionFromArg = false;
    char conversion = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void AddFlag(Placeholder& ph, char flag) {
    if (ph.flags.find(flag) == std::string::npos) {
        ph.flags.push_back(flag);
    }
}

int ReadNumber(std::string_view format, size_t& pos) {
    int value = 0;
    while (pos < format.size() && IsDigit(format[pos])) {
        // The value stops growing at the limit, but the remaining digits are still passed over, or
        // one of them would be taken for the conversion. Without a digit the result is 0, so "%.f"
        // has precision 0 as in C.
        if (value < CmsgFormatter::kMaxWidth) {
            value = value * 10 + (format[pos] - '0');
        }
        ++pos;
    }
    return value < CmsgFormatter::kMaxWidth ? value : CmsgFormatter::kMaxWidth;
}

// Reads the placeholder that starts with the '%' at pos. Returns the offset
// after its conversion character, or npos when the text ends inside it.
size_t ParsePlaceholder(std::string_view format, size_t pos, Placeholder& ph) {
    // The parts are read in printf's fixed order: "%-5.2lf" gives flag "-", width 5, precision 2
    // and conversion "f", the "l" being skipped.
    ++pos;
    while (pos < format.size() &&
           std::string_view("-+ #0").find(format[pos]) != std::string_view::npos) {
        AddFlag(ph, format[pos]);
        ++pos;
    }
    if (pos < format.size() && format[pos] == '*') {
        ph.widthFromArg = true;
        ++pos;
    } else if (pos < format.size() && IsDigit(format[pos])) {
        ph.width = ReadNumber(format, pos);
    }
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        if (pos < format.size() && format[pos] == '*') {
            ph.precisionFromArg = true;
            ++pos;
        } else {
            ph.precision = ReadNumber(format, pos);
        }
    }
    // Length modifiers say nothing here: every argument carries its own type.
    while (pos < format.size() &&
           std::string_view("hljztLq").find(format[pos]) != std::string_view::npos) {
        ++pos;
    }
    if (pos >= format.size()) {
        return std::string_view::npos;
    }
    ph.conversion = format[pos];
    return pos + 1;
}

bool IsIntegerConversion(char c) {
    return std::string_view("diouxX").find(c) != std::string_view::npos;
}
bool IsRealConversion(char c) {
    return std::string_view("eEfFgGaA").find(c) != std::string_view::npos;
}
bool IsKnownConversion(char c) {
    return IsIntegerConversion(c) || IsRealConversion(c) || c == 'c' || c == 's' || c == 'n' ||
           c == 'p';
}

// Only the upper end is held, so callers must pass a value that is not negative.
int Clamp(long long value) {
    return value < CmsgFormatter::kMaxWidth ? static_cast<int>(value) : CmsgFormatter::kMaxWidth;
}

// The printf placeholder for one value: flags, width, precision, the length
// the value is passed with, and the conversion.
std::string CPlaceholder(const Placeholder& ph, std::string_view length, char conversion,
                         bool withPrecision) {
    // A "*" has become a number by now, so the result takes exactly one argument, the value.
    std::string placeholder = "%" + ph.flags;
    if (ph.width >= 0) {
        placeholder += std::to_string(ph.width);
    }
    if (withPrecision && ph.precision >= 0) {
        placeholder += "." + std::to_string(ph.precision);
    }
    placeholder += length;
    placeholder += conversion;
    return placeholder;
}

template <class T>
void AppendPrintf(std::string& out, const std::string& placeholder, T value) {
    // The first call only measures. Zero is a valid length, as for "%.0d" of 0, and like a failure
    // it adds nothing.
    int length = std::snprintf(nullptr, 0, placeholder.c_str(), value);
    if (length <= 0) {
        return;
    }
    size_t start = out.size();
    // The extra byte is for the terminating null that snprintf writes; the last resize cuts it off
    // again.
    out.resize(start + static_cast<size_t>(length) + 1);
    std::snprintf(out.data() + start, static_cast<size_t>(length) + 1, placeholder.c_str(), value);
    out.resize(start + static_cast<size_t>(length));
}

void AppendText(std::string& out, const Placeholder& ph, std::string_view text) {
    if (ph.precision >= 0 && text.size() > static_cast<size_t>(ph.precision)) {
        size_t end = 0;
        // Cuts between characters, never inside one: with precision 3 and two double-byte
        // characters, the first ends at 2 and is kept, the second would end at 4 and is left out.
        while (end < text.size()) {
            size_t next = end + plat::SjisCharLength(text, end);
            if (next > static_cast<size_t>(ph.precision)) {
                break;
            }
            end = next;
        }
        text = text.substr(0, end);
    }
    size_t padding = ph.width > 0 && text.size() < static_cast<size_t>(ph.width)
                         ? static_cast<size_t>(ph.width) - text.size()
                         : 0;
    bool left = ph.flags.find('-') != std::string::npos;
    if (!left) {
        out.append(padding, ' ');
    }
    out.append(text);
    if (left) {
        out.append(padding, ' ');
    }
}

void AppendInteger(std::string& out, const Placeholder& ph, char conversion, const CmsgArg& arg,
                   bool withPrecision) {
    // "ll" matches the type both readers return; the argument's real width was already applied
    // there.
    std::string placeholder = CPlaceholder(ph, "ll", conversion, withPrecision);
    if (conversion == 'd' || conversion == 'i') {
        AppendPrintf(out, placeholder, arg.AsSigned());
    } else {
        AppendPrintf(out, placeholder, arg.AsUnsigned());
    }
}

void AppendValue(std::string& out, const Placeholder& ph, const CmsgArg& arg) {
    char conversion = ph.conversion;
    // The kind of the argument comes before the conversion, so a text under "%d" is written as
    // text.
    if (arg.GetKind() == CmsgArg::Kind::Text) {
        std::string_view text = arg.Text();
        if (conversion == 'c' && !text.empty()) {
            text = text.substr(0, plat::SjisCharLength(text, 0));
        }
        Placeholder asText = ph;
        // Only "%s" uses precision as a cut; under "%.2d" a text stays whole.
        if (conversion != 's') {
            asText.precision = -1;
        }
        AppendText(out, asText, text);
    } else if (IsIntegerConversion(conversion)) {
        AppendInteger(out, ph, conversion, arg, true);
    } else if (conversion == 'p') {
        // An address travels as an integer; it reads as the C library writes one.
        Placeholder asText = ph;
        asText.precision = -1;
        char hex[24];
        std::snprintf(hex, sizeof hex, "0x%llx", arg.AsUnsigned());
        AppendText(out, asText, hex);
    } else if (IsRealConversion(conversion)) {
        AppendPrintf(out, CPlaceholder(ph, "", conversion, true), arg.AsReal());
    } else if (conversion == 'c') {
        // Built with an explicit length, so a zero byte is written too.
        std::string byte(1, static_cast<char>(arg.AsUnsigned() & 0xFF));
        Placeholder asText = ph;
        asText.precision = -1;
        AppendText(out, asText, byte);
    } else if (arg.GetKind() == CmsgArg::Kind::Real) {
        // A number under "%s" ends up here and is written in its natural form. Precision is
        // dropped, since for "%s" it means a cut and not a count of digits.
        AppendPrintf(out, CPlaceholder(ph, "", 'g', false), arg.AsReal());
    } else {
        AppendInteger(out, ph, arg.GetKind() == CmsgArg::Kind::Signed ? 'd' : 'u', arg, false);
    }
}

}  // namespace

std::string CmsgFormatter::Format(std::string_view format, std::span<const CmsgArg> args,
                                  Unfilled unfilled) {
    std::string out;
    size_t nextArg = 0;
    size_t pos = 0;
    while (pos < format.size()) {
        if (format[pos] != '%') {
            size_t length = plat::SjisCharLength(format, pos);
            out.append(format.substr(pos, length));
            pos += length;
            continue;
        }
        Placeholder ph;
        size_t end = ParsePlaceholder(format, pos, ph);
        // A text that ends inside a placeholder keeps that end as written, so "50%" stays "50%".
        if (end == std::string_view::npos) {
            out.append(format.substr(pos));
            break;
        }
        std::string_view written = format.substr(pos, end - pos);
        pos = end;
        if (ph.conversion == '%') {
            out.push_back('%');
            continue;
        }
        // Arguments are taken in printf's order: width, precision, value. For "%*d" with -5 and 42
        // the minus becomes the "-" flag and the width 5, giving "42" and three spaces.
        if (ph.widthFromArg) {
            long long width = nextArg < args.size() ? args[nextArg++].AsSigned() : 0;
            if (width < 0) {
                AddFlag(ph, '-');
                // LLONG_MIN has no positive counterpart, so it goes straight to the limit.
                width = width == LLONG_MIN ? CmsgFormatter::kMaxWidth : -width;
            }
            ph.width = Clamp(width);
        }
        if (ph.precisionFromArg) {
            // A missing or negative precision counts as not given.
            long long precision = nextArg < args.size() ? args[nextArg++].AsSigned() : -1;
            ph.precision = precision < 0 ? -1 : Clamp(precision);
        }
        // An unknown conversion is copied as written and takes no value, though a "*" in it has
        // already used its argument.
        if (!IsKnownConversion(ph.conversion)) {
            out.append(written);
            continue;
        }
        if (nextArg >= args.size()) {
            if (unfilled == Unfilled::Keep) {
                out.append(written);
            }
            continue;
        }
        const CmsgArg& arg = args[nextArg++];
        // "%n" uses up its argument but writes nothing, so the placeholders after it still get
        // theirs.
        if (ph.conversion != 'n') {
            AppendValue(out, ph, arg);
        }
    }
    return out;
}

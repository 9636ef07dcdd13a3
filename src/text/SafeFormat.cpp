/*
 * Formats a UTF-16 format string in one pass: literal runs are copied, each directive is parsed
 * into a Directive, length modifiers are skipped, and the conversion picks AppendInteger,
 * AppendText or AppendChar. Arguments come from an ArgCursor, which yields nullptr past the end,
 * so the append functions treat a missing argument as 0 or an empty text. The cursor position is
 * marked before each directive and restored when the directive is unknown or cut off, so the *
 * arguments it took pass to the next directive. FormatArg stores every integer in 64 bits and
 * reads it back by its original width.
 */
#include "text/SafeFormat.h"

#include <algorithm>

namespace pelion {

int64_t FormatArg::SignedValue() const noexcept {
    switch (kind_) {
        case Kind::Signed:
            return static_cast<int64_t>(bits_);
        case Kind::Unsigned:
            // A narrow unsigned value is read as int32_t, so 4294967295u prints -1 under %d.
            return narrow_ ? static_cast<int32_t>(static_cast<uint32_t>(bits_))
                           : static_cast<int64_t>(bits_);
        case Kind::Text:
            break;
    }
    return 0;
}

uint64_t FormatArg::UnsignedValue() const noexcept {
    switch (kind_) {
        case Kind::Signed:
            // A narrow signed value is cut to 32 bits, so -1 prints 4294967295 under %u; wide
            // values keep all 64 bits.
            return narrow_ ? static_cast<uint32_t>(bits_) : bits_;
        case Kind::Unsigned:
            return bits_;
        case Kind::Text:
            break;
    }
    return 0;
}

namespace {

struct Directive {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    bool hasPrecision = false;
    int precision = 0;
};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool ApplyFlag(char16_t c, Directive& d) {
    switch (c) {
        case u'-':
            d.left = true;
            return true;
        case u'+':
            d.plus = true;
            return true;
        case u' ':
            d.space = true;
            return true;
        case u'0':
            d.zero = true;
            return true;
        case u'#':
            d.alternate = true;
            return true;
        default:
            return false;
    }
}

// 0 - value in unsigned arithmetic: the magnitude of any int64_t, INT64_MIN included.
uint64_t Magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Hands out the arguments in order; past the end every request gets nullptr.
class ArgCursor {
  public:
    explicit ArgCursor(std::span<const FormatArg> args) : args_(args) {}
    const FormatArg* Take() {
        const FormatArg* arg = next_ < args_.size() ? &args_[next_] : nullptr;
        // The index advances even past the end, which keeps Mark and Rewind consistent however
        // many arguments a format asks for.
        ++next_;
        return arg;
    }
    size_t Mark() const { return next_; }
    void Rewind(size_t mark) { next_ = mark; }

  private:
    std::span<const FormatArg> args_;
    size_t next_ = 0;
};

// A * width or precision: the argument as a signed number, cut to ±kFormatFieldLimit.
int StarValue(const FormatArg* arg) {
    const int64_t value = arg ? arg->SignedValue() : 0;
    // The symmetric clamp lets the caller negate a negative width without overflow; a missing
    // argument counts as 0.
    return static_cast<int>(std::clamp<int64_t>(value, -kFormatFieldLimit, kFormatFieldLimit));
}

// Reads decimal digits at `pos`, saturating at kFormatFieldLimit.
int ReadField(std::u16string_view format, size_t& pos) {
    int value = 0;
    for (; pos < format.size() && IsDigit(format[pos]); ++pos) {
        // Saturating at each digit keeps the value at most 1024 * 10 + 9 before the cut, so long
        // digit runs cannot overflow int.
        value = std::min(value * 10 + (format[pos] - u'0'), kFormatFieldLimit);
    }
    return value;
}

// Skips any run of length modifiers; none of them changes how a value is printed.
void SkipLengthModifiers(std::u16string_view format, size_t& pos) {
    while (pos < format.size()) {
        switch (format[pos]) {
            case u'h':
            case u'l':
            case u'L':
            case u'q':
            case u'j':
            case u'z':
            case u't':
            case u'w':
                ++pos;
                break;
            case u'I':
                if (format.substr(pos + 1, 2) == u"64" || format.substr(pos + 1, 2) == u"32") {
                    pos += 3;
                } else {
                    ++pos;
                }
                break;
            default:
                return;
        }
    }
}

std::u16string Digits(uint64_t value, unsigned base, bool upper) {
    const char16_t* digitSet = upper ? u"0123456789ABCDEF" : u"0123456789abcdef";
    std::u16string digits;
    // The do-while yields "0" for zero; digits come out lowest first and are then reversed.
    do {
        digits.push_back(digitSet[value % base]);
        value /= base;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::u16string Decimal(const FormatArg& arg) {
    if (arg.kind() == FormatArg::Kind::Signed) {
        const int64_t value = arg.SignedValue();
        return (value < 0 ? u"-" : u"") + Digits(Magnitude(value), 10, false);
    }
    return Digits(arg.UnsignedValue(), 10, false);
}

// Pads `body` with spaces to the width.
void AppendPadded(std::u16string& out, const Directive& d, std::u16string_view body) {
    const size_t fill =
        body.size() < static_cast<size_t>(d.width) ? static_cast<size_t>(d.width) - body.size() : 0;
    if (!d.left) out.append(fill, u' ');
    out.append(body);
    if (d.left) out.append(fill, u' ');
}

void AppendInteger(std::u16string& out, const Directive& d, char16_t conversion,
                   const FormatArg* arg) {
    const bool isSigned = conversion == u'd' || conversion == u'i';
    const bool isHex = conversion == u'x' || conversion == u'X';
    uint64_t magnitude = 0;
    std::u16string prefix;
    if (isSigned) {
        const int64_t value = arg ? arg->SignedValue() : 0;
        magnitude = Magnitude(value);
        if (value < 0) {
            prefix = u"-";
        } else if (d.plus) {
            prefix = u"+";
        } else if (d.space) {
            prefix = u" ";
        }
    } else {
        magnitude = arg ? arg->UnsignedValue() : 0;
        // No 0x prefix is added for the value 0.
        if (isHex && d.alternate && magnitude != 0) {
            prefix = conversion == u'X' ? u"0X" : u"0x";
        }
    }

    std::u16string digits;
    // With precision 0 the value 0 has no digits, so "%.0d" with 0 prints only padding.
    if (!(d.hasPrecision && d.precision == 0 && magnitude == 0)) {
        digits = Digits(magnitude, isHex ? 16 : 10, conversion == u'X');
    }
    if (d.hasPrecision && digits.size() < static_cast<size_t>(d.precision)) {
        digits.insert(0, static_cast<size_t>(d.precision) - digits.size(), u'0');
    }

    const size_t length = prefix.size() + digits.size();
    // The 0 flag is ignored with - or a precision; its zeros go between the prefix and the digits,
    // so "%05d" with -42 gives "-0042" and "%#06x" with 255 gives "0x00ff".
    if (d.zero && !d.left && !d.hasPrecision && length < static_cast<size_t>(d.width)) {
        digits.insert(0, static_cast<size_t>(d.width) - length, u'0');
    }
    AppendPadded(out, d, prefix + digits);
}

void AppendText(std::u16string& out, const Directive& d, const FormatArg* arg) {
    std::u16string text;
    // An integer argument prints in decimal; a missing one gives an empty text.
    if (arg) text = arg->kind() == FormatArg::Kind::Text ? arg->text() : Decimal(*arg);
    std::u16string_view body = text;
    if (d.hasPrecision && body.size() > static_cast<size_t>(d.precision)) {
        size_t keep = static_cast<size_t>(d.precision);
        // body[keep] exists because the text is longer than keep; a cut that would leave a high
        // surrogate without its low one drops it too, so "%.1s" of a two-unit character prints
        // nothing.
        const bool splitsPair = keep > 0 && body[keep - 1] >= 0xD800 && body[keep - 1] <= 0xDBFF &&
                                body[keep] >= 0xDC00 && body[keep] <= 0xDFFF;
        if (splitsPair) --keep;
        body = body.substr(0, keep);
    }
    AppendPadded(out, d, body);
}

void AppendChar(std::u16string& out, const Directive& d, const FormatArg* arg) {
    const char16_t unit = arg ? static_cast<char16_t>(arg->UnsignedValue() & 0xFFFF) : 0;
    // The value 0 gives an empty body, which is still padded to the width.
    AppendPadded(out, d, unit != 0 ? std::u16string_view(&unit, 1) : std::u16string_view());
}

}  // namespace

std::u16string SafeFormat(std::u16string_view format, std::span<const FormatArg> args) {
    std::u16string out;
    ArgCursor cursor(args);
    size_t pos = 0;
    while (pos < format.size()) {
        const size_t start = pos;
        if (format[pos] != u'%') {
            const size_t next = std::min(format.find(u'%', pos), format.size());
            out.append(format.substr(pos, next - pos));
            pos = next;
            continue;
        }
        ++pos;
        // "%%" counts only straight after the percent sign; "% %" goes through the directive path
        // and is copied as written.
        if (pos < format.size() && format[pos] == u'%') {
            out.push_back(u'%');
            ++pos;
            continue;
        }

        // The mark is taken before any * is read, so rewinding returns the width and precision
        // arguments of a directive that ends up copied.
        const size_t mark = cursor.Mark();
        Directive d;
        while (pos < format.size() && ApplyFlag(format[pos], d))
            ++pos;
        if (pos < format.size() && format[pos] == u'*') {
            ++pos;
            const int width = StarValue(cursor.Take());
            // A * width of -5 gives width 5, left-aligned.
            if (width < 0) d.left = true;
            d.width = width < 0 ? -width : width;
        } else {
            d.width = ReadField(format, pos);
        }
        if (pos < format.size() && format[pos] == u'.') {
            ++pos;
            d.hasPrecision = true;
            if (pos < format.size() && format[pos] == u'*') {
                ++pos;
                d.precision = StarValue(cursor.Take());
                if (d.precision < 0) d.hasPrecision = false;
            } else {
                d.precision = ReadField(format, pos);
            }
        }
        SkipLengthModifiers(format, pos);

        // A directive cut off by the end, including a lone trailing %, is copied and ends the
        // loop.
        if (pos >= format.size()) {
            out.append(format.substr(start));
            cursor.Rewind(mark);
            break;
        }
        const char16_t conversion = format[pos++];
        switch (conversion) {
            case u'd':
            case u'i':
            case u'u':
            case u'x':
            case u'X':
                AppendInteger(out, d, conversion, cursor.Take());
                break;
            case u's':
            case u'S':
                AppendText(out, d, cursor.Take());
                break;
            case u'c':
            case u'C':
                AppendChar(out, d, cursor.Take());
                break;
            case u'n':
                // The argument is consumed so that later ones line up as in printf.
                cursor.Take();
                break;
            default:
                // An unknown conversion is copied with its flags and fields, so "%5k" stays "%5k".
                out.append(format.substr(start, pos - start));
                cursor.Rewind(mark);
                break;
        }
    }
    return out;
}

}  // namespace pelion

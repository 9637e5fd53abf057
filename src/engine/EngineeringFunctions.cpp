// The engineering functions: numbers between bases 2, 8, 10 and 16 (BIN2DEC
// ... OCT2HEX; ten digits at most, a negative number as its ten-digit two's
// complement), bits (BITAND, BITOR, BITXOR, BITLSHIFT, BITRSHIFT, on whole
// numbers below 2^48), DELTA, GESTEP, the error function (ERF, ERFC and
// their .PRECISE forms) and CONVERT between the common units of mass,
// length, time, pressure, force, energy, power, temperature, volume, area,
// speed and information, with the metric prefixes where they apply.
#include <cmath>
#include <string>
#include <string_view>

#include "FormulaValue.h"
#include "Functions.h"

namespace uniFonksiyon::detail {

namespace {

// Implements the engineering functions as handlers that read their arguments from a Call and
// return a Value or throw one of the engine's errors. Base conversions meet in one signed integer:
// ReadBase or a truncated number supplies it, and WriteBase or a plain number delivers it. CONVERT
// looks both unit names up with FindUnit, multiplies by one factor and divides by the other, and
// takes temperatures by way of kelvin. A table at the end binds each function name to its handler
// and argument counts, and EngineeringFunctions hands that table out. The handlers keep no state
// between calls.
[[noreturn]] void OutOfRange(const Call& call) {
    throw ENumberOutOfRange(std::string(call.name) + "'s argument is outside its range");
}

// --- bases ---

struct Base {
    int radix;
    int bits;  // of the ten-digit two's complement
};
// Ten digits of one, three and four bits each give the widths 10, 30 and 40.
constexpr Base kBinary{2, 10};
constexpr Base kOctal{8, 30};
constexpr Base kHexadecimal{16, 40};

// The signed value of a text (or a number's digits) of at most ten digits.
long long ReadBase(const Call& call, size_t index, Base base) {
    const Value& value = ValueOf(call, index);
    // A number is read by its written digits, so BIN2DEC(101) sees "101" and gives 5; a point or a
    // sign in it fails in the digit loop.
    std::string digits = value.Is(Value::Kind::Number) ? FormatGeneral(value.number, '.')
                                                       : TextArgument(call, index);
    // Empty text counts as zero rather than as an error.
    if (digits.empty()) {
        return 0;
    }
    // Ten hexadecimal digits fill 40 bits, so this limit also keeps the sum below from overflowing
    // a long long.
    if (digits.size() > 10) {
        OutOfRange(call);
    }
    long long number = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
            // Setting bit 0x20 folds A to F onto a to f, so both cases read alike.
            digit = (c | 0x20) - 'a' + 10;
        }
        // The digit is still -1 for a character that is no hexadecimal digit; the radix test
        // catches those too large for the base, such as 8 in octal.
        if (digit < 0 || digit >= base.radix) {
            OutOfRange(call);
        }
        number = number * base.radix + digit;
    }
    // Only a full ten-digit text can be negative. Binary 1111111111 is 1023, at least 512, and
    // becomes 1023 - 1024 = -1, while nine ones stay 511.
    if (digits.size() == 10 && number >= 1LL << (base.bits - 1)) {
        number -= 1LL << base.bits;
    }
    return number;
}

// The number in the base, padded to places digits when given; a negative
// one as its ten-digit complement.
Value WriteBase(const Call& call, long long number, Base base, size_t placesIndex) {
    // The signed range of the ten-digit form: for binary, half is 512, so -512 to 511 fit and 512
    // fails.
    const long long half = 1LL << (base.bits - 1);
    if (number < -half || number >= half) {
        OutOfRange(call);
    }
    // Adding 2^bits turns a negative number into its complement: in binary, -1 becomes 1023 and is
    // written 1111111111. The top bit is then set, so the text comes out ten digits long without
    // padding.
    unsigned long long bits = number < 0 ? static_cast<unsigned long long>(number + (half << 1))
                                         : static_cast<unsigned long long>(number);
    std::string text;
    // The body runs before the test so that zero still yields the digit "0".
    do {
        text.insert(text.begin(), "0123456789ABCDEF"[bits % static_cast<unsigned>(base.radix)]);
        bits /= static_cast<unsigned>(base.radix);
    } while (bits != 0);
    // A negative number ignores places and does not even read the argument.
    if (number >= 0 && placesIndex < call.Count()) {
        const Extended places = std::trunc(NumberArgument(call, placesIndex));
        // Places may not cut digits off, and this also keeps the subtraction below from wrapping.
        // For 5 in binary, "101", 6 places give "000101" and 2 places fail.
        if (places < static_cast<Extended>(text.size()) || places > 10) {
            OutOfRange(call);
        }
        text.insert(0, static_cast<size_t>(places) - text.size(), '0');
    }
    return Value::Of(text);
}

// A radix of 10 stands for an ordinary number instead of digits in a text. HEX2BIN of "F" reads 15
// and writes "1111".
template <int fromRadix, int toRadix>
Value Convert(const Call& call) {
    constexpr auto baseOf = [](int radix) {
        return radix == 2 ? kBinary : radix == 8 ? kOctal : kHexadecimal;
    };
    long long number = 0;
    if (fromRadix == 10) {
        const Extended value = std::trunc(NumberArgument(call, 0));
        // The negated comparison also turns away NaN. The bound only keeps the cast to long long
        // defined; WriteBase applies the much narrower limit of the target base.
        if (!(std::fabs(value) < 1e15L)) {
            OutOfRange(call);
        }
        number = static_cast<long long>(value);
    } else {
        number = ReadBase(call, 0, baseOf(fromRadix));
    }
    if (toRadix == 10) {
        return Value::Of(static_cast<Extended>(number));
    }
    return WriteBase(call, number, baseOf(toRadix), 1);
}

// --- bits ---

constexpr Extended kBitLimit = 281474976710656.0L;  // 2^48

// A whole number below 2^48 (a fraction is cut, as the peers cut it).
unsigned long long BitArgument(const Call& call, size_t index) {
    // Cutting the fraction before the range test lets -0.5 through as zero, while -1 fails.
    const Extended value = std::trunc(NumberArgument(call, index));
    if (value < 0 || value >= kBitLimit) {
        OutOfRange(call);
    }
    return static_cast<unsigned long long>(value);
}

// The operator is fixed at compile time, and a character other than & or | selects exclusive or.
// For 5 and 3 the results are 1, 7 and 6.
template <char op>
Value Bitwise(const Call& call) {
    const unsigned long long a = BitArgument(call, 0);
    const unsigned long long b = BitArgument(call, 1);
    const unsigned long long result = op == '&' ? (a & b) : op == '|' ? (a | b) : (a ^ b);
    return Value::Of(static_cast<Extended>(result));
}

// BITLSHIFT(number; shift) and BITRSHIFT: a negative shift goes the other
// way; the result must stay below 2^53, as the peers allow.
template <bool left>
Value BitShift(const Call& call) {
    const unsigned long long number = BitArgument(call, 0);
    const Extended shift = std::trunc(NumberArgument(call, 1));
    // The limit applies in both directions and keeps the shift small enough for the cast to int.
    if (std::fabs(shift) > 53) {
        OutOfRange(call);
    }
    // Scaling by a power of two lets the sign of the exponent choose the direction, which a shift
    // operator could not do with a negative count.
    const Extended result =
        std::ldexp(static_cast<Extended>(number), static_cast<int>(left ? shift : -shift));
    // Shifting 1 left by 52 passes; by 53 it reaches 2^53 and fails.
    if (result >= 9007199254740992.0L) {
        OutOfRange(call);
    }
    // A right shift leaves the dropped bits as a fraction, which floor removes: 5 shifted right by
    // 1 is 2.5 and gives 2.
    return Value::Of(std::floor(result));
}

// The comparison is exact, with no tolerance for rounding; 0 is the default for the second number.
Value Delta(const Call& call) {
    return Value::Of(NumberArgument(call, 0) == OptionalNumber(call, 1, 0) ? 1 : 0);
}

// With the default step of 0, a single argument is tested for not being negative.
Value GeStep(const Call& call) {
    return Value::Of(NumberArgument(call, 0) >= OptionalNumber(call, 1, 0) ? 1 : 0);
}

// ERF(lower; [upper]): the error function at lower, or from lower to upper.
Value Erf(const Call& call) {
    const Extended lower = NumberArgument(call, 0);
    // ERF.PRECISE shares this handler and, with one argument at most, takes this branch.
    if (call.Count() < 2) {
        return Value::Of(std::erf(lower));
    }
    // Bounds in reverse order are accepted and give the negated result.
    return Value::Of(std::erf(NumberArgument(call, 1)) - std::erf(lower));
}

Value Erfc(const Call& call) {
    // Calling erfc directly keeps the small results for large arguments, where 1 - erf would round
    // to zero.
    return Value::Of(std::erfc(NumberArgument(call, 0)));
}

// --- units ---

enum class Quantity {
    Mass,
    Length,
    Time,
    Pressure,
    Force,
    Energy,
    Power,
    Temperature,
    Volume,
    Area,
    Speed,
    Information
};

// The factors are the peers': where LibreOffice keeps older constants
// (a pound of 0.45359230974881 kg), Gnumeric's exact ones.
struct Unit {
    // Names are matched with their case: C is a temperature, c an energy. Several rows are
    // spellings of one unit and must keep equal factors.
    std::string_view name;
    Quantity quantity;
    Extended factor;  // in the quantity's base unit (g, m, s, Pa, N, J, W, K, m3, m2, m/s, bit)
    bool prefixes;    // takes the metric prefixes
};

// In metres; the foot, the yard and the square units are built from it, so ft2 is 12 * 12 = 144
// square inches.
constexpr Extended kInch = 0.0254L;
// In cubic metres; the spoons, cup, pint, quart and gallon are fractions or multiples of it.
constexpr Extended kFluidOunce = 2.95735295625e-5L;
// In seconds: 365.25 days make 31557600.
constexpr Extended kYear = 365.25L * 86400;

// Celsius and Fahrenheit carry a factor of 1 because a factor cannot express their offset;
// ToKelvin and FromKelvin do that work.
constexpr Unit kUnits[] = {
    {"g", Quantity::Mass, 1, true},
    {"lbm", Quantity::Mass, 453.59237L, false},
    {"ozm", Quantity::Mass, 28.349523125L, false},
    {"stone", Quantity::Mass, 6350.29318L, false},
    {"ton", Quantity::Mass, 907184.74L, false},
    {"uk_ton", Quantity::Mass, 1016046.9088L, false},
    {"m", Quantity::Length, 1, true},
    {"mi", Quantity::Length, 1609.344L, false},
    {"Nmi", Quantity::Length, 1852, false},
    {"in", Quantity::Length, kInch, false},
    {"ft", Quantity::Length, 12 * kInch, false},
    {"yd", Quantity::Length, 36 * kInch, false},
    {"ang", Quantity::Length, 1e-10L, true},
    {"ly", Quantity::Length, 9460730472580800.0L, false},
    {"yr", Quantity::Time, kYear, false},
    {"day", Quantity::Time, 86400, false},
    {"d", Quantity::Time, 86400, false},
    {"hr", Quantity::Time, 3600, false},
    {"mn", Quantity::Time, 60, false},
    {"min", Quantity::Time, 60, false},
    {"sec", Quantity::Time, 1, true},
    {"s", Quantity::Time, 1, true},
    {"Pa", Quantity::Pressure, 1, true},
    {"p", Quantity::Pressure, 1, true},
    {"atm", Quantity::Pressure, 1 / 9.869233e-6L, true},
    {"at", Quantity::Pressure, 1 / 9.869233e-6L, true},
    {"mmHg", Quantity::Pressure, 1 / 9.869233e-6L / 760, true},
    {"Torr", Quantity::Pressure, 1 / 9.869233e-6L / 760, false},
    {"psi", Quantity::Pressure, 6894.7572803431342168L, false},
    {"N", Quantity::Force, 1, true},
    {"dyn", Quantity::Force, 1e-5L, true},
    {"dy", Quantity::Force, 1e-5L, true},
    {"lbf", Quantity::Force, 1 / 0.224808924L, false},
    {"J", Quantity::Energy, 1, true},
    {"e", Quantity::Energy, 1e-7L, true},
    {"c", Quantity::Energy, 4.184L, true},
    {"cal", Quantity::Energy, 4.186794839864119686L, true},
    {"Wh", Quantity::Energy, 3600, true},
    {"wh", Quantity::Energy, 3600, true},
    {"BTU", Quantity::Energy, 1055.0582128368933157L, false},
    {"btu", Quantity::Energy, 1055.0582128368933157L, false},
    {"W", Quantity::Power, 1, true},
    {"w", Quantity::Power, 1, true},
    {"HP", Quantity::Power, 745.701L, false},
    {"h", Quantity::Power, 745.701L, false},
    {"PS", Quantity::Power, 735.49875L, false},
    {"K", Quantity::Temperature, 1, true},
    {"kel", Quantity::Temperature, 1, true},
    {"C", Quantity::Temperature, 1, false},
    {"cel", Quantity::Temperature, 1, false},
    {"F", Quantity::Temperature, 1, false},
    {"fah", Quantity::Temperature, 1, false},
    {"l", Quantity::Volume, 1e-3L, true},
    {"L", Quantity::Volume, 1e-3L, true},
    {"lt", Quantity::Volume, 1e-3L, true},
    {"m3", Quantity::Volume, 1, true},
    {"tsp", Quantity::Volume, kFluidOunce / 6, false},
    {"tbs", Quantity::Volume, kFluidOunce / 2, false},
    {"oz", Quantity::Volume, kFluidOunce, false},
    {"cup", Quantity::Volume, 8 * kFluidOunce, false},
    {"pt", Quantity::Volume, 16 * kFluidOunce, false},
    {"us_pt", Quantity::Volume, 16 * kFluidOunce, false},
    {"qt", Quantity::Volume, 32 * kFluidOunce, false},
    {"gal", Quantity::Volume, 128 * kFluidOunce, false},
    {"uk_gal", Quantity::Volume, 4.54609e-3L, false},
    {"m2", Quantity::Area, 1, true},
    {"ha", Quantity::Area, 1e4L, false},
    {"ft2", Quantity::Area, 144 * kInch* kInch, false},
    {"in2", Quantity::Area, kInch* kInch, false},
    {"yd2", Quantity::Area, 1296 * kInch* kInch, false},
    {"mi2", Quantity::Area, 1609.344L * 1609.344L, false},
    {"m/s", Quantity::Speed, 1, true},
    {"m/sec", Quantity::Speed, 1, true},
    {"m/h", Quantity::Speed, 1 / 3600.0L, true},
    {"m/hr", Quantity::Speed, 1 / 3600.0L, true},
    {"mph", Quantity::Speed, 1609.344L / 3600, false},
    {"kn", Quantity::Speed, 1852 / 3600.0L, false},
    {"bit", Quantity::Information, 1, true},
    {"byte", Quantity::Information, 8, true},
};

struct Prefix {
    std::string_view name;
    Extended factor;
};

// Both da and e stand for ten. The two-letter prefixes ending in i are the binary ones, which
// FindUnit recognises by that spelling.
constexpr Prefix kPrefixes[] = {
    {"Y", 1e24L},  {"Z", 1e21L},    {"E", 1e18L},       {"P", 1e15L},          {"T", 1e12L},
    {"G", 1e9L},   {"M", 1e6L},     {"k", 1e3L},        {"h", 1e2L},           {"da", 1e1L},
    {"e", 1e1L},   {"d", 1e-1L},    {"c", 1e-2L},       {"m", 1e-3L},          {"u", 1e-6L},
    {"n", 1e-9L},  {"p", 1e-12L},   {"f", 1e-15L},      {"a", 1e-18L},         {"z", 1e-21L},
    {"y", 1e-24L}, {"ki", 1024.0L}, {"Mi", 1048576.0L}, {"Gi", 1073741824.0L},
};

// A null unit means that no name matched; otherwise the factor already includes the prefix.
struct Found {
    const Unit* unit = nullptr;
    Extended factor = 1;
};

// The unit a name spells, with its prefix; areas and volumes of a prefixed
// metre take the prefix squared or cubed.
Found FindUnit(std::string_view name) {
    // Whole names go first, so "min" is settled as the minute before a prefix m is considered.
    for (const Unit& unit : kUnits) {
        if (unit.name == name) {
            return {&unit, unit.factor};
        }
    }
    for (const Prefix& prefix : kPrefixes) {
        // substr shortens its count to the text's end, so a name shorter than the prefix simply
        // differs.
        if (name.substr(0, prefix.name.size()) != prefix.name) {
            continue;
        }
        const std::string_view rest = name.substr(prefix.name.size());
        // A prefix that leaves no known unit does not end the search: in "dat", da leaves "t",
        // which is no unit, and the later d leaves "at", which is one.
        for (const Unit& unit : kUnits) {
            if (unit.prefixes && unit.name == rest) {
                // Binary prefixes are refused outside information, so "kibyte" is found and "kim"
                // is not.
                const bool binary = prefix.name.size() == 2 && prefix.name[1] == 'i';
                if (binary && unit.quantity != Quantity::Information) {
                    continue;
                }
                // The prefix belongs to the metre, not to the area or volume: km2 is 1000^2 = 1e6
                // m2 and cm3 is 0.01^3 = 1e-6 m3. Litres keep the plain prefix.
                const int power = rest == "m2" ? 2 : rest == "m3" ? 3 : 1;
                return {&unit, unit.factor * std::pow(prefix.factor, power)};
            }
        }
    }
    return {};
}

// A temperature in kelvin, and back.
Extended ToKelvin(std::string_view unit, Extended value) {
    if (unit == "C" || unit == "cel") {
        return value + 273.15L;
    }
    if (unit == "F" || unit == "fah") {
        // 212 degrees Fahrenheit give 180 * 5 / 9 + 273.15 = 373.15.
        return (value - 32) * 5 / 9 + 273.15L;
    }
    return value;
}

// Must stay the exact inverse of ToKelvin. A name that neither function tests for is taken as
// kelvin, so a new scale needs a branch in both.
Extended FromKelvin(std::string_view unit, Extended kelvin) {
    if (unit == "C" || unit == "cel") {
        return kelvin - 273.15L;
    }
    if (unit == "F" || unit == "fah") {
        return (kelvin - 273.15L) * 9 / 5 + 32;
    }
    return kelvin;
}

Value ConvertUnits(const Call& call) {
    const Extended value = NumberArgument(call, 0);
    const std::string fromName = TextArgument(call, 1);
    const std::string toName = TextArgument(call, 2);
    const Found from = FindUnit(fromName);
    const Found to = FindUnit(toName);
    // When both names are unknown, the message reports the first.
    if (from.unit == nullptr || to.unit == nullptr) {
        throw ENotAvailable(from.unit == nullptr ? fromName : toName, "CONVERT's units");
    }
    // Factors are comparable only within one quantity, since each quantity has its own base unit.
    if (from.unit->quantity != to.unit->quantity) {
        throw ENumberOutOfRange("CONVERT between units of different kinds");
    }
    if (from.unit->quantity == Quantity::Temperature) {
        // The table's name, free of any prefix, selects the scale. The factor differs from 1 only
        // for prefixed kelvins, which ToKelvin leaves unchanged: 1 kK becomes 1000 K, then 726.85
        // C.
        const Extended kelvin = ToKelvin(from.unit->name, value) * from.factor;
        return Value::Of(FromKelvin(to.unit->name, kelvin / to.factor));
    }
    // One mile in km is 1 * 1609.344 / 1000 = 1.609344.
    return Value::Of(value * from.factor / to.factor);
}

// The handlers read as many arguments as fewest promises without asking Count(), so the two must
// change together. Conversions to decimal take one argument because they have no places.
const Function kEngineering[] = {
    {.name = "BIN2DEC", .fewest = 1, .most = 1, .handler = Convert<2, 10>},
    {.name = "BIN2HEX", .fewest = 1, .most = 2, .handler = Convert<2, 16>},
    {.name = "BIN2OCT", .fewest = 1, .most = 2, .handler = Convert<2, 8>},
    {.name = "DEC2BIN", .fewest = 1, .most = 2, .handler = Convert<10, 2>},
    {.name = "DEC2HEX", .fewest = 1, .most = 2, .handler = Convert<10, 16>},
    {.name = "DEC2OCT", .fewest = 1, .most = 2, .handler = Convert<10, 8>},
    {.name = "HEX2BIN", .fewest = 1, .most = 2, .handler = Convert<16, 2>},
    {.name = "HEX2DEC", .fewest = 1, .most = 1, .handler = Convert<16, 10>},
    {.name = "HEX2OCT", .fewest = 1, .most = 2, .handler = Convert<16, 8>},
    {.name = "OCT2BIN", .fewest = 1, .most = 2, .handler = Convert<8, 2>},
    {.name = "OCT2DEC", .fewest = 1, .most = 1, .handler = Convert<8, 10>},
    {.name = "OCT2HEX", .fewest = 1, .most = 2, .handler = Convert<8, 16>},
    {.name = "BITAND", .fewest = 2, .most = 2, .newer = true, .handler = Bitwise<'&'>},
    {.name = "BITOR", .fewest = 2, .most = 2, .newer = true, .handler = Bitwise<'|'>},
    {.name = "BITXOR", .fewest = 2, .most = 2, .newer = true, .handler = Bitwise<'^'>},
    {.name = "BITLSHIFT", .fewest = 2, .most = 2, .newer = true, .handler = BitShift<true>},
    {.name = "BITRSHIFT", .fewest = 2, .most = 2, .newer = true, .handler = BitShift<false>},
    {.name = "DELTA", .fewest = 1, .most = 2, .handler = Delta},
    {.name = "GESTEP", .fewest = 1, .most = 2, .handler = GeStep},
    {.name = "ERF", .fewest = 1, .most = 2, .handler = Erf},
    {.name = "ERF.PRECISE",
     .fewest = 1,
     .most = 1,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.ERF.PRECISE",
     .handler = Erf},
    {.name = "ERFC", .fewest = 1, .most = 1, .handler = Erfc},
    {.name = "ERFC.PRECISE",
     .fewest = 1,
     .most = 1,
     .newer = true,
     .openDocumentName = "COM.MICROSOFT.ERFC.PRECISE",
     .handler = Erfc},
    {.name = "CONVERT", .fewest = 3, .most = 3, .handler = ConvertUnits},
};

}  // namespace

FunctionList EngineeringFunctions() {
    // The bounds come from the array itself, so a new row needs no count changed, and the table's
    // static storage keeps the pointers valid.
    return {FunctionCategory::Engineering, std::begin(kEngineering), std::end(kEngineering)};
}

}  // namespace uniFonksiyon::detail

#include "latin1breaks.h"

#include "text/utf8.h"

#include <QLibraryInfo>
#include <QVersionNumber>

#include <array>
#include <cstring>

namespace {

// The line-break classes of the characters below U+0100, as Qt resolves them: AI to AL, NL to
// BK. Those before CM take part in the pair rules.
enum Class : std::uint8_t { OP, CL, CP, QU, GL, EX, SY, IS, PR, PO, NU, AL, HY, BA, BB, CM, SP, BK, CR, LF };
constexpr int PairClasses = CM;

// BK, CR and LF, last in the list.
constexpr bool breaksLine(Class lineBreak)
{
    return lineBreak >= BK;
}

struct Range
{
    char16_t first;
    char16_t last;
    Class lineBreak;
};

// Every character below U+0100 that is not AL.
constexpr Range NotAlphabetic[] = {
    {0x00, 0x08, CM}, {0x09, 0x09, BA}, {0x0A, 0x0A, LF}, {0x0B, 0x0C, BK}, {0x0D, 0x0D, CR},
    {0x0E, 0x1F, CM}, {0x20, 0x20, SP}, {0x21, 0x21, EX}, {0x22, 0x22, QU}, {0x24, 0x24, PR},
    {0x25, 0x25, PO}, {0x27, 0x27, QU}, {0x28, 0x28, OP}, {0x29, 0x29, CP}, {0x2B, 0x2B, PR},
    {0x2C, 0x2C, IS}, {0x2D, 0x2D, HY}, {0x2E, 0x2E, IS}, {0x2F, 0x2F, SY}, {0x30, 0x39, NU},
    {0x3A, 0x3B, IS}, {0x3F, 0x3F, EX}, {0x5B, 0x5B, OP}, {0x5C, 0x5C, PR}, {0x5D, 0x5D, CP},
    {0x7B, 0x7B, OP}, {0x7C, 0x7C, BA}, {0x7D, 0x7D, CL}, {0x7F, 0x84, CM}, {0x85, 0x85, BK},
    {0x86, 0x9F, CM}, {0xA0, 0xA0, GL}, {0xA1, 0xA1, OP}, {0xA2, 0xA2, PO}, {0xA3, 0xA5, PR},
    {0xAB, 0xAB, QU}, {0xAD, 0xAD, BA}, {0xB0, 0xB0, PO}, {0xB1, 0xB1, PR}, {0xB4, 0xB4, BB},
    {0xBB, 0xBB, QU}, {0xBF, 0xBF, OP},
};

// The parts of a number, which Qt keeps on one row: (PR|PO)? (OP|HY)? NU (NU|SY|IS)* (CL|CP)?
// (PR|PO)?, a mathematical symbol of class AL counting as IS.
enum class NumberPart : std::uint8_t { None, Affix, Opening, Digit, Separator, Closing };

struct Properties
{
    Class lineBreak = AL;
    NumberPart number = NumberPart::None;
};

constexpr NumberPart numberPart(Class lineBreak, char16_t character)
{
    switch (lineBreak) {
    case PR: case PO: return NumberPart::Affix;
    case OP: case HY: return NumberPart::Opening;
    case NU: return NumberPart::Digit;
    case SY: case IS: return NumberPart::Separator;
    case CL: case CP: return NumberPart::Closing;
    case AL: {
        constexpr char16_t MathSymbols[] = {u'<', u'=', u'>', u'~', 0xAC, 0xD7, 0xF7};
        for (char16_t symbol : MathSymbols) {
            if (symbol == character)
                return NumberPart::Separator;
        }
        return NumberPart::None;
    }
    default: return NumberPart::None;
    }
}

constexpr std::array<Properties, 256> properties()
{
    std::array<Properties, 256> table{};
    for (const Range &range : NotAlphabetic) {
        for (char16_t character = range.first; character <= range.last; ++character)
            table[character].lineBreak = range.lineBreak;
    }
    for (char16_t character = 0; character < 256; ++character)
        table[character].number = numberPart(table[character].lineBreak, character);
    return table;
}
constexpr std::array<Properties, 256> CharacterProperties = properties();

// What a number's next part does to the number read so far: starts one, goes on with it, ends
// it (its inside no place to break), or is no number.
enum class NumberStep : std::uint8_t { None, Start, Continue, End };

constexpr NumberStep numberStep(NumberPart before, NumberPart next)
{
    using enum NumberPart;
    switch (before) {
    case None:
        return next == Affix || next == Opening || next == Digit ? NumberStep::Start : NumberStep::None;
    case Affix:
        return next == Affix ? NumberStep::Start : next == Opening || next == Digit ? NumberStep::Continue : NumberStep::None;
    case Opening:
        return next == Affix || next == Opening ? NumberStep::Start : next == Digit ? NumberStep::Continue : NumberStep::None;
    case Digit:
    case Separator:
        return next == Digit || next == Separator || next == Closing ? NumberStep::Continue : NumberStep::End;
    case Closing:
        return next == Affix ? NumberStep::Continue : NumberStep::End;
    }
    return NumberStep::None;
}

// Whether a row may start between two classes: never, even after blanks (Prohibited); only after
// blanks (Indirect); or even where they touch (Direct).
enum class Pair : std::uint8_t { Prohibited, Indirect, Direct };

constexpr bool isOneOf(Class lineBreak, std::initializer_list<Class> classes)
{
    for (Class one : classes) {
        if (one == lineBreak)
            return true;
    }
    return false;
}

// The pair rules of Unicode line breaking for the classes below U+0100, numbers left as Qt
// leaves them to its number parts.
constexpr Pair pairRule(Class before, Class after)
{
    if (before == OP || isOneOf(after, {CL, CP, EX, IS, SY}) || (before == QU && after == OP))
        return Pair::Prohibited; // LB13, LB14, LB15
    const bool touching = before == GL // LB12
                          || (after == GL && before != BA && before != HY) // LB12a
                          || before == QU || after == QU // LB19
                          || after == BA || after == HY || before == BB // LB21
                          || (before == AL && after == NU) || (before == NU && after == AL) // LB23
                          || (isOneOf(before, {PR, PO}) && after == AL) || (before == AL && isOneOf(after, {PR, PO})) // LB24
                          || (before == NU && isOneOf(after, {PR, PO, NU})) || (isOneOf(before, {PR, PO, HY}) && after == NU) // LB25
                          || (before == AL && after == AL) // LB28
                          || (before == IS && after == AL) // LB29
                          || (isOneOf(before, {AL, NU}) && after == OP) || (before == CP && isOneOf(after, {AL, NU})); // LB30
    return touching ? Pair::Indirect : Pair::Direct;
}

constexpr std::array<std::array<Pair, PairClasses>, PairClasses> pairRules()
{
    std::array<std::array<Pair, PairClasses>, PairClasses> table{};
    for (int before = 0; before < PairClasses; ++before) {
        for (int after = 0; after < PairClasses; ++after)
            table[before][after] = pairRule(Class(before), Class(after));
    }
    return table;
}
constexpr auto PairRules = pairRules();

// The finder's state between characters, which decides the next character's break.
struct State
{
    Class last = LF;   // the last character's class
    Class before = LF; // the class the pair rules take: the last but for blanks and marks
    NumberPart number = NumberPart::None;
    friend bool operator==(const State &, const State &) = default;
};

// What decides a character's break and its part in a number, in one byte, for the characters
// below U+0080: characters with the same key do the same to the finder's state.
constexpr std::array<std::uint8_t, 128> asciiKeys()
{
    std::array<std::uint8_t, 128> keys{};
    for (char16_t character = 0; character < 128; ++character)
        keys[character] = std::uint8_t(CharacterProperties[character].lineBreak | int(CharacterProperties[character].number) << 5);
    return keys;
}
constexpr auto AsciiKeys = asciiKeys();

// How many bytes from from on are characters below U+0080 of the same key as the one at from - 1:
// first those equal to it, eight at a time, as in a run of one letter or of NULs.
qsizetype runLength(QByteArrayView utf8, qsizetype from)
{
    const char byte = utf8[from - 1];
    std::uint64_t eight;
    std::memset(&eight, byte, sizeof eight);
    qsizetype end = from;
    for (std::uint64_t next; end + 8 <= utf8.size(); end += 8) {
        std::memcpy(&next, utf8.data() + end, sizeof next);
        if (next != eight)
            break;
    }
    const std::uint8_t key = AsciiKeys[static_cast<unsigned char>(byte)];
    for (; end < utf8.size(); ++end) {
        const auto next = static_cast<unsigned char>(utf8[end]);
        if (next >= 0x80 || AsciiKeys[next] != key)
            break;
    }
    return end - from;
}

// What a character does: whether a row may start before it, and what it does to a number.
struct Step
{
    bool allowed = false;
    NumberStep number = NumberStep::None;
};

// Decides the break before a character, from the state the characters before it left.
Step next(State &state, char16_t character)
{
    Class lineBreak = CharacterProperties[character].lineBreak;
    if (breaksLine(state.last)) {
        // LB4, LB5: a break after a line break, where a mark takes the place of a letter.
        const bool allowed = state.last != CR || lineBreak != LF;
        state.last = state.before = lineBreak == CM ? AL : lineBreak;
        return {allowed};
    }
    if (lineBreak == SP) { // LB7
        state.last = SP;
        return {};
    }
    if (breaksLine(lineBreak)) { // LB6
        state.last = state.before = lineBreak;
        return {};
    }
    if (lineBreak == CM) {
        if (state.last != SP) { // LB9: a mark goes with the character before it
            state.last = CM;
            return {};
        }
        lineBreak = AL; // LB10
    }
    const NumberPart part = CharacterProperties[character].number;
    const NumberStep number = numberStep(state.number, part);
    state.number = number == NumberStep::Start || number == NumberStep::Continue ? part : NumberPart::None;
    const Class before = state.before < PairClasses ? state.before : AL;
    const Pair pair = PairRules[before][lineBreak];
    const bool allowed = pair == Pair::Direct || (pair == Pair::Indirect && state.last == SP);
    state.last = state.before = lineBreak;
    return {allowed, number};
}

} // namespace

bool latin1TableFollowsQt()
{
    static const bool follows = [] {
        const QVersionNumber qt = QLibraryInfo::version();
        return qt.majorVersion() == 6 && qt.minorVersion() == 4;
    }();
    return follows;
}

bool findLatin1Breaks(QByteArrayView utf8, std::uint8_t *allowed)
{
    if (!latin1TableFollowsQt())
        return false;
    const qsizetype size = utf8.size();
    if (size == 0)
        return true;
    std::memset(allowed, 0, size_t(size));
    State state;
    qsizetype numberStart = 0;
    // No row starts inside a number that ends before end.
    const auto keepNumberWhole = [&](qsizetype end) {
        if (end > numberStart + 1)
            std::memset(allowed + numberStart + 1, 0, size_t(end - numberStart - 1));
    };
    for (qsizetype at = 0; at < size;) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        char16_t character = lead;
        qsizetype length = 1;
        if (lead >= 0x80) {
            // Two bytes, C2 or C3 and a continuation, for U+0080 to U+00FF.
            if ((lead != 0xC2 && lead != 0xC3) || at + 1 >= size || !Utf8::isContinuation(utf8[at + 1]))
                return false;
            character = char16_t(((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[at + 1]) & 0x3F));
            length = 2;
        }
        const State before = state;
        const Step step = next(state, character);
        if (step.number == NumberStep::End)
            keepNumberWhole(at);
        else if (step.number == NumberStep::Start)
            numberStart = at;
        allowed[at] = step.allowed;
        at += length;
        // A character that leaves the state as it was does the same for as many more of its key
        // as follow (a run of letters, of digits, of NULs): their answers are its own.
        if (length == 1 && state == before) {
            const qsizetype run = runLength(utf8, at);
            std::memset(allowed + at, step.allowed, size_t(run));
            at += run;
            if (step.number == NumberStep::Start)
                numberStart = at - 1;
        }
    }
    if (numberStep(state.number, NumberPart::None) == NumberStep::End)
        keepNumberWhole(size);
    allowed[0] = 0; // LB2
    return true;
}

#pragma once

// CR LF, lone LF and lone CR each end a line. Whether a line ends after byte, given next, the
// byte after it (0 at the end of the text).
constexpr bool lineEndsAfter(char byte, char next)
{
    return byte == '\n' || (byte == '\r' && next != '\n');
}

/*
 * Turns a compiled terminfo entry into tables that can be looked up, and expands control strings
 * with their parameters. loadTerminfo goes through the paths of terminfoCandidates and hands each
 * file's bytes to parseTerminfo, which reads the sections in file order through one Reader and
 * then lets readExtended go on from where it stopped. The order of the reads is the format, so a
 * field left out or read twice shifts what follows. Expansion runs in expandInto, a small stack
 * machine whose static variables belong to the caller; expandControl and expansionFits wrap it.
 */
#include "unix/terminfo.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tavorin {

namespace {

// The low byte comes first in the file: 1A 01 reads as 0x011A, which is 0432, and 1E 02 as 01036.
constexpr int LegacyMagic = 0432;     // numbers in 16 bits
constexpr int WideNumberMagic = 01036; // numbers in 32 bits
// A number below 0 is absent (-1) or cancelled (-2): both read as absent.
constexpr int Absent = -1;

// The system's places, as Debian's ncurses has them.
constexpr std::array<const char*, 3> SystemPlaces = {"/etc/terminfo", "/lib/terminfo",
                                                     "/usr/share/terminfo"};

// Reads little-endian fields without ever going past the end.
struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
    // Stays false after the first failed read, so a caller can read a whole run of fields and test
    // it once at the end.
    bool ok = true;

    // The cast to 16 signed bits makes FF FF come out as -1 and FE FF as -2, the marks for absent
    // and cancelled.
    int i16() {
        if (at + 2 > bytes.size()) return fail();
        const auto v = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                 static_cast<std::uint8_t>(bytes[at + 1]) << 8);
        at += 2;
        return v;
    }
    int i32() {
        if (at + 4 > bytes.size()) return fail();
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<std::uint8_t>(bytes[at + k]);
        at += 4;
        return static_cast<std::int32_t>(v);
    }
    int byte() {
        if (at + 1 > bytes.size()) return fail();
        return static_cast<std::int8_t>(bytes[at++]);
    }
    std::string_view take(std::size_t n) {
        if (at + n > bytes.size()) {
            fail();
            return {};
        }
        const std::string_view part = bytes.substr(at, n);
        at += n;
        return part;
    }
    // Counts from the start of the file. In a file of odd size this can step one beyond the end;
    // the reads compare their own end with the size, so they fail there as well.
    void alignToEven() {
        if (at % 2 != 0) ++at;
    }
    // Moving `at` to the end makes later reads of a field fail too; they give 0 until the caller
    // looks at `ok`.
    int fail() {
        ok = false;
        at = bytes.size();
        return 0;
    }
};

// The NUL-ended string at an offset of a string table; nothing for an
// absent or cancelled one, or one that runs off the table.
std::optional<std::string_view> stringAt(std::string_view table, int offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= table.size()) return std::nullopt;
    const std::size_t end = table.find('\0', static_cast<std::size_t>(offset));
    if (end == std::string_view::npos) return std::nullopt;
    return table.substr(static_cast<std::size_t>(offset), end - offset);
}

std::optional<std::string> stringCopyAt(std::string_view table, int offset) {
    const auto text = stringAt(table, offset);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// A count from a header: never negative, and never more than the bytes
// left could hold.
bool sane(int count, std::size_t limit) { return count >= 0 && static_cast<std::size_t>(count) <= limit; }

// Takes up right after the standard string table. The entry is changed only in the last loop, once
// the whole block has been read, so a damaged block adds nothing and leaves the standard
// capabilities as they were.
void readExtended(Reader& r, bool wideNumbers, Terminfo& entry) {
    r.alignToEven();
    if (r.at >= r.bytes.size()) return;
    const int flagCount = r.i16();
    const int numberCount = r.i16();
    const int stringCount = r.i16();
    r.i16();   // the table's items, values and names: the counts above tell them
    const int tableSize = r.i16();
    const std::size_t limit = r.bytes.size();
    if (!r.ok || !sane(flagCount, limit) || !sane(numberCount, limit) ||
        !sane(stringCount, limit) || !sane(tableSize, limit))
        return;
    std::vector<bool> flags;
    for (int k = 0; k < flagCount; ++k) flags.push_back(r.byte() == 1);
    r.alignToEven();
    std::vector<int> numbers;
    for (int k = 0; k < numberCount; ++k) numbers.push_back(wideNumbers ? r.i32() : r.i16());
    std::vector<int> valueOffsets;
    for (int k = 0; k < stringCount; ++k) valueOffsets.push_back(r.i16());
    std::vector<int> nameOffsets;
    for (int k = 0; k < flagCount + numberCount + stringCount; ++k) nameOffsets.push_back(r.i16());
    const std::string_view table = r.take(static_cast<std::size_t>(tableSize));
    if (!r.ok) return;
    // The names follow the last of the values.
    std::size_t namesAt = 0;
    for (const int offset : valueOffsets) {
        // Values at 0 and 4 with 3 and 5 characters end, NUL included, at 4 and 10, so the names
        // start at 10. Absent values give no text and do not count.
        if (const auto text = stringAt(table, offset))
            namesAt = std::max(namesAt, static_cast<std::size_t>(offset) + text->size() + 1);
    }
    const std::string_view names = table.substr(std::min(namesAt, table.size()));
    for (int k = 0; k < flagCount + numberCount + stringCount; ++k) {
        const auto name = stringAt(names, nameOffsets[static_cast<std::size_t>(k)]);
        if (!name || name->empty()) continue;
        Terminfo::Extended cap;
        cap.name = std::string(*name);
        // With 1 flag, 2 numbers and 3 strings, k = 0 is the flag, 1 and 2 are the numbers, 3 to 5
        // the strings; k = 4 takes valueOffsets[4 - 1 - 2], the second string.
        if (k < flagCount) {
            cap.flag = flags[static_cast<std::size_t>(k)];
        } else if (k < flagCount + numberCount) {
            cap.number = std::max(numbers[static_cast<std::size_t>(k - flagCount)], Absent);
        } else {
            cap.text = stringCopyAt(table, valueOffsets[static_cast<std::size_t>(k - flagCount - numberCount)]);
        }
        entry.extended.push_back(std::move(cap));
    }
}

// Where the %? %t %e %; of a control string go on: from `at`, the %e or
// %; that ends this part (with `orElse`, a %e counts), nested ones passed.
std::size_t skipPart(std::string_view s, std::size_t at, bool orElse) {
    // The %? met on the way and not yet closed; their own %e and %; must not end this part.
    int depth = 0;
    while (at + 1 < s.size()) {
        if (s[at] != '%') {
            ++at;
            continue;
        }
        const char c = s[at + 1];
        // Both characters go at once, so the second % of %%e does not start a %e.
        at += 2;
        if (c == '?') {
            ++depth;
        } else if (c == ';') {
            if (depth == 0) return at;
            --depth;
        } else if (c == 'e' && orElse && depth == 0) {
            return at;
        }
    }
    return s.size();
}

}  // namespace

// An entry may store fewer flags than the enum reaches; those past its end read as false. number()
// and string() treat a short table in the same way.
bool Terminfo::flag(TermFlag f) const {
    const auto i = static_cast<std::size_t>(f);
    return i < flags.size() && flags[i];
}

int Terminfo::number(TermNumber n) const {
    const auto i = static_cast<std::size_t>(n);
    return i < numbers.size() ? numbers[i] : Absent;
}

// The pointer leads into this entry and holds only as long as `strings` is not changed.
const std::string* Terminfo::string(TermString s) const {
    const auto i = static_cast<std::size_t>(s);
    return i < strings.size() && strings[i] ? &*strings[i] : nullptr;
}

const std::string* Terminfo::extendedString(std::string_view name) const {
    for (const Extended& cap : extended) {
        if (cap.name == name) return cap.text ? &*cap.text : nullptr;
    }
    return nullptr;
}

bool Terminfo::hasExtended(std::string_view name) const {
    for (const Extended& cap : extended) {
        if (cap.name == name) return cap.flag || cap.number >= 0 || cap.text.has_value();
    }
    return false;
}

// The sections follow each other without marks: a header of six 16-bit fields, names, flags,
// numbers, string offsets, string table. Their sizes come from the header alone, so these are
// tested before anything is read by them.
std::optional<Terminfo> parseTerminfo(std::string_view bytes) {
    if (bytes.size() > MaxTerminfoBytes) return std::nullopt;
    Reader r{bytes};
    const int magic = r.i16();
    if (magic != LegacyMagic && magic != WideNumberMagic) return std::nullopt;
    const bool wideNumbers = magic == WideNumberMagic;
    const int namesSize = r.i16();
    const int flagCount = r.i16();
    const int numberCount = r.i16();
    const int stringCount = r.i16();
    const int tableSize = r.i16();
    const std::size_t limit = bytes.size();
    if (!r.ok || namesSize <= 0 || !sane(namesSize, limit) || !sane(flagCount, limit) ||
        !sane(numberCount, limit) || !sane(stringCount, limit) || !sane(tableSize, limit))
        return std::nullopt;
    Terminfo entry;
    const std::string_view names = r.take(static_cast<std::size_t>(namesSize));
    entry.names = std::string(names.substr(0, names.find('\0')));
    for (int k = 0; k < flagCount; ++k) entry.flags.push_back(r.byte() == 1);
    // Numbers start at an even offset: a 12-byte header, 5 bytes of names and 4 flags end at 21,
    // so one byte is skipped to reach 22.
    r.alignToEven();
    for (int k = 0; k < numberCount; ++k) {
        const int v = wideNumbers ? r.i32() : r.i16();
        entry.numbers.push_back(std::max(v, Absent));
    }
    std::vector<int> offsets;
    for (int k = 0; k < stringCount; ++k) offsets.push_back(r.i16());
    const std::string_view table = r.take(static_cast<std::size_t>(tableSize));
    // One test for all the reads above. The extended block is read after it, so a failure there
    // does not refuse the entry.
    if (!r.ok) return std::nullopt;
    for (const int offset : offsets) entry.strings.push_back(stringCopyAt(table, offset));
    readExtended(r, wideNumbers, entry);
    return entry;
}

std::string withoutPadding(std::string_view control) {
    std::string out;
    for (std::size_t i = 0; i < control.size(); ++i) {
        if (control[i] == '$' && i + 1 < control.size() && control[i + 1] == '<') {
            std::size_t j = i + 2;
            bool digits = false;
            while (j < control.size() && (std::isdigit(static_cast<unsigned char>(control[j])) ||
                                          control[j] == '.' || control[j] == '*' || control[j] == '/')) {
                digits = digits || std::isdigit(static_cast<unsigned char>(control[j]));
                ++j;
            }
            if (digits && j < control.size() && control[j] == '>') {
                i = j;
                continue;
            }
        }
        out += control[i];
    }
    return out;
}

namespace {

// The expansion into `out`; false, with `out` cut short, once it would pass
// MaxControlBytes.
bool expandInto(std::string& out, std::string_view s, std::initializer_list<int> parameters,
                ControlStatics& statics) {
    std::array<int, 9> p{};
    std::size_t count = 0;
    for (const int v : parameters) {
        if (count < p.size()) p[count++] = v;
    }
    std::array<int, 26> dynamicVars{};
    // A reference: %P into A to Z changes the caller's values, even when the expansion then grows
    // too long and fails.
    std::array<int, 26>& staticVars = statics.values;
    std::vector<int> stack;
    // Popping an empty stack gives 0 and pushing onto a full one does nothing, so a badly formed
    // string cannot reach outside the stack.
    auto pop = [&stack] {
        if (stack.empty()) return 0;
        const int v = stack.back();
        stack.pop_back();
        return v;
    };
    auto push = [&stack](int v) {
        if (stack.size() < 64) stack.push_back(v);
    };
    std::size_t i = 0;
    while (i < s.size()) {
        // Tested before each step, so the last step can still pass the limit; the return at the
        // end catches that.
        if (out.size() > MaxControlBytes) return false;
        if (s[i] != '%') {
            out += s[i++];
            continue;
        }
        if (i + 1 >= s.size()) break;   // a % that ends the string stands for nothing
        ++i;
        const char c = s[i++];
        switch (c) {
        case '%': out += '%'; break;
        case 'c': {
            const int v = pop();
            out += static_cast<char>(v == 0 ? 0200 : v);
            break;
        }
        case 'p':
            if (i < s.size() && s[i] >= '1' && s[i] <= '9') push(p[static_cast<std::size_t>(s[i++] - '1')]);
            break;
        case 'P':
        case 'g':
            if (i < s.size()) {
                const char v = s[i++];
                int* slot = v >= 'a' && v <= 'z'   ? &dynamicVars[static_cast<std::size_t>(v - 'a')]
                            : v >= 'A' && v <= 'Z' ? &staticVars[static_cast<std::size_t>(v - 'A')]
                                                   : nullptr;
                if (slot != nullptr) {
                    if (c == 'P')
                        *slot = pop();
                    else
                        push(*slot);
                }
            }
            break;
        case '\'':
            if (i + 1 < s.size() && s[i + 1] == '\'') {
                push(static_cast<unsigned char>(s[i]));
                i += 2;
            }
            break;
        case '{': {
            // Digits only, and the one character after them is taken as the }.
            long v = 0;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
                v = std::min(v * 10 + (s[i] - '0'), 1000000000L);
                ++i;
            }
            if (i < s.size()) ++i;
            push(static_cast<int>(v));
            break;
        }
        case 'l': pop(); push(0); break;   // string lengths: no string parameters here
        case '+': case '-': case '*': case '/': case 'm': case '&': case '|': case '^':
        case '=': case '>': case '<': case 'A': case 'O': {
            // The top of the stack is the right-hand operand: %p1%p2%- with 7 and 2 gives 5. In 64
            // bits neither the product of two ints nor the lowest int divided by -1 overflows.
            const long long y = pop();
            const long long x = pop();
            long long v = 0;
            switch (c) {
            case '+': v = x + y; break;
            case '-': v = x - y; break;
            case '*': v = x * y; break;
            case '/': v = y != 0 ? x / y : 0; break;
            case 'm': v = y != 0 ? x % y : 0; break;
            case '&': v = x & y; break;
            case '|': v = x | y; break;
            case '^': v = x ^ y; break;
            case '=': v = x == y; break;
            case '>': v = x > y; break;
            case '<': v = x < y; break;
            case 'A': v = x != 0 && y != 0; break;
            case 'O': v = x != 0 || y != 0; break;
            }
            // Wraps to 32 bits: 2147483647 + 1 becomes -2147483648.
            push(static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v))));
            break;
        }
        case '!': push(pop() == 0); break;
        case '~': push(~pop()); break;
        // Makes the first two parameters count from 1: %i%p1%d;%p2%d with 4 and 9 gives 5;10. It
        // changes `p` itself, so it acts only on a %p that comes after it.
        case 'i':
            // Saturating, as a size that large is nothing to draw on anyway.
            for (int k = 0; k < 2; ++k) {
                if (p[static_cast<std::size_t>(k)] < std::numeric_limits<int>::max()) ++p[static_cast<std::size_t>(k)];
            }
            break;
        case '?': case ';': break;
        case 't':
            // %?%p1%t1%e2%; with 0 goes on after the %e and writes 2; with 5 it writes 1, and the
            // %e then jumps past the %;.
            if (pop() == 0) i = skipPart(s, i, true);
            break;
        // Reached at the end of a branch that was taken, so the other branches up to the closing
        // %; are passed, later %e included.
        case 'e': i = skipPart(s, i, false); break;
        default: {
            // A printf conversion: [:][flags][width][.precision]d o x X s.
            std::size_t j = i - 1;
            // The colon lets a conversion begin with - or +, which would otherwise be taken as
            // arithmetic, as in %:-5d.
            if (s[j] == ':') ++j;
            std::string format = "%";
            while (j < s.size() && (s[j] == '-' || s[j] == '+' || s[j] == '#' || s[j] == ' '))
                format += s[j++];
            if (j < s.size() && s[j] == '0') format += s[j++];
            int width = 0;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                width = std::min(width * 10 + (s[j++] - '0'), 999);
            int precision = -1;
            if (j < s.size() && s[j] == '.') {
                precision = 0;
                ++j;
                while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
                    precision = std::min(precision * 10 + (s[j++] - '0'), 999);
            }
            if (j >= s.size() || (s[j] != 'd' && s[j] != 'o' && s[j] != 'x' && s[j] != 'X' &&
                                  s[j] != 's')) {
                // Not a conversion: the text stands as it is.
                out += '%';
                out += c;
                break;
            }
            if (width > 0) format += std::to_string(width);
            if (precision >= 0) format += "." + std::to_string(precision);
            // Parameters are ints, so %s writes the number as %d does; handed on as it is, it
            // would make snprintf read the int as a pointer.
            format += s[j] == 's' ? 'd' : s[j];
            char text[2048];
            // The value is popped only here, so text that was no conversion leaves the stack
            // alone. %02d with 7 gives 07.
            const int n = std::snprintf(text, sizeof text, format.c_str(), pop());
            if (n > 0) out.append(text, std::min(static_cast<std::size_t>(n), sizeof text - 1));
            i = j + 1;
            break;
        }
        }
    }
    out = withoutPadding(out);
    return out.size() <= MaxControlBytes;
}

}  // namespace

std::string expandControl(std::string_view control, std::initializer_list<int> parameters,
                          ControlStatics& statics) {
    std::string out;
    // Empty also for a control string that expands to nothing; expansionFits tells the two apart.
    if (!expandInto(out, control, parameters, statics)) return {};
    return out;
}

std::string expandControl(std::string_view control, std::initializer_list<int> parameters) {
    ControlStatics fresh;
    return expandControl(control, parameters, fresh);
}

bool expansionFits(std::string_view control, std::initializer_list<int> parameters) {
    ControlStatics fresh;
    std::string out;
    return expandInto(out, control, parameters, fresh);
}

std::vector<std::string> terminfoCandidates(std::string_view type, const TerminfoPlaces& places) {
    std::vector<std::string> out;
    // A plain name only: nothing that could lead out of the database.
    if (type.empty() || type.size() > 255 || type.find('/') != std::string_view::npos ||
        type == "." || type == "..")
        return out;
    for (const char ch : type) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return out;
    }
    // Each folder once, the first time it comes, and only so many: a
    // variable of thousands of parts costs no more than a sound one.
    // The system's places always find room at the end.
    constexpr std::size_t UserPlaces = MaxTerminfoPlaces - SystemPlaces.size();
    std::vector<std::string> folders;
    auto add = [&folders](std::string_view folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.emplace_back(folder);
    };
    if (places.terminfo != nullptr && *places.terminfo != '\0') add(places.terminfo);
    if (places.home != nullptr && *places.home != '\0')
        add(std::string(places.home) + "/.terminfo");
    if (places.dirs != nullptr && *places.dirs != '\0') {
        std::string_view dirs = places.dirs;
        // A part is read while there are fewer than 61 folders. An empty one met at 60 makes 63 at
        // most, and the system's places are then already in, so the total stays within 64.
        while (folders.size() < UserPlaces) {
            const std::size_t colon = dirs.find(':');
            const std::string_view part = dirs.substr(0, colon);
            if (part.empty()) {
                for (const char* system : SystemPlaces) add(system);
            } else if (part.size() < PATH_MAX) {
                add(part);
            }
            if (colon == std::string_view::npos) break;
            dirs.remove_prefix(colon + 1);
        }
    }
    for (const char* system : SystemPlaces) add(system);
    char hex[3];
    // The x of xterm is 0x78, so each folder gives x/xterm and 78/xterm. The unsigned cast keeps a
    // byte above 7F at two digits.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(type[0]));
    for (const std::string& folder : folders) {
        out.push_back(folder + "/" + type[0] + "/" + std::string(type));
        out.push_back(folder + "/" + hex + "/" + std::string(type));
    }
    return out;
}

std::optional<Terminfo> loadTerminfo(std::string_view type) {
    TerminfoPlaces places;
    places.terminfo = std::getenv("TERMINFO");
    places.home = std::getenv("HOME");
    places.dirs = std::getenv("TERMINFO_DIRS");
    for (const std::string& path : terminfoCandidates(type, places)) {
        // O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        // One byte more than an entry may have tells a file that is too long.
        std::string bytes(MaxTerminfoBytes + 1, '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // End of file and an error end the loop alike. A directory opens but cannot be read,
            // so it gives no bytes and the parser refuses it.
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        bytes.resize(got);
        // A file that does not parse does not end the search; the next path is tried.
        if (auto entry = parseTerminfo(bytes)) return entry;
    }
    return std::nullopt;
}

}  // namespace tavorin

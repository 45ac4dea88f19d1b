// Loaded into the program by the layout test: the code laid out apart for
// the command line (tools/code_layout.ld) is made unreadable as the
// program starts, so a full screen that runs any of it faults there. To
// the file TAVORIN_GUARD_REPORT names go how many bytes it made unreadable
// (0 when the program has no such section, so that the test can tell a
// layout that went missing from one that held), then each function of the
// command line (tavorin::cli, and the templates made for its types) that
// the layout left among the code that runs, one name a line.

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* Guarded = ".text.not_on_screen";
constexpr const char* StartOfCommandLine = ".text.command_line_start";
// In every mangled name of the command line's own code and of the
// templates made for its types.
constexpr const char* CommandLineName = "7tavorin3cli";

struct Layout {
    std::size_t guarded = 0;           // bytes made unreadable
    std::vector<std::string> strays;   // the command line's functions outside the layout
};

int mainProgramBase(dl_phdr_info* info, std::size_t, void* data) {
    *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
    return 1;   // the first is the program itself
}

bool readAt(int fd, void* to, std::size_t n, off_t at) {
    return pread(fd, to, n, at) == static_cast<ssize_t>(n);
}

struct Range {
    std::uint64_t from = 0, to = 0;
    bool holds(std::uint64_t address) const { return address >= from && address < to; }
};

// The functions whose names are the command line's that lie outside both
// laid-out sections.
std::vector<std::string> straysOf(int fd, const std::vector<Elf64_Shdr>& sections,
                                  const Range& guarded, const Range& start) {
    std::vector<std::string> strays;
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_type != SHT_SYMTAB || s.sh_entsize != sizeof(Elf64_Sym) ||
            s.sh_link >= sections.size())
            continue;
        const Elf64_Shdr& names = sections[s.sh_link];
        if (s.sh_size > (64u << 20) || names.sh_size > (64u << 20)) continue;
        std::vector<Elf64_Sym> symbols(s.sh_size / sizeof(Elf64_Sym));
        std::vector<char> text(names.sh_size + 1, '\0');
        if (!readAt(fd, symbols.data(), symbols.size() * sizeof(Elf64_Sym),
                    static_cast<off_t>(s.sh_offset)) ||
            !readAt(fd, text.data(), names.sh_size, static_cast<off_t>(names.sh_offset)))
            continue;
        for (const Elf64_Sym& symbol : symbols) {
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_size == 0 ||
                symbol.st_name >= names.sh_size)
                continue;
            const char* name = text.data() + symbol.st_name;
            if (std::strstr(name, CommandLineName) == nullptr) continue;
            if (!guarded.holds(symbol.st_value) && !start.holds(symbol.st_value))
                strays.emplace_back(name);
        }
    }
    return strays;
}

Layout protectGuardedSection() {
    Layout layout;
    const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return layout;
    Elf64_Ehdr header{};
    std::vector<Elf64_Shdr> sections;
    if (readAt(fd, &header, sizeof header, 0) && header.e_shentsize == sizeof(Elf64_Shdr)) {
        sections.resize(header.e_shnum);
        if (!readAt(fd, sections.data(), sections.size() * sizeof(Elf64_Shdr),
                    static_cast<off_t>(header.e_shoff)))
            sections.clear();
    }
    if (header.e_shstrndx >= sections.size()) {
        close(fd);
        return layout;
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_size > (1u << 20)) {
        close(fd);
        return layout;
    }
    std::vector<char> text(names.sh_size + 1, '\0');
    readAt(fd, text.data(), names.sh_size, static_cast<off_t>(names.sh_offset));
    Range guarded, start;
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_name >= names.sh_size) continue;
        const char* name = text.data() + s.sh_name;
        if (std::strcmp(name, Guarded) == 0) guarded = {s.sh_addr, s.sh_addr + s.sh_size};
        if (std::strcmp(name, StartOfCommandLine) == 0) start = {s.sh_addr, s.sh_addr + s.sh_size};
    }
    layout.strays = straysOf(fd, sections, guarded, start);
    close(fd);
    std::uintptr_t base = 0;
    dl_iterate_phdr(mainProgramBase, &base);
    const long page = sysconf(_SC_PAGESIZE);
    // Whole pages inside the section only: its edges share pages with code that runs.
    const std::uintptr_t from = (base + guarded.from + page - 1) / page * page;
    const std::uintptr_t to = (base + guarded.to) / page * page;
    if (guarded.to > guarded.from && to > from &&
        mprotect(reinterpret_cast<void*>(from), to - from, PROT_NONE) == 0) {
        layout.guarded = to - from;
    }
    return layout;
}

__attribute__((constructor)) void guardCommandLineCode() {
    const Layout layout = protectGuardedSection();
    const char* report = std::getenv("TAVORIN_GUARD_REPORT");
    if (report == nullptr) return;
    if (std::FILE* out = std::fopen(report, "w")) {
        std::fprintf(out, "%zu\n", layout.guarded);
        for (const std::string& name : layout.strays) std::fprintf(out, "%s\n", name.c_str());
        std::fclose(out);
    }
}

}  // namespace

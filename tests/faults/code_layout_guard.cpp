// Loaded into the program by the layout test: the code laid out apart for
// the command line (tools/code_layout.ld) is made unreadable as the
// program starts, so a full screen that runs any of it faults there. How
// many bytes it made unreadable goes to the file TAVORIN_GUARD_REPORT
// names: 0 when the program has no such section, so that the test can tell
// a layout that went missing from one that held.

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* Guarded = ".text.not_on_screen";

int mainProgramBase(dl_phdr_info* info, std::size_t, void* data) {
    *static_cast<std::uintptr_t*>(data) = info->dlpi_addr;
    return 1;   // the first is the program itself
}

bool readAt(int fd, void* to, std::size_t n, off_t at) {
    return pread(fd, to, n, at) == static_cast<ssize_t>(n);
}

std::size_t protectGuardedSection() {
    const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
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
        return 0;
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_size > (1u << 20)) {
        close(fd);
        return 0;
    }
    std::vector<char> text(names.sh_size + 1, '\0');
    readAt(fd, text.data(), names.sh_size, static_cast<off_t>(names.sh_offset));
    close(fd);
    std::uintptr_t base = 0;
    dl_iterate_phdr(mainProgramBase, &base);
    std::size_t guarded = 0;
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_name >= names.sh_size || std::strcmp(text.data() + s.sh_name, Guarded) != 0) continue;
        const long page = sysconf(_SC_PAGESIZE);
        // Whole pages inside the section only: its edges share pages with code that runs.
        const std::uintptr_t from = (base + s.sh_addr + page - 1) / page * page;
        const std::uintptr_t to = (base + s.sh_addr + s.sh_size) / page * page;
        if (to > from && mprotect(reinterpret_cast<void*>(from), to - from, PROT_NONE) == 0) {
            guarded += to - from;
        }
    }
    return guarded;
}

__attribute__((constructor)) void guardCommandLineCode() {
    const std::size_t guarded = protectGuardedSection();
    const char* report = std::getenv("TAVORIN_GUARD_REPORT");
    if (report == nullptr) return;
    if (std::FILE* out = std::fopen(report, "w")) {
        std::fprintf(out, "%zu\n", guarded);
        std::fclose(out);
    }
}

}  // namespace

// The program and its display module are linked the way Debian hardens what it ships: relocations
// resolved at start and then read-only (full RELRO, BIND_NOW), and libc's checked calls in use.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace revline {
namespace {

// Reads the ELF structures of two built files straight from their bytes and tests what they record
// about linking. readElf loads a file whole and fills an ElfFacts, fetching each structure through
// at; the test then checks both flags and counts the imports named like checked calls. A file that
// is not ELF leaves the defaults, which fail the expectations.
struct ElfFacts {
    bool relro = false;
    bool bindNow = false;
    std::vector<std::string> imports;  // undefined dynamic symbols
};

// Copies the bytes because a file offset need not be aligned for T. A read that would run past the
// end gives a zeroed T.
template <class T>
T at(const std::vector<char>& bytes, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The one call sits inside the test's #if, so other builds would warn of an unused function
// without the attribute.
[[maybe_unused]] ElfFacts readElf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ElfFacts facts;
    const auto header = at<Elf64_Ehdr>(bytes, 0);
    if (bytes.size() < sizeof header || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return facts;
    for (int i = 0; i < header.e_phnum; ++i) {
        const auto ph = at<Elf64_Phdr>(bytes, header.e_phoff + static_cast<std::size_t>(i) * header.e_phentsize);
        if (ph.p_type == PT_GNU_RELRO) facts.relro = true;
        if (ph.p_type != PT_DYNAMIC) continue;
        for (std::size_t o = ph.p_offset; o + sizeof(Elf64_Dyn) <= ph.p_offset + ph.p_filesz; o += sizeof(Elf64_Dyn)) {
            const auto d = at<Elf64_Dyn>(bytes, o);
            // Any one of three records is enough: a bit in DT_FLAGS, a bit in DT_FLAGS_1, or a
            // DT_BIND_NOW tag, which counts by its presence alone.
            if ((d.d_tag == DT_FLAGS && (d.d_un.d_val & DF_BIND_NOW)) ||
                (d.d_tag == DT_FLAGS_1 && (d.d_un.d_val & DF_1_NOW)) || d.d_tag == DT_BIND_NOW)
                facts.bindNow = true;
        }
    }
    for (int i = 0; i < header.e_shnum; ++i) {
        const auto sh = at<Elf64_Shdr>(bytes, header.e_shoff + static_cast<std::size_t>(i) * header.e_shentsize);
        if (sh.sh_type != SHT_DYNSYM) continue;
        // A symbol table's sh_link is the index of the section holding its names; st_name is an
        // offset into that section.
        const auto strings = at<Elf64_Shdr>(bytes, header.e_shoff + sh.sh_link * header.e_shentsize);
        for (std::size_t o = sh.sh_offset; o + sizeof(Elf64_Sym) <= sh.sh_offset + sh.sh_size; o += sizeof(Elf64_Sym)) {
            const auto sym = at<Elf64_Sym>(bytes, o);
            const std::size_t name = strings.sh_offset + sym.st_name;
            if (sym.st_shndx == SHN_UNDEF && sym.st_name && name < bytes.size())
                facts.imports.emplace_back(bytes.data() + name);
        }
    }
    return facts;
}

TEST(ProgramHardening, FullRelroBindNowAndCheckedCalls) {
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
    for (const char* name : {"revline", "revline-display.so"}) {
        const std::string file = std::string(REVLINE_BINARY_DIR) + "/" + name;
        if (!std::ifstream(file)) GTEST_SKIP() << file << " is not built";
        const ElfFacts facts = readElf(file);
        EXPECT_TRUE(facts.relro) << name << ": no read-only relocations";
        EXPECT_TRUE(facts.bindNow) << name << ": relocations resolved lazily";
        int checked = 0;
        // "__memcpy_chk" counts: it starts with "__" and its last 4 of 12 characters, from
        // position 8, are "_chk". The length test keeps size() - 4 from wrapping.
        for (const std::string& s : facts.imports)
            checked += s.rfind("__", 0) == 0 && s.size() > 4 && s.compare(s.size() - 4, 4, "_chk") == 0;
        EXPECT_GT(checked, 0) << name << ": no checked libc calls (_FORTIFY_SOURCE)";
    }
#else
    // _FORTIFY_SOURCE takes effect only with optimisation, so an unoptimised build could fail the
    // count for no fault in linking.
    GTEST_SKIP() << "hardening applies to optimised builds without sanitizers";
#endif
}

}  // namespace
}  // namespace revline

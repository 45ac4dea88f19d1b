/* The program's code that the full screen never runs, gathered after the
   rest: the kernel maps code in pieces of 64 KB and more around every page
   that runs, so code the screens skip but sit among still costs them memory.
   Here: the command line (everything in tavorin::cli, and the library
   templates made for its types), its parser and JSON writer, and from the
   runtime what only they use: the demangler, the unwinder and personality
   routine (the screens throw no exception), the locale members for times,
   money and messages, the facet shims, number reading, the wide and
   copy-on-write strings, code conversion and the file and string streams.
   Names are the command line's namespace and the libraries' own (the
   runtime's archive members where a member has no section per function),
   so the list does not go stale as the program changes; the layout test
   fails when any of the command line's functions is left among the code
   that runs. The first part is what the parser's globals run at start-up
   and exit in every process, kept next to the code that runs; what only
   start-up runs stays in .text.startup, so no pattern here takes it (none
   starts with a wildcard, and an archive member gives only .text, its
   functions' .text._* and its .text.unlikely parts). What a member runs at
   start-up or exit in every process stays too: ostream (the flush at exit)
   and the I/O error category. */
SECTIONS
{
  .text.command_line_start :
  {
    *(.text._ZN3CLI*C[12]E* .text._ZN3CLI*C[12]I* .text._ZN3CLI*D[012]Ev*)
    *(.text._ZNSt15__new_allocator*3CLI* .text._ZNSt17_Function_handler*3CLI*_M_manager*)
  }
  .text.not_on_screen :
  {
    *(.text._ZN7tavorin3cli* .text._ZNK7tavorin3cli* .text._ZZN7tavorin3cli* .text._ZZNK7tavorin3cli*)
    *(.text._ZNSt*3cli* .text._ZNKSt*3cli* .text._ZSt*3cli* .text._ZN9__gnu_cxx*3cli* .text.unlikely.*3cli*)
    *(.text._ZN3CLI* .text._ZNK3CLI* .text._ZZN3CLI* .text._ZZNK3CLI*)
    *(.text._ZNSt*3CLI* .text._ZNKSt*3CLI* .text._ZSt*3CLI*)
    *(.text._ZN9__gnu_cxx*3CLI* .text.unlikely.*3CLI*)
    *(.text._ZN8nlohmann* .text._ZNK8nlohmann* .text._ZZN8nlohmann* .text._ZZNK8nlohmann*)
    *(.text._ZNSt*nlohmann* .text._ZNKSt*nlohmann*)
    *(.text._ZSt*nlohmann* .text.unlikely.*nlohmann*)
    *libstdc++.a:cp-demangle.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libgcc_eh.a:*(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:eh_personality.o(.text .text._* .text.unlikely .text.unlikely.*)
    *(.text._ZNKSt8time_get* .text._ZNKSt7__cxx118time_get* .text._ZNKSt8time_put* .text._ZNKSt7__cxx118time_put*)
    *(.text._ZNKSt9money_get* .text._ZNKSt7__cxx119money_get* .text._ZNKSt9money_put* .text._ZNKSt7__cxx119money_put*)
    *(.text._ZNKSt8messages* .text._ZNKSt7__cxx118messages* .text._ZNKSt7num_get* .text._ZNKSt7num_put*)
    *(.text._ZNSt18__moneypunct_cache* .text._ZNSt7__cxx1118__moneypunct_cache* .text._ZNSt16__numpunct_cache*)
    *libstdc++.a:*shim_facets.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:floating_from_chars.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:*sstream-inst.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:fstream-inst.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:istream-*.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:basic_file.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:cow-*string-inst.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:wstring-inst.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:lt1-codecvt.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:codecvt_members.o(.text .text._* .text.unlikely .text.unlikely.*)
    *libstdc++.a:locale_facets.o(.text .text._* .text.unlikely .text.unlikely.*)
    *(.text._ZNSt10filesystem* .text._ZNKSt10filesystem*)
  }
}
INSERT AFTER .text;

/* The program's code that the full screen never runs, gathered after the
   rest: the kernel maps code in pieces of 64 KB and more around every page
   that runs, so code the screens skip but sit among still costs them memory.
   Here: the command line's parser and JSON writer, the runtime's demangler
   and filesystem library, and the locale members for times, money and
   messages that nothing here calls. Names are the libraries' own, so the
   list does not go stale as the program changes. The first part is what the
   parser's globals run at start-up and exit in every process, kept next to the code
   that runs; what only start-up runs stays in .text.startup, so no pattern
   here starts with a wildcard that could take it. */
SECTIONS
{
  .text.command_line_start :
  {
    *(.text._ZN3CLI*C[12]E* .text._ZN3CLI*C[12]I* .text._ZN3CLI*D[012]Ev*)
    *(.text._ZNSt15__new_allocator*3CLI* .text._ZNSt17_Function_handler*3CLI*_M_manager*)
  }
  .text.not_on_screen :
  {
    *(.text._ZN3CLI* .text._ZNK3CLI* .text._ZNSt*N3CLI* .text._ZNKSt*N3CLI* .text._ZSt*N3CLI*)
    *(.text._ZN9__gnu_cxx*N3CLI* .text.unlikely.*N3CLI*)
    *(.text._ZN8nlohmann* .text._ZNK8nlohmann* .text._ZNSt*nlohmann* .text._ZNKSt*nlohmann*)
    *(.text._ZSt*nlohmann* .text.unlikely.*nlohmann*)
    *(.text.d_* .text.__cxa_demangle .text.cplus_demangle* .text.__gcclibcxx_demangle_callback)
    *(.text._ZNKSt8time_get* .text._ZNKSt7__cxx118time_get* .text._ZNKSt8time_put* .text._ZNKSt7__cxx118time_put*)
    *(.text._ZNKSt9money_get* .text._ZNKSt7__cxx119money_get* .text._ZNKSt9money_put* .text._ZNKSt7__cxx119money_put*)
    *(.text._ZNKSt8messages* .text._ZNKSt7__cxx118messages* .text._ZNKSt7num_get* .text._ZNKSt13__facet_shims*)
    *(.text._ZNSt10filesystem* .text._ZNKSt10filesystem*)
  }
}
INSERT AFTER .text;

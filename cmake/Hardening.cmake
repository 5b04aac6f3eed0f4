# Hardening for everything built here, as Debian builds its own packages: a
# position-independent program, relocations bound at start and then made
# read-only, a canary in every stack frame that holds an array, and glibc's
# checked string and memory calls, which only work when optimising.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)

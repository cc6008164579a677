# The hardening that Debian builds its packages with and lintian looks for, where it costs nothing at
# run time: checked buffer functions, stack protector, read-only relocations and immediate binding.
# Sanitized builds go without: the sanitizers check more, and fortified functions hide calls from them.
if(NOT CORVANA_SANITIZE)
    add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    if(WIN32)
        # mingw-w64's checks live in libssp, which the flag links; PE files have no RELRO.
        add_link_options(-fstack-protector-strong)
    else()
        add_link_options(LINKER:-z,relro LINKER:-z,now)
    endif()
endif()

# pelion_warnings: the warning set of the project's own code. Link it PRIVATE.
add_library(pelion_warnings INTERFACE)
target_compile_options(pelion_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${PELION_WERROR}>:-Werror>)

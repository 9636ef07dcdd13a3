# With PELION_SANITIZE every target of the tree is built and linked with ASan + UBSan.
if(PELION_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# With PELION_TSAN every target is built and linked with ThreadSanitizer; it cannot be combined
# with the address sanitizer.
option(PELION_TSAN "Build with ThreadSanitizer" OFF)
if(PELION_TSAN)
    if(PELION_SANITIZE)
        message(FATAL_ERROR "PELION_TSAN and PELION_SANITIZE exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # Only the link and simulated-radio tests are built in this configuration (they hold the
    # threads). Once the tree is read, the tests of the other folders (and the placeholders
    # GoogleTest registers for unbuilt executables) go to CTest's ignore list.
    function(pelion_ignored_tests dir out)
        set(names)
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        foreach(sub IN LISTS subdirs)
            pelion_ignored_tests(${sub} below)
            list(APPEND names ${below})
        endforeach()
        if(NOT dir MATCHES "/tests/(link|radiosim)$")
            get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
            get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
            list(TRANSFORM targets APPEND "_NOT_BUILT")
            list(APPEND names ${tests} ${targets})
        endif()
        set(${out} ${names} PARENT_SCOPE)
    endfunction()
    function(pelion_write_tsan_ignore_list)
        pelion_ignored_tests(${PROJECT_SOURCE_DIR}/tests names)
        file(WRITE ${PROJECT_BINARY_DIR}/CTestCustom.cmake
            "set(CTEST_CUSTOM_TESTS_IGNORE ${names})\n")
    endfunction()
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL pelion_write_tsan_ignore_list)
endif()

# With PELION_FUZZ (clang only) the libraries get libFuzzer's coverage hooks together with ASan +
# UBSan, and the fuzz/ folder adds one libFuzzer executable per untrusted input (its targets
# name the libraries of src/, which are resolved when the build is generated).
option(PELION_FUZZ "Build the libFuzzer targets (clang)" OFF)
if(PELION_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "PELION_FUZZ needs clang (libFuzzer)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    add_subdirectory(${PROJECT_SOURCE_DIR}/fuzz ${PROJECT_BINARY_DIR}/fuzz)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Structures are filled with designated initialisers, which leave members out on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIC -pthread)
# GCC 12 reports these falsely inside the standard library and Qt when it optimises.
add_compile_options("$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict;-Wno-maybe-uninitialized>")
# `signals` and `slots` as macros collide with GLib's headers.
add_compile_definitions(QT_NO_KEYWORDS)

option(ZEPO_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(ZEPO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
option(ZEPO_TSAN "Build with the thread sanitizer" OFF)
if(ZEPO_TSAN)
  if(ZEPO_SANITIZE)
    message(FATAL_ERROR "The thread sanitizer cannot be combined with the address sanitizer.")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # With these settings precompiled headers are cached too, and checkouts share their objects.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

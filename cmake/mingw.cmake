# What both MinGW-w64 toolchain files share: Debian's cross compilers with
# posix threads for the triplet the including file names
# (KANVO_MINGW_TRIPLET), and fully static executables.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${KANVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KANVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KANVO_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KANVO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages installed anywhere (kanvo itself, say) are found too.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Every executable runs on a plain Windows machine: no libgcc, libstdc++ or
# winpthread DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

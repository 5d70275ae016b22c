# Installation: headers, static libraries, a CMake package giving the
# imported targets kanvo::graphics, kanvo::keyboard and kanvo::mouse,
# pkg-config files, and the documents and licences. The targets
# (KANVO_PACKAGE_TARGETS, named in the top-level CMakeLists.txt) carry the
# platform libraries and the linker options that keep each module's start-up
# in the program; the pkg-config files carry the same (KANVO_SYMBOL_PREFIX).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
# Everything below is the library's (the component "library") but the
# programs, which only the Debian package of the programs installs.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME library)

# What a program links besides the libraries, by platform: the system
# libraries (pkg-config names natively).
set(KANVO_NATIVE_PACKAGE FALSE)
if(KANVO_PLATFORM STREQUAL "win32")
  math(EXPR kanvo_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(KANVO_PC_REQUIRES "")
  set(KANVO_PC_LIBS "-lkanvo -lkanvo_core -lgdi32 -luser32 -lopengl32")
  set(KANVO_PC_DESCRIPTION "Immediate-mode graphics for ${kanvo_bits}-bit Windows")
else()
  set(KANVO_PC_REQUIRES "Requires: sdl2 x11 fontconfig freetype2 osmesa glu gl")
  set(KANVO_PC_LIBS "-lkanvo -lkanvo_native_parts -lkanvo_core -pthread")
  set(KANVO_PC_DESCRIPTION "Immediate-mode graphics on SDL2")
  set(KANVO_NATIVE_PACKAGE TRUE)
endif()

install(TARGETS ${KANVO_PACKAGE_TARGETS} EXPORT kanvoTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES kanvo/graphics.h kanvo/keyboard.h kanvo/mouse.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kanvo)

set(KANVO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kanvo)
install(EXPORT kanvoTargets NAMESPACE kanvo:: DESTINATION ${KANVO_CMAKE_DIR})
configure_package_config_file(cmake/kanvoConfig.cmake.in
  "${CMAKE_CURRENT_BINARY_DIR}/kanvoConfig.cmake" INSTALL_DESTINATION ${KANVO_CMAKE_DIR})
write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/kanvoConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/kanvoConfig.cmake"
  "${CMAKE_CURRENT_BINARY_DIR}/kanvoConfigVersion.cmake" DESTINATION ${KANVO_CMAKE_DIR})

foreach(pc kanvo kanvo-keyboard kanvo-mouse)
  configure_file(cmake/${pc}.pc.in "${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc" @ONLY)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc"
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The README with its change log, licences and reference, laid out as the
# README's links expect: share/doc/kanvo/{README.md,LICENSE,LICENSES/,docs/}.
install(FILES README.md CHANGELOG.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY LICENSES docs DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(NOT KANVO_PLATFORM STREQUAL "native")
  return()
endif()

# The programs with their data files, which they read from the current
# folder (share/kanvo/PROGRAM/), and the data's licences.
if(KANVO_BUILD_PROGRAMS)
  install(TARGETS texglobe mapplot coastglobe RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT programs EXCLUDE_FROM_ALL)
  install(FILES apps/texglobe/data/earth.bmp DESTINATION ${CMAKE_INSTALL_DATADIR}/kanvo/texglobe
    COMPONENT programs EXCLUDE_FROM_ALL)
  install(FILES apps/mapplot/data/GLOB.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/kanvo/mapplot
    COMPONENT programs EXCLUDE_FROM_ALL)
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kanvo-programs
    COMPONENT programs EXCLUDE_FROM_ALL)
  install(DIRECTORY LICENSES DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kanvo-programs
    COMPONENT programs EXCLUDE_FROM_ALL)
endif()

# Debian packages (cpack -G DEB in the native tree; scripts/package):
# libkanvo-dev, the library as installed above, needing the development
# packages its pkg-config files and CMake package name; and kanvo-programs,
# needing the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kanvo)
set(CPACK_PACKAGE_VENDOR kanvo)
set(CPACK_PACKAGE_CONTACT "kanvo's developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs without their debugging information (install's strip
# leaves static libraries alone).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL library)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libkanvo-dev)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS
  "libsdl2-dev, libfontconfig-dev, libfreetype-dev, libosmesa6-dev, libglu1-mesa-dev, libgl-dev, pkgconf | pkg-config")
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "immediate-mode graphics on SDL2 (static libraries and headers)
kanvo gives programs a pen-and-brush plotter model: one window run by its own
thread, four off-screen pages, pens, brushes, flood fills, palettes of 2, 16
and 256 colours beside direct colour, fonts, an OpenGL mode, keyboard and
mouse queues. With a CMake package (kanvo::graphics, kanvo::keyboard,
kanvo::mouse) and pkg-config files (kanvo, kanvo-keyboard, kanvo-mouse).")
if(KANVO_BUILD_PROGRAMS)
  list(APPEND CPACK_COMPONENTS_ALL programs)
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME kanvo-programs)
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PROGRAMS_DESCRIPTION "kanvo's Earth-globe programs: texglobe, mapplot and coastglobe
A globe textured with a picture of the Earth and drawn with OpenGL, a
coastline map, and an orthographic globe with flood-filled seas. texglobe
and mapplot read their data from the current folder: run them in
/usr/share/kanvo/texglobe and /usr/share/kanvo/mapplot.")
endif()
include(CPack)

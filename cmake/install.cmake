# Installation: headers, static libraries, a CMake package giving the
# imported targets kanvo::graphics, kanvo::keyboard and kanvo::mouse,
# pkg-config files, and the documents and licences. The targets
# (KANVO_PACKAGE_TARGETS, named in the top-level CMakeLists.txt) carry the
# platform libraries and the linker options that keep each module's start-up
# in the program; the pkg-config files carry the same (KANVO_SYMBOL_PREFIX).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# What a program links besides the libraries, by platform: the system
# libraries (pkg-config names natively).
set(KANVO_NATIVE_PACKAGE FALSE)
if(KANVO_PLATFORM STREQUAL "win32")
  math(EXPR kanvo_bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(KANVO_PC_REQUIRES "")
  set(KANVO_PC_LIBS "-lkanvo -lkanvo_core -lgdi32 -luser32 -lopengl32")
  set(KANVO_PC_DESCRIPTION "Immediate-mode graphics for ${kanvo_bits}-bit Windows")
else()
  set(KANVO_PC_REQUIRES "Requires: sdl2 fontconfig freetype2 osmesa glu gl")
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

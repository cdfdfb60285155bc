# What `cmake --install` puts in place for a host project: the product module, the platform
# layer and the stand-in modules in <prefix>/lib beside an "Orvic.ini" that names them, the
# public headers (include/orvic/, the platform's include/platform/, the shared service host's
# include/share/ and the factory's ini keys include/factory/FactoryIni.h), a CMake package
# configuration (find_package(GaxZUB), imported targets Orvic::GaxZUB and Orvic::GaxShare) and a pkg-config file.
# The modules find each other through the ini file beside them, so they stay in one folder.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ORVIC_PACKAGE_VERSION 0.1.0)
set(ORVIC_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/GaxZUB)

set(ORVIC_INSTALLED_MODULES GaxPlatform GaxZUB GaxFact GaxShare GaxCanvas GaxImaging GaxText)
# The scene service module, when the tree has it.
if(TARGET GaxScene)
  list(APPEND ORVIC_INSTALLED_MODULES GaxScene)
endif()
# The browser engine module, which the platform library loads from its own folder.
if(TARGET GaxWebView)
  list(APPEND ORVIC_INSTALLED_MODULES GaxWebView)
endif()

install(TARGETS ${ORVIC_INSTALLED_MODULES} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/examples/Orvic.ini DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${ORVIC_INCLUDE_DIR}/orvic DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${ORVIC_SRC_DIR}/platform/include/platform DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
# A host publishes the stand-in shared service host before it creates anything, and reads the
# factory's ini keys the way the factory does.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/host/share DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(FILES ${CMAKE_SOURCE_DIR}/host/factory/FactoryIni.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/factory)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/GaxZUBConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/GaxZUBConfig.cmake
  INSTALL_DESTINATION ${ORVIC_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/GaxZUBConfigVersion.cmake
  VERSION ${ORVIC_PACKAGE_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/GaxZUBConfig.cmake ${CMAKE_BINARY_DIR}/package/GaxZUBConfigVersion.cmake
  DESTINATION ${ORVIC_INSTALL_CMAKEDIR})

# pkg-config: the prefix is found from the file's own place, so a relocated copy still works.
file(RELATIVE_PATH ORVIC_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" ORVIC_PC_TO_PREFIX "${ORVIC_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/GaxZUB.pc.in ${CMAKE_BINARY_DIR}/package/GaxZUB.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/GaxZUB.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

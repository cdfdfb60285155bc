# orvic-viewer: the command line, the process's modules, the render of a skin and the PNG
# writer. The PNG writer is a library of its own: the sample skin's image generator uses it too.
add_library(orvic_png_writer STATIC ${CMAKE_CURRENT_LIST_DIR}/PngWriter.cpp)
target_link_libraries(orvic_png_writer PUBLIC PkgConfig::LIBPNG)

# Everything but the program's main is a library: a test program replays the sample pages
# through the same render with a main of its own.
add_library(orvic_viewer_parts STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EventScript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutInventory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageForwarder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderSessionLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderSessionScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SamplePage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleTiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleTree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShownTips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinConfiguration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewerFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ViewerOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlFault.cpp
)
target_include_directories(orvic_viewer_parts PUBLIC ${ORVIC_INCLUDE_DIR} ${CMAKE_SOURCE_DIR}/host
  ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(orvic_viewer_parts PUBLIC GaxPlatform GaxShare orvic_png_writer PkgConfig::TINYXML)

add_executable(orvic-viewer ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(orvic-viewer PRIVATE orvic_viewer_parts)

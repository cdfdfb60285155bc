# The fuzz entries and their support, shared by the fuzz programs (fuzz/CMakeLists.txt) and
# the replay test (tests/CMakeLists.txt), which compile the same sources.
file(GLOB ORVIC_FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/targets/*.cpp)
set(ORVIC_FUZZ_INCLUDE_DIR ${CMAKE_SOURCE_DIR}/fuzz)

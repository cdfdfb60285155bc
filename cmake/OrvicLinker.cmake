# Links with a faster linker than the system's default when one is installed: mold, else lld.
# Every module and program links with it; the choice is printed once at configure time.
include(CheckLinkerFlag)

# ORVIC_LINKER (cached for the test script to print): the linker chosen, or "default".
set(ORVIC_LINKER default CACHE INTERNAL "the linker every target links with")
if(ORVIC_FAST_LINKER)
  foreach(linker mold lld)
    find_program(ORVIC_LINKER_PROGRAM_${linker} NAMES ld.${linker})
    if(ORVIC_LINKER_PROGRAM_${linker})
      check_linker_flag(CXX -fuse-ld=${linker} ORVIC_LINKER_WORKS_${linker})
      if(ORVIC_LINKER_WORKS_${linker})
        add_link_options(-fuse-ld=${linker})
        set(ORVIC_LINKER ${linker} CACHE INTERNAL "the linker every target links with")
        break()
      endif()
    endif()
  endforeach()
endif()
message(STATUS "Orvic: linking with the ${ORVIC_LINKER} linker")

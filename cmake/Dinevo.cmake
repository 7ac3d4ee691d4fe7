# Shared build helpers.

# A static library made of every .cpp below the given folders (relative to the
# current source dir). New files are picked up without touching CMake.
function(dinevo_glob_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    # Nothing written yet for this layer: keep the link graph intact.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# One test executable per area: every .cpp in tests/<area>/, registered with
# ctest once, headless, in a pinned time zone and locale.
function(dinevo_add_test area)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${area})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE dinevo_testsupport ${ARG_LIBS})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;TZ=Asia/Kolkata;LANG=C.UTF-8;LC_ALL=C.UTF-8;HOME=${CMAKE_BINARY_DIR}/test-home")
  # Tests named "OnlyWritesPictures…" check nothing: they render screens for a
  # person to look at. They run under the label "pictures" (`ctest -L pictures`,
  # pictures in <build>/pictures), which the project's test command leaves out.
  set(has_pictures FALSE)
  foreach(source ${sources})
    file(STRINGS ${source} found REGEX "OnlyWritesPictures")
    if(found)
      set(has_pictures TRUE)
    endif()
  endforeach()
  add_test(NAME ${area} COMMAND ${target} --gtest_brief=1 --gtest_filter=-*.OnlyWritesPictures*)
  set_tests_properties(${area} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${env}")
  if(has_pictures)
    add_test(NAME ${area}_pictures COMMAND ${target} --gtest_brief=1 --gtest_filter=*.OnlyWritesPictures*)
    set_tests_properties(${area}_pictures PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS pictures
      ENVIRONMENT "${env};DINEVO_GRAB_DIR=${CMAKE_BINARY_DIR}/pictures")
  endif()
endfunction()

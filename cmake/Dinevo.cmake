# Shared build helpers.

# A static library made of every .cpp below the given folders (relative to the
# current source dir), plus the FILES named, less the EXCLUDE named. New files
# are picked up without touching CMake.
function(dinevo_glob_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;EXCLUDE;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  foreach(file ${ARG_FILES})
    list(APPEND sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  foreach(file ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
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

# The layer guard: stops the configure step when a target reaches a library
# it must not use (say Qt6::Widgets), through its own links or those of
# anything it links, however deep. Each forbidden name is a regular
# expression matched against whole target names.
function(dinevo_forbid_links target)
  set(forbidden ${ARGN})
  set(seen)
  set(queue ${target})
  string(MAKE_C_IDENTIFIER "${target}" key)
  set(via_${key} ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    string(MAKE_C_IDENTIFIER "${current}" current_key)
    # The target's own links, then what each dependency passes on (a static
    # library passes on its private links too, as $<LINK_ONLY:...>).
    get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    get_target_property(type ${current} TYPE)
    if(current STREQUAL target AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${current} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      # $<LINK_ONLY:X> still links X; other expressions are read for the
      # target names they hold.
      string(REGEX MATCHALL "[A-Za-z0-9_]+::[A-Za-z0-9_]+|^[A-Za-z0-9_.+-]+$" names "${link}")
      foreach(dep ${names})
        foreach(bad ${forbidden})
          if(dep MATCHES "^${bad}$")
            message(FATAL_ERROR "${target} must not link ${dep} (reached through ${via_${current_key}} -> ${dep}).")
          endif()
        endforeach()
        string(MAKE_C_IDENTIFIER "${dep}" dep_key)
        if(NOT DEFINED via_${dep_key})
          set(via_${dep_key} "${via_${current_key}} -> ${dep}")
        endif()
        list(APPEND queue ${dep})
      endforeach()
    endforeach()
  endwhile()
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
  # The test main makes a QApplication where the executable links widgets and
  # a QCoreApplication where it does not.
  add_executable(${target} ${sources} ${CMAKE_CURRENT_SOURCE_DIR}/support/test_main.cpp)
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
